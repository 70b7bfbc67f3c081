// The match screen's set-up: teams and figures, the kick-off, the intruders, the referee's
// target, the HUD's mini-map and the weather effects.

#include "tests/game/match/MatchHarness.h"

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "game/match/PitchGeometry.h"
#include "game/match/WeatherMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

// Adds helpers for sizes in points. The screen's pitch and ball are multiplied by pitchScale here.
class GameSceneSetup : public matchtest::MatchHarness {
protected:
    /// The world in points.
    engine::Size world() const { return match->pitch.size * match->screen.pitchScale; }
    float ballHeight() const { return match->ball.ball->getContentSize().height * match->screen.pitchScale; }
};

// Formation 8 gives indices 0-4 as forwards, 5-6 as midfielders, 7-9 as defenders and 10 as the
// goalkeeper. Player 5 takes the kick-off, standing 42 points left of the ball's shadow and half a
// ball height below it, with loft 27 and team 1 to play.
TEST_F(GameSceneSetup, FormationEightLinesUpFiveForwardsAndItsFifthPlayerKicksOff) {
    presetLeague();
    saveInt(SaveKeys::kFormationType, 8);
    openMatch();
    const std::vector<Player*>& team1 = match->teams.team1;
    ASSERT_EQ(team1.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        const PlayerType type = i < 5 ? PlayerType::FORWARD
                              : i < 7 ? PlayerType::MIDFIELDER
                              : i < 10 ? PlayerType::DEFENDER
                                       : PlayerType::GOALKEEPER;
        EXPECT_EQ(team1[i]->type, type) << i;
        EXPECT_EQ(team1[i]->index, i);
        EXPECT_EQ(match->teams.figures[i], team1[i]);
        // The player's team faces right, the opponent left.
        EXPECT_TRUE(team1[i]->body->isFlippedX()) << i;
        EXPECT_FALSE(match->teams.team2[i]->body->isFlippedX()) << i;
    }
    EXPECT_EQ(match->aim.kickOffTaker1, 5);
    EXPECT_EQ(match->aim.kickerIndex, 5);
    EXPECT_EQ(match->aim.loft, 27.0f);
    EXPECT_EQ(match->aim.lastTouchSide, 1);
    EXPECT_EQ(match->flow.turnOwner, 1);
    const engine::Vec2 shadow = match->ball.shadow->getPosition();
    EXPECT_EQ(team1[5]->body->getPosition(), engine::Vec2(shadow.x - 42, shadow.y - ballHeight() / 2));

    // The goalkeepers in their goals, the referee 50 pitch units above the ball.
    EXPECT_EQ(team1[10]->body->getPosition(), engine::Vec2(130, 470) * 4);
    EXPECT_EQ(match->teams.team2[10]->body->getPosition(), engine::Vec2(1620 - 130, 470) * 4);
    EXPECT_EQ(match->teams.figures[GameScene::kRefereeEntry]->body->getPosition(),
              engine::Vec2(shadow.x, shadow.y + 200));
    // A field player's zones: the third square around each period's home spot.
    const GameScene::FieldZones& zone = match->teams.zones1[0];
    const engine::Vec2 spot = GameContent::formationLayout(8).spots[0];
    // The second period's home spot mirrors the first across x = 1620. The third square is 4800
    // points wide and centred on the spot, reaching 2400 either way.
    EXPECT_EQ(zone.homeSpots[0], spot * 4);
    EXPECT_EQ(zone.homeSpots[1], engine::Vec2(1620 - spot.x, spot.y) * 4);
    EXPECT_TRUE(zone.squares[0][2].equals(engine::Rect(spot.x * 4 - 2400, spot.y * 4 - 2400, 4800, 4800)));
}

// Seeds 1 to 12 are tried until both owners have kicked off; if either owner never shows up, the
// final check fails. For each seed the taker stands on the owner's side of the ball, and the loft
// comes from the taker's kickDivisor.
TEST_F(GameSceneSetup, InTwoPlayerMatchesEitherSideKicksOff) {
    std::set<int> owners;
    for (unsigned seed = 1; seed <= 12 && owners.size() < 2; ++seed) {
        presetExhibition(MatchMode::TWO_PLAYERS, 4, 40);
        engine::getRandomEngine().seed(seed);
        openMatch();
        const int owner = match->flow.turnOwner;
        owners.insert(owner);
        const bool second = owner == 2;
        const int taker = second ? match->aim.kickOffTaker2 : match->aim.kickOffTaker1;
        Player* kicker = (second ? match->teams.team2 : match->teams.team1)[taker];
        EXPECT_EQ(match->aim.kickerIndex, taker) << "seed " << seed;
        EXPECT_EQ(match->aim.lastTouchSide, owner) << "seed " << seed;
        EXPECT_EQ(match->aim.loft, kicker->kickDivisor) << "seed " << seed;
        const engine::Vec2 shadow = match->ball.shadow->getPosition();
        // Team 1's taker stands 42 points left of the shadow and team 2's 42 right, each half a
        // ball height below it.
        EXPECT_EQ(kicker->body->getPosition(),
                  engine::Vec2(shadow.x + (second ? 42 : -42), shadow.y - ballHeight() / 2))
            << "seed " << seed;
        closeMatch();
    }
    EXPECT_EQ(owners, (std::set<int>{1, 2}));
}

// Each seed must bring exactly two dogs. Their target must be a team's field player, never a
// goalkeeper and never index 10.
TEST_F(GameSceneSetup, DogsChaseAFieldPlayer) {
    // Seeds that bring dogs onto a 1P vs CPU match of these teams.
    for (unsigned seed : {1u, 15u, 29u, 34u}) {
        presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40);
        engine::getRandomEngine().seed(seed);
        openMatch();
        // This failure means the random draws have changed and the list of seeds needs new values.
        ASSERT_EQ(match->teams.intruders.dogs, 2) << "seed " << seed << " brings no dogs any more";
        ASSERT_EQ(match->teams.dogs.size(), 2u);
        const Player* target = match->teams.dogTarget;
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->isTeamPlayer()) << "seed " << seed;
        EXPECT_NE(target->type, PlayerType::GOALKEEPER) << "seed " << seed;
        EXPECT_LT(target->index, 10);
        closeMatch();
    }
}

// Forty calls with the same point must each land 50 to 150 points away on both axes. Across those
// calls the target must fall on both the left and the right of the point.
TEST_F(GameSceneSetup, TheRefereeWalksFiftyToAHundredAndFiftyPointsFromTheBall) {
    presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40);
    openMatch();
    const engine::Vec2 point(3000, 2000);
    std::set<bool> leftOf;
    for (int i = 0; i < 40; ++i) {
        match->updateRefereeTarget(point);
        const engine::Vec2 target = match->teams.refereeTarget;
        EXPECT_GE(std::fabs(target.x - point.x), 50);
        EXPECT_LE(std::fabs(target.x - point.x), 150);
        EXPECT_GE(std::fabs(target.y - point.y), 50);
        EXPECT_LE(std::fabs(target.y - point.y), 150);
        leftOf.insert(target.x < point.x);
    }
    EXPECT_EQ(leftOf.size(), 2u);
}

// The map holds 22 team markers, two more children, and one child per intruder. Every marker sits
// at its figure's share of the world: a figure at half the world's width is drawn at half the
// map's width.
TEST_F(GameSceneSetup, TheMiniMapShowsEveryFigureInProportion) {
    // Seed 9 brings four wastebaskets, seed 19 no intruders at all.
    for (unsigned seed : {9u, 19u}) {
        presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40);
        engine::getRandomEngine().seed(seed);
        openMatch();
        const IntruderCounts& intruders = match->teams.intruders;
        const int total = intruders.drunkards + intruders.cyclists + intruders.dogs + intruders.wastebaskets;
        EXPECT_EQ(match->hud.miniMap->getChildrenCount(), 2 * 11 + 2 + total) << "seed " << seed;
        EXPECT_EQ(total, seed == 9 ? 4 : 0);

        const engine::Size map = match->hud.miniMap->getContentSize();
        const auto expectAt = [&](const engine::Sprite* marker, const Player* figure) {
            const engine::Vec2 p = figure->body->getPosition();
            EXPECT_EQ(marker->getPosition(),
                      engine::Vec2(p.x / world().width * map.width, p.y / world().height * map.height));
        };
        for (int i = 0; i < 11; ++i) {
            expectAt(match->hud.team1Markers[i], match->teams.team1[i]);
            expectAt(match->hud.team2Markers[i], match->teams.team2[i]);
        }
        expectAt(match->hud.refereeMarker, match->teams.figures[GameScene::kRefereeEntry]);
        for (std::size_t i = 0; i < match->teams.wastebaskets.size(); ++i) {
            expectAt(match->hud.wastebasketMarkers[i], match->teams.wastebaskets[i]);
        }
        // The ball's marker follows the shadow, not the ball sprite.
        const engine::Vec2 shadow = match->ball.shadow->getPosition();
        EXPECT_EQ(match->hud.ballMarker->getPosition(),
                  engine::Vec2(shadow.x / world().width * map.width, shadow.y / world().height * map.height));
        closeMatch();
    }
}

// The score label is a child of the score bar. The five hints are hidden by zero opacity rather
// than by visibility, while the menu itself is visible.
TEST_F(GameSceneSetup, TheHudCarriesNamesScoreAndAHiddenSetOfHints) {
    presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40);
    openMatch();
    EXPECT_EQ(match->hud.team1Name->getString(), match->teams.name1);
    EXPECT_EQ(match->hud.team2Name->getString(), match->teams.name2);
    EXPECT_EQ(match->teams.name1, GameContent::teamNames(4).nickname.english);
    EXPECT_EQ(match->hud.scoreLabel->getString(), "0 - 0");
    EXPECT_EQ(match->hud.scoreLabel->getParent(), match->hud.scoreBar);
    EXPECT_EQ(match->hud.clockLabel->getString(), "00:00");
    for (engine::Sprite* hidden : {match->hud.fastForward, match->hud.turnBanner1, match->hud.turnBanner2,
                                   match->hud.cancelHint, match->hud.wrongDirectionHint}) {
        EXPECT_EQ(hidden->getOpacity(), 0);
    }
    EXPECT_TRUE(match->hud.menu->isVisible());
}

// With everything off, no weather kind is chosen, no weather sprite is made and the layer stays
// empty. The stadium is still drawn in the range 1 to 8 and saved under kBgType.
TEST_F(GameSceneSetup, WithTheWeatherEffectsOffThereIsNoWeather) {
    presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40);
    setSound(false, false, false);
    openMatch();
    EXPECT_EQ(match->weather.kind, WeatherKind::NONE);
    for (const engine::Sprite* sprite : match->weather.sprites) {
        EXPECT_EQ(sprite, nullptr);
    }
    EXPECT_EQ(match->screen.weatherLayer->getChildrenCount(), 0);
    EXPECT_GE(match->pitch.stadium, 1);
    EXPECT_LE(match->pitch.stadium, 8);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(SaveKeys::kBgType.name()), match->pitch.stadium);
}

// Builds a given weather kind by hand on a screen that opened without any, so each kind can be
// checked whatever the random draw.
class WeatherSetup : public GameSceneSetup {
protected:
    /// A match without weather, then the effects of `kind` built on it.
    void buildWeather(WeatherKind kind) {
        presetExhibition(MatchMode::VERSUS_COMPUTER, 4, 40);
        openMatch();
        match->weather.kind = kind;
        match->setupWeather();
    }
};

TEST_F(WeatherSetup, CloudsAllDriftOneWay) {
    for (unsigned seed : {1u, 2u, 3u}) {
        // The seed is set before buildWeather opens the match, so the whole build follows it.
        engine::getRandomEngine().seed(seed);
        buildWeather(WeatherKind::CLOUDS);
        const GameScene::WeatherRecord& weather = match->weather;
        // A cloud's speed magnitude lies between 0.2 and 0.8 times 4, that is 0.8 to 3.2. Every
        // speed has the same sign, and every vertical drift shares one sign.
        EXPECT_GE(weather.cloudCount, 10);
        EXPECT_LE(weather.cloudCount, 20);
        std::set<bool> leftwards;
        std::set<bool> rising;
        for (int i = 0; i < weather.cloudCount; ++i) {
            ASSERT_NE(weather.sprites[i], nullptr);
            EXPECT_EQ(weather.sprites[i]->getScale(), 4.0f);
            EXPECT_EQ(weather.cloudBaseHeights[i], weather.sprites[i]->getPositionY());
            const float speed = std::fabs(weather.speeds[i]);
            EXPECT_GE(speed, 0.2f * 4);
            EXPECT_LE(speed, 0.8f * 4);
            leftwards.insert(weather.speeds[i] < 0);
            rising.insert(weather.cloudDrifts[i] > 0);
        }
        // The set holds only one value, so every cloud moves left exactly when the direction is
        // kDriftTowardsLeft.
        EXPECT_EQ(leftwards, (std::set<bool>{weather.direction == kDriftTowardsLeft}));
        EXPECT_EQ(rising.size(), 1u);
        closeMatch();
    }
}

TEST_F(WeatherSetup, RainAndFogSheetsCoverTheScreen) {
    // Drawn at scale 2 around (640, 480), the rain sheet covers the screen. Its copy sits at 1.5
    // heights, one sheet above half the first. The rain falls at 30 to 40, and the sheet drift is
    // at least 10 in size, negative when drifting left.
    buildWeather(WeatherKind::RAIN);
    const GameScene::WeatherRecord& rain = match->weather;
    engine::Sprite* sheet = rain.sprites[GameScene::WeatherRecord::kRainSheet];
    EXPECT_EQ(sheet->getScale(), 2.0f);
    EXPECT_EQ(sheet->getPosition(), engine::Vec2(640, 480));
    EXPECT_EQ(sheet->getParent(), match->screen.weatherLayer);
    const engine::Size picture = sheet->getContentSize();
    EXPECT_EQ(rain.sprites[GameScene::WeatherRecord::kRainSheetCopy]->getPosition(),
              engine::Vec2(picture.width * 0.5f, picture.height * 1.5f));
    EXPECT_EQ(rain.sprites[GameScene::WeatherRecord::kFogSheet]->getScale(), 4.0f);
    EXPECT_GE(rain.speeds[GameScene::WeatherRecord::kRainFall], 30);
    EXPECT_LE(rain.speeds[GameScene::WeatherRecord::kRainFall], 40);
    // The fog's copy lies on the side its drift comes from.
    const float drift = rain.speeds[GameScene::WeatherRecord::kSheetDrift];
    EXPECT_GE(std::fabs(drift), 10);
    EXPECT_EQ(drift < 0, rain.direction == kDriftTowardsLeft);
    const engine::Sprite* fog = rain.sprites[GameScene::WeatherRecord::kFogSheet];
    // A leftward drift puts the fog copy at 1.5 widths, to the right; otherwise it sits at -0.5
    // widths, to the left.
    const float across = rain.direction == kDriftTowardsLeft ? 1.5f : -0.5f;
    EXPECT_EQ(rain.sprites[GameScene::WeatherRecord::kFogSheetCopy]->getPositionX(),
              fog->getContentSize().width * across);
}

TEST_F(WeatherSetup, ThunderstormFlashesPointIntoThePitchAndLeanWithTheBall) {
    // The overlay size is the first sprite's size times 4. Flashes 1 to 3 are upright and 4 to 6
    // flipped vertically; each is half opaque with additive blending and starts at its lightning
    // spot. The glow sits on the ball's shadow.
    buildWeather(WeatherKind::THUNDERSTORM);
    const GameScene::WeatherRecord& storm = match->weather;
    EXPECT_EQ(storm.speeds[GameScene::WeatherRecord::kGlowSpeed], 10.0f);
    EXPECT_TRUE(storm.overlaySize.equals(storm.sprites[0]->getContentSize() * 4));
    for (int k = 0; k < 6; ++k) {
        const engine::Sprite* flash = storm.sprites[1 + k];
        EXPECT_EQ(flash->isFlippedY(), k >= 3) << k;
        EXPECT_EQ(flash->getOpacity(), 127);
        EXPECT_EQ(flash->getBlendFunc(), (engine::BlendFunc{GL_ONE, GL_ONE}));
        EXPECT_EQ(flash->getPosition(), storm.lightningSpots[k]);
    }
    EXPECT_EQ(storm.sprites[GameScene::WeatherRecord::kGlow]->getPosition(), match->ball.shadow->getPosition());

    // The ball in the left tenth: every flash 0.6 x its width x 4 to the left.
    match->ball.shadow->setPosition(world().width * 0.05f, world().height * 0.5f);
    match->followCamera(match->ball.cameraTarget);
    for (int k = 0; k < 6; ++k) {
        const engine::Sprite* flash = storm.sprites[1 + k];
        EXPECT_NEAR(flash->getPositionX(), storm.lightningSpots[k].x - 0.6f * flash->getContentSize().width * 4, 1e-2)
            << k;
        EXPECT_NEAR(flash->getPositionY(), storm.lightningSpots[k].y, 1e-2) << k;
    }
    // The dark overlay stays over the followed point without showing its edge.
    EXPECT_EQ(storm.sprites[0]->getPosition(),
              clampedOverlayPosition(match->ball.cameraTarget->getPosition(), storm.overlaySize, world()));
}

} // namespace
