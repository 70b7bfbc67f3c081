/*
 * Builds small RGBA8888 textures in memory, so the demo needs no image files for them. Each public
 * function fills a byte vector with four bytes per texel through append, with the top row first.
 * makeTexture then wraps the bytes in an autoreleased Texture2D, or logs, releases it and returns
 * null when the engine refuses them. The solid and checker textures are sampled without filtering;
 * the disc is filtered.
 */
#include "game/shell/DemoTextures.h"

#include "engine/foundation/Log.h"
#include "engine/rendering/Texture2D.h"

#include <cstdint>
#include <new>
#include <vector>

namespace demo {

namespace {

using Pixels = std::vector<std::uint8_t>;

// Texels are opaque or all zero, so straight and premultiplied alpha read them alike.
void append(Pixels& pixels, const engine::Color3B& color, bool opaque) {
    if (opaque) {
        pixels.insert(pixels.end(), {color.r, color.g, color.b, 255});
    } else {
        pixels.insert(pixels.end(), {0, 0, 0, 0});
    }
}

engine::Texture2D* makeTexture(const Pixels& rgba, int width, int height, bool nearest) {
    // The nothrow form yields null instead of throwing, so an allocation failure reaches callers
    // as a null texture like any other failure.
    auto* texture = new (std::nothrow) engine::Texture2D();
    if (texture == nullptr) {
        return nullptr;
    }
    if (nearest) {
        // Nearest sampling keeps each texel a sharp block when a sprite stretches it; with
        // filtering, a 2 x 2 checker scaled up would blend its four colours across the cell edges.
        texture->setAliasTexParameters();
    }
    if (!texture->initWithData(rgba.data(), static_cast<ssize_t>(rgba.size()), engine::PixelFormat::RGBA8888, width,
                               height, engine::Size(static_cast<float>(width), static_cast<float>(height)))) {
        engine::logError("demo: cannot make a %d x %d texture", width, height);
        // The texture is not autoreleased yet, so this release drops the only reference and frees
        // it.
        texture->release();
        return nullptr;
    }
    // Callers hold no reference of their own; a sprite or other owner must retain the texture for
    // it to outlive the current autorelease pool.
    texture->autorelease();
    return texture;
}

} // namespace

engine::Texture2D* solidTexture(const engine::Color3B& color, int width, int height) {
    Pixels pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * 4);
    for (int i = 0; i < width * height; ++i) {
        append(pixels, color, true);
    }
    return makeTexture(pixels, width, height, true);
}

engine::Texture2D* checkerTexture(const engine::Color3B (&cells)[4]) {
    Pixels pixels;
    // Rows are written from the top, so the top pair comes first: cells {red, yellow, blue, white}
    // give a top row of blue, white and a bottom row of red, yellow.
    for (int cell : {2, 3, 0, 1}) {
        append(pixels, cells[cell], true);
    }
    return makeTexture(pixels, 2, 2, true);
}

engine::Texture2D* discTexture(const engine::Color3B& color, int side) {
    Pixels pixels;
    pixels.reserve(static_cast<std::size_t>(side) * side * 4);
    const float radius = side / 2.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Each texel is tested at its centre. For side 4 the radius is 2: texel (0,0) gives dx
            // = dy = -1.5 and 4.5 > 4, so it stays transparent; texel (1,0) gives 0.25 + 2.25 =
            // 2.5 <= 4, so it is opaque.
            const float dx = x + 0.5f - radius;
            const float dy = y + 0.5f - radius;
            append(pixels, color, dx * dx + dy * dy <= radius * radius);
        }
    }
    // Unlike the other two, the disc keeps filtering, so its stepped edge is blended when the
    // texture is scaled.
    return makeTexture(pixels, side, side, false);
}

} // namespace demo
