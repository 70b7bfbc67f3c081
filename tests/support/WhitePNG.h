#pragma once
// Writes plain white pictures for tests that need an image file of a given size.

#include "host/gl/FrameCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

/// An opaque white PNG of the size, written as `name` in the folder; returns its path.
inline std::string writeWhitePNG(const TempDir& folder, const std::string& name, int width, int height) {
    host::FramePixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.assign(std::size_t(width) * height * 4, 255);
    // Written plainly rather than atomically: a test may want a name as long as the system takes,
    // with no room left for a temporary name beside it.
    std::vector<std::uint8_t> encoded;
    EXPECT_TRUE(host::encodeFramePNG(pixels, encoded)) << name;
    return folder.write(name, std::string(encoded.begin(), encoded.end()));
}

} // namespace testsupport
