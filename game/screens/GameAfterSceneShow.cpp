// The ceremony's timed steps (placard, confetti, prize, lines, OK) and its per-frame update.

#include "engine/foundation/ActionFade.h"
#include "engine/foundation/ActionFollow.h"
#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionMove.h"
#include "engine/foundation/ActionRepeatForever.h"
#include "engine/foundation/ActionRotateBy.h"
#include "engine/foundation/ActionScaleTo.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/StringUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameContent.h"
#include "game/match/Player.h"
#include "game/match/TeamMovement.h"
#include "game/screens/GameAfterScene.h"
#include "game/screens/LabelFit.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/GameDataManager.h"

#include <cmath>

namespace {

using engine::Vec2;

constexpr float kPlacardDrop = 240;
constexpr float kLeagueNameDrop = 100;
constexpr float kLeagueNameX = 640;
constexpr float kLeagueNameFontSize = 19;
constexpr int kConfettiZOrder = 2;
// With 180 pieces and 30 per picture, indices 0–29 use picture 1, 30–59 picture 2, 60–89 picture
// 3, and 90–119 start again at picture 1, so each picture is used 60 times.
constexpr int kConfettiPerPicture = 30;
constexpr int kConfettiPictures = 3;
constexpr int kConfettiRightmostX = 1278;
constexpr float kConfettiStartRise = 40;
constexpr float kBubbleScale = 0.5f;
constexpr float kBubbleRise = 20;
constexpr float kBubbleFontSize = 15;
// The line keeps inside the bubble's rounded ends: 12 pixels in from each side of its 200.
const engine::Size kBubbleTextBox(176, 0);
constexpr Vec2 kOkAt(640, 32);
constexpr float kPrizeGrowSeconds = 0.25f;
constexpr float kPrizeGrownScale = 5;
constexpr float kPrizeScale = 4;
constexpr float kDustSeconds = 0.25f;
constexpr float kDustGrownScale = 4;
constexpr float kDustOffset = 10;

// A fraction in [0, 1) from one raw draw of the shared engine.
float randomFraction() {
    return static_cast<float>(engine::getRandomEngine()() * 0x1p-32);
}

} // namespace

// The placard and league name go on the overlay, so they stay put while the camera moves the
// world. The second figure speaks, which a win always has since it creates eleven figures.
void GameAfterScene::showVictory() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    placard = ScreenFrame::placed(ScreenFrame::sprite("ui/placard.png"), Vec2::ZERO,
                                  Vec2(0, visible.height - kPlacardDrop));
    layerOverlay->addChild(placard, 0);
    const int language = GameDataManager::getInstance()->getLanguageIndex();
    engine::Label* name = ScreenFrame::placed(
        ScreenFrame::label(GameContent::leagueName(selectLeague).in(language), kLeagueNameFontSize), Vec2(0.5f, 0),
        Vec2(kLeagueNameX, visible.height - kLeagueNameDrop));
    name->setColor(engine::Color3B::BLACK);
    layerOverlay->addChild(name, 1);
    // The trophy is shown only on the first figure, and only if that figure has one.
    if (players.front()->trophy != nullptr) {
        players.front()->trophy->setOpacity(255);
    }
    dropConfetti();
    ScreenFrame::runAfter(this, kPrizeSeconds, [this] { showPrize(); });
    Player& speaker = *players[1];
    showBubble(speaker, engine::randomInt(1, 2) == 1 ? victoryLine : nextLine);
}

void GameAfterScene::dropConfetti() {
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    // Each piece starts 40 above the top edge at a random x and at scale 1 or 2. Odd and even
    // pieces spin in opposite directions, one turn every 0.5–1 s. After a 0.5–3 s delay, a piece
    // falls height + 80 over 0.5–1.5 s, ending 40 below the bottom edge, and removes itself.
    for (int i = 0; i < kConfettiCount; ++i) {
        engine::Sprite* piece = ScreenFrame::sprite(
            engine::StringUtils::format("ui/pollen%d.png", (i / kConfettiPerPicture) % kConfettiPictures + 1));
        piece->setPosition(static_cast<float>(engine::randomInt(1, kConfettiRightmostX)), height + kConfettiStartRise);
        piece->setScale(static_cast<float>(engine::randomInt(1, 2)));
        layerOverlay->addChild(piece, kConfettiZOrder);
        const float spinSeconds = 0.5f + 0.5f * randomFraction();
        piece->runAction(engine::RepeatForever::create(engine::RotateBy::create(spinSeconds, i % 2 == 1 ? 360 : -360)));
        const float delaySeconds = 0.5f + 2.5f * randomFraction();
        const float fallSeconds = 0.5f + randomFraction();
        piece->runAction(engine::Sequence::create(engine::DelayTime::create(delaySeconds),
                                                  engine::MoveBy::create(fallSeconds, Vec2(0, -(height + 80))),
                                                  engine::RemoveSelf::create(true)));
    }
}

// The gold gets the league's prize through goldAfterLeaguePrize, and the label shows the same
// prize. If the bitmap font fails to load, a plain label is used instead. The label overshoots to
// scale 5 in 0.25 s, then settles at 4, and OK appears at once.
void GameAfterScene::showPrize() {
    const int prize = GameContent::leaguePrize(selectLeague);
    GameDataManager* data = GameDataManager::getInstance();
    data->setGold(goldAfterLeaguePrize(data->getGold(), selectLeague));

    const std::string text = engine::StringUtils::format("#%d", prize);
    prizeLabel = engine::Label::createWithBMFont("font/qorvafont.fnt", text);
    if (prizeLabel == nullptr) {
        prizeLabel = ScreenFrame::label(text, kBubbleFontSize);
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    ScreenFrame::placed(prizeLabel, Vec2(0.5f, 0.5f), Vec2(visible.width / 2, visible.height / 2));
    layerOverlay->addChild(prizeLabel, 1);
    prizeLabel->runAction(engine::Sequence::create(engine::ScaleTo::create(kPrizeGrowSeconds, kPrizeGrownScale),
                                                   engine::ScaleTo::create(kPrizeGrowSeconds, kPrizeScale)));
    showOkButton();
}

// One of the three defeat lines is picked at random. OK appears kDefeatOkSeconds later, three
// seconds after the screen starts.
void GameAfterScene::showDefeatLine() {
    showBubble(*players.front(), defeatLines[engine::randomInt(1, 3) - 1]);
    ScreenFrame::runAfter(this, kDefeatOkSeconds, [this] { showOkButton(); });
}

void GameAfterScene::showOkButton() {
    okButton = engine::MenuItemImage::create("ui/ib_ok.png", "ui/ib_ok_push.png", [this](engine::Ref*) { onOk(); });
    ScreenFrame::placed(okButton, Vec2(0.5f, 0), kOkAt);
    engine::Menu* menu = engine::Menu::create(okButton, nullptr);
    menu->setPosition(Vec2::ZERO);
    layerOverlay->addChild(menu, 1);
}

// The bubble is a child of the figure's body, so it follows the figure's steps. The line sits in
// the bubble's middle, 3 pixels low, in black, and is fitted to a width of 176.
void GameAfterScene::showBubble(Player& figure, const std::string& text) {
    const engine::Size body = figure.body->getContentSize();
    bubble = ScreenFrame::placed(ScreenFrame::sprite("ui/minitext_bubble.png"), Vec2(0.5f, 0.5f),
                                 Vec2(body.width / 2, body.height + kBubbleRise), kBubbleScale);
    figure.body->addChild(bubble);
    const engine::Size size = bubble->getContentSize();
    bubbleLabel = ScreenFrame::placed(ScreenFrame::label(text, kBubbleFontSize), Vec2(0.5f, 0),
                                      Vec2(size.width / 2, size.height / 2 - 3), 1);
    bubbleLabel->setColor(engine::Color3B::BLACK);
    fitLabel(bubbleLabel, kBubbleTextBox);
    bubble->addChild(bubbleLabel);
}

// The camera starts on the first update and keeps running by itself. On a win it follows the
// marker above the first figure, on a loss that figure's body, always inside the scaled stadium.
// Each frame adds 2 to every figure's counter to drive its animation; only winners move.
void GameAfterScene::updateCelebration(float /*delta*/) {
    stepLapTarget(target, lap);
    Player& first = *players.front();
    ballMarker->setPosition(first.body->getPosition() + Vec2(0, 200));
    if (!cameraStarted) {
        // One camera for the screen's life: it follows its node every frame by itself.
        cameraStarted = true;
        const engine::Rect world(0, 0, stadiumSize_.x * kWorldScale, stadiumSize_.y * kWorldScale);
        layerWorld->runAction(
            engine::Follow::create(leagueResult == kLeagueWon ? ballMarker : first.body, world));
    }
    for (const auto& figure : players) {
        figure->frameCounter += 2;
        figure->updateAnimationFrame();
        if (leagueResult == kLeagueWon) {
            stepWinner(*figure);
        }
    }
}

// A winner faces the target and steps toward it by its run speed. After moving, it is reordered by
// its new foot depth so overlaps stay right, then it may leave dust.
void GameAfterScene::stepWinner(Player& figure) {
    // A team saved without stamina gives no run speed; such a figure celebrates on the spot.
    if (!std::isfinite(figure.runSpeed)) {
        return;
    }
    const Vec2 from = figure.body->getPosition();
    figure.setFlippedX(from.x <= target.position.x);
    const float angle = ceremonyAngleTowards(from, target.position);
    const Vec2 to = from + ceremonyStep(angle, figure.runSpeed);
    figure.body->setPosition(to);
    figure.setPosition(to);
    layerWorld->reorderChild(figure.body, depthAt(to.y));
    raiseDust(figure, to);
}

// Dust is placed 10 above the foot and, unless the runner is level with the target, 10 behind it.
// Its z is one above the runner's body, so it is drawn over the runner. It grows to scale 4 while
// fading over 0.25 s, then removes itself.
void GameAfterScene::raiseDust(const Player& figure, const Vec2& foot) {
    // The winners kick up dust in the rhythm of their own stride, as runners do in a match.
    if (!raisesDust(figure.frameCounter, figure.runFrameTicks)) {
        return;
    }
    // Behind the runner: left of its foot while it runs right, right of it while it runs left.
    float x = foot.x;
    if (foot.x < target.position.x) x -= kDustOffset;
    else if (foot.x > target.position.x) x += kDustOffset;
    engine::Sprite* dust = ScreenFrame::placed(ScreenFrame::sprite("eff/dust.png"), Vec2(0.5f, 0.5f),
                                               Vec2(x, foot.y + kDustOffset));
    dust->setRotation(static_cast<float>(engine::randomInt(0, 360)));
    layerWorld->addChild(dust, depthAt(foot.y) + 1);
    dust->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(kDustSeconds, kDustGrownScale), engine::FadeOut::create(kDustSeconds)),
        engine::RemoveSelf::create(true)));
}
