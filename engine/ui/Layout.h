#pragma once
// Layout: a widget that holds other widgets: it arranges them in a row, a column or against
// itself and named siblings, can clip what it draws to its own rectangle (stencil or scissor),
// shows a solid or gradient background colour and a background picture, and passes the focus
// between its widgets by direction.

#include "engine/foundation/Color.h"
#include "engine/rendering/CustomCommand.h"
#include "engine/rendering/GroupCommand.h"
#include "engine/ui/LayoutProtocol.h"
#include "engine/ui/NestedScissor.h"
#include "engine/ui/Widget.h"

#include <GLES2/gl2.h>

#include <functional>
#include <string>

namespace engine {
class DrawNode;
class LayerColor;
class LayerGradient;
} // namespace engine

namespace engine::ui {

class Scale9Sprite;

/// Arrangement: a widget child gets the layout parameter the layout type needs when it is added
/// (and all of them when the type changes); the children are arranged at the next visit after
/// anything that can move them (a child added or removed, a new type or size, entering the
/// stage, `forceDoLayout`), by a manager made for that arrangement.
///
/// Clipping: STENCIL gives each nested stencil layout one bit of the 8-bit stencil buffer, so a
/// child draws only where every enclosing stencil layout covers it; beyond 8 levels a layout
/// draws without clipping of its own (one log line). SCISSOR clips to the layout's rectangle on
/// screen, cut by the clipping layouts above it and by a scissor already in force (a scroll
/// view's), which comes back after the layout's children; where they do not meet, the children
/// draw nowhere. The rectangle is cached, and worked out again after the layout or an ancestor
/// moved, the layout was resized or it entered the stage.
///
/// Background: the colour layers and the picture are protected children below the children.
///
/// Focus: see `findNextFocusedWidget`; a layout hands the focus on to one of its children, moves
/// it along a row or column, or out of its ends (wrapping where a layout loops).
///
/// Retained: the stencil shape while stencil clipping is on; the background nodes as protected
/// children. Main thread only; the clipping steps run inside the renderer's drawing.
class Layout : public Widget, public LayoutProtocol {
public:
    enum class Type : int {
        ABSOLUTE = 0,  // children stay where they are put
        VERTICAL = 1,
        HORIZONTAL = 2,
        RELATIVE = 3,
    };
    enum class ClippingType : int {
        STENCIL = 0,
        SCISSOR = 1,
    };
    enum class BackGroundColorType : int {
        NONE = 0,
        SOLID = 1,
        GRADIENT = 2,
    };
    enum class ImageSource : int {
        FILE = 0,          // a picture file
        SPRITE_FRAME = 1,  // a named frame of the sprite frame cache
    };
    /// Picks the index of the child that receives focus passed into the layout, from the
    /// direction and the widget the focus comes from.
    using ChildPicker = std::function<int(FocusDirection direction, Widget* base)>;

    /// A new, autoreleased layout of no size, anchored at its lower-left corner; null when it
    /// cannot be made.
    static Layout* create();
    /// `create`, for the object factory, which knows this class as "Layout".
    static Ref* createForFactory();
    ~Layout() override;

    bool init() override;
    /// "Layout".
    std::string getDescription() const override;

    // Children: each addition or removal has them arranged again.

    /// With the child's own local z-order and tag.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // Arrangement.

    /// Gives every widget child the parameter the type needs.
    virtual void setLayoutType(Type type);
    virtual Type getLayoutType() const { return layoutType_; }
    /// Arranges the children now.
    virtual void forceDoLayout();
    /// Arranges the children when something moved them since the last arrangement.
    void doLayout() override;
    /// A new, autoreleased manager for the type; null for ABSOLUTE.
    LayoutManager* createLayoutManager() override;
    /// The layout's content size.
    Size getLayoutContentSize() const override { return getContentSize(); }
    /// The ordinary children, in child order.
    const Vector<Node*>& getLayoutElements() const override { return getChildren(); }

    // Clipping.

    virtual void setClippingEnabled(bool enabled);
    virtual bool isClippingEnabled() const { return clippingEnabled_; }
    /// Switches clipping off and on again around the change.
    void setClippingType(ClippingType type);
    ClippingType getClippingType() const { return clippingType_; }
    /// The scissor rectangle in world points: the layout's rectangle cut by its nearest clipping
    /// layout ancestor's (a cut never leaves a negative size). Cached until something moves it.
    const Rect& clippingRect();

    // Background.

    /// On: the picture is cut into nine slices along the cap insets and stretched to the layout.
    void setBackgroundImageNineSlice(bool enabled);
    bool isBackgroundImageNineSlice() const { return backgroundNineSlice_; }
    /// A file or sprite-frame name; an empty name does nothing. A picture that cannot be loaded
    /// leaves the picture node empty.
    void setBackgroundImage(const std::string& file, ImageSource source = ImageSource::FILE);
    const std::string& getBackgroundImageFile() const { return backgroundImageFile_; }
    /// Applied to the picture while it is nine-sliced.
    void setBackgroundImageCapInsets(const Rect& capInsets);
    const Rect& getBackgroundImageCapInsets() const { return backgroundCapInsets_; }
    /// The picture node, or null before a picture was asked for.
    Scale9Sprite* getBackgroundImage() const { return backgroundImage_; }
    /// Replaces the colour layer of the old type by one of the new type.
    void setBackgroundColorType(BackGroundColorType type);
    BackGroundColorType getBackgroundColorType() const { return colorType_; }
    void setBackgroundColor(const Color3B& color);
    const Color3B& getBackgroundColor() const { return color_; }
    void setBackgroundGradientColors(const Color3B& start, const Color3B& end);
    const Color3B& getBackgroundStartColor() const { return gradientStart_; }
    const Color3B& getBackgroundEndColor() const { return gradientEnd_; }
    /// The colour layer's opacity, 0 to 255.
    void setBackgroundColorOpacity(std::uint8_t opacity);
    std::uint8_t getBackgroundColorOpacity() const { return colorOpacity_; }
    /// The gradient's direction, from the start colour towards the end colour.
    void setBackgroundGradientVector(const Vec2& vector);
    const Vec2& getBackgroundGradientVector() const { return gradientVector_; }

    // Focus.

    /// Passes the focus on from `current` within this layout's row or column, into a child
    /// layout, or out at the layout's ends; returns the widget that has it then (`current`
    /// when nothing takes it).
    Widget* findNextFocusedWidget(FocusDirection direction, Widget* current) override;
    /// The focus wraps from one end of the layout to the other.
    void setWrapFocus(bool wrap) { wrapFocus_ = wrap; }
    bool isWrapFocus() const { return wrapFocus_; }
    /// Focus arriving at the layout goes on to one of its children (the default).
    void setFocusGoesToChild(bool goes) { focusGoesToChild_ = goes; }
    bool isFocusGoesToChild() const { return focusGoesToChild_; }
    /// Bound by `init` to `nearestChildIndex`; chosen afresh each time focus is handed in.
    ChildPicker childPicker;

    // The focus search's steps. Indexes are places in the ordinary child list.

    /// The focus handed to one of the children, picked by `childPicker`; the layout itself
    /// when no child is a focus-enabled widget.
    Widget* handFocusToChild(FocusDirection direction, Widget* current);
    /// The next (previous) focus-enabled child after (before) `current`, skipping the others,
    /// wrapping or leaving the layout past its end.
    Widget* nextFocusInLayout(FocusDirection direction, Widget* current);
    Widget* previousFocusInLayout(FocusDirection direction, Widget* current);
    /// Whether moving from `widget` in `direction` leaves every layout container above it.
    static bool isAtContainerEnd(Widget* widget, FocusDirection direction);
    /// Whether a layout above `widget` wraps the focus along the direction's axis.
    static bool hasLoopingAncestor(Widget* widget, FocusDirection direction);
    bool hasFocusableChild() const;
    /// The first widget child at or after `index`, else the first before it; null without any.
    Widget* widgetChildFrom(int index) const;
    /// The first widget below the layout that is no layout, depth first in child order.
    Widget* firstPlainWidget() const;
    /// The nearest picker when the widget the focus comes from lies on the near side of the
    /// first plain widget for the direction, else the farthest; unchanged when `base` is null
    /// or there is no plain widget below.
    void chooseChildPicker(FocusDirection direction, Widget* base);
    /// The focus-enabled child nearest to (farthest from) `base`'s centre: the first of equals;
    /// a child layout by its nested distance. The first focus-enabled child for a null base or
    /// the layout itself.
    int nearestChildIndex(FocusDirection direction, Widget* base) const;
    int farthestChildIndex(FocusDirection direction, Widget* base) const;
    /// 0 when no child is a focus-enabled widget.
    int firstFocusableChildIndex() const;
    /// The least (greatest) distance from `base`'s centre to a focus-enabled widget below the
    /// layout, each distance cut to a whole number of points (saturating; NaN counts as the
    /// largest) before comparing.
    float nestedNearestDistance(Widget* base) const;
    float nestedFarthestDistance(Widget* base) const;
    /// The centre of the widget's size (a layout's accumulated size) in world points.
    static Vec2 worldCentreOf(const Widget* widget);
    /// The sizes of the plain widgets below, with half their margins, and of the nested
    /// layouts' own accumulated sizes; a row keeps one widget's share of the height, a column
    /// of the width.
    Size accumulatedSize() const;

    // Node operations.

    /// Also enters the stencil shape.
    void onEnter() override;
    void onExit() override;
    /// Arranges the children when needed, then draws with the clipping on.
    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    using Node::visit;

protected:
    Layout() = default;

    bool isClippingChildren() const override { return clippingEnabled_; }
    /// Also reshapes the stencil, re-centres and re-sizes the background and re-arranges.
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    /// Background, arrangement, clipping and focus settings.
    void copySpecialProperties(Widget* model) override;

private:
    /// The parameter the layout type needs, when the widget's current one is of another kind.
    void ensureChildLayoutParameter(Widget* child);

    // Clipping (LayoutClipping.cpp).
    /// Queues `command`, which runs `step` when the renderer reaches it.
    void queueClippingStep(Renderer* renderer, CustomCommand& command, void (Layout::*step)());
    void resizeStencil();
    void stencilClippingVisit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags);
    void scissorClippingVisit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags);
    void beginStencil();
    void afterStencilShape();
    void endStencil();
    void beginScissor();
    void endScissor();
    /// The nearest layout ancestor with clipping on, through layout parents only.
    Layout* findClippingParent() const;

    // Background (LayoutBackground.cpp).
    void createBackgroundImage();
    void removeColorLayers(BackGroundColorType type);
    void addColorLayer(BackGroundColorType type);

    // Focus (LayoutFocus.cpp).
    /// `nextFocusInLayout` (step 1) or `previousFocusInLayout` (step -1).
    Widget* stepFocusInLayout(FocusDirection direction, Widget* current, int step);
    /// Out of the layout from its row's or column's end.
    Widget* leaveLayout(FocusDirection direction, Widget* current);
    /// Focus handed to a child: a layout searches on, a plain widget takes it.
    Widget* handFocusTo(Widget* child, FocusDirection direction, Widget* current);
    int pickChildIndex(FocusDirection direction, Widget* base, bool nearest) const;
    float nestedDistance(Widget* base, bool nearest) const;

    static int stencilLayer_;

    bool backgroundNineSlice_ = false;
    Scale9Sprite* backgroundImage_ = nullptr;  // protected child
    std::string backgroundImageFile_;
    Rect backgroundCapInsets_;
    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    ImageSource backgroundImageSource_ = ImageSource::FILE;
    Color3B backgroundImageColor_ = Color3B::WHITE;
    std::uint8_t backgroundImageOpacity_ = 255;
    LayerColor* colorLayer_ = nullptr;        // protected child
    LayerGradient* gradientLayer_ = nullptr;  // protected child
    Color3B color_ = Color3B::WHITE;
    Color3B gradientStart_ = Color3B::WHITE;
    Color3B gradientEnd_ = Color3B::WHITE;
    Vec2 gradientVector_{0.0f, -1.0f};
    std::uint8_t colorOpacity_ = 255;
    bool clippingEnabled_ = false;
    Type layoutType_ = Type::ABSOLUTE;
    ClippingType clippingType_ = ClippingType::STENCIL;
    DrawNode* clippingStencil_ = nullptr;  // retained while stencil clipping is on
    Rect clippingRect_;
    Layout* clippingParent_ = nullptr;  // not retained; found with each new rectangle
    bool clippingRectDirty_ = true;
    // The stencil state before this layout's clipping, put back at its end.
    bool savedStencilEnabled_ = false;
    GLuint savedStencilWriteMask_ = ~0u;
    GLenum savedStencilFunc_ = GL_ALWAYS;
    GLint savedStencilRef_ = 0;
    GLuint savedStencilValueMask_ = ~0u;
    GLenum savedStencilFail_ = GL_KEEP;
    GLenum savedStencilPassDepthFail_ = GL_KEEP;
    GLenum savedStencilPassDepthPass_ = GL_KEEP;
    GLboolean savedDepthWriteMask_ = GL_TRUE;
    // This layout's stencil bit and every lower one.
    GLint layerMask_ = 0;
    // Whether this layout said, at its first frame nested too deep, that it cannot clip.
    bool saidBeyondStencilBits_ = false;
    GroupCommand groupCommand_;
    CustomCommand beginStencilCommand_;
    CustomCommand afterStencilShapeCommand_;
    CustomCommand endStencilCommand_;
    CustomCommand beginScissorCommand_;
    CustomCommand endScissorCommand_;
    NestedScissor scissor_;
    bool layoutDirty_ = true;
    bool wrapFocus_ = false;
    bool focusGoesToChild_ = true;
    // Set just before the search is handed to this layout; cleared as its search starts.
    bool focusPassing_ = false;
};

} // namespace engine::ui
