// The screen's housekeeping on every frame, whatever the ball does: the figures' picture clocks and
// depths, the weather's motion, the stun countdown, the camera on the winners at the end, and the
// pause menu after a trip to the background. Also the weather's following of the camera, the
// mini-map, and two small callbacks of the kick and the ball step.

#include "game/match/GameScene.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/match/Player.h"
#include "game/match/WeatherMotion.h"
#include "game/shell/GameDataManager.h"

namespace {

/// The weather kinds whose overlay keeps to the camera.
bool followsCamera(WeatherKind kind) {
    // Only these kinds have a single overlay that followCamera keeps over the followed node.
    // Clouds, rain and fog move themselves in moveWeather.
    return kind == WeatherKind::SUNSHINE || kind == WeatherKind::DARK || kind == WeatherKind::THUNDERSTORM;
}

} // namespace

// The pause menu freezes the figures' pictures and the weather. READY freezes stuns and the
// full-time camera. The check for a return from the background runs on every frame, whatever the
// state.
void GameScene::updateWorld(float) {
    if (flow.state != MatchState::PAUSE_MENU) {
        animateFigures();
        moveWeather();
    }
    // While a side may aim, stuns stand still.
    if (flow.state != MatchState::READY) {
        countDownStuns();
        if (flow.state == MatchState::MATCH_OVER) {
            followLeadersAtFullTime();
        }
    }
    checkBackgroundReturn();
}

void GameScene::animateFigures() {
    // Picture clocks advance by twice the time scale, truncated: 2 ticks at normal speed and 4 in
    // fast-forward. A scale of 1.5 would give 3.
    const int ticks = static_cast<int>(2.0f * flow.timeScale);
    const float s = screen.pitchScale;
    const auto animate = [&](Player* figure) {
        figure->frameCounter += ticks;
        figure->updateAnimationFrame();
    };
    // The lower a body stands on the screen, the later it is drawn.
    const auto sortDepth = [&](Player* figure) {
        screen.pitchLayer->reorderChild(figure->body, pitchDepth(figure->body->getPositionY(), pitch.size.height, s));
    };
    for (int i = 0; i < teams.teamSize; ++i) {
        animate(teams.team1[i]);
        animate(teams.team2[i]);
        sortDepth(teams.team1[i]);
        sortDepth(teams.team2[i]);
    }
    // Referee, cyclists, drunkards and dogs get the same picture and depth update as the players;
    // wastebaskets do not.
    animate(teams.figures[kRefereeEntry]);
    sortDepth(teams.figures[kRefereeEntry]);
    for (const std::vector<Player*>* kind : {&teams.cyclists, &teams.drunkards, &teams.dogs}) {
        for (Player* figure : *kind) {
            animate(figure);
            sortDepth(figure);
        }
    }
    // Wastebaskets have one picture and never move; their shadows and hit boxes keep to them.
    for (Player* basket : teams.wastebaskets) {
        basket->setPosition(basket->body->getPosition());
    }
}

// Clouds are stepped one by one, each with its own speed, drift and base height, plus the shared
// wind and direction. Rain moves both its sheet and its fog sheet. A thunderstorm moves only the
// glow, towards the ball's shadow. Each step gets timeScale, so fast-forward moves the weather
// further per frame.
void GameScene::moveWeather() {
    const float s = screen.pitchScale;
    const float timeScale = flow.timeScale;
    engine::Sprite** sprites = weather.sprites;
    const auto moveFogSheet = [&] {
        engine::Sprite* sheet = sprites[WeatherRecord::kFogSheet];
        sheet->setPosition(stepFogSheet(sheet->getPosition(), weather.speeds[WeatherRecord::kSheetDrift],
                                        weather.direction, sheet->getContentSize().width, timeScale, s,
                                        screen.visibleSize));
    };
    switch (weather.kind) {
    case WeatherKind::CLOUDS:
        for (int i = 0; i < weather.cloudCount; ++i) {
            const CloudMove cloud{sprites[i]->getPosition(), weather.speeds[i], weather.cloudDrifts[i],
                                  weather.cloudBaseHeights[i], sprites[i]->getContentSize().width};
            sprites[i]->setPosition(
                stepCloud(cloud, weather.windDrift, timeScale, weather.direction, pitch.size.width * s, s));
        }
        break;
    case WeatherKind::RAIN: {
        engine::Sprite* sheet = sprites[WeatherRecord::kRainSheet];
        sheet->setPosition(stepRainSheet(sheet->getPosition(), weather.speeds[WeatherRecord::kRainFall],
                                         weather.speeds[WeatherRecord::kRainAngle], sheet->getContentSize().height,
                                         timeScale, screen.visibleSize));
        moveFogSheet();
        break;
    }
    case WeatherKind::FOG: moveFogSheet(); break;
    case WeatherKind::THUNDERSTORM: {
        engine::Sprite* glow = sprites[WeatherRecord::kGlow];
        glow->setPosition(stepGlow(glow->getPosition(), ball.shadow->getPosition(),
                                   weather.speeds[WeatherRecord::kGlowSpeed], timeScale));
        break;
    }
    case WeatherKind::NONE:
    case WeatherKind::SUNSHINE:
    case WeatherKind::DARK:
        // Their overlays follow the camera instead.
        break;
    }
}

// Only stunned figures with time left count down. Each frame takes off the time scale. For
// example, a stun time of 3 at scale 2 goes 3, 1, then clamps to 0 and restores the figure's
// state. Only players and dogs are counted down.
void GameScene::countDownStuns() {
    const auto countDown = [this](Player* figure) {
        if (figure->state != PlayerState::STUNNED || figure->stunTime <= 0.0f) {
            return;
        }
        figure->stunTime -= flow.timeScale;
        if (figure->stunTime <= 0.0f) {
            figure->stunTime = 0.0f;
            figure->restoreState();
        }
    };
    for (int i = 0; i < teams.teamSize; ++i) {
        countDown(teams.team1[i]);
        countDown(teams.team2[i]);
    }
    for (Player* dog : teams.dogs) {
        countDown(dog);
    }
}

// The ball is kept above its shadow by half its scaled height. The camera follows the first figure
// of the leading team; on a draw it stays where it is.
void GameScene::followLeadersAtFullTime() {
    const engine::Vec2 shadow = ball.shadow->getPosition();
    ball.ball->setPosition(shadow.x, shadow.y + ball.ball->getContentSize().height * screen.pitchScale * 0.5f);
    Player* leader = nullptr;
    if (flow.score1 > flow.score2) {
        leader = teams.team1[0];
    } else if (flow.score2 > flow.score1) {
        leader = teams.team2[0];
    }
    if (leader == nullptr) {
        return;
    }
    followNode(leader->body);
    if (followsCamera(weather.kind)) {
        followCamera(leader->body);
    }
}

// The home-button flag is cleared before anything else, so one trip to the background opens at
// most one menu. No menu opens during a period break or over an open pause menu.
void GameScene::checkBackgroundReturn() {
    if (screen.dataManager->getHomeButton() != 1) {
        return;
    }
    screen.dataManager->setHomeButton(0);
    if (flow.state != MatchState::PERIOD_BREAK && flow.state != MatchState::PAUSE_MENU) {
        showPauseMenu();
    }
}

// The overlay is placed by clampedOverlayPosition from the followed node's position, its size and
// the scaled pitch. In a thunderstorm, every flash keeps its own spot, shifted by the lean that
// lightningLean computes from the ball's shadow.
void GameScene::followCamera(engine::Node* followed) {
    const float s = screen.pitchScale;
    const engine::Size world = pitch.size * s;
    const engine::Vec2 place = followed->getPosition();
    if (engine::Sprite* overlay = weather.sprites[WeatherRecord::kOverlay]) {
        overlay->setPosition(clampedOverlayPosition(place, weather.overlaySize, world));
    }
    if (weather.kind == WeatherKind::THUNDERSTORM) {
        const engine::Vec2 lean = lightningLean(ball.shadow->getPosition(), world);
        for (int k = 0; k < kLightningFlashes; ++k) {
            engine::Sprite* flash = weather.sprites[WeatherRecord::kFirstFlash + k];
            flash->setPosition(leanedFlashPosition(weather.lightningSpots[k], lean, flash->getContentSize(), s));
        }
    }
    // After a goal the camera follows the scorer, and the glow with it.
    const bool goal = flow.ballOut == BallOutState::GOAL_LEFT || flow.ballOut == BallOutState::GOAL_RIGHT;
    if (goal && weather.sprites[WeatherRecord::kGlow] != nullptr) {
        weather.sprites[WeatherRecord::kGlow]->setPosition(place);
    }
}

// Team 2's figures follow team 1's in figures, kTeamSize entries later. Each extra kind is placed
// only up to the smaller of its marker and figure counts.
void GameScene::updateMiniMap() {
    // The game set empties the HUD, map included.
    if (hud.miniMap == nullptr) {
        return;
    }
    const float s = screen.pitchScale;
    const engine::Size world = pitch.size * s;
    const engine::Size map = hud.miniMap->getContentSize();
    const auto place = [&](engine::Sprite* marker, const engine::Vec2& position) {
        marker->setPosition(miniMapPoint(position, world, map));
    };
    for (int i = 0; i < teams.teamSize; ++i) {
        place(hud.team1Markers[i], teams.figures[i]->body->getPosition());
        place(hud.team2Markers[i], teams.figures[kTeamSize + i]->body->getPosition());
    }
    place(hud.ballMarker, ball.shadow->getPosition());
    place(hud.refereeMarker, teams.figures[kRefereeEntry]->body->getPosition());
    const struct {
        const std::vector<engine::Sprite*>& markers;
        const std::vector<Player*>& figures;
    } kinds[] = {
        {hud.cyclistMarkers, teams.cyclists},
        {hud.drunkardMarkers, teams.drunkards},
        {hud.dogMarkers, teams.dogs},
    };
    for (const auto& kind : kinds) {
        for (std::size_t i = 0; i < kind.markers.size() && i < kind.figures.size(); ++i) {
            place(kind.markers[i], kind.figures[i]->body->getPosition());
        }
    }
    // Only the baskets there at kick-off have a marker; any set down later goes unmapped.
    for (std::size_t i = 0; i < teams.wastebaskets.size() && i < kWastebasketMarkers; ++i) {
        if (hud.wastebasketMarkers[i] != nullptr) {
            place(hud.wastebasketMarkers[i], teams.wastebaskets[i]->body->getPosition());
        }
    }
}

// Removes the node from the pitch layer only; nodes on other layers stay.
void GameScene::removeEffectNode(engine::Node* node) {
    screen.pitchLayer->removeChild(node, true);
}

// Until this flag is set, the ball has no collision armed.
void GameScene::enablePostCollision() {
    ball.collisionArmed = true;
}
