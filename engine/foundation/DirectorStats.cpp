// The director's statistics overlay: frame rate, frame cost, draw calls and vertices.

#include "engine/foundation/Director.h"

#include "engine/foundation/StringUtils.h"
#include "engine/rendering/Renderer.h"

#include <new>

namespace engine {

namespace {

// Shared by every director of the process, so the smoothing survives a purge.
float smoothedDeltaTime = 0.016f;
std::uint64_t lastShownDrawCalls = 0;
std::uint64_t lastShownVertices = 0;
float smoothedFrameCost = 0.0f;

// The frame-rate text changes at most this often (seconds of accumulated frame time).
constexpr float kFrameRateRefreshSeconds = 0.1f;
// Vertical distance between the stacked labels, in points at a content scale of 1.
constexpr float kLabelSpacing = 22.0f;

} // namespace

void Director::createStatsLabel() {
    StatsLabels labels;
    labels.frameRate.text = "00.0";
    labels.drawCalls.text = "000";
    labels.drawVertices.text = "00000";
    if (statsLabels_ != nullptr) {
        labels = *statsLabels_;
        releaseStatsLabels();
    }
    statsLabels_ = new (std::nothrow) StatsLabels(labels);
    if (statsLabels_ == nullptr) {
        return;
    }
    // Stacked upwards from the bottom-left corner of the visible area.
    const float spacing = static_cast<float>(static_cast<int>(kLabelSpacing / contentScaleFactor_));
    const Vec2 origin = getVisibleOrigin();
    statsLabels_->drawVertices.position = Vec2(0, spacing * 2) + origin;
    statsLabels_->drawCalls.position = Vec2(0, spacing) + origin;
    statsLabels_->frameRate.position = origin;
}

void Director::releaseStatsLabels() {
    delete statsLabels_;
    statsLabels_ = nullptr;
}

void Director::showStats() {
    statsTimeAccumulator_ += deltaTime_;
    if (!displayStats_ || statsLabels_ == nullptr) {
        return;
    }
    smoothedDeltaTime = deltaTime_ * 0.1f + smoothedDeltaTime * 0.9f;
    frameRate_ = 1.0f / smoothedDeltaTime;

    if (statsTimeAccumulator_ > kFrameRateRefreshSeconds) {
        statsLabels_->frameRate.text = StringUtils::format("%.1f / %.3f", frameRate_, secondsPerFrame_);
        statsTimeAccumulator_ = 0.0f;
    }
    const std::uint64_t drawCalls = renderer_->getDrawnBatches();
    if (drawCalls != lastShownDrawCalls) {
        statsLabels_->drawCalls.text = StringUtils::format("GL calls:%6lu", static_cast<unsigned long>(drawCalls));
        lastShownDrawCalls = drawCalls;
    }
    const std::uint64_t vertices = renderer_->getDrawnVertices();
    if (vertices != lastShownVertices) {
        statsLabels_->drawVertices.text = StringUtils::format("GL verts:%6lu", static_cast<unsigned long>(vertices));
        lastShownVertices = vertices;
    }
}

// Measured from the start of the same frame, so this is what one frame's work costs, not the
// interval between frames.
void Director::calculateMPF() {
    FrameTime now;
    if (!readClock(now)) {
        return;
    }
    smoothedFrameCost = smoothedFrameCost * 0.9f + secondsBetween(lastUpdate_, now) * 0.1f;
    secondsPerFrame_ = smoothedFrameCost;
}

} // namespace engine
