// The weather effect of the match: its sprites and the random values that move them. Sunshine,
// clouds, dark and thunderstorm lie on the pitch and scroll with it; rain and fog are sheets on the
// screen-fixed weather layer.

#include "game/match/GameScene.h"

#include "engine/foundation/BlendFunc.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/StringUtils.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameSceneNodes.h"
#include "game/match/WeatherMotion.h"

namespace {

/// Light adds to what lies under it: source and destination factors GL_ONE, GL_ONE.
constexpr engine::BlendFunc kAdditive{1, 1};

/// The full-pitch overlays and the clouds over everything on the pitch; the flashes just under.
constexpr int kOverlayDepth = 10000;
constexpr int kFlashDepth = 9999;
constexpr int kGlowDepth = 0;
constexpr int kSheetDepth = 0;

// Clouds.
constexpr int kCloudsLow = 10;
constexpr int kCloudsHigh = 20;
constexpr int kCloudPictures = 3;
constexpr int kCloudXLow = 106;
constexpr int kCloudXHigh = 1514;
constexpr int kCloudYLow = 200;
constexpr int kCloudYHigh = 750;
constexpr float kWindDriftRange = 0.2f;
constexpr float kCloudSpeedRange = 0.4f;
constexpr float kCloudSpeedBase = 0.2f;
constexpr float kCloudSpeedExtra = 0.2f;
constexpr float kCloudDriftRange = 0.1f;

// Rain and fog.
constexpr float kRainSheetScale = 2.0f; ///< the rain sheet alone is not drawn at the pitch scale
constexpr int kRainFallLow = 30;
constexpr int kRainFallHigh = 40;
constexpr int kRainDriftLow = 10;
constexpr int kRainDriftHigh = 15;
constexpr int kFogDriftLow = 5;
constexpr int kFogDriftHigh = 10;

// Thunderstorm: three flashes along each touchline, pitch units; the lower three mirrored so
// that all of them point into the pitch.
const engine::Vec2 kLightningSpots[GameScene::kLightningFlashes] = {{397, 854}, {810, 854}, {1223, 854},
                                                                     {397, 91},  {810, 91},  {1223, 91}};
constexpr int kFirstLowerFlash = 3;
constexpr uint8_t kFlashOpacity = 127;
constexpr float kGlowSpeed = 10.0f;

/// A real number in [0, 1) from two draws of the shared engine.
float drawUnit() {
    return engine::randomReal(0.0f, 1.0f);
}

/// `value`, negated when `negate` holds.
float signedBy(bool negate, float value) {
    return negate ? -value : value;
}

} // namespace

void GameScene::setupWeather() {
    switch (weather.kind) {
    case WeatherKind::SUNSHINE: createOverlay("eff/bgfx_sunshine.png", true); break;
    case WeatherKind::CLOUDS: createClouds(); break;
    case WeatherKind::RAIN: createRain(); break;
    case WeatherKind::FOG: createFog(); break;
    case WeatherKind::DARK: createOverlay("eff/bgfx_dark.png", false); break;
    case WeatherKind::THUNDERSTORM: createThunderstorm(); break;
    case WeatherKind::NONE: break;
    }
}

void GameScene::createOverlay(const char* picture, bool additive) {
    const float s = screen.pitchScale;
    engine::Sprite* overlay = screenPicture(picture);
    if (additive) {
        overlay->setBlendFunc(kAdditive);
    }
    overlay->setPosition(pitch.size.width * s / 2, pitch.size.height * s / 2);
    overlay->setScale(s);
    screen.pitchLayer->addChild(overlay, kOverlayDepth);
    weather.overlaySize = overlay->getContentSize() * s;
    weather.sprites[WeatherRecord::kOverlay] = overlay;
}

void GameScene::createClouds() {
    const float s = screen.pitchScale;
    weather.cloudCount = engine::randomInt(kCloudsLow, kCloudsHigh);
    weather.direction = engine::randomInt(kDriftTowardsLeft, kDriftTowardsRight);
    weather.windDrift = s * (drawUnit() * kWindDriftRange);
    // The same draw turns every cloud's own drift, so all of them rise or sink together.
    const bool sinking = engine::randomInt(1, 2) == 1;
    weather.windDrift = signedBy(sinking, weather.windDrift);

    for (int i = 0; i < weather.cloudCount; ++i) {
        engine::Sprite* cloud =
            screenPicture(engine::StringUtils::format("eff/bgfx_cloud%d.png", engine::randomInt(1, kCloudPictures)));
        cloud->setScale(s);
        screen.pitchLayer->addChild(cloud, kOverlayDepth);
        const int x = engine::randomInt(kCloudXLow, kCloudXHigh);
        const int y = engine::randomInt(kCloudYLow, kCloudYHigh);
        cloud->setPosition(static_cast<float>(x) * s, static_cast<float>(y) * s);
        weather.cloudBaseHeights[i] = static_cast<float>(y) * s;

        const float pace = drawUnit();
        const float extra = drawUnit();
        const float speed = s * (pace * kCloudSpeedRange + kCloudSpeedBase) + s * (extra * kCloudSpeedExtra);
        weather.speeds[i] = signedBy(weather.direction == kDriftTowardsLeft, speed);
        weather.cloudDrifts[i] = signedBy(sinking, s * (drawUnit() * kCloudDriftRange));
        weather.sprites[i] = cloud;
    }
}

void GameScene::createRain() {
    const bool towardsLeft = engine::randomInt(1, 2) == 1;
    const engine::Vec2 centre = visibleCentre(screen.visibleOrigin, screen.visibleSize);

    engine::Sprite* sheet = screenPicture("eff/bgfx_rain.png");
    sheet->setScale(kRainSheetScale);
    sheet->setPosition(centre);
    screen.weatherLayer->addChild(sheet, kSheetDepth);
    // A copy right above, so the pair scrolls down without a gap.
    engine::Sprite* above = screenPicture("eff/bgfx_rain.png");
    const engine::Size picture = sheet->getContentSize();
    above->setPosition(picture.width * 0.5f, picture.height * 1.5f);
    sheet->addChild(above);
    weather.sprites[WeatherRecord::kRainSheet] = sheet;
    weather.sprites[WeatherRecord::kRainSheetCopy] = above;

    weather.speeds[WeatherRecord::kRainFall] = static_cast<float>(engine::randomInt(kRainFallLow, kRainFallHigh));
    weather.speeds[WeatherRecord::kSheetDrift] =
        signedBy(towardsLeft, static_cast<float>(engine::randomInt(kRainDriftLow, kRainDriftHigh)));
    weather.direction = towardsLeft ? kDriftTowardsLeft : kDriftTowardsRight;
    createFogSheet("eff/bgfx_rainfog.png");
}

void GameScene::createFog() {
    const float drift = static_cast<float>(engine::randomInt(kFogDriftLow, kFogDriftHigh));
    const bool towardsLeft = engine::randomInt(1, 2) == 1;
    weather.speeds[WeatherRecord::kSheetDrift] = signedBy(towardsLeft, drift);
    weather.direction = towardsLeft ? kDriftTowardsLeft : kDriftTowardsRight;
    createFogSheet("eff/bgfx_fog.png");
}

void GameScene::createFogSheet(const char* picture) {
    const float s = screen.pitchScale;
    engine::Sprite* sheet = screenPicture(picture);
    sheet->setScale(s);
    sheet->setPosition(visibleCentre(screen.visibleOrigin, screen.visibleSize));
    screen.weatherLayer->addChild(sheet, kSheetDepth);
    // A copy beside it, on the side the drift comes from.
    engine::Sprite* beside = screenPicture(picture);
    const engine::Size size = sheet->getContentSize();
    const float across = weather.direction == kDriftTowardsLeft ? 1.5f : -0.5f;
    beside->setPosition(size.width * across, size.height * 0.5f);
    sheet->addChild(beside);
    weather.sprites[WeatherRecord::kFogSheet] = sheet;
    weather.sprites[WeatherRecord::kFogSheetCopy] = beside;
}

void GameScene::createThunderstorm() {
    const float s = screen.pitchScale;
    for (int k = 0; k < kLightningFlashes; ++k) {
        weather.lightningSpots[k] = kLightningSpots[k] * s;
    }
    weather.speeds[WeatherRecord::kGlowSpeed] = kGlowSpeed;

    engine::Sprite* dark = pixelPicture("eff/bgfx_dark.png");
    dark->setPosition(pitch.size.width * s / 2, pitch.size.height * s / 2);
    dark->setScale(s);
    screen.pitchLayer->addChild(dark, kOverlayDepth);
    weather.overlaySize = dark->getContentSize() * s;
    weather.sprites[WeatherRecord::kOverlay] = dark;

    for (int k = 0; k < kLightningFlashes; ++k) {
        engine::Sprite* flash = screenPicture("eff/bgfx_lighting1.png");
        flash->setPosition(weather.lightningSpots[k]);
        flash->setScale(s);
        flash->setOpacity(kFlashOpacity);
        flash->setBlendFunc(kAdditive);
        flash->setFlippedY(k >= kFirstLowerFlash);
        screen.pitchLayer->addChild(flash, kFlashDepth);
        weather.sprites[WeatherRecord::kFirstFlash + k] = flash;
    }

    engine::Sprite* glow = screenPicture("eff/bgfx_lighting2.png");
    glow->setScale(s);
    glow->setPosition(ball.shadow->getPosition());
    glow->setBlendFunc(kAdditive);
    screen.pitchLayer->addChild(glow, kGlowDepth);
    weather.sprites[WeatherRecord::kGlow] = glow;
}
