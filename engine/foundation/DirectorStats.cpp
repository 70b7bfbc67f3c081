// The director's statistics overlay: frame rate, frame cost, draw calls and vertices, drawn as
// three label atlases on a glyph sheet built into the program.

#include "engine/foundation/Director.h"

#include "engine/foundation/StringUtils.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/rendering/Image.h"
#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureCache.h"
#include "engine/scene/LabelAtlas.h"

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
// The glyph sheet's texture-cache key, and its cells: pixels, the first showing '.'.
constexpr const char* kFpsImagesKey = "/en_fps_images";
constexpr int kGlyphWidth = 12;
constexpr int kGlyphHeight = 32;
constexpr char kFirstGlyph = '.';

/// A retained label on the sheet, drawn at one sheet pixel per screen pixel; null when it
/// cannot be made.
LabelAtlas* makeStatsLabel(const std::string& text, Texture2D* sheet, float contentScaleFactor) {
    LabelAtlas* label = LabelAtlas::create();
    if (label == nullptr) return nullptr;
    label->retain();
    // The cells are given in sheet pixels.
    label->setIgnoreContentScaleFactor(true);
    if (!label->initWithString(text, sheet, kGlyphWidth, kGlyphHeight, kFirstGlyph)) {
        label->release();
        return nullptr;
    }
    label->setScale(1.0f / contentScaleFactor);
    return label;
}

} // namespace

void Director::createStatsLabel() {
    std::string frameRateText = "00.0";
    std::string drawCallsText = "000";
    std::string verticesText = "00000";
    if (fpsLabel_ != nullptr) {
        frameRateText = fpsLabel_->getString();
        if (drawCallsLabel_ != nullptr) drawCallsText = drawCallsLabel_->getString();
        if (drawVertsLabel_ != nullptr) verticesText = drawVertsLabel_->getString();
        releaseStatsLabels();
        if (textureCache_ != nullptr) textureCache_->removeTextureForKey(kFpsImagesKey);
        FileUtils::getInstance()->purgeCachedEntries();
    }
    // After the reset there is no texture cache to hold the sheet.
    if (textureCache_ == nullptr) return;

    // The sheet is small and only white: 4 bits a channel are plenty.
    const Texture2D::PixelFormat savedFormat = Texture2D::getDefaultAlphaPixelFormat();
    Texture2D::setDefaultAlphaPixelFormat(Texture2D::PixelFormat::RGBA4444);
    auto* image = new (std::nothrow) Image();
    if (image == nullptr || !image->initWithImageData(getFpsImagesData(), getFpsImagesLength())) {
        Texture2D::setDefaultAlphaPixelFormat(savedFormat);
        if (image != nullptr) image->release();
        return;
    }
    Texture2D* sheet = textureCache_->addImage(image, kFpsImagesKey);
    image->release();

    fpsLabel_ = makeStatsLabel(frameRateText, sheet, contentScaleFactor_);
    drawCallsLabel_ = makeStatsLabel(drawCallsText, sheet, contentScaleFactor_);
    drawVertsLabel_ = makeStatsLabel(verticesText, sheet, contentScaleFactor_);
    Texture2D::setDefaultAlphaPixelFormat(savedFormat);
    if (fpsLabel_ == nullptr || drawCallsLabel_ == nullptr || drawVertsLabel_ == nullptr) {
        releaseStatsLabels();
        return;
    }

    // Stacked upwards from the bottom-left corner of the visible area.
    const float spacing = static_cast<float>(static_cast<int>(kLabelSpacing / contentScaleFactor_));
    const Vec2 origin = getVisibleOrigin();
    drawVertsLabel_->setPosition(Vec2(0, spacing * 2) + origin);
    drawCallsLabel_->setPosition(Vec2(0, spacing) + origin);
    fpsLabel_->setPosition(origin);
}

void Director::releaseStatsLabels() {
    for (LabelAtlas** label : {&fpsLabel_, &drawCallsLabel_, &drawVertsLabel_}) {
        if (*label != nullptr) (*label)->release();
        *label = nullptr;
    }
}

void Director::showStats() {
    statsTimeAccumulator_ += deltaTime_;
    if (!displayStats_ || fpsLabel_ == nullptr || drawCallsLabel_ == nullptr || drawVertsLabel_ == nullptr) {
        return;
    }
    smoothedDeltaTime = deltaTime_ * 0.1f + smoothedDeltaTime * 0.9f;
    frameRate_ = 1.0f / smoothedDeltaTime;

    if (statsTimeAccumulator_ > kFrameRateRefreshSeconds) {
        fpsLabel_->setString(StringUtils::format("%.1f / %.3f", frameRate_, secondsPerFrame_));
        statsTimeAccumulator_ = 0.0f;
    }
    const std::uint64_t drawCalls = renderer_->getDrawnBatches();
    if (drawCalls != lastShownDrawCalls) {
        drawCallsLabel_->setString(StringUtils::format("GL calls:%6lu", static_cast<unsigned long>(drawCalls)));
        lastShownDrawCalls = drawCalls;
    }
    const std::uint64_t vertices = renderer_->getDrawnVertices();
    if (vertices != lastShownVertices) {
        drawVertsLabel_->setString(StringUtils::format("GL verts:%6lu", static_cast<unsigned long>(vertices)));
        lastShownVertices = vertices;
    }

    // Queued after the scene's commands, so the overlay is drawn on top.
    drawVertsLabel_->visit(renderer_, Mat4::IDENTITY, 0);
    drawCallsLabel_->visit(renderer_, Mat4::IDENTITY, 0);
    fpsLabel_->visit(renderer_, Mat4::IDENTITY, 0);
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
