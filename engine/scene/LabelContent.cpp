// Label: the content update: line count, kernings, the atlas layout into letter records and
// quads, and the letter sprites bound to those quads.

#include "engine/scene/Label.h"

#include "engine/foundation/StringUtils.h"
#include "engine/rendering/TextureAtlas.h"
#include "engine/scene/Font.h"
#include "engine/scene/LabelLayout.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace engine {

namespace {

/// Quads each further page batch starts with.
constexpr ssize_t kPageBatchCapacity = 29;

// Turns a glyph definition's atlas position and size into the texture rect that quads and letter
// sprites use.
Rect glyphRect(const LetterDefinition& definition) {
    return Rect(definition.U, definition.V, definition.width, definition.height);
}

} // namespace

void Label::updateContent() {
    // Undoes the line breaks an earlier wrap inserted.
    std::u16string utf16;
    // If conversion fails, the current UTF-16 text stays; setString only stores text that
    // converts.
    if (StringUtils::UTF8ToUTF16(utf8Text_, utf16)) {
        utf16Text_ = std::move(utf16);
    }
    // Lines are counted from the text as set, before any wrap.
    countLines();
    if (fontAtlas_ != nullptr) {
        // The kerning table is rebuilt for the new text before layoutText below.
        computeKernings(utf16Text_);
    }
    // A previous system-font rendering is dropped whichever path follows; the shadow sprite is
    // removed only together with it.
    if (textSprite_ != nullptr) {
        Node::removeChild(textSprite_, true);
        textSprite_ = nullptr;
        if (shadowNode_ != nullptr) {
            Node::removeChild(shadowNode_, true);
            shadowNode_ = nullptr;
        }
    }
    if (fontAtlas_ != nullptr) {
        layoutText();
    } else {
        // In compatible mode the definition given to setFontDefinition is used as it stands.
        if (!compatibleMode_) {
            refreshFontDefinition();
        }
        renderSystemFontText();
    }
    // Cleared even when layoutText returns false for empty text.
    contentDirty_ = false;
}

void Label::countLines() {
    if (utf16Text_.empty()) {
        lineCount_ = 0;
        return;
    }
    // A trailing newline adds no line.
    lineCount_ = 1;
    // Example: "a\nb\n" has size 4; the loop checks indices 0 to 2, finds the newline at 1 and
    // gives 2 lines; "\n" alone gives 1.
    for (std::size_t i = 0; i + 1 < utf16Text_.size(); ++i) {
        if (utf16Text_[i] == u'\n') {
            ++lineCount_;
        }
    }
}

bool Label::computeKernings(const std::u16string& text) {
    kernings_.reset();
    int count = 0;
    kernings_ = fontAtlas_->getFont()->getKerningTable(text, count);
    return kernings_ != nullptr;
}

bool Label::layoutText() {
    // Empty text sets a zero size and returns before any quad is cleared or written.
    if (fontAtlas_ == nullptr || utf16Text_.empty()) {
        Node::setContentSize(Size::ZERO);
        return false;
    }
    for (SpriteBatchNode* batch : batchNodes_) {
        // Every page's quads are cleared; updateQuads appends them again from index 0.
        batch->getTextureAtlas()->removeAllQuads();
    }
    // This may add pages to the atlas; the loop below gives each new page a batch.
    fontAtlas_->prepareLetterDefinitions(utf16Text_);

    // Existing batches are kept. If a batch cannot be made, the loop stops, and letters on later
    // pages are skipped by updateQuads and getLetter.
    for (int page = static_cast<int>(batchNodes_.size()); page < fontAtlas_->getPageCount(); ++page) {
        SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(fontAtlas_->getTexture(page), kPageBatchCapacity);
        if (batch == nullptr) {
            break;
        }
        batch->setAnchorPoint(Vec2(0.0f, 1.0f));
        batch->setPosition(Vec2::ZERO);
        // Node::addChild goes past the label's overrides, one of which ignores children and the
        // other adds only page-0 sprites. Tag -1 keeps the batch out of letter-sprite cleanup,
        // since no text length is below 0.
        Node::addChild(batch, 0, Node::INVALID_TAG);
        batchNodes_.push_back(batch);
    }

    LabelLayout::placeLetters(this);
    // Wrapping only happens when the placed width exceeds the limit; the letters are then placed
    // again with the inserted breaks.
    if (maxLineWidth_ > 0.0f && Node::getContentSize().width > maxLineWidth_) {
        LabelLayout::wrapLines(this);
        LabelLayout::placeLetters(this);
    }
    // Alignment is needed with a fixed width, or with several lines that are not left-aligned.
    if (labelWidth_ > 0.0f || (lineCount_ >= 2 && hAlignment_ != TextHAlignment::LEFT)) {
        LabelLayout::alignLines(this);
    }

    // Stale sprites go first; updateQuads sets the atlas indices that the rebind reads; colour
    // comes last, so the new quads get it.
    removeStaleLetterSprites();
    updateQuads();
    rebindLetterSprites();
    updateColor();
    return true;
}

void Label::updateQuads() {
    // With no template sprite, no quads are written.
    if (reusedLetter_ == nullptr) {
        return;
    }
    for (int i = 0; i < letterCount_; ++i) {
        LetterInfo& letter = letters_[static_cast<std::size_t>(i)];
        if (!letter.def.valid || letter.def.page >= static_cast<int>(batchNodes_.size())) {
            continue;
        }
        reusedRect_ = glyphRect(letter.def);
        reusedLetter_->setTextureRect(reusedRect_, false, reusedRect_.size);
        reusedLetter_->setPosition(letter.position);
        SpriteBatchNode* batch = batchNodes_[static_cast<std::size_t>(letter.def.page)];
        // Quads are appended in letter order within each page: letters on pages 0, 1 and 0 get
        // indices 0, 0 and 1.
        letter.atlasIndex = static_cast<int>(batch->getTextureAtlas()->getTotalQuads());
        batch->insertQuadFromSprite(reusedLetter_, letter.atlasIndex);
    }
}

// Letter sprites are children of the batch of their letter's page, tagged with the letter index.

void Label::removeStaleLetterSprites() {
    const int length = static_cast<int>(utf16Text_.size());
    for (SpriteBatchNode* batch : batchNodes_) {
        // A copy: removing children must not disturb the walk.
        const std::vector<Node*> children(batch->getChildren().begin(), batch->getChildren().end());
        for (Node* child : children) {
            // Example: once the text is 5 units long, a letter sprite tagged 7 is removed, while
            // page batches tagged -1 stay.
            if (child->getTag() >= length) {
                // Unqualified, the label's own batch would take the page batches' path.
                batch->SpriteBatchNode::removeChild(child, true);
            }
        }
    }
}

void Label::rebindLetterSprites() {
    for (std::size_t page = 0; page < batchNodes_.size(); ++page) {
        for (Node* child : batchNodes_[page]->getChildren()) {
            const int tag = child->getTag();
            auto* sprite = dynamic_cast<Sprite*>(child);
            // Skips page batches, which have negative tags, non-sprites, and tags past the letter
            // records.
            if (tag < 0 || sprite == nullptr || tag >= static_cast<int>(letters_.size())) {
                continue;
            }
            const LetterInfo& letter = letters_[static_cast<std::size_t>(tag)];
            sprite->setTexture(fontAtlas_->getTexture(letter.def.page));
            sprite->setTextureRect(glyphRect(letter.def));
            // The text before it may have changed: keep moving this letter's quad, not another's.
            if (tag < letterCount_ && letter.def.valid && letter.def.page == static_cast<int>(page)) {
                sprite->setAtlasIndex(letter.atlasIndex);
                sprite->setDirty(true);
            }
        }
    }
}

bool Label::recordLetter(const Vec2& position, const LetterDefinition& definition, int letterIndex) {
    // Records must be written in order from 0, so the vector grows by at most one per call.
    if (static_cast<std::size_t>(letterIndex) >= letters_.size()) {
        letters_.emplace_back();
    }
    LetterInfo& letter = letters_[static_cast<std::size_t>(letterIndex)];
    letter.def = definition;
    letter.position = position;
    letter.contentSize = Size(definition.width, definition.height);
    ++letterCount_;
    return definition.valid;
}

void Label::recordPlaceholder(int letterIndex) {
    if (static_cast<std::size_t>(letterIndex) >= letters_.size()) {
        letters_.emplace_back();
    }
    letters_[static_cast<std::size_t>(letterIndex)].def.valid = false;
    ++letterCount_;
}

Sprite* Label::getLetter(int letterIndex) {
    // Returns null for system-font labels and for labels with a pending switch to the system font.
    if (systemFontDirty_ || currentLabelType_ == LabelType::SYSTEM_FONT) {
        return nullptr;
    }
    if (contentDirty_) {
        updateContent();
    }
    // A text sprite means the text was rendered by the system font, so there are no letter quads.
    if (textSprite_ != nullptr || letterIndex < 0 || letterIndex >= letterCount_) {
        return nullptr;
    }
    const LetterInfo& letter = letters_[static_cast<std::size_t>(letterIndex)];
    if (!letter.def.valid || letter.def.page >= static_cast<int>(batchNodes_.size())) {
        return nullptr;
    }
    SpriteBatchNode* batch = batchNodes_[static_cast<std::size_t>(letter.def.page)];
    // A sprite already made for this letter is returned instead of a second one.
    for (Node* child : batch->getChildren()) {
        if (child->getTag() == letterIndex) {
            return dynamic_cast<Sprite*>(child);
        }
    }

    Sprite* sprite = Sprite::createWithTexture(fontAtlas_->getTexture(letter.def.page), glyphRect(letter.def), false);
    if (sprite == nullptr) {
        return nullptr;
    }
    // Bound to the page's batch at the letter's existing quad and added without a new quad, so
    // moving it rewrites that quad in place; the tag lets later lookups and rebinds find it.
    sprite->setBatchNode(batch);
    sprite->setAtlasIndex(letter.atlasIndex);
    // The record holds the top-left corner; the sprite is anchored at its centre.
    sprite->setPosition(Vec2(letter.position.x + letter.def.width / 2.0f, letter.position.y - letter.def.height / 2.0f));
    sprite->setOpacity(realOpacity_);
    batch->addSpriteWithoutQuad(sprite, letter.atlasIndex, letterIndex);
    return sprite;
}

} // namespace engine
