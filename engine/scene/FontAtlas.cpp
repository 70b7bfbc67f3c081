/*
 * Keeps a font's glyph page textures and per-letter definitions. For a TrueType font, the
 * constructor sizes a zeroed CPU page buffer and makes page 0 from it. prepareLetterDefinitions
 * then renders unknown units into that buffer left to right, in rows lineHeight_ apart, starts a
 * new page when rows run out, and uploads only the rows it touched to the current page's texture.
 * Other fonts fill the atlas themselves through addLetterDefinition and addTexture. Every
 * definition, whether placed or not, stays in letters_, so a unit is rendered at most once.
 */
#include "engine/scene/FontAtlas.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/foundation/Log.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/FontFreeType.h"

#include <algorithm>
#include <new>

namespace engine {

FontAtlas::FontAtlas(Font& font) : font_(&font) {
    font_->retain();
    fontFreeType_ = dynamic_cast<FontFreeType*>(&font);
    if (fontFreeType_ == nullptr) return;

    lineHeight_ = static_cast<float>(fontFreeType_->getFontMaxHeight());
    fontAscender_ = fontFreeType_->getFontAscender();
    // A distance field reaches the spread beyond the glyph on each side, so each rectangle grows
    // by twice the spread.
    if (fontFreeType_->isDistanceFieldEnabled()) letterPadding_ = 2.0f * FontFreeType::kDistanceMapSpread;
    const float outlineSize = fontFreeType_->getOutlineSize();
    if (outlineSize > 0.0f) {
        // Outlined glyphs carry two bytes per texel, and the outline widens each line by its size
        // above and below.
        bytesPerTexel_ = 2;
        lineHeight_ += 2.0f * outlineSize;
    }
    // For example, an outlined font needs 512 x 512 x 2 = 524288 bytes.
    pageBuffer_.assign(static_cast<std::size_t>(kPageSize * kPageSize * bytesPerTexel_), 0);
    addPageFromBuffer();
}

FontAtlas::~FontAtlas() {
    releaseTextures();
    font_->release();
}

bool FontAtlas::addPageFromBuffer() {
    auto* texture = new (std::nothrow) Texture2D();
    if (texture == nullptr) return false;
    const auto format = bytesPerTexel_ == 2 ? Texture2D::PixelFormat::AI88 : Texture2D::PixelFormat::A8;
    texture->initWithData(pageBuffer_.data(), static_cast<ssize_t>(pageBuffer_.size()), format, kPageSize, kPageSize,
                          Size(kPageSize, kPageSize));
    texture->setAntiAliasTexParameters();
    addTexture(texture, currentPage_);
    // addTexture retains the page, so dropping the creation reference leaves the page map as the
    // only owner.
    texture->release();
    return true;
}

void FontAtlas::addLetterDefinition(const LetterDefinition& definition) { letters_[definition.letter] = definition; }

bool FontAtlas::getLetterDefinition(char16_t unit, LetterDefinition& definition) const {
    const auto found = letters_.find(unit);
    if (found == letters_.end()) {
        definition.valid = false;
        return false;
    }
    definition = found->second;
    return true;
}

void FontAtlas::addTexture(Texture2D* texture, int page) { pages_.insert(page, texture); }

Texture2D* FontAtlas::getTexture(int page) const { return pages_.at(page); }

void FontAtlas::releaseTextures() { pages_.clear(); }

bool FontAtlas::prepareLetterDefinitions(const std::u16string& text) {
    if (fontFreeType_ == nullptr) return false;
    const float scale = Director::getInstance()->getContentScaleFactor();
    // The first row this call may change: only rows from here on are uploaded.
    float startY = penY_;
    const float halfPadding = letterPadding_ / 2.0f;
    bool added = false;

    for (const char16_t unit : text) {
        // Units already stored are skipped, including invalid ones, so they are never rendered
        // again.
        if (letters_.count(unit) != 0) continue;
        long bitmapWidth = 0;
        long bitmapHeight = 0;
        Rect rect;
        LetterDefinition definition;
        definition.letter = unit;
        const unsigned char* bitmap =
            fontFreeType_->getGlyphBitmap(unit, bitmapWidth, bitmapHeight, rect, definition.advance);
        const float width = rect.size.width + letterPadding_;
        const float height = rect.size.height + letterPadding_;

        if (bitmap == nullptr) {
            // No bitmap, as for a space: the unit is valid only when it still moves the pen.
            definition.valid = definition.advance != 0;
            penX_ += 1.0f;
        } else if (width > kPageSize) {
            // No row could hold it: it stays out of the pages and draws nothing.
            logError("FontAtlas: glyph U+%04X of %s is %.0f px wide, wider than a page", static_cast<unsigned>(unit),
                     fontFreeType_->getFontName().c_str(), width);
            definition.valid = false;
        } else {
            definition.offsetX = halfPadding + rect.origin.x;
            definition.offsetY = static_cast<float>(fontAscender_) + rect.origin.y - halfPadding;
            definition.valid = true;
            if (penX_ + width > kPageSize) {
                penY_ += lineHeight_;
                penX_ = 0.0f;
                // With lineHeight_ 40, a wrap to penY_ 480 gives 520 >= 512, so the glyph goes to
                // row 0 of a new page.
                if (penY_ + lineHeight_ >= kPageSize) {
                    // The page is full: send what is left of it and start an empty one.
                    uploadRows(static_cast<int>(startY), kPageSize - static_cast<int>(startY));
                    penY_ = 0.0f;
                    std::fill(pageBuffer_.begin(), pageBuffer_.end(), 0);
                    ++currentPage_;
                    addPageFromBuffer();
                    startY = 0.0f;
                }
            }
            fontFreeType_->copyGlyphToPage(pageBuffer_.data(), static_cast<int>(penX_), static_cast<int>(penY_),
                                           bitmap, bitmapWidth, bitmapHeight);
            // U, V and the size are in points, so at a content scale of 2, a glyph at pixel 100
            // gets U 50.
            definition.U = penX_ / scale;
            definition.V = penY_ / scale;
            definition.page = currentPage_;
            // One empty column keeps neighbours from bleeding into each other when filtered.
            penX_ += width + 1.0f;
            definition.width = width / scale;
            definition.height = height / scale;
        }
        letters_[unit] = definition;
        added = true;
    }

    // Sends the rows from startY through the bottom of the pen's row. For example, startY 100,
    // penY_ 140 and lineHeight_ 40 send 80 rows.
    if (added) uploadRows(static_cast<int>(startY), static_cast<int>(penY_ - startY + lineHeight_));
    return true;
}

void FontAtlas::uploadRows(int startRow, int rows) {
    // Clamps the count at the page's end: startRow 480 with 80 rows sends only 32.
    rows = std::min(rows, kPageSize - startRow);
    Texture2D* page = getTexture(currentPage_);
    if (page == nullptr || rows <= 0) return;
    // The buffer offset counts whole rows of kPageSize texels at bytesPerTexel_ bytes each.
    page->updateWithData(pageBuffer_.data() + static_cast<std::size_t>(startRow) * kPageSize * bytesPerTexel_, 0,
                         static_cast<unsigned>(startRow), kPageSize, static_cast<unsigned>(rows));
}

void FontAtlas::purgePages() {
    if (fontFreeType_ == nullptr || pages_.size() <= 1) return;
    // Holders hand the atlas back on the first event; it must outlive the second one.
    retain();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchCustomEvent(CMD_PURGE_FONTATLAS, this);
    dispatcher->dispatchCustomEvent(CMD_RESET_FONTATLAS, this);
    release();
}

} // namespace engine
