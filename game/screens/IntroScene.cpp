/*
 * Builds the animated intro picture on one layer and moves it every frame until a tap fades to the
 * title. init runs setUpRun first, then builds the picture, resets the three runner states and the
 * counter, and schedules animateRunners for every frame. Each scrolled strip runs its own move,
 * and at the end of the move it calls its scroll method again, which puts the strip back home. The
 * copies have no actions; animateRunners sets each one a strip length right of its strip every
 * frame, so together the two cover the screen. Runner places and pictures come from
 * stepIntroRunner, which is driven by the shared frame counter.
 */
#include "game/screens/IntroScene.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/foundation/ActionBlink.h"
#include "engine/foundation/ActionAnimate.h"
#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionMove.h"
#include "engine/foundation/ActionRepeatForever.h"
#include "engine/foundation/ActionRotateBy.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/StringUtils.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "game/screens/TitleScene.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/GameSharing.h"
#include "game/shell/SoundFiles.h"

#include <string>
#include <vector>

namespace {

using engine::Vec2;

// The strips' and runners' lower edge lies this far below the centre line.
constexpr float kGroundDrop = 204;
// These are offsets added to half the visible height, the same middle that buildTitlePicture uses.
constexpr float kBallY = -20;      // from the centre line
constexpr float kTitleY = -160;    // from the centre line
constexpr float kStandingY = 164;  // from the centre line
constexpr float kPromptY = -324;   // from the centre line
constexpr float kCentreX = 640;
constexpr float kFullTurnDegrees = 360;
constexpr float kStandingSecondsPerPicture = 0.1f;
constexpr int kStandingPictures = 6;
constexpr float kPromptBlinkSeconds = 1.0f;
constexpr int kPromptBlinks = 4;

// The values are the z orders given to addChild on layerPicture, so a higher value draws over a
// lower one.
enum ZOrder : int {
    SKY = 0,
    CLOUDS = 1,
    CITY = 2,
    GROUND = 3,
    BALL = 4,
    TITLE = 5,
    FRONT = 6,
    RUNNERS = 2, // with the city, added after it: in front of the city, behind the ground
};

// Runner i shows the pictures "title/ttch<i + 2>_<1..6>.png".
constexpr int kFirstRunnerSheet = 2;

// For example, runnerPicture(3, 4) gives "title/ttch3_4.png"; sheet 1 is the standing runner and
// sheets 2, 3 and 4 are runners 0, 1 and 2.
std::string runnerPicture(int sheet, int picture) {
    return engine::StringUtils::format("title/ttch%d_%d.png", sheet, picture);
}

} // namespace

engine::Scene* IntroScene::createScene() {
    return ScreenFrame::sceneOf<IntroScene>();
}

IntroScene* IntroScene::create() {
    return ScreenFrame::createScreen<IntroScene>();
}

bool IntroScene::init() {
    if (!Layer::init()) {
        return false;
    }
    setUpRun();
    layerPicture = engine::Layer::create();
    addChild(layerPicture, 0);
    buildTitlePicture();
    // Each state starts at the same x its sprite was placed at in buildTitlePicture, so the first
    // update does not make the runner jump.
    for (int i = 0; i < static_cast<int>(runnerStates.size()); ++i) {
        runnerStates[i] = IntroRunner{kIntroRunnerStartX[i]};
    }
    frameCounter = 0;
    // No interval is given, so animateRunners runs once per frame.
    schedule(engine::selectorOf(&IntroScene::animateRunners));
    return true;
}

void IntroScene::setUpRun() {
    if (GameDataManager::getInstance()->isSoundOn()) {
        audio::SimpleAudioEngine::getInstance()->playBackgroundMusic(SoundFiles::kBgm1, true);
    }
    GameSharing::initGameSharing();
}

float IntroScene::groundLine() const {
    // For a visible height of 720 this gives 360 - 204 = 156.
    return frame.visibleSize().height / 2 - kGroundDrop;
}

void IntroScene::buildTitlePicture() {
    const float w = frame.visibleSize().width;
    const float middle = frame.visibleSize().height / 2;
    const auto add = [this](engine::Node* node, int z) { layerPicture->addChild(node, z); };

    // The sky is a menu item with the same picture for both states, so the whole background is the
    // tap target that leads to the title.
    engine::MenuItemImage* sky =
        engine::MenuItemImage::create("title/tt_bg.png", "title/tt_bg.png", [this](engine::Ref*) { goToTitle(); });
    ScreenFrame::placed(sky, Vec2(0.5f, 0.5f), Vec2(w / 2, middle));
    engine::Menu* skyMenu = engine::Menu::create(sky, nullptr);
    // At position zero, the menu's item sits at its own placed position in layer coordinates.
    skyMenu->setPosition(Vec2::ZERO);
    add(skyMenu, SKY);

    // Each strip is anchored at its lower-left corner on the ground line, at the given x.
    const auto strip = [&](const char* picture, float x, int z) {
        engine::Sprite* made = ScreenFrame::placed(ScreenFrame::sprite(picture), Vec2::ZERO, Vec2(x, groundLine()));
        add(made, z);
        return made;
    };
    cloudStrip = strip("title/tt_cloud.png", 0, CLOUDS);
    cityStrip = strip("title/tt_city.png", 0, CITY);
    groundStrip = strip("title/tt_ground.png", 0, GROUND);
    // The copies start one strip length (1280) to the right of their originals; from the first
    // frame on, animateRunners keeps them there.
    cloudCopy = strip("title/tt_cloud.png", kStripLength, CLOUDS);
    cityCopy = strip("title/tt_city.png", kStripLength, CITY);
    groundCopy = strip("title/tt_ground.png", kStripLength, GROUND);
    // Only the originals get scroll actions; the copies just follow them.
    scrollClouds();
    scrollCity();
    scrollGround();

    engine::Sprite* ball =
        ScreenFrame::placed(ScreenFrame::sprite("title/tt_ball.png"), Vec2(0.5f, 0.5f), Vec2(kCentreX, middle + kBallY));
    // The ball makes one full turn every ballSeconds, which is 4 s by default, for as long as the
    // scene lives.
    ball->runAction(engine::RepeatForever::create(engine::RotateBy::create(ballSeconds, kFullTurnDegrees)));
    add(ball, BALL);
    add(ScreenFrame::placed(ScreenFrame::localizedSprite("title/tt_title.png"), Vec2(0.5f, 0),
                            Vec2(kCentreX, middle + kTitleY)),
        TITLE);

    engine::Sprite* standing = ScreenFrame::placed(ScreenFrame::sprite(runnerPicture(1, 1)), Vec2(0.5f, 0),
                                                   Vec2(kCentreX, middle + kStandingY));
    std::vector<std::string> standingPictures;
    // Pictures 1 to 6 of sheet 1 at 0.1 s each make one 0.6 s cycle, repeated forever.
    for (int picture = 1; picture <= kStandingPictures; ++picture) {
        standingPictures.push_back(runnerPicture(1, picture));
    }
    standing->runAction(
        engine::RepeatForever::create(ScreenFrame::pictureCycle(standingPictures, kStandingSecondsPerPicture)));
    add(standing, FRONT);

    for (int i = 0; i < static_cast<int>(runners.size()); ++i) {
        // Every runner is first made from sheet 2. Runners 1 and 2 then swap to their own sheets,
        // "ttch3_1" and "ttch4_1".
        runners[i] = ScreenFrame::placed(ScreenFrame::sprite(runnerPicture(kFirstRunnerSheet, 1)), Vec2(0.5f, 0),
                                         Vec2(kIntroRunnerStartX[i], groundLine()));
        if (i > 0) {
            runners[i]->setTexture(runnerPicture(kFirstRunnerSheet + i, 1));
        }
        add(runners[i], RUNNERS);
    }

    engine::Sprite* prompt = ScreenFrame::placed(ScreenFrame::sprite("title/tap2s.png"), Vec2(0.5f, 0),
                                                 Vec2(kCentreX, middle + kPromptY));
    // The prompt blinks four times a second, forever.
    prompt->runAction(engine::RepeatForever::create(engine::Blink::create(kPromptBlinkSeconds, kPromptBlinks)));
    add(prompt, FRONT);
}

void IntroScene::scrollStrip(engine::Sprite* strip, float seconds, void (IntroScene::*again)()) {
    // Resetting to x 0 before each move keeps drift from adding up over the repeated MoveBy steps.
    strip->setPosition(Vec2(0, groundLine()));
    // One length in `seconds` sets the speed: the ground moves 1280 / 4 = 320 points per second,
    // the city 40 and the clouds 20.
    strip->runAction(engine::Sequence::create(engine::MoveBy::create(seconds, Vec2(-kStripLength, 0)),
                                              engine::CallFunc::create([this, again] { (this->*again)(); }),
                                              nullptr));
}

void IntroScene::scrollClouds() {
    scrollStrip(cloudStrip, cloudSeconds, &IntroScene::scrollClouds);
}

void IntroScene::scrollCity() {
    scrollStrip(cityStrip, citySeconds, &IntroScene::scrollCity);
}

void IntroScene::scrollGround() {
    scrollStrip(groundStrip, groundSeconds, &IntroScene::scrollGround);
}

void IntroScene::animateRunners(float) {
    // The counter grows by a fixed step per frame whatever the delta, so the runners' pace follows
    // the frame rate.
    frameCounter += kIntroCounterStep;
    for (auto [strip, copy] : {std::pair{cloudStrip, cloudCopy}, std::pair{cityStrip, cityCopy},
                               std::pair{groundStrip, groundCopy}}) {
        copy->setPosition(strip->getPosition() + Vec2(kStripLength, 0));
    }
    for (int i = 0; i < static_cast<int>(runners.size()); ++i) {
        // A returned 0 leaves the runner's current picture in place; any other value picks that
        // picture from the runner's own sheet.
        const int picture = stepIntroRunner(runnerStates[i], frameCounter, engine::getRandomEngine());
        if (picture != 0) {
            runners[i]->setTexture(runnerPicture(kFirstRunnerSheet + i, picture));
        }
        runners[i]->setPositionX(runnerStates[i].x);
    }
}

void IntroScene::goToTitle() {
    engine::Director::getInstance()->replaceScene(
        engine::TransitionFade::create(kFadeSeconds, TitleScene::createScene(), engine::Color3B::BLACK));
}

void IntroScene::onEnter() {
    Layer::onEnter();
}

void IntroScene::onExit() {
    // The frame's clean-up runs before the layer's own exit.
    ScreenFrame::cleanUp(this);
    Layer::onExit();
}
