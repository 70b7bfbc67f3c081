// Label: creation, the shared reset, text and geometry, and the node overrides that only guard
// the label's own children.

#include "engine/scene/Label.h"

#include "engine/foundation/EventCustom.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/EventListenerCustom.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/StringUtils.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/FontAtlasCache.h"
#include "engine/scene/Sprite.h"

#include <new>

namespace engine {

namespace {

// The constructor and reset both use this face and size, so a reset label always returns to them.
constexpr const char* kDefaultSystemFont = "Helvetica";
constexpr float kDefaultSystemFontSize = 12.0f;

} // namespace

// Creation.

Label* Label::create() {
    // Allocation failure gives null instead of throwing; on success the caller gets an
    // autoreleased label and holds no reference of its own.
    auto* label = new (std::nothrow) Label();
    if (label != nullptr) {
        label->autorelease();
    }
    return label;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // The label starts without an atlas and setTTFConfig picks one; on each failure it is
    // released, not autoreleased.
    auto* label = new (std::nothrow) Label(nullptr, hAlignment, vAlignment);
    if (label == nullptr) {
        return nullptr;
    }
    if (!FileUtils::getInstance()->isFileExist(fontFile)) {
        logError("Label: font file %s not found", fontFile.c_str());
        label->release();
        return nullptr;
    }
    // The size is truncated, so 12.9 becomes a 12-point font.
    const TTFConfig config(fontFile, static_cast<int>(fontSize), GlyphCollection::DYNAMIC, nullptr, false, 0);
    if (!label->setTTFConfig(config)) {
        label->release();
        return nullptr;
    }
    // Both calls only mark the content dirty, so the layout for the size and the text runs once,
    // later.
    label->setDimensions(dimensions.width, dimensions.height);
    label->setString(text);
    label->autorelease();
    return label;
}

Label* Label::createWithBMFont(const std::string& bmfontFile, const std::string& text, TextHAlignment hAlignment,
                               int maxLineWidth, const Vec2& imageOffset) {
    // Bitmap-font labels always start top-aligned vertically.
    auto* label = new (std::nothrow) Label(nullptr, hAlignment, TextVAlignment::TOP);
    if (label == nullptr) {
        return nullptr;
    }
    if (!label->setBMFontFilePath(bmfontFile, imageOffset)) {
        label->release();
        return nullptr;
    }
    // A fixed width already set the wrapping width.
    if (label->labelWidth_ == 0.0f) {
        // A maximum line width of 0 is stored as is and never wraps.
        label->setMaxLineWidth(static_cast<float>(maxLineWidth));
    }
    label->setString(text);
    label->autorelease();
    return label;
}

Label::Label(FontAtlas* atlas, TextHAlignment hAlignment, TextVAlignment vAlignment, bool useDistanceField,
             bool useA8Shader)
    : systemFont_(kDefaultSystemFont),
      systemFontSize_(kDefaultSystemFontSize),
      batchNodes_{this},
      fontAtlas_(atlas),
      hAlignment_(hAlignment),
      vAlignment_(vAlignment),
      useDistanceField_(useDistanceField),
      useA8Shader_(useA8Shader) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Hands any atlas given here straight back: a label only ever holds atlases it selected.
    reset();

    // Both lambdas capture this; they are registered with the label as their scene-graph node.
    auto* purge = EventListenerCustom::create(FontAtlas::CMD_PURGE_FONTATLAS,
                                              [this](EventCustom* event) { onPurgeFontAtlas(event); });
    eventDispatcher_->addEventListenerWithSceneGraphPriority(purge, this);
    auto* resetListener = EventListenerCustom::create(FontAtlas::CMD_RESET_FONTATLAS,
                                                      [this](EventCustom* event) { onResetFontAtlas(event); });
    eventDispatcher_->addEventListenerWithSceneGraphPriority(resetListener, this);
}

Label::~Label() {
    // The atlas goes back through the cache, the same way it was taken, and the retained reused
    // letter is released.
    kernings_.reset();
    if (fontAtlas_ != nullptr) {
        FontAtlasCache::releaseFontAtlas(fontAtlas_);
    }
    if (reusedLetter_ != nullptr) {
        reusedLetter_->release();
    }
}

void Label::reset() {
    fontConfig_ = TTFConfig();
    systemFontDirty_ = false;
    systemFont_ = kDefaultSystemFont;
    systemFontSize_ = kDefaultSystemFontSize;

    // Only the label's own batch stays listed; the page batches are children and are removed below
    // with the rest.
    batchNodes_.assign(1, this);
    if (fontAtlas_ != nullptr) {
        FontAtlasCache::releaseFontAtlas(fontAtlas_);
        fontAtlas_ = nullptr;
    }
    currentLabelType_ = LabelType::SYSTEM_FONT;
    currentEffect_ = LabelEffect::NORMAL;

    // Both sprites were children removed just above, so their pointers are cleared rather than
    // left dangling.
    removeAllOwnChildren();
    textSprite_ = nullptr;
    shadowNode_ = nullptr;
    if (reusedLetter_ != nullptr) {
        reusedLetter_->release();
        reusedLetter_ = nullptr;
    }

    textColor_ = Color4B::WHITE;
    textColorF_ = Color4F::WHITE;
    // The node colour is reset too, so bitmap-font and character-map labels, which take the node
    // colour, start untinted.
    setColor(Color3B::WHITE);
    shadowEnabled_ = false;
    blendFuncDirty_ = false;
}

void Label::removeAllOwnChildren() {
    // The batch's own removal also forgets the letter sprites it lists; a label that never had
    // an atlas page has no such list to clear.
    if (getTextureAtlas() != nullptr) {
        SpriteBatchNode::removeAllChildrenWithCleanup(true);
    } else {
        Node::removeAllChildrenWithCleanup(true);
    }
}

std::string Label::getDescription() const {
    std::string utf8;
    // Converts the laid-out UTF-16 text, so a wrapped label shows the line breaks that wrapping
    // inserted, not the text as set.
    StringUtils::UTF16ToUTF8(utf16Text_, utf8);
    return StringUtils::format("<Label | Tag = %d, Label = '%s'>", tag_, utf8.c_str());
}

// Text and geometry.

void Label::setString(const std::string& text) {
    // Identical text returns before the dirty flag is touched, so repeated calls cause no new
    // layout.
    if (text == utf8Text_) {
        return;
    }
    std::u16string utf16;
    if (!StringUtils::UTF8ToUTF16(text, utf16)) {
        // Storing it would have the system font render the bad bytes; the old text stays.
        logError("Label: text of %zu bytes is not valid UTF-8, keeping \"%s\"", text.size(), utf8Text_.c_str());
        return;
    }
    utf8Text_ = text;
    utf16Text_ = std::move(utf16);
    contentDirty_ = true;
}

void Label::setDimensions(float width, float height) {
    // Compared exactly. The width also becomes the wrap width: setDimensions(200, 0) wraps at 200
    // points with no height limit, and a later width of 0 turns wrapping off.
    if (width == labelWidth_ && height == labelHeight_) {
        return;
    }
    labelWidth_ = width;
    labelHeight_ = height;
    labelDimensions_ = Size(width, height);
    maxLineWidth_ = width;
    contentDirty_ = true;
}

void Label::setMaxLineWidth(float maxLineWidth) {
    if (maxLineWidth != maxLineWidth_) {
        maxLineWidth_ = maxLineWidth;
        contentDirty_ = true;
    }
}

const Size& Label::getContentSize() const {
    // The size is only known after the pending layout; callers see a settled label.
    auto* self = const_cast<Label*>(this);
    // updateFont runs first because it moves the label off its atlas; the content update then
    // takes the system-font path instead of laying out glyphs that are about to be dropped.
    if (systemFontDirty_) {
        self->updateFont();
    }
    if (contentDirty_) {
        self->updateContent();
    }
    return Node::getContentSize();
}

Rect Label::getBoundingBox() const {
    // Called only to settle any pending layout before the node computes the box.
    getContentSize();
    return Node::getBoundingBox();
}

// Scale: a distance-field atlas is drawn scaled by the font scale, which callers never see.

void Label::setScale(float scale) {
    // Example: with fontScale_ 0.5, setScale(2) stores 1 on the node, and getScaleX divides that
    // back to 2.
    Node::setScale(useDistanceField_ ? scale * fontScale_ : scale);
}

void Label::setScaleX(float scaleX) {
    Node::setScaleX(useDistanceField_ ? scaleX * fontScale_ : scaleX);
}

float Label::getScaleX() const {
    return useDistanceField_ ? Node::getScaleX() / fontScale_ : Node::getScaleX();
}

void Label::setScaleY(float scaleY) {
    Node::setScaleY(useDistanceField_ ? scaleY * fontScale_ : scaleY);
}

float Label::getScaleY() const {
    return useDistanceField_ ? Node::getScaleY() / fontScale_ : Node::getScaleY();
}

// Children.

void Label::addChild(Node*, int, int) {}

void Label::addChild(Node* child, int localZOrder, const std::string& name) {
    // Page 0 is the label's own texture atlas; without it the sprite has nowhere to go.
    if (getTextureAtlas() == nullptr) {
        logError("Label: no atlas page to add %s to", child != nullptr ? child->getDescription().c_str() : "null");
        return;
    }
    SpriteBatchNode::addChild(child, localZOrder, name);
}

void Label::sortAllChildren() {}

} // namespace engine
