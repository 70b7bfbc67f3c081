#pragma once
// Device: the engine's small device services: the screen's density, the accelerometer switch
// and rate, and text drawn with a system font (or one of the game's font files) into the bitmap
// of a label's texture.

#include "engine/foundation/Data.h"
#include "engine/foundation/Geometry.h"
#include "engine/rendering/FontDefinition.h"

#include <string>

namespace host {
class SystemFont;
}

namespace engine {

/// Static services; there are no instances. Main thread only.
class Device {
public:
    Device() = delete;

    /// Dots per inch of the main screen, from the host's idiom and screen scale (a pad at
    /// scale 1 gives 132). Computed on the first call; later changes of the host's settings are
    /// not seen.
    static int getDPI();
    /// Forgets the density computed so far: the next `getDPI` reads the host's settings again.
    /// For tests that pin the idiom and scale; the program never calls it.
    static void resetCachedDPI();

    /// Switches acceleration events on or off; off at start.
    static void setAccelerometerEnabled(bool enabled);
    /// Seconds between accelerometer readings.
    static void setAccelerometerInterval(float seconds);

    /// Draws UTF-8 text as the definition says (its sizes in pixels; shadow settings are not
    /// read) and returns the bitmap: width x height pixels in rows of width x 4 bytes, R, G, B, A
    /// with the colour premultiplied by alpha, the top row first. `alignCode` holds the vertical
    /// alignment in its high four bits (1 top, 2 bottom, 3 centre) and the horizontal one in its
    /// low four bits (2 right, 3 centre, anything else left).
    ///
    /// The bitmap is the definition's box where that is larger than the text on a side, else the
    /// text's size, plus twice the stroke's size rounded up on each side when stroked; text
    /// wraps at the box's width. An empty Data, with the out values untouched, for empty or
    /// malformed text, no usable font (or a size that is not positive), or a side larger than
    /// the largest texture the GPU takes.
    static Data getTextureDataForText(const char* text, const FontDefinition& textDefinition, int alignCode,
                                      int& width, int& height, bool& hasPremultipliedAlpha);

    /// The text's size in pixels in `font`, wrapped at the maximum width (a side that is not
    /// positive is unbounded), each side rounded up. Zero for malformed text.
    static Size getStringSize(const std::string& text, const host::SystemFont& font, const Size& maximumSize);
};

/// The built-in PNG image of the characters of the director's frame-rate display (cells of
/// 12 x 32 pixels from '.' on), and its length in bytes.
const unsigned char* getFpsImagesData();
int getFpsImagesLength();

} // namespace engine
