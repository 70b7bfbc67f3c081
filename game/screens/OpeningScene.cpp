/*
 * Builds the story screen. init reads the story number, loads the top scorers' looks for every
 * story but 0, and for the season's end also counts a finished season before showing that ending.
 * Both paths go through showStory, which lays out the background, two figures and two hidden
 * bubbles and lines. It keeps these in the member arrays that the dialogue code reveals later. The
 * looks come from the saved top scorers in the saved uniform colours, or for the first opening
 * from saved players 0 and 1 in random uniforms.
 */
#include "game/screens/OpeningScene.h"

#include "engine/foundation/Random.h"
#include "engine/foundation/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameContent.h"
#include "game/match/MatchFormulas.h"
#include "game/match/Player.h"
#include "game/screens/RandomDraw.h"
#include "game/screens/SaveStore.h"
#include "game/screens/SaveValueChecks.h"
#include "game/screens/ScreenCreation.h"
#include "game/screens/TopScorers.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/SaveKeys.h"
#include "game/shell/SaturatedInt.h"

#include <new>

namespace {

using engine::Vec2;

// Figures are drawn at eight times their picture size.
constexpr float kFigureScale = 8;
constexpr float kFigureDrop = 288;  // the feet below the middle of the screen
constexpr float kBubbleRise = 88;   // the bubbles' lower edge above it
constexpr float kBackgroundDrop = 480;
constexpr float kLineFontSize = 20;
constexpr float kLineOffsetX = 420; // a line's centre: bubble x - bubble width + 420
constexpr float kLineRise = 128;    // and bubble y + 128
// Index 0 is the left speaker and index 1 the right, for both figures and bubbles.
constexpr float kFigureX[2] = {440, 840};
constexpr float kBubbleX[2] = {444, 836};
constexpr int kLayerZOrder = 0;
constexpr int kFigureZOrder = 1;
constexpr int kBubbleZOrder = 2;
constexpr int kLineZOrder = 3;

// Each channel is read as a fraction under kMyColor(part, channel), checked, multiplied by 255 and
// truncated, so 0.5 becomes 127.
engine::Color3B uniformColour(const SaveStore& save, int part) {
    std::uint8_t channels[3];
    for (int channel = 0; channel < 3; ++channel) {
        const std::string key = SaveKeys::kMyColor.name(part, channel);
        channels[channel] = static_cast<std::uint8_t>(checkedColorFraction(key, save.readFloat(key)) * 255.0f);
    }
    return engine::Color3B(channels[0], channels[1], channels[2]);
}

std::uint8_t drawnChannel() {
    // Draws 1..255, so a channel is never 0.
    return static_cast<std::uint8_t>(drawInt(engine::getRandomEngine(), 1, 255));
}

} // namespace

engine::Scene* OpeningScene::createScene() { return sceneWithScreen(create()); }

OpeningScene* OpeningScene::create() { return initialisedScreen(new (std::nothrow) OpeningScene()); }

bool OpeningScene::init() {
    if (!Layer::init()) {
        return false;
    }
    frame.attach(this);
    layer = engine::Layer::create();
    addChild(layer, kLayerZOrder);
    eventType = engine::UserDefault::getInstance()->getIntegerForKey(SaveKeys::kEventType.name());
    // Story 0 never reads the scorers and leaves `scorers` value-initialised.
    if (eventType != 0) {
        scorers = scorerLooks();
    }
    if (eventType == kSeasonOverStory) {
        GameDataManager* data = GameDataManager::getInstance();
        // The count saturates rather than overflowing, and it grows each time this screen is built
        // for the season's end.
        data->setYearEnd(saturatingAdd(data->getYearEnd(), 1));
        showFailEnding();
    } else {
        showOpening();
    }
    return true;
}

std::array<FigureLook, 2> OpeningScene::scorerLooks() {
    PersistentSaveStore save;
    GoalCounts goals;
    // Reads one goal count per player index, as many as GoalCounts holds.
    for (int player = 0; player < static_cast<int>(goals.size()); ++player) {
        goals[player] = save.readInt(SaveKeys::kGoalCount.name(player));
    }
    // The first of the two scorers becomes the left speaker.
    const std::pair<int, int> best = pickTopScorers(goals);
    // A stripe is shown only when the stored value is exactly 1.
    const bool stripedShirt = save.readInt(SaveKeys::kStripe1.name()) == 1;
    const bool stripedTrunks = save.readInt(SaveKeys::kStripe2.name()) == 1;
    // Part 1 is the shirt and part 2 the trunks; both speakers share the same colours.
    const engine::Color3B shirt = uniformColour(save, 1);
    const engine::Color3B trunks = uniformColour(save, 2);
    std::array<FigureLook, 2> looks;
    const int players[2] = {best.first, best.second};
    for (int speaker = 0; speaker < 2; ++speaker) {
        FigureLook& look = looks[speaker];
        look.hair = readPlayerHair(save, players[speaker]);
        // Only hair and skin differ between the two speakers.
        look.skin = skinToneFromSlider(readCheckedColorValue(save, SaveKeys::kSkinColorB.name(players[speaker])));
        look.shirt = shirt;
        look.trunks = trunks;
        look.stripedShirt = stripedShirt;
        look.stripedTrunks = stripedTrunks;
    }
    return looks;
}

std::array<FigureLook, 2> OpeningScene::firstOpeningLooks() {
    PersistentSaveStore save;
    std::mt19937& random = engine::getRandomEngine();
    std::array<FigureLook, 2> looks;
    for (int player = 0; player < 2; ++player) {
        FigureLook& look = looks[player];
        look.hair = readPlayerHair(save, player);
        const float skin = readCheckedColorValue(save, SaveKeys::kSkinColorB.name(player));
        // Unlike scorerLooks, the skin value is truncated to a whole number first, so 3.8 becomes
        // 3.
        look.skin = skinToneFromSlider(static_cast<float>(static_cast<int>(skin)));
        // Each stripe is an even coin flip: 1 stripes, 0 plain.
        look.stripedShirt = drawInt(random, 0, 1) == 1;
        look.stripedTrunks = drawInt(random, 0, 1) == 1;
    }
    for (FigureLook& look : looks) {
        for (engine::Color3B* part : {&look.shirt, &look.trunks}) {
            // Red and green are drawn into locals and blue last, so the draw order is fixed
            // despite the unspecified order in which function arguments are evaluated.
            const std::uint8_t red = drawnChannel();
            const std::uint8_t green = drawnChannel();
            *part = engine::Color3B(red, green, drawnChannel());
        }
    }
    return looks;
}

void OpeningScene::showOpening() {
    // Story 0 gets fresh random looks; stories 1 and 2 use the scorers read in init.
    showStory("ui/opening_bg.png", eventType == 0 ? firstOpeningLooks() : scorers);
}

void OpeningScene::showFailEnding() {
    showStory("ui/failending_bg.png", scorers);
}

void OpeningScene::showStory(const char* background, const std::array<FigureLook, 2>& looks) {
    const float middle = frame.visibleSize().height / 2;
    layer->addChild(ScreenFrame::placed(ScreenFrame::sprite(background), Vec2::ZERO, Vec2(0, middle - kBackgroundDrop)),
                    0);
    const int language = GameDataManager::getInstance()->getLanguageIndex();
    for (int speaker = 0; speaker < 2; ++speaker) {
        figures[speaker] = buildTeamFigure(looks[speaker]);
        // Only the left speaker is mirrored.
        figures[speaker].setFlippedX(speaker == 0);
        engine::Sprite* body = figures[speaker].body;
        // The feet anchor places each figure's feet on the given point.
        layer->addChild(ScreenFrame::placed(body, Player::feetAnchor(body->getContentSize()),
                                            Vec2(kFigureX[speaker], middle - kFigureDrop), kFigureScale),
                        kFigureZOrder);

        engine::Sprite* bubble = ScreenFrame::placed(ScreenFrame::sprite("ui/text_bubble.png"), Vec2(0.5f, 0),
                                                     Vec2(kBubbleX[speaker], middle + kBubbleRise));
        // Bubbles and lines start fully transparent; the dialogue code fades them in tap by tap.
        bubble->setOpacity(0);
        layer->addChild(bubble, kBubbleZOrder);
        bubbles[speaker] = bubble;

        // The line's centre is measured from the bubble's centre x minus its width, plus
        // kLineOffsetX.
        const Vec2 at(bubble->getPositionX() - bubble->getContentSize().width + kLineOffsetX,
                      bubble->getPositionY() + kLineRise);
        engine::Label* line = ScreenFrame::placed(
            ScreenFrame::label(GameContent::storyLine(eventType, speaker, language), kLineFontSize), Vec2(0.5f, 0.5f), at);
        line->setColor(engine::Color3B::BLACK);
        line->setOpacity(0);
        layer->addChild(line, kLineZOrder);
        lines[speaker] = line;
    }
}
