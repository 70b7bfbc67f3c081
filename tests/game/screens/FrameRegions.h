#pragma once
// Parts of a screen's frame judged the way a person reads a label: the pixels a node covers,
// whether the picture under it is plain there (every row one colour, so no lettering, edge or
// drawing crosses it), and how far a label's colour stands out from that ground.

#include "engine/foundation/Color.h"
#include "engine/foundation/Director.h"
#include "engine/scene/Node.h"
#include "host/gl/FrameCapture.h"
#include "tests/game/match/MatchHarness.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace screentest {

/// Frame pixels [x0, x1) x [y0, y1), rows counted from the top.
struct FrameRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

/// The harness frame's pixels that lie wholly inside `node`'s own rectangle (its content size
/// through every transform above it).
inline FrameRect frameRectOf(const engine::Node* node) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = director->convertToUI(node->convertToWorldSpace(engine::Vec2::ZERO));
    const engine::Vec2 b = director->convertToUI(node->convertToWorldSpace(engine::Vec2(size.width, size.height)));
    constexpr float sx = matchtest::kFrameWidth / matchtest::kDesignWidth;
    constexpr float sy = matchtest::kFrameHeight / matchtest::kDesignHeight;
    FrameRect rect;
    rect.x0 = std::max(0, static_cast<int>(std::ceil(std::min(a.x, b.x) * sx)));
    rect.y0 = std::max(0, static_cast<int>(std::ceil(std::min(a.y, b.y) * sy)));
    rect.x1 = std::min(matchtest::kFrameWidth, static_cast<int>(std::floor(std::max(a.x, b.x) * sx)));
    rect.y1 = std::min(matchtest::kFrameHeight, static_cast<int>(std::floor(std::max(a.y, b.y) * sy)));
    return rect;
}

/// Pixels of `rect` that differ between two frames.
inline int differingPixels(const host::FramePixels& first, const host::FramePixels& second, const FrameRect& rect) {
    int count = 0;
    for (int y = rect.y0; y < rect.y1; ++y) {
        for (int x = rect.x0; x < rect.x1; ++x) {
            count += !std::equal(first.at(x, y), first.at(x, y) + 3, second.at(x, y));
        }
    }
    return count;
}

/// The largest difference of one colour channel between two pixels of one row of `rect`: 0 on
/// ground that is plain there (colours may change from row to row, as in a vertical gradient).
inline int rowSpread(const host::FramePixels& pixels, const FrameRect& rect) {
    int spread = 0;
    for (int y = rect.y0; y < rect.y1; ++y) {
        for (int channel = 0; channel < 3; ++channel) {
            int low = 255;
            int high = 0;
            for (int x = rect.x0; x < rect.x1; ++x) {
                low = std::min<int>(low, pixels.at(x, y)[channel]);
                high = std::max<int>(high, pixels.at(x, y)[channel]);
            }
            spread = std::max(spread, high - low);
        }
    }
    return spread;
}

/// The mean colour of `rect`.
inline engine::Color3B meanColour(const host::FramePixels& pixels, const FrameRect& rect) {
    std::array<double, 3> sum{};
    for (int y = rect.y0; y < rect.y1; ++y) {
        for (int x = rect.x0; x < rect.x1; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                sum[channel] += pixels.at(x, y)[channel];
            }
        }
    }
    const double count = std::max(1, (rect.x1 - rect.x0) * (rect.y1 - rect.y0));
    return engine::Color3B(static_cast<std::uint8_t>(sum[0] / count), static_cast<std::uint8_t>(sum[1] / count),
                           static_cast<std::uint8_t>(sum[2] / count));
}

/// The contrast ratio of two colours as the web's accessibility guidelines measure it (relative
/// luminance of sRGB): 1 for equal colours, 21 for black on white; text reads well from 4.5.
inline double contrastRatio(const engine::Color3B& first, const engine::Color3B& second) {
    const auto luminance = [](const engine::Color3B& colour) {
        const auto linear = [](std::uint8_t value) {
            const double c = value / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
    };
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace screentest
