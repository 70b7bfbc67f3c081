#include "game/shell/LogoScene.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/foundation/ActionFade.h"
#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/UserDefault.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "game/screens/IntroScene.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/InAppPurchase.h"
#include "game/shell/SaveKeys.h"
#include "game/shell/SoundFiles.h"

#include <new>

namespace {

constexpr const char* kLogoPicture = "title/logo.png";
constexpr const char* kSecondPicture = "ui/present.png";
// Both pictures are drawn at twice their size, centred.
constexpr float kPictureScale = 2.0f;
// The logo shows for a second, then fades out over one.
constexpr float kLogoHoldSeconds = 1.0f;
constexpr float kLogoFadeSeconds = 1.0f;
// The second picture waits for the logo to go, fades in over a second and stays.
constexpr float kSecondPictureDelaySeconds = 2.0f;
constexpr float kSecondPictureFadeSeconds = 1.0f;
constexpr float kSecondPictureHoldSeconds = 1.0f;

// The first-run values of the two figures drawn at random.
constexpr int kStarCount = 2;
constexpr int kFirstHairType = 1;
constexpr int kLastHairType = 70;
constexpr int kFirstSkinValue = 10;
constexpr int kLastSkinValue = 190;
constexpr int kFirstHairChannel = 1;
constexpr int kLastHairChannel = 255;
constexpr int kFirstRunGoals = 99;
constexpr int kFirstRunTier = 1;

constexpr const char* kPreloadedMusic[] = {SoundFiles::kBgm1, SoundFiles::kBgm2};
constexpr const char* kPreloadedEffects[] = {
    SoundFiles::kBoo1,    SoundFiles::kBoo2,    SoundFiles::kBound,   SoundFiles::kButton1, SoundFiles::kButton2,
    SoundFiles::kCheer1,  SoundFiles::kCheer2,  SoundFiles::kCrash,   SoundFiles::kEnd,     SoundFiles::kGoal,
    SoundFiles::kHit,     SoundFiles::kKick1,   SoundFiles::kKick2,   SoundFiles::kScream1, SoundFiles::kScream2,
    SoundFiles::kScream3, SoundFiles::kWhistle,
};

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

} // namespace

engine::Scene* LogoScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    LogoScene* layer = create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

LogoScene* LogoScene::create() {
    auto* layer = new (std::nothrow) LogoScene();
    if (layer == nullptr) {
        return nullptr;
    }
    layer->visibleSize_ = engine::Director::getInstance()->getVisibleSize();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LogoScene::init() {
    if (!LayerColor::initWithColor(engine::Color4B::BLACK)) {
        return false;
    }
    pictures_ = engine::Layer::create();
    if (pictures_ == nullptr) {
        return false;
    }
    addChild(pictures_, 0);
    setUpRun();
    showLogo();
    return true;
}

void LogoScene::setUpRun() {
    if (!store()->getBoolForKey(SaveKeys::kIsStart.name())) {
        store()->setBoolForKey(SaveKeys::kIsStart.name(), true);
        setFirstRunDefaults();
    }
    // The store client listens from the start, so a purchase an earlier run left waiting (paid
    // but not yet credited, or deferred and approved since) is credited now, not at the player's
    // next purchase. Registering again later, on a purchase or a restart from the logo, is no
    // second registration.
    InAppPurchase::sharedInAppPurchase()->initIAP();
    preloadSounds();
}

void LogoScene::setFirstRunDefaults() {
    store()->setBoolForKey(SaveKeys::kIsContinue.name(), false);
    store()->setBoolForKey(SaveKeys::kIsLeague.name(), false);
    store()->setBoolForKey(SaveKeys::kIsFirst.name(), false);
    store()->setIntegerForKey(SaveKeys::kVictory.name(), 0);
    store()->setIntegerForKey(SaveKeys::kTier.name(), kFirstRunTier);
    GameDataManager* gameData = GameDataManager::getInstance();
    gameData->setSoundOn(true);
    gameData->setFxOn(true);
    gameData->setEffectOn(true);
    randomizeStarLooks();
}

void LogoScene::randomizeStarLooks() {
    GameDataManager* gameData = GameDataManager::getInstance();
    for (int star = 0; star < kStarCount; ++star) {
        // The order of the draws decides which values a seed gives.
        const int hairType = engine::randomInt(kFirstHairType, kLastHairType);
        const auto skin = static_cast<float>(engine::randomInt(kFirstSkinValue, kLastSkinValue));
        const int red = engine::randomInt(kFirstHairChannel, kLastHairChannel);
        const int green = engine::randomInt(kFirstHairChannel, kLastHairChannel);
        const int blue = engine::randomInt(kFirstHairChannel, kLastHairChannel);
        gameData->setHair(star, hairType, red, green, blue);
        gameData->setSkinColor(star, skin);
        gameData->setGoalCount(star, kFirstRunGoals);
    }
}

void LogoScene::preloadSounds() {
    audio::SimpleAudioEngine* audio = audio::SimpleAudioEngine::getInstance();
    for (const char* music : kPreloadedMusic) {
        audio->preloadBackgroundMusic(music);
    }
    for (const char* effect : kPreloadedEffects) {
        audio->preloadEffect(effect);
    }
}

void LogoScene::showLogo() {
    const engine::Vec2 centre(visibleSize_.width / 2, visibleSize_.height / 2);
    // A missing picture has been logged by the sprite; the sequence goes on without it.
    if (engine::Sprite* logo = engine::Sprite::create(kLogoPicture)) {
        logo->setScale(kPictureScale);
        logo->setPosition(centre);
        pictures_->addChild(logo, 0);
        logo->runAction(engine::Sequence::create(engine::DelayTime::create(kLogoHoldSeconds),
                                                 engine::FadeOut::create(kLogoFadeSeconds), nullptr));
    }
    if (engine::Sprite* second = engine::Sprite::create(kSecondPicture)) {
        second->setScale(kPictureScale);
        second->setPosition(centre);
        second->setOpacity(0);
        // Added after the logo, so drawn above it.
        pictures_->addChild(second, 0);
        second->runAction(engine::Sequence::create(engine::DelayTime::create(kSecondPictureDelaySeconds),
                                                   engine::FadeIn::create(kSecondPictureFadeSeconds),
                                                   engine::DelayTime::create(kSecondPictureHoldSeconds), nullptr));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kSecondsToIntro),
                                       engine::CallFunc::create([this] { goToIntro(); }), nullptr));
}

void LogoScene::goToIntro() {
    engine::Scene* intro = IntroScene::createScene();
    if (intro == nullptr) {
        return;
    }
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kFadeSeconds, intro, engine::Color3B::BLACK));
}

void LogoScene::onExit() {
    ScreenFrame::cleanUp(this);
    LayerColor::onExit();
}
