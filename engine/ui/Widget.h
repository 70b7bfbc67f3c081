#pragma once
// Widget: the base of the engine's UI widgets: a protected node that takes single touches with a
// press look, reports them to a callback and to its parent widget, keeps its size and position
// absolute or relative to its parent, carries layout parameters, flips by the sign of its scale,
// clones itself with its widget children, and can hold the keyboard focus.

#include "engine/foundation/Map.h"
#include "engine/scene/ProtectedNode.h"
#include "engine/ui/LayoutParameter.h"
#include "engine/ui/LayoutParameterProtocol.h"
#include "engine/ui/ScaleFlip.h"

#include <functional>
#include <string>

namespace engine {
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

namespace engine::ui {

class LayoutComponent;

/// Touch: with touch enabled the widget owns a swallowing one-by-one listener with scene-graph
/// priority. It claims a touch that lands on it while it, every enabled-ancestor widget and
/// every node ancestor allow it (see `onTouchBegan`); the claimed touch then gives BEGAN, MOVED
/// (each move), and ENDED when the finger was on the widget at its last move (or never moved),
/// else CANCELED. The callback may drop the last reference to the widget: the widget keeps
/// itself alive until the callback returns.
///
/// Size: the content size a caller asks for is kept as the requested size; with `ignoreSize` on
/// (the default after `init`) the content size follows the virtual renderer instead (the widget
/// itself in this base). Percentages are against the parent widget's content size, or the plain
/// parent's; a parent of zero size gives 0, never a division by zero.
///
/// Flips mirror by the sign of the node's scale; the scale getters report the unflipped value.
///
/// Focus: one widget of the whole program holds the focus. `findNextFocusedWidget` searches
/// for the next one in a direction through the layout containers above and beside the widget;
/// the layout container does the work.
///
/// Retained: the touch listener while touch is enabled, the layout parameters. The parent (and
/// the focused widget) are not. Main thread only.
class Widget : public ScaleFlip<ProtectedNode>, public LayoutParameterProtocol {
public:
    enum class TouchEventType : int {
        BEGAN = 0,
        MOVED = 1,
        ENDED = 2,
        CANCELED = 3,
    };
    enum class FocusDirection : int {
        LEFT = 0,
        RIGHT = 1,
        UP = 2,
        DOWN = 3,
    };
    enum class BrightStyle : int {
        NONE = -1,
        NORMAL = 0,
        HIGHLIGHT = 1,
    };
    enum class SizeType : int {
        ABSOLUTE = 0,
        PERCENT = 1,
    };
    enum class PositionType : int {
        ABSOLUTE = 0,
        PERCENT = 1,
    };

    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using WidgetEventCallback = std::function<void(Ref* sender, int eventCode)>;
    using FocusChangedCallback = std::function<void(Widget* losing, Widget* gaining)>;
    using NextFocusCallback = std::function<Widget*(FocusDirection direction)>;

    /// What drives the focus from the keyboard: a listener registered with the director's event
    /// dispatcher, and the widget that takes the focus first, kept equal to the focused widget.
    /// Going, it removes its listener from the dispatcher.
    struct FocusKeyController {
        FocusKeyController() = default;
        ~FocusKeyController();
        FocusKeyController(const FocusKeyController&) = delete;
        FocusKeyController& operator=(const FocusKeyController&) = delete;
        /// Removes the listener from the director's event dispatcher and forgets it.
        void detachKeyboardListener();

        EventListenerKeyboard* keyboardListener = nullptr;  // registered, not retained here
        Widget* startWidget = nullptr;                      // not retained
    };

    /// A new, autoreleased widget; null when it cannot be made.
    static Widget* create();
    ~Widget() override;

    /// Bright with the normal look, the default focus change bound, anchor centred, content size
    /// following the renderer.
    bool init() override;
    /// "Widget".
    std::string getDescription() const override;

    // Touch.

    /// Stores the flag; a disabled widget refuses touches, and so do the widgets under it.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// Creates and registers (or removes and releases) the widget's own listener; nothing when
    /// unchanged.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void addTouchEventListener(const TouchEventCallback& callback) { touchEventCallback_ = callback; }
    /// Stored for derived widgets; the base never calls it.
    virtual void setWidgetEventCallback(const WidgetEventCallback& callback) { widgetEventCallback_ = callback; }
    /// The world point (design points) lies in the content rectangle, edges included.
    virtual bool hitTest(const Vec2& worldPoint) const;
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    /// Passes a child's touch event on to the parent widget; containers that scroll or page
    /// override it to watch their children's touches.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    /// Whether the last touch that began landed on the widget.
    bool isTouchHit() const { return touchHit_; }
    /// Set by the last began touch: a clipping ancestor limits where the widget can be hit.
    bool isClippedByAncestor() const { return clippedByAncestor_; }
    /// The last touch points, in world (design) points.
    const Vec2& getTouchBeganPosition() const { return touchStartPoint_; }
    const Vec2& getTouchMovePosition() const { return touchMovePoint_; }
    const Vec2& getTouchEndPosition() const { return touchEndPoint_; }

    // Press look.

    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    /// Off shows the disabled look.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    BrightStyle getBrightStyle() const { return brightStyle_; }

    // Size and position.

    /// The parent when it is a widget, else null.
    Widget* getWidgetParent() const;
    void setContentSize(const Size& size) override;
    /// The same as `setContentSize`.
    virtual void setSize(const Size& size) { setContentSize(size); }
    virtual const Size& getSize() const { return getContentSize(); }
    /// Fractions of the reference size (the parent's content size) while running; with the
    /// layout component enabled, the component takes the fractions and refreshes instead.
    virtual void setSizePercent(const Vec2& percent);
    const Vec2& getSizePercent() const { return sizePercent_; }
    /// Whether `updateSizeAndPosition` takes the size from the percentages.
    void setSizeType(SizeType type) { sizeType_ = type; }
    SizeType getSizeType() const { return sizeType_; }
    /// On: the content size follows `getVirtualRendererSize`; off: the requested size. Nothing
    /// when unchanged.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    const Size& getRequestedSize() const { return requestedSize_; }
    /// Also keeps the position as fractions of a parent widget's size while running.
    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    /// Used by `updateSizeAndPosition` for a PERCENT position.
    void setPositionPercent(const Vec2& percent) { positionPercent_ = percent; }
    const Vec2& getPositionPercent() const { return positionPercent_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    /// Derives size and position again against a parent of `parentSize`.
    void updateSizeAndPosition(const Size& parentSize);
    /// The node that draws the widget's look; the widget itself in the base.
    virtual Node* getVirtualRenderer() { return this; }
    virtual Size getVirtualRendererSize() const { return getContentSize(); }

    /// Size and position managed by the widget's layout component (off by default).
    void setLayoutComponentEnabled(bool enabled) { layoutComponentEnabled_ = enabled; }
    bool isLayoutComponentEnabled() const { return layoutComponentEnabled_; }
    /// The component filed under the layout component's name; a new one is made and offered to
    /// the node when there is none, and returned even when the node refused it.
    LayoutComponent* ensureLayoutComponent();

    /// Edges of the content rectangle in the parent's space.
    float leftEdge() const;
    float bottomEdge() const;
    float rightEdge() const;
    float topEdge() const;

    // Layout parameters: one per type.

    /// Replaces (and releases) the parameter of the same type and makes this type current; a
    /// null parameter is ignored.
    void setLayoutParameter(LayoutParameter* parameter);
    /// The parameter of the current type, or null.
    LayoutParameter* getLayoutParameter() const override;

    // Cloning.

    /// A new widget of the same kind with this one's properties and clones of its widget
    /// children; autoreleased.
    Widget* clone();
    /// Takes the model's properties, then its kind's own, then clones of its layout parameters.
    void copyProperties(Widget* model);
    void setActionTag(int tag) { actionTag_ = tag; }
    int getActionTag() const { return actionTag_; }

    // Focus: one focused widget for the whole program.

    bool isFocused() const { return focused_; }
    bool isFocusEnabled() const { return focusEnabled_; }
    void setFocusEnabled(bool enabled) { focusEnabled_ = enabled; }
    /// Null when no widget has the focus (or the focused one was destroyed).
    static Widget* getFocusedWidget() { return focusedWidget_; }
    /// Runs the focus-change callbacks of the gaining and then the losing widget, then
    /// dispatches a focus event. A losing widget that is not focused stands for the focused one;
    /// nothing happens when both are the same.
    void postFocusChange(Widget* losing, Widget* gaining);
    /// The losing widget loses the flag; the gaining one gets it and becomes the focused widget.
    void defaultFocusChange(Widget* losing, Widget* gaining);
    /// The widget to focus next in `direction` from `current`: the one `nextFocusCallback`
    /// names (which then gets the focus), else the search of the layout container holding this
    /// widget; `current` itself when the search finds nothing.
    virtual Widget* findNextFocusedWidget(FocusDirection direction, Widget* current);
    /// Called on both widgets of a focus change; `init` binds it to `defaultFocusChange`.
    FocusChangedCallback focusChangedCallback;
    /// When set, names the widget to focus next in a direction instead of the search.
    NextFocusCallback nextFocusCallback;
    /// Hands the program's keyboard focus controller over (null for none); it is deleted when
    /// replaced or when the focused widget is destroyed.
    static void setFocusKeyController(FocusKeyController* controller);
    static FocusKeyController* getFocusKeyController() { return focusKeyController_; }

    // Node operations.

    /// Size and position from the parent first.
    void onEnter() override;
    /// Stops the per-frame update first.
    void onExit() override;
    /// Adapts the renderers, then the protected node's walk.
    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    using Node::visit;

protected:
    Widget() = default;

    /// A layout container that clips its children answers true; a widget under it is hit only
    /// inside it.
    virtual bool isClippingChildren() const { return false; }

    // Hooks for derived widgets; empty in the base.
    virtual void onSizeChanged();
    virtual void initRenderer() {}
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    virtual void adaptRenderers() {}
    /// Delivers ENDED (CANCELED) to the callback.
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();
    /// A new widget of this kind for `clone`.
    virtual Widget* createCloneInstance();
    virtual void copySpecialProperties(Widget* /*model*/) {}
    /// Adds clones of the model's widget children.
    virtual void copyClonedWidgetChildren(Widget* model);

private:
    /// The size percentages and percent sizes are relative to.
    Size referenceSize() const;
    /// The point must lie inside every clipping ancestor, each checked with its own hit test.
    bool passesClippingAncestors(const Vec2& worldPoint);
    /// The enabled flag of every ancestor widget that the ancestor search reaches.
    bool areAncestorWidgetsEnabled() const;
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    /// Calls the touch callback with the widget kept alive through it.
    void deliverTouchEvent(TouchEventType type);

    static Widget* focusedWidget_;  // not retained
    static FocusKeyController* focusKeyController_;  // owned

    bool layoutComponentEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool touchEnabled_ = false;
    bool highlighted_ = false;
    bool clippedByAncestor_ = false;
    bool ignoreSize_ = false;
    // Touch events also go to the parent widget's `interceptTouchEvent`.
    bool passTouchesToParent_ = true;
    BrightStyle brightStyle_ = BrightStyle::NONE;
    SizeType sizeType_ = SizeType::ABSOLUTE;
    PositionType positionType_ = PositionType::ABSOLUTE;
    int actionTag_ = 0;
    Size requestedSize_;
    Vec2 sizePercent_;
    Vec2 positionPercent_;
    bool touchHit_ = false;
    EventListenerTouchOneByOne* touchListener_ = nullptr;  // retained while touch is enabled
    Vec2 touchStartPoint_;
    Vec2 touchMovePoint_;
    Vec2 touchEndPoint_;
    Map<int, LayoutParameter*> layoutParameters_;
    LayoutParameter::Type currentParameterType_ = LayoutParameter::Type::NONE;
    bool focused_ = false;
    bool focusEnabled_ = true;
    TouchEventCallback touchEventCallback_;
    WidgetEventCallback widgetEventCallback_;
};

} // namespace engine::ui
