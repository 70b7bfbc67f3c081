#pragma once
// FrameCapture: reads the frame just drawn back from GL and writes it as a PNG file, for tests
// that compare pixels and for a person who wants to look at a frame.
//
// What it does not do on Linux: it captures no window as the desktop shows it, only the current
// GL framebuffer, and only before the frame is presented.

#include <cstdint>
#include <string>
#include <vector>

namespace host {

/// RGBA pixels, 8 bits per channel, rows top-first (unlike GL, which reads bottom-first).
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    /// The four bytes of the pixel at (x, y), y counted from the top; x and y must be inside.
    const std::uint8_t* at(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

/// Reads the rectangle of the current framebuffer that starts at the bottom-left corner, the
/// size given in pixels, with glReadPixels. Empty (and logged) when GL reports an error.
FramePixels readFramePixels(int widthPixels, int heightPixels);

/// The pixels as the bytes of an 8-bit RGBA PNG file. False (logged), with `encoded` empty,
/// when there are no pixels or libpng refuses them.
bool encodeFramePNG(const FramePixels& frame, std::vector<std::uint8_t>& encoded);

/// Writes the pixels as an 8-bit RGBA PNG file, atomically: a file already at `path` is
/// replaced whole or kept, never left cut short. False, with a log line, when the file cannot be
/// written.
bool writeFramePNG(const FramePixels& frame, const std::string& path);

} // namespace host
