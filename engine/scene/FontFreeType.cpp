/*
 * Renders TrueType glyphs through FreeType for a font atlas. One process-wide library handle
 * starts on first need and ends only when no font is alive; the constructor and destructor keep
 * that count. Each face reads its file from a cache of file bytes, shared by path and counted by
 * the fonts using them. create builds the font and loadFace opens the face at the requested size.
 * The atlas then calls getGlyphBitmap per unit and copyGlyphToPage to place the result: plain
 * 8-bit coverage, two-channel outline-plus-glyph coverage, or a distance map from makeDistanceMap.
 */
#include "engine/scene/FontFreeType.h"

#include "engine/foundation/Data.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/StringUtils.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/DistanceTransform.h"
#include "engine/scene/FontAtlas.h"

#include FT_BITMAP_H
#include FT_GLYPH_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

namespace engine {

namespace {

// Distance maps: one texel of distance moves the value this far from the edge value.
constexpr double kDistanceMapFactor = 16.0;
// The value a texel exactly on the glyph's edge gets in makeDistanceMap.
constexpr double kDistanceMapEdgeValue = 128.0;

// Shared by every font; grayscaleSlotBitmap and getOutlineBitmap use it directly because they run
// only after a face exists.
FT_Library library = nullptr;
bool freeTypeInitialised = false;
// Fonts alive now. Their faces and strokers belong to the library, so a shutdown asked for
// while any lives (labels kept past the director's reset) waits for the last one.
int liveFonts = 0;
// Set by shutdownFreeType while fonts are alive, so the last destructor ends the library.
bool shutdownPending = false;

void finishShutdown() {
    // FT_Done_FreeType also discards faces and strokers made from the library, which is why it
    // must wait for liveFonts to reach zero.
    FT_Done_FreeType(library);
    library = nullptr;
    freeTypeInitialised = false;
    shutdownPending = false;
}

/// The library, started on first need; null when FreeType cannot start.
FT_Library freeTypeLibrary() {
    // A font needs the library again: a shutdown still waiting for old fonts is called off.
    shutdownPending = false;
    // After finishShutdown the flag is false again, so the next font that needs the library
    // restarts it.
    if (!freeTypeInitialised) {
        const FT_Error error = FT_Init_FreeType(&library);
        if (error != 0) {
            logError("FontFreeType: FreeType cannot start (error %d)", error);
            // The flag stays false, so a later call tries to start the library again.
            return nullptr;
        }
        freeTypeInitialised = true;
    }
    return library;
}

/// A font file's bytes and the number of fonts whose faces read them.
struct FontData {
    // FT_New_Memory_Face reads these bytes in place for the face's whole life, so they must
    // outlive every face made from them.
    Data bytes;
    int useCount = 0;
};

std::unordered_map<std::string, FontData>& fontDataCache() {
    static std::unordered_map<std::string, FontData> cache;
    return cache;
}

float contentScaleFactor() { return Director::getInstance()->getContentScaleFactor(); }

/// Copies `height` rows of `width` texels of `bytesPerTexel` bytes into a page buffer at
/// (x, y), dropping whatever falls beyond the page's columns and rows.
void copyClipped(unsigned char* page, int bytesPerTexel, long x, long y, const unsigned char* source, long width,
                 long height) {
    constexpr long kPage = FontAtlas::kPageSize;
    // An x outside the page is rejected and columns past the right edge are cut; a y at or past
    // the bottom makes rows zero or negative, so no row is copied.
    if (x < 0 || y < 0 || x >= kPage) return;
    const long columns = std::min(width, kPage - x);
    const long rows = std::min(height, kPage - y);
    for (long row = 0; row < rows; ++row) {
        std::memcpy(page + ((y + row) * kPage + x) * bytesPerTexel, source + row * width * bytesPerTexel,
                    static_cast<std::size_t>(columns * bytesPerTexel));
    }
}

/// Writes `source` (width x height, one byte per texel) into byte `channel` of a two-byte
/// texel grid `gridWidth` wide, with its top-left corner at (x, y).
void placeChannel(std::vector<unsigned char>& grid, long gridWidth, int channel, long x, long y,
                  const unsigned char* source, long width, long height) {
    for (long row = 0; row < height; ++row) {
        for (long column = 0; column < width; ++column) {
            // Overwrites rather than blends; channels 0 and 1 are written by separate calls, so
            // neither disturbs the other.
            grid[((y + row) * gridWidth + x + column) * 2 + channel] = source[row * width + column];
        }
    }
}

} // namespace

FontFreeType* FontFreeType::create(const std::string& fontName, int fontSize, GlyphCollection glyphs,
                                   const char* customGlyphs, bool distanceFieldEnabled, int outline) {
    // The constructor counts the font as live even if loading fails; the release below runs the
    // destructor, which undoes that count.
    auto* font = new (std::nothrow) FontFreeType(distanceFieldEnabled, outline);
    if (font == nullptr) return nullptr;
    font->setGlyphCollection(glyphs, customGlyphs);
    if (!font->loadFace(fontName, fontSize)) {
        // Drops the only reference, so the destructor runs and gives back whatever loadFace had
        // taken.
        font->release();
        return nullptr;
    }
    return font;
}

FontFreeType::FontFreeType(bool distanceFieldEnabled, int outline) : distanceFieldEnabled_(distanceFieldEnabled) {
    // Counted before any early return, so every destructor's decrement has a matching increment.
    ++liveFonts;
    if (outline <= 0) return;
    // Pixels: an outline of 2 at scale factor 2 is 4.
    outlineSize_ = static_cast<float>(outline) * contentScaleFactor();
    FT_Library freeType = freeTypeLibrary();
    if (freeType == nullptr || FT_Stroker_New(freeType, &stroker_) != 0) {
        // Without a stroker every glyph fails to render; the face still answers metrics.
        logError("FontFreeType: no stroker for an outline of %d", outline);
        stroker_ = nullptr;
        return;
    }
    // The radius is in 26.6 fixed point, so 4 pixels becomes 256.
    FT_Stroker_Set(stroker_, static_cast<FT_Fixed>(outlineSize_ * 64), FT_STROKER_LINECAP_ROUND,
                   FT_STROKER_LINEJOIN_ROUND, 0);
}

FontFreeType::~FontFreeType() {
    // Stroker and face go first; the face reads the shared bytes until FT_Done_Face, so their
    // count may only drop afterwards.
    if (stroker_ != nullptr) FT_Stroker_Done(stroker_);
    if (face_ != nullptr) FT_Done_Face(face_);
    if (holdsFontData_) {
        auto& cache = fontDataCache();
        auto entry = cache.find(fontName_);
        // The last user erases the entry, which frees the file's bytes.
        if (entry != cache.end() && --entry->second.useCount <= 0) cache.erase(entry);
    }
    // Runs only for a shutdown asked for while fonts lived; otherwise the library stays up for
    // later fonts.
    if (--liveFonts == 0 && shutdownPending) finishShutdown();
}

void FontFreeType::shutdownFreeType() {
    if (!freeTypeInitialised) return;
    if (liveFonts > 0) {
        shutdownPending = true;
        return;
    }
    finishShutdown();
}

bool FontFreeType::loadFace(const std::string& fontName, int fontSize) {
    fontName_ = fontName;
    auto& cache = fontDataCache();
    auto entry = cache.find(fontName);
    if (entry == cache.end()) {
        // The entry is made before the file is read, so a failed read stays cached as null bytes
        // until its users are gone.
        entry = cache.emplace(fontName, FontData()).first;
        entry->second.bytes = FileUtils::getInstance()->getDataFromFile(fontName);
    }
    ++entry->second.useCount;
    // Set before any failure return, so the destructor always gives back the count just taken.
    holdsFontData_ = true;
    const Data& bytes = entry->second.bytes;
    if (bytes.isNull()) {
        logError("FontFreeType: cannot read %s", fontName.c_str());
        return false;
    }

    FT_Library freeType = freeTypeLibrary();
    if (freeType == nullptr) return false;
    FT_Face face = nullptr;
    FT_Error error = FT_New_Memory_Face(freeType, bytes.getBytes(), static_cast<FT_Long>(bytes.getSize()), 0, &face);
    // Each step runs only if the one before succeeded, so the single check below covers all three.
    if (error == 0) error = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    // 26.6 points at 72 dpi, so the pixel size is the font size times the content scale.
    const auto charSize = static_cast<FT_F26Dot6>(static_cast<float>(fontSize) * 64 * contentScaleFactor());
    if (error == 0) error = FT_Set_Char_Size(face, charSize, charSize, 72, 72);
    if (error != 0) {
        logError("FontFreeType: cannot use %s at size %d (FreeType error %d)", fontName.c_str(), fontSize, error);
        // face_ stays null, so every metric and glyph query on this font answers zero or null.
        if (face != nullptr) FT_Done_Face(face);
        return false;
    }
    face_ = face;
    return true;
}

FontAtlas* FontFreeType::createFontAtlas() {
    auto* atlas = new (std::nothrow) FontAtlas(*this);
    // A DYNAMIC collection renders glyphs only as text asks for them; other collections render
    // their text up front. A text that fails UTF-8 conversion is skipped, not refused.
    if (atlas != nullptr && getGlyphCollection() != GlyphCollection::DYNAMIC) {
        const char* glyphs = getGlyphCollectionText();
        std::u16string units;
        if (glyphs != nullptr && StringUtils::UTF8ToUTF16(glyphs, units)) atlas->prepareLetterDefinitions(units);
    }
    // The atlas holds the font now; the creation reference was the caller's.
    release();
    return atlas;
}

std::unique_ptr<int[]> FontFreeType::getKerningTable(const std::u16string& text, int& count) const {
    if (face_ == nullptr) return nullptr;
    count = static_cast<int>(text.size());
    if (count == 0) return nullptr;
    auto table = std::make_unique<int[]>(static_cast<std::size_t>(count));
    // Faces without kerning data leave the table all zeros.
    if (FT_HAS_KERNING(face_)) {
        for (int i = 1; i < count; ++i) table[i] = getKerning(text[i - 1], text[i]);
    }
    return table;
}

int FontFreeType::getFontMaxHeight() const {
    // Metrics are 26.6 fixed point, so shifting by 6 gives whole pixels.
    return face_ ? static_cast<int>(face_->size->metrics.height >> 6) : 0;
}

int FontFreeType::getFontAscender() const {
    return face_ ? static_cast<int>(face_->size->metrics.ascender / 64) : 0;
}

int FontFreeType::getKerning(char16_t first, char16_t second) const {
    if (face_ == nullptr) return 0;
    const FT_UInt left = FT_Get_Char_Index(face_, first);
    const FT_UInt right = FT_Get_Char_Index(face_, second);
    // Index 0 is FreeType's missing glyph, so pairs involving it count as unkerned.
    if (left == 0 || right == 0) return 0;
    FT_Vector kerning;
    if (FT_Get_Kerning(face_, left, right, FT_KERNING_DEFAULT, &kerning) != 0) return 0;
    return static_cast<int>(kerning.x >> 6);
}

const unsigned char* FontFreeType::getGlyphBitmap(char16_t unit, long& width, long& height, Rect& rect,
                                                  int& advance) {
    // Every failure path clears all outputs, so the caller sees a zero-sized glyph with no
    // advance.
    auto noGlyph = [&]() -> const unsigned char* {
        width = 0;
        height = 0;
        rect.size = Size();
        advance = 0;
        return nullptr;
    };
    if (face_ == nullptr) return noGlyph();
    const FT_UInt index = FT_Get_Char_Index(face_, unit);
    FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT;
    // Distance fields are computed from the unhinted shape, so hinting is turned off for them.
    if (distanceFieldEnabled_) flags |= FT_LOAD_NO_HINTING;
    if (index == 0 || FT_Load_Glyph(face_, index, flags) != 0) return noGlyph();

    const FT_Glyph_Metrics& metrics = face_->glyph->metrics;
    // Bearing y is negated so the rectangle's y runs downward from the baseline.
    rect = Rect(static_cast<float>(metrics.horiBearingX >> 6), static_cast<float>(-(metrics.horiBearingY >> 6)),
                static_cast<float>(metrics.width >> 6), static_cast<float>(metrics.height >> 6));
    advance = static_cast<int>(metrics.horiAdvance >> 6);
    width = face_->glyph->bitmap.width;
    height = face_->glyph->bitmap.rows;
    // May point into the glyph slot or into glyphBuffer_.
    const unsigned char* bitmap = grayscaleSlotBitmap();
    // An empty glyph (a space) keeps its advance and gets no outline either.
    if (outlineSize_ <= 0.0f || bitmap == nullptr) return bitmap;

    // Loading the outline reuses the glyph slot, so the glyph's coverage is kept aside first.
    const std::vector<unsigned char> glyph(bitmap, bitmap + width * height);
    FT_BBox box;
    const std::vector<unsigned char> outline = getOutlineBitmap(unit, box);
    // A failed stroke drops the whole glyph, not just its outline.
    if (outline.empty()) return noGlyph();
    const long outlineWidth = (box.xMax - box.xMin) >> 6;
    const long outlineHeight = (box.yMax - box.yMin) >> 6;
    // Example: a 10 x 14 glyph with a 14 x 18 outline gives a 14 x 18 grid, with the outline at
    // (0, 0) and the glyph centred at (2, 2).
    const long combinedWidth = std::max(width, outlineWidth);
    const long combinedHeight = std::max(height, outlineHeight);
    // Two bytes per texel: the outline's coverage, then the glyph's, each centred.
    glyphBuffer_.assign(static_cast<std::size_t>(combinedWidth * combinedHeight * 2), 0);
    placeChannel(glyphBuffer_, combinedWidth, 0, (combinedWidth - outlineWidth) / 2,
                 (combinedHeight - outlineHeight) / 2, outline.data(), outlineWidth, outlineHeight);
    placeChannel(glyphBuffer_, combinedWidth, 1, (combinedWidth - width) / 2, (combinedHeight - height) / 2,
                 glyph.data(), width, height);
    // The outline widens the glyph on both sides, so an outlineSize_ of 4 adds 8 to the advance.
    advance += static_cast<int>(2 * outlineSize_);
    rect.size = Size(static_cast<float>(combinedWidth), static_cast<float>(combinedHeight));
    width = combinedWidth;
    height = combinedHeight;
    return glyphBuffer_.data();
}

const unsigned char* FontFreeType::grayscaleSlotBitmap() {
    const FT_Bitmap& source = face_->glyph->bitmap;
    // A glyph with no coverage, such as a space, returns null and keeps the metrics already set.
    if (source.buffer == nullptr || source.width == 0 || source.rows == 0) return nullptr;
    // 8-bit rows with no padding can be used in place, without copying.
    if (source.pixel_mode == FT_PIXEL_MODE_GRAY && source.pitch == static_cast<int>(source.width)) {
        return source.buffer;
    }
    // Embedded bitmap strikes come with 1, 2 or 4 bits per texel and padded rows; the atlas
    // reads 8-bit rows of exactly the glyph's width.
    FT_Bitmap converted;
    FT_Bitmap_Init(&converted);
    // Alignment 1 keeps the rows unpadded; fewer than two gray levels would make maxLevel zero
    // below.
    if (FT_Bitmap_Convert(library, &source, &converted, 1) != 0 || converted.num_grays < 2) {
        FT_Bitmap_Done(library, &converted);
        return nullptr;
    }
    const unsigned width = converted.width;
    const unsigned rows = converted.rows;
    const unsigned stride = static_cast<unsigned>(std::abs(converted.pitch));
    const unsigned maxLevel = converted.num_grays - 1u;
    glyphBuffer_.resize(static_cast<std::size_t>(width) * rows);
    for (unsigned row = 0; row < rows; ++row) {
        // A negative pitch stores the bottom row first.
        const unsigned sourceRow = converted.pitch < 0 ? rows - 1 - row : row;
        const unsigned char* line = converted.buffer + static_cast<std::size_t>(sourceRow) * stride;
        for (unsigned column = 0; column < width; ++column) {
            glyphBuffer_[static_cast<std::size_t>(row) * width + column] =
                static_cast<unsigned char>(std::min(255u, line[column] * 255u / maxLevel));
        }
    }
    // The converted copy is freed once its texels are in glyphBuffer_.
    FT_Bitmap_Done(library, &converted);
    return glyphBuffer_.data();
}

std::vector<unsigned char> FontFreeType::getOutlineBitmap(char16_t unit, FT_BBox& box) {
    std::vector<unsigned char> coverage;
    box = FT_BBox();
    if (face_ == nullptr || stroker_ == nullptr) return coverage;
    const FT_UInt index = FT_Get_Char_Index(face_, unit);
    // Embedded bitmaps are skipped because only an outline can be stroked.
    if (FT_Load_Glyph(face_, index, FT_LOAD_NO_BITMAP) != 0 || face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        return coverage;
    }
    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face_->glyph, &glyph) != 0) return coverage;
    // Only the outside border: the glyph itself is drawn over it from its own coverage.
    if (FT_Glyph_StrokeBorder(&glyph, stroker_, 0, 1) != 0 || glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        FT_Done_Glyph(glyph);
        return coverage;
    }
    FT_Outline* outline = &reinterpret_cast<FT_OutlineGlyph>(glyph)->outline;
    // Grid fitting rounds the box to whole pixels, so the shifts below lose nothing.
    FT_Glyph_Get_CBox(glyph, FT_GLYPH_BBOX_GRIDFIT, &box);
    const long width = (box.xMax - box.xMin) >> 6;
    const long height = (box.yMax - box.yMin) >> 6;
    if (width > 0 && height > 0) {
        coverage.assign(static_cast<std::size_t>(width * height), 0);
        // Moves the box's lower-left corner to the origin so the stroked outline lands inside the
        // bitmap.
        FT_Outline_Translate(outline, -box.xMin, -box.yMin);
        FT_Bitmap target;
        FT_Bitmap_Init(&target);
        target.rows = static_cast<unsigned>(height);
        target.width = static_cast<unsigned>(width);
        target.pitch = static_cast<int>(width);
        // Renders straight into coverage's storage; the target only borrows it.
        target.buffer = coverage.data();
        target.num_grays = 256;
        target.pixel_mode = FT_PIXEL_MODE_GRAY;
        FT_Raster_Params params;
        std::memset(&params, 0, sizeof(params));
        params.target = &target;
        params.flags = FT_RASTER_FLAG_AA;
        // A render failure returns an empty result, which getGlyphBitmap treats as no glyph.
        if (FT_Outline_Render(library, outline, &params) != 0) coverage.clear();
    }
    // Freed on every path once a glyph was obtained.
    FT_Done_Glyph(glyph);
    return coverage;
}

void FontFreeType::copyGlyphToPage(unsigned char* page, int x, int y, const unsigned char* bitmap, long width,
                                   long height) const {
    if (distanceFieldEnabled_) {
        const std::vector<unsigned char> distances = makeDistanceMap(bitmap, width, height);
        // The map is kDistanceMapSpread texels larger on each side, so the copy is 6 wider and 6
        // taller than the glyph.
        copyClipped(page, 1, x, y, distances.data(), width + 2 * kDistanceMapSpread, height + 2 * kDistanceMapSpread);
    } else if (outlineSize_ > 0.0f) {
        // Outline fonts write two bytes per texel, matching the interleaved layout from
        // getGlyphBitmap.
        copyClipped(page, 2, x, y, bitmap, width, height);
    } else {
        copyClipped(page, 1, x, y, bitmap, width, height);
    }
}

std::vector<unsigned char> FontFreeType::makeDistanceMap(const unsigned char* bitmap, long width, long height) {
    const long gridWidth = width + 2 * kDistanceMapSpread;
    const long gridHeight = height + 2 * kDistanceMapSpread;
    const auto texels = static_cast<std::size_t>(gridWidth * gridHeight);
    // Coverage runs from 0 to 1, and the spread margin stays empty background.
    std::vector<double> coverage(texels, 0.0);
    // The glyph's rows go to the top of the grid: the empty rows are all below it.
    for (long y = 0; y < height; ++y) {
        for (long x = 0; x < width; ++x) {
            coverage[y * gridWidth + kDistanceMapSpread + x] = bitmap[y * width + x] / 255.0;
        }
    }
    std::vector<double> gradientX(texels);
    std::vector<double> gradientY(texels);
    std::vector<int> nearestX(texels);
    std::vector<int> nearestY(texels);
    std::vector<double> outside(texels);
    std::vector<double> inside(texels);
    const int w = static_cast<int>(gridWidth);
    const int h = static_cast<int>(gridHeight);
    // Each pass recomputes the gradient because the coverage is inverted between the passes.
    auto transform = [&](std::vector<double>& distance) {
        edtaa3ComputeGradient(coverage.data(), w, h, gradientX.data(), gradientY.data());
        edtaa3(coverage.data(), gradientX.data(), gradientY.data(), w, h, nearestX.data(), nearestY.data(),
               distance.data());
        // Clamping keeps each distance non-negative before the two passes are subtracted.
        for (double& value : distance) value = std::max(value, 0.0);
    };
    transform(outside);
    // Inverting swaps glyph and background, so the second pass measures texels inside the glyph.
    for (double& value : coverage) value = 1.0 - value;
    transform(inside);

    std::vector<unsigned char> distances(texels);
    for (std::size_t i = 0; i < texels; ++i) {
        // A texel where outside is 2 and inside 0 gets 128 - 32 = 96; where inside is 3 it gets
        // 176. An outside distance of 8 or more clamps to 0.
        const double value = kDistanceMapEdgeValue - kDistanceMapFactor * (outside[i] - inside[i]);
        distances[i] = static_cast<unsigned char>(std::clamp(value, 0.0, 255.0));
    }
    return distances;
}

} // namespace engine
