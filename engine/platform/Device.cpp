/*
 * Answers the engine's device queries. The screen density is computed once and cached, and the
 * accelerometer calls go to the shared dispatcher. Text is drawn into a label's bitmap in four
 * steps: the UTF-8 text is laid out with the host's text engine, wrapping at the box width, and
 * rounded up to whole pixels. The bitmap's size then comes from the box, the text and the stroke.
 * That size is checked against the GPU's largest texture side. Finally the stroke and the fill are
 * painted into a zeroed RGBA buffer, which is handed to the returned Data.
 */
#include "engine/platform/Device.h"

#include "engine/foundation/Configuration.h"
#include "engine/foundation/Log.h"
#include "engine/platform/AccelerometerDispatcher.h"
#include "engine/platform/SystemText.h"
#include "host/device/ScreenDensity.h"
#include "host/text/SystemFontRenderer.h"
#include "host/text/TextLayout.h"
#include "host/window/DeviceSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace engine {

namespace {

// The largest texture side assumed while no GL context has reported its own.
constexpr int kDefaultMaxTextureSide = 4096;
// Sizes travel to the texture as 16-bit signed values, so no side may pass this.
constexpr int kLargestReportableSide = INT16_MAX;
// What a side that is not positive becomes when measuring: in effect, unbounded.
constexpr float kUnboundedSide = 2147483647.0f;

// Alignment codes: vertical in the high four bits, horizontal in the low four.
constexpr int kVerticalTop = 1;
// Vertical 2 (bottom) needs no constant: in `verticalStart` any code other than top or centre
// takes the whole spare height.
constexpr int kVerticalCentre = 3;
constexpr int kHorizontalRight = 2;
constexpr int kHorizontalCentre = 3;

// -1 means not computed yet; `getDPI` fills it in and `resetCachedDPI` puts it back.
int cachedDPI = -1;

// A missing configuration, or a size of zero or less, falls back to 4096; the result is then
// capped at 32767. For example, 16384 stays 16384 and 65536 becomes 32767.
int largestTextureSide() {
    const Configuration* configuration = Configuration::getInstance();
    int side = configuration != nullptr ? configuration->getMaxTextureSize() : 0;
    if (side <= 0) {
        side = kDefaultMaxTextureSide;
    }
    return std::min(side, kLargestReportableSide);
}

/// A side of the definition's box as a whole number of pixels; negative or huge values clamp.
unsigned truncatedSide(float side) {
    // Zero, negative or NaN sides give 0, since the comparison fails for them. For example, 120.7
    // gives 120.
    return side > 0 ? static_cast<unsigned>(std::min(side, kUnboundedSide)) : 0u;
}

bool layoutWithin(const std::string& text, const host::SystemFont& font, const Size& maximumSize,
                  host::TextLayout& layout) {
    std::vector<host::TextCharacter> characters;
    // Layout fails only when the text cannot be split into characters; `layout` is then left
    // untouched.
    if (!systemTextCharacters(text, characters)) {
        return false;
    }
    // A width of zero or less means the text never wraps.
    const float maxWidth = maximumSize.width > 0 ? maximumSize.width : kUnboundedSide;
    layout = host::layoutText(characters, font, maxWidth);
    return true;
}

Size roundedSize(const host::TextLayout& layout) {
    // For example, a layout of 10.2 x 14.0 gives 11 x 14.
    return Size(std::ceil(layout.width), std::ceil(layout.height));
}

host::TextAlignment horizontalAlignment(int alignCode) {
    // Only the low four bits are read. For example, 0x32 is right-aligned and 0x35 is
    // left-aligned.
    switch (alignCode & 0x0F) {
    case kHorizontalRight: return host::TextAlignment::RIGHT;
    case kHorizontalCentre: return host::TextAlignment::CENTER;
    default: return host::TextAlignment::LEFT;
    }
}

host::TextColour textColour(const Color3B& colour, std::uint8_t opacity) {
    return host::TextColour{colour.r, colour.g, colour.b, opacity};
}

/// How far below the box's top the text starts: the spare height below a bottom-aligned text,
/// half of it for a centred one.
unsigned verticalStart(int alignCode, unsigned boxHeight, unsigned textHeight) {
    // With box height 100 and text height 40, the spare is 60: code 0x33 (centre) starts at 30,
    // 0x32 (bottom) at 60 and 0x31 (top) at 0. A text at least as tall as the box always starts at
    // 0.
    const int vertical = (alignCode >> 4) & 0x0F;
    if (boxHeight <= textHeight || vertical == kVerticalTop) {
        return 0;
    }
    const unsigned spare = boxHeight - textHeight;
    return vertical == kVerticalCentre ? spare / 2 : spare;
}

} // namespace

int Device::getDPI() {
    // Every call after the first returns the cached value, even if the host's idiom or scale has
    // changed since.
    if (cachedDPI < 0) {
        cachedDPI = host::screenDensity(host::deviceSettings().idiom, host::deviceSettings().screenScale);
    }
    return cachedDPI;
}

void Device::resetCachedDPI() {
    cachedDPI = -1;
}

void Device::setAccelerometerEnabled(bool enabled) {
    AccelerometerDispatcher::sharedAccelerometerDispather()->setAccelerometerEnabled(enabled);
}

void Device::setAccelerometerInterval(float seconds) {
    AccelerometerDispatcher::sharedAccelerometerDispather()->setAccelerometerInterval(seconds);
}

Size Device::getStringSize(const std::string& text, const host::SystemFont& font, const Size& maximumSize) {
    host::TextLayout layout;
    // Malformed UTF-8 yields a zero size rather than an error.
    if (!layoutWithin(text, font, maximumSize, layout)) {
        return Size();
    }
    return roundedSize(layout);
}

Data Device::getTextureDataForText(const char* text, const FontDefinition& textDefinition, int alignCode, int& width,
                                   int& height, bool& hasPremultipliedAlpha) {
    Data bitmap;
    if (text == nullptr || *text == '\0') {
        return bitmap;
    }
    // A box side of 0 makes `layoutWithin` wrap at no width, and on that side the bitmap then
    // takes the text's own size.
    const unsigned boxWidth = truncatedSide(textDefinition.dimensions.width);
    const unsigned boxHeight = truncatedSide(textDefinition.dimensions.height);

    const std::optional<host::SystemFont> font = openSystemFont(textDefinition.fontName, textDefinition.fontSize);
    if (!font) {
        logError("Device: no font to draw \"%s\" at size %d", textDefinition.fontName.c_str(), textDefinition.fontSize);
        return bitmap;
    }
    host::TextLayout layout;
    if (!layoutWithin(text, *font, Size(static_cast<float>(boxWidth), static_cast<float>(boxHeight)), layout)) {
        logError("Device: text of %zu bytes is not valid UTF-8", std::strlen(text));
        return bitmap;
    }
    // Rounded up, so the bitmap never cuts off a fractional pixel of a glyph.
    const Size textSize = roundedSize(layout);
    const auto textWidth = static_cast<unsigned>(textSize.width);
    const auto textHeight = static_cast<unsigned>(textSize.height);

    const unsigned startY = verticalStart(alignCode, boxHeight, textHeight);
    // For example, a 200 x 0 box with text of 150 x 30 gives 200 x 30. A stroke size of 1.5 makes
    // the pad 2, giving 204 x 34.
    unsigned bitmapWidth = boxWidth > textWidth ? boxWidth : textWidth;
    unsigned bitmapHeight = boxHeight > textHeight ? boxHeight : textHeight;
    unsigned pad = 0;
    if (textDefinition.strokeEnabled && textDefinition.strokeSize > 0) {
        // Capped before the ceiling and cast, so a huge stroke size cannot overflow the unsigned
        // conversion.
        pad = static_cast<unsigned>(std::ceil(std::min(textDefinition.strokeSize, kUnboundedSide)));
        bitmapWidth += 2 * pad;
        bitmapHeight += 2 * pad;
    }

    // Checked before allocating, so the size reported always describes the buffer returned.
    const auto largestSide = static_cast<unsigned>(largestTextureSide());
    if (bitmapWidth > largestSide || bitmapHeight > largestSide) {
        logError("Device: text bitmap of %u x %u pixels is larger than the largest texture side %u", bitmapWidth,
                 bitmapHeight, largestSide);
        return bitmap;
    }
    // This case is reached when the box is 0 on a side and the laid-out text is also 0 there.
    if (bitmapWidth == 0 || bitmapHeight == 0) {
        logError("Device: text \"%s\" has nothing to draw (%u x %u pixels)", text, bitmapWidth, bitmapHeight);
        return bitmap;
    }
    // Four bytes per pixel: 204 x 34 becomes 27744 bytes. calloc zeroes them, so the pixels
    // outside the glyphs are fully transparent.
    const std::size_t length = static_cast<std::size_t>(bitmapWidth) * bitmapHeight * 4;
    auto* pixels = static_cast<unsigned char*>(std::calloc(length, 1));
    if (pixels == nullptr) {
        logError("Device: no memory for a text bitmap of %u x %u pixels", bitmapWidth, bitmapHeight);
        return bitmap;
    }

    host::RgbaBitmap canvas{pixels, static_cast<int>(bitmapWidth), static_cast<int>(bitmapHeight)};
    host::TextBox box;
    box.left = static_cast<float>(pad);
    // The text's own vertical offset is shifted down by the stroke pad, so the outline's top stays
    // inside the bitmap.
    box.top = static_cast<float>(startY + pad);
    // The wider of the box and the text; horizontal alignment places the lines within this width.
    box.width = static_cast<float>(bitmapWidth - 2 * pad);
    box.alignment = horizontalAlignment(alignCode);
    // The outline goes under the fill, so the fill keeps its full shape and the stroke shows
    // only around it.
    if (pad > 0) {
        host::strokeText(layout, box, textColour(textDefinition.strokeColor, textDefinition.strokeAlpha),
                         textDefinition.strokeSize, canvas);
    }
    host::fillText(layout, box, textColour(textDefinition.fontFillColor, textDefinition.fontAlpha), canvas);

    // Both sides are at most the largest texture side, which is capped at 32767, so the 16-bit
    // conversion keeps their values.
    width = static_cast<std::int16_t>(bitmapWidth);
    height = static_cast<std::int16_t>(bitmapHeight);
    hasPremultipliedAlpha = true;
    // The buffer is not freed here; it goes to the returned Data with its length.
    bitmap.fastSet(pixels, static_cast<ssize_t>(length));
    return bitmap;
}

} // namespace engine
