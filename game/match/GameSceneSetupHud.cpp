// The heads-up display: score bar with clock, names and score; the mini-map with a marker for
// every figure and the ball; the fast-forward sign, the turn banners and the aiming hints; the
// pause button; and in 1P vs 2P the touch marker and the two players' touch areas. Every picture
// is drawn at scale 2, in design points of the screen.

#include "game/match/GameScene.h"

#include "engine/foundation/StringUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameSceneNodes.h"
#include "game/screens/LabelFit.h"
#include "game/shell/GameDataManager.h"

#include <algorithm>

namespace {

constexpr float kHudScale = 2.0f;
const engine::Vec2 kMiddleBottom(0.5f, 0.0f);

// The score bar and what it carries, relative to its lower-left corner.
constexpr float kScoreBarX = 264.0f;
constexpr float kScoreBarTopOffset = 104.0f;
const engine::Vec2 kClockOffset(376, 8);
const engine::Vec2 kTeam1NameOffset(160, 50);
const engine::Vec2 kTeam2NameOffset(592, 50);
const engine::Vec2 kScoreInBar(188, 25);
constexpr float kClockFontSize = 15.0f;
constexpr float kNameFontSize = 17.0f;
// A name keeps to the middle 120 of its plate's 140 bar pixels, clear of the team's stripe at the
// plate's outer end (names are drawn at the bar's scale, so bar pixels are their own points).
const engine::Size kNameBox(120, 0);
// Black names with a light edge read on their plates as well as over a dark pitch or weather.
constexpr int kNameOutlinePixels = 1;

// Banners and hints share one place under the score bar.
constexpr float kBannerX = 640.0f;
constexpr float kBannerTopOffset = 186.0f;

// The pause button, top right.
constexpr float kPauseX = 1194.0f;
constexpr float kPauseTopOffset = 86.0f;

// 1P vs 2P: each player's half, shown during the ready check.
constexpr float kArea1PX = 320.0f;
constexpr float kArea2PX = 960.0f;

constexpr int kBackDepth = 0;
constexpr int kFrontDepth = 1;
constexpr int kTwoPlayerDepth = 2;

/// A hidden picture at the banners' place.
engine::Sprite* bannerPicture(const char* file, float visibleHeight) {
    engine::Sprite* sprite = screenPicture(file);
    sprite->setScale(kHudScale);
    sprite->setAnchorPoint(kMiddleBottom);
    sprite->setPosition(kBannerX, visibleHeight - kBannerTopOffset);
    sprite->setOpacity(0);
    return sprite;
}

} // namespace

void GameScene::setupHud() {
    engine::Layer* layer = screen.hudLayer;
    const float height = screen.visibleSize.height;
    const std::string font = screen.dataManager->getFontFile();

    hud.scoreBar = screenPicture("test/scorebar.png");
    hud.scoreBar->setScale(kHudScale);
    hud.scoreBar->setAnchorPoint(engine::Vec2::ZERO);
    hud.scoreBar->setPosition(kScoreBarX, height - kScoreBarTopOffset);
    layer->addChild(hud.scoreBar, kBackDepth);
    const engine::Vec2 bar = hud.scoreBar->getPosition();

    const auto hudLabel = [&](const std::string& text, float size, const engine::Vec2& offset) {
        engine::Label* label = textLabel(text, font, size);
        label->setScale(kHudScale);
        label->setAnchorPoint(kMiddleBottom);
        label->setPosition(bar + offset);
        layer->addChild(label, kFrontDepth);
        return label;
    };
    const auto teamName = [&](const std::string& name, const engine::Vec2& offset) {
        engine::Label* label = hudLabel(name, kNameFontSize, offset);
        // The text colour, not the node's: the node's colour would darken the edge as well.
        label->setTextColor(engine::Color4B::BLACK);
        label->enableOutline(engine::Color4B::WHITE, kNameOutlinePixels);
        fitLabel(label, kNameBox);
        return label;
    };
    hud.clockLabel = hudLabel("00:00", kClockFontSize, kClockOffset);
    hud.team1Name = teamName(teams.name1, kTeam1NameOffset);
    // Inside the bar, so drawn at the bar's scale.
    hud.scoreLabel = textLabel(engine::StringUtils::format("%d - %d", flow.score1, flow.score2), font, kNameFontSize);
    hud.scoreLabel->setAnchorPoint(kMiddleBottom);
    hud.scoreLabel->setPosition(kScoreInBar);
    hud.scoreBar->addChild(hud.scoreLabel, kFrontDepth);
    hud.team2Name = teamName(teams.name2, kTeam2NameOffset);

    hud.miniMap = screenPicture("test/mini_map.png");
    hud.miniMap->setScale(kHudScale);
    // Its lower edge on the screen's bottom.
    hud.miniMap->setPosition(screen.visibleSize.width / 2, hud.miniMap->getContentSize().height);
    layer->addChild(hud.miniMap, kBackDepth);
    createMiniMapMarkers();

    hud.fastForward = screenPicture("ui/fastforward.png");
    hud.fastForward->setScale(kHudScale);
    hud.fastForward->setPosition(visibleCentre(screen.visibleOrigin, screen.visibleSize));
    hud.fastForward->setOpacity(0);
    layer->addChild(hud.fastForward, kBackDepth);

    const bool twoPlayers = screen.mode == MatchMode::TWO_PLAYERS;
    hud.turnBanner1 = bannerPicture(twoPlayers ? "test/intext_1pturn.png" : "test/intext_playerturn.png", height);
    hud.turnBanner2 = bannerPicture(twoPlayers ? "test/intext_2pturn.png" : "test/intext_enemyturn.png", height);
    hud.cancelHint = bannerPicture("test/intext_cancel.png", height);
    hud.wrongDirectionHint = bannerPicture("tutorial/tutotext_wrong.png", height);
    for (engine::Sprite* banner : {hud.turnBanner1, hud.turnBanner2, hud.cancelHint, hud.wrongDirectionHint}) {
        layer->addChild(banner, kFrontDepth);
    }

    hud.pauseButton =
        engine::MenuItemImage::create("ui/b_pause.png", "ui/b_pause_push.png", [this](engine::Ref*) { showPauseMenu(); });
    hud.pauseButton->setScale(kHudScale);
    hud.pauseButton->setAnchorPoint(engine::Vec2::ZERO);
    hud.pauseButton->setPosition(kPauseX, height - kPauseTopOffset);
    hud.menu = engine::Menu::create(hud.pauseButton, nullptr);
    hud.menu->setPosition(0, 0);
    layer->addChild(hud.menu, kFrontDepth);

    if (twoPlayers) {
        createTwoPlayerAreas();
    }
}

void GameScene::createMiniMapMarkers() {
    const auto marker = [this](const char* file) {
        engine::Sprite* sprite = screenPicture(file);
        sprite->setPosition(0, 0);
        hud.miniMap->addChild(sprite, 0);
        return sprite;
    };
    for (int i = 0; i < teams.teamSize; ++i) {
        hud.team1Markers.push_back(marker("test/mini_player1.png"));
    }
    for (int i = 0; i < teams.teamSize; ++i) {
        hud.team2Markers.push_back(marker("test/mini_player2.png"));
    }
    hud.ballMarker = marker("test/mini_ball.png");
    hud.refereeMarker = marker("test/mini_referee.png");
    // Intruders show with the referee's picture.
    const auto fill = [&](std::vector<engine::Sprite*>& markers, int count) {
        markers.clear();
        for (int i = 0; i < count; ++i) {
            markers.push_back(marker("test/mini_referee.png"));
        }
    };
    fill(hud.cyclistMarkers, teams.intruders.cyclists);
    fill(hud.drunkardMarkers, teams.intruders.drunkards);
    fill(hud.dogMarkers, teams.intruders.dogs);
    const int baskets = std::min(teams.intruders.wastebaskets, kWastebasketMarkers);
    for (int i = 0; i < baskets; ++i) {
        hud.wastebasketMarkers[i] = marker("test/mini_referee.png");
    }
}

void GameScene::createTwoPlayerAreas() {
    const float middle = screen.visibleSize.height / 2;
    const struct {
        engine::Sprite*& slot;
        const char* file;
        engine::Vec2 position;
    } items[] = {
        {hud.touchMarker, "ui/intext_x.png", engine::Vec2::ZERO},
        {hud.area1P, "ui/1parea.png", engine::Vec2(kArea1PX, middle)},
        {hud.area2P, "ui/2parea.png", engine::Vec2(kArea2PX, middle)},
    };
    for (const auto& item : items) {
        item.slot = screenPicture(item.file);
        item.slot->setScale(kHudScale);
        item.slot->setPosition(item.position);
        item.slot->setOpacity(0);
        screen.hudLayer->addChild(item.slot, kTwoPlayerDepth);
    }
}
