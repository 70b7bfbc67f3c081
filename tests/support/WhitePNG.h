#pragma once
// Writes plain white pictures for tests that need an image file of a given size.

#include "host/gl/FrameCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace testsupport {

/// An opaque white PNG of the size, written as `name` in the folder; returns its path.
inline std::string writeWhitePNG(const TempDir& folder, const std::string& name, int width, int height) {
    host::FramePixels pixels;
    pixels.width = width;
    pixels.height = height;
    pixels.rgba.assign(std::size_t(width) * height * 4, 255);
    const std::string path = folder.file(name);
    EXPECT_TRUE(host::writeFramePNG(pixels, path)) << path;
    return path;
}

} // namespace testsupport
