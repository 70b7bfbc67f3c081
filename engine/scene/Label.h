#pragma once
// Label: the node that shows text, drawn from a glyph atlas (TrueType, bitmap font, character
// map) as one quad per letter, or rendered whole by the system's fonts into one sprite.

#include "engine/foundation/BlendFunc.h"
#include "engine/foundation/Color.h"
#include "engine/foundation/Geometry.h"
#include "engine/foundation/Mat4.h"
#include "engine/foundation/Vec2.h"
#include "engine/rendering/CustomCommand.h"
#include "engine/rendering/FontDefinition.h"
#include "engine/scene/FontAtlas.h"
#include "engine/scene/LabelProtocol.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/TTFConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class EventCustom;
class GLProgram;
class Sprite;
class Texture2D;

/// How a label draws its text.
enum class LabelType : int {
    TTF = 0,
    BMFONT = 1,
    CHARMAP = 2,
    SYSTEM_FONT = 3,
};

/// The label's effect. SHADOW is never the current effect: the shadow has its own switch and
/// goes with any of the others.
enum class LabelEffect : int {
    NORMAL = 0,
    OUTLINE = 1,
    SHADOW = 2,
    GLOW = 3,
};

/// One UTF-16 unit of the laid-out text.
struct LetterInfo {
    /// Copied from the atlas; `valid` is false for newlines and units the font lacks.
    LetterDefinition def;
    /// Points, label space, y up: the top-left corner of the glyph quad.
    Vec2 position;
    /// Points: the definition's width and height.
    Size contentSize;
    /// The letter's quad in the batch node of its page.
    int atlasIndex = 0;
};

/// The label is itself the sprite batch of atlas page 0; further pages get child batch nodes
/// (tag -1). Every quad of every page is drawn by one custom command per frame; the children are
/// never walked. Letter sprites handed out by `getLetter` are children tagged with their letter
/// index and move their letter's quad.
///
/// Owned: one reference on the font atlas, always taken and given back through the atlas cache;
/// the reused letter (retained); the kernings. The page batches, the text sprite, the shadow
/// sprite and the letter sprites are children; `batchNodes_` does not retain them.
///
/// Changes that need a new layout only mark the content dirty; the layout runs at the next walk,
/// `getContentSize` or `getLetter`. Main thread only.
class Label : public SpriteBatchNode, public LabelProtocol {
public:
    // Creation. Each returns an autoreleased label, or null when its font cannot be had.

    /// No font: a system-font label, alignments LEFT and TOP.
    static Label* create();
    /// Null unless the font file exists and its atlas can be built. The size is truncated to
    /// whole points; dimensions of 0 leave that side unconstrained.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    /// Null when the bitmap font cannot be loaded. A maximum line width of 0 never wraps.
    static Label* createWithBMFont(const std::string& bmfontFile, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT, int maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2::ZERO);

    ~Label() override;

    /// "<Label | Tag = %d, Label = '%s'>".
    std::string getDescription() const override;

    // Font selection. A failure resets the label to the system font and returns false.

    virtual bool setTTFConfig(const TTFConfig& config);
    virtual const TTFConfig& getTTFConfig() const { return fontConfig_; }
    virtual bool setBMFontFilePath(const std::string& bmfontFile, const Vec2& imageOffset = Vec2::ZERO);
    const std::string& getBMFontFilePath() const { return bmFontPath_; }
    /// Cells of itemWidth x itemHeight points from the top-left, the first one showing startCharMap.
    virtual bool setCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startCharMap);
    virtual bool setCharMap(Texture2D* texture, int itemWidth, int itemHeight, int startCharMap);
    /// A property list with "textureFilename", "itemWidth", "itemHeight" and "firstChar".
    virtual bool setCharMap(const std::string& plistFile);

    /// A label of any type given a system-font name or size leaves its atlas at the next update
    /// and is drawn with the system font from then on.
    virtual void setSystemFontName(const std::string& systemFont);
    virtual const std::string& getSystemFontName() const { return systemFont_; }
    /// Points.
    virtual void setSystemFontSize(float fontSize);
    virtual float getSystemFontSize() const { return systemFontSize_; }
    /// Has the next update render the system-font text again.
    virtual void requestSystemFontRefresh() { systemFontDirty_ = true; }

    LabelType getLabelType() const { return currentLabelType_; }
    FontAtlas* getFontAtlas() const { return fontAtlas_; }

    // Text and geometry.

    /// Text that is not valid UTF-8 is logged and the previous text stays on screen.
    void setString(const std::string& text) override;
    const std::string& getString() const override { return utf8Text_; }
    /// Length of the laid-out text in UTF-16 units.
    int getStringLength() const { return static_cast<int>(utf16Text_.length()); }
    /// Points; a side of 0 is unconstrained. A width > 0 also wraps lines at that width.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return labelDimensions_; }
    /// Lays out pending changes first.
    const Size& getContentSize() const override;
    Rect getBoundingBox() const override;
    /// Runs the pending layout (or system-font rendering) now.
    virtual void updateContent();
    /// A sprite bound to the letter's quad: moving, scaling or tinting it changes that letter.
    /// Null for system-font labels, out-of-range indices and units without a glyph.
    virtual Sprite* getLetter(int letterIndex);

    // Colour and effects.

    /// TrueType labels draw their glyphs in it and system-font labels render with it; bitmap-font
    /// and character-map labels take the node colour instead.
    virtual void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    /// Offset in points; shadows are never blurred, so the radius is ignored.
    virtual void enableShadow(const Color4B& shadowColor = Color4B::BLACK, const Size& offset = Size(2.0f, -2.0f),
                              int blurRadius = 0);
    /// Outline width in pixels; a size of 0 or less changes only the colour. TrueType and
    /// system-font labels only.
    virtual void enableOutline(const Color4B& outlineColor, int outlineSize = -1);
    /// TrueType labels only; switches to a distance-field atlas.
    virtual void enableGlow(const Color4B& glowColor);
    /// Back to NORMAL, drops the outline atlas and the shadow.
    virtual void disableEffect();
    LabelEffect getLabelEffectType() const { return currentEffect_; }

    /// Switches the system-font path to this definition as it stands (no more refills from the
    /// label's own fields); its shadow becomes the label's shadow.
    virtual void setFontDefinition(const FontDefinition& textDefinition);
    const FontDefinition& getFontDefinition() const { return fontDefinition_; }

    // Node overrides. With a distance field the scale setters and getters fold the atlas's
    // scale in and out, so callers see the scale they set.

    void setScale(float scale) override;
    using Node::setScale;
    void setScaleX(float scaleX) override;
    float getScaleX() const override;
    void setScaleY(float scaleY) override;
    float getScaleY() const override;

    /// Ignored: the label manages its own children. The other forms add a sprite to page 0.
    void addChild(Node* child, int localZOrder, int tag) override;
    /// Ignored, with a log line, while the label has no atlas page to put the sprite in.
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using SpriteBatchNode::addChild;
    /// Nothing: the label's children are never walked.
    void sortAllChildren() override;

    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return opacityModifyRGB_; }
    void setCameraMask(std::uint16_t mask, bool applyChildren = true) override;
    void setBlendFunc(const BlendFunc& blendFunc) override;

    void visit(Renderer* renderer, const Mat4& parentTransform, std::uint32_t parentFlags) override;
    using SpriteBatchNode::visit;
    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
    using SpriteBatchNode::draw;

protected:
    Label(FontAtlas* atlas = nullptr, TextHAlignment hAlignment = TextHAlignment::LEFT,
          TextVAlignment vAlignment = TextVAlignment::TOP, bool useDistanceField = false, bool useA8Shader = false);

    /// Takes over the caller's reference on `atlas` (handing it back when it is the one held).
    virtual void setFontAtlas(FontAtlas* atlas, bool distanceFieldEnabled = false, bool useA8Shader = false);
    /// Lays the text out into letter records and quads.
    virtual bool layoutText();
    /// Picks the program for the type and effect, and the colour uniforms' locations in it.
    virtual void updateShaderProgram();
    void updateColor() override;

private:
    friend class LabelLayout;

    /// Default font, no atlas, no children; text, alignments and dimensions stay.
    void reset();
    /// Removes every child, page batches and letter sprites alike, leaving no sprite in the
    /// batch's lists.
    void removeAllOwnChildren();
    void setMaxLineWidth(float maxLineWidth);
    /// Leaves the atlas for the system font.
    void updateFont();
    /// Takes a character-map atlas from the cache; a null one resets the label to the default font.
    bool useCharMapAtlas(FontAtlas* atlas);
    void renderSystemFontText();
    /// Fills the system-font definition from the label's own fields.
    void refreshFontDefinition();
    void countLines();
    /// True when the font returned a table.
    bool computeKernings(const std::u16string& text);
    /// Appends one quad per valid letter to the batch of its page.
    void updateQuads();
    /// Drops the letter sprites whose letters the new text no longer has.
    void removeStaleLetterSprites();
    /// Points the surviving letter sprites at their letters' new glyphs and quads.
    void rebindLetterSprites();

    // Letter records, written in order from 0; each call counts one more letter.
    /// Returns the definition's valid flag.
    bool recordLetter(const Vec2& position, const LetterDefinition& definition, int letterIndex);
    void recordPlaceholder(int letterIndex);

    void onPurgeFontAtlas(EventCustom* event);
    void onResetFontAtlas(EventCustom* event);
    /// Whether a purge or reset event names the atlas this TrueType label holds.
    bool isEventForOwnAtlas(const EventCustom* event) const;

    // Drawing (inside the renderer).
    void onDraw(const Mat4& transform, bool transformUpdated);
    void drawShadow();
    /// Rewrites the letter sprites' quads, then draws every page's quads.
    void drawAllQuads();
    void drawTextSprite(Renderer* renderer, std::uint32_t parentFlags);
    void createShadowSprite();
    /// Looks the colour uniforms up in the current program when it is not the one they came from.
    void refreshUniformLocations();
    /// The model-view matrix the label would have at its position plus the shadow offset.
    void updateShadowTransform(const Mat4& parentTransform);

    std::string bmFontPath_;
    bool opacityModifyRGB_ = false;
    bool contentDirty_ = false;
    bool systemFontDirty_ = false;
    std::string systemFont_;
    float systemFontSize_ = 12.0f;
    LabelType currentLabelType_ = LabelType::SYSTEM_FONT;
    /// Index = atlas page; [0] is the label itself. Not retained.
    std::vector<SpriteBatchNode*> batchNodes_;
    FontAtlas* fontAtlas_ = nullptr;
    std::vector<LetterInfo> letters_;
    TTFConfig fontConfig_;
    Sprite* textSprite_ = nullptr;  // a child
    FontDefinition fontDefinition_;
    bool compatibleMode_ = false;
    Sprite* reusedLetter_ = nullptr;  // retained
    Rect reusedRect_;
    /// Letter records filled by the last placement.
    int letterCount_ = 0;
    /// Pixels.
    float commonLineHeight_ = 0.0f;
    /// Pixels, one per unit of `utf16Text_`.
    std::unique_ptr<int[]> kernings_;
    /// Points; 0 never wraps.
    float maxLineWidth_ = 0.0f;
    Size labelDimensions_;
    /// Points; 0 is unconstrained.
    float labelWidth_ = 0.0f;
    float labelHeight_ = 0.0f;
    TextHAlignment hAlignment_;
    TextVAlignment vAlignment_;
    /// -1 until the first content update.
    int lineCount_ = -1;
    /// What is laid out, with the line breaks wrapping inserted.
    std::u16string utf16Text_;
    std::string utf8Text_;
    /// A distance-field atlas is rendered at one size and scaled by this to the asked size.
    float fontScale_ = 1.0f;
    bool useDistanceField_;
    bool useA8Shader_;
    LabelEffect currentEffect_ = LabelEffect::NORMAL;
    Color4B effectColor_{0, 0, 0, 0};
    Color4F effectColorF_ = Color4F::BLACK;
    int uniformEffectColor_ = 0;
    int uniformTextColor_ = -1;
    /// The program the two locations were looked up in; colours go only to that program.
    GLProgram* uniformProgram_ = nullptr;
    CustomCommand customCommand_;

    bool shadowDirty_ = false;
    bool shadowEnabled_ = false;
    /// Pixels: the offset given to enableShadow times the content scale factor.
    Size shadowOffset_;
    /// The model-view matrix the label would have at its position plus the shadow offset.
    Mat4 shadowTransform_;
    Color3B shadowColor3B_ = Color3B::BLACK;
    /// 0..1.
    float shadowOpacity_ = 0.0f;
    Sprite* shadowNode_ = nullptr;  // a child; system-font labels only

    /// Pixels.
    int outlineSize_ = 0;
    Color4B textColor_ = Color4B::WHITE;
    Color4F textColorF_ = Color4F::WHITE;
    bool blendFuncDirty_ = false;
    /// The last visibility test, repeated only when the transform changes.
    bool insideBounds_ = true;
};

} // namespace engine
