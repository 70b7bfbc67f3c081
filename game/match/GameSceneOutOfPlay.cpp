// Out of play and goals: where the ball left the field, the score, the figures' joy and despair,
// and the goal celebration with its prize.

#include "game/match/GameScene.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/foundation/ActionFade.h"
#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionScaleTo.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/StringUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameSceneNodes.h"
#include "game/match/Lineup.h"
#include "game/match/Player.h"
#include "game/match/StoppageRules.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/SaturatedInt.h"

namespace {

// randomInt(1, 2) - 1 picks index 0 or 1 of these pairs.
constexpr const char* kBoos[2] = {"sound/boo1.wav", "sound/boo2.wav"};
constexpr const char* kCheers[2] = {"sound/cheer1.wav", "sound/cheer2.wav"};
constexpr const char* kGoalSound = "sound/goal.WAV";

// The celebration: three pictures shrink from 6 to 2 while fading in, then leave one by one.
constexpr const char* kGoalPictures[3] = {"eff/goal1.png", "eff/goal2.png", "eff/goal3.png"};
constexpr float kGoalPictureStartScale = 6.0f;
constexpr float kGoalPictureScale = 2.0f;
constexpr float kGoalPictureInSeconds = 0.5f;
// These delays count from the moment the action starts, alongside the 0.5 s fade-in, so picture 0
// begins fading out just as its fade-in ends and picture 2 begins at 2.75 s.
constexpr float kGoalPictureStays[3] = {0.5f, 0.75f, 2.75f};
constexpr float kGoalPictureOutSeconds = 0.25f;
constexpr int kBannerDepth = 1;

// A league goal of the player's team pays gold, shown under the pictures.
constexpr int kGoalGold = 50;
constexpr const char* kPrizeFont = "font/qorvafont.fnt";
constexpr float kGoldLabelBelowCentre = 156.0f;
constexpr float kGoldLabelScale = 2.0f;
constexpr float kGoldLabelPeakScale = 5.0f;
constexpr float kGoldLabelRestScale = 4.0f;
constexpr float kGoldLabelStepSeconds = 0.25f;
// The gold label's run takes 0.25 + 0.25 + 0.5 = 1 s, after which it removes itself.
constexpr float kGoldLabelStaySeconds = 0.5f;

/// Half the conceding goalkeeper's stamina comes back.
constexpr int kHalfStaminaRecovery = 2;

} // namespace

// Acts only while the ball is in play. A ball that is not out returns false and changes nothing.
// Any other stop records its kind, state and spot, and returns true, either after a boo or, for a
// goal, after the score, the figures' states and the celebration have been set.
bool GameScene::checkOutOfPlay() {
    if (flow.state != MatchState::BALL_IN_PLAY) {
        return false;
    }
    const float s = screen.pitchScale;
    const engine::Vec2 ground = ball.shadow->getPosition();
    // The height is measured so that a ball sitting where placeBallBeside puts it gives 0: shadow
    // y 58, ball height 8 and scale 2 put the ball at 66, and 66 - (58 + 8) = 0.
    const float height = ball.ball->getPositionY() - (ground.y + ball.ball->getContentSize().height * 0.5f * s);
    const PlayStop stop = classifyBallStop(pitch.zones, ground, height, s, aim.lastTouchSide);
    if (stop.out == BallOutState::NONE) {
        return false;
    }
    flow.ballOut = stop.out;
    flow.state = stop.state;
    ball.outSpot = stop.spot;
    if (stop.state != MatchState::BALL_IN_NET) {
        playMatchSound(kBoos[engine::randomInt(1, 2) - 1]);
        return true;
    }

    // The time scale returns to normal, so the celebration runs at full speed.
    flow.timeScale = 1.0f;
    showGoalLineMarkers(false);
    // The scorer is the scoring team's figure with the index of whoever touched it last, own goals
    // included.
    const int scorers = scoringTeam(stop.out, clock.period);
    teams.dogTarget = teamFigure(scorers, aim.kickerIndex);
    flow.team1ScoredLast = scorers == 1;
    // Only a team1 goal blocks human aiming and, in a league, raises the goal count stored under
    // aim.kickerIndex, using saturatingAdd so the count cannot overflow.
    if (scorers == 1) {
        aim.humanMayAim = false;
        ++flow.score1;
        if (screen.mode == MatchMode::LEAGUE) {
            GameDataManager* data = screen.dataManager;
            data->setGoalCount(aim.kickerIndex, saturatingAdd(data->getGoalCount(aim.kickerIndex), 1));
        }
    } else {
        ++flow.score2;
    }
    showScore();

    // The teams are numbered 1 and 2, so 3 - scorers is always the other team.
    const int conceders = 3 - scorers;
    // Only field players are handled here; both goalkeepers are handled after the loop.
    for (int i = 0; i < kFieldPlayers; ++i) {
        for (const auto& [team, outcome] : {std::pair{scorers, PlayerState::CELEBRATING},
                                            std::pair{conceders, PlayerState::LOSING}}) {
            Player* figure = teamFigure(team, i);
            // A figure on the ground or in the air takes it when it is up again.
            if (figure->state == PlayerState::STUNNED || figure->state == PlayerState::KNOCKED_DOWN) {
                // The outcome is stored in nextState and applied once the figure recovers, instead
                // of breaking off the fall.
                figure->nextState = outcome;
            } else {
                figure->setState(outcome);
            }
            figure->setPosition(figure->body->getPosition());
        }
    }
    // The conceding goalkeeper becomes LOSING whatever his state, even stunned, and gets stamina
    // back, while the scoring goalkeeper simply stands READY.
    Player* beaten = teamFigure(conceders, kGoalkeeperIndex);
    beaten->setPosition(beaten->body->getPosition());
    beaten->setState(PlayerState::LOSING);
    beaten->recoverStamina(kHalfStaminaRecovery);
    teamFigure(scorers, kGoalkeeperIndex)->setState(PlayerState::READY);

    Player* referee = teams.figures[kRefereeEntry];
    referee->setState(PlayerState::READY);
    referee->setPosition(referee->body->getPosition());
    restIntruders();
    showGoalEffect();
    return true;
}

// Plays the goal sound and a cheer, and shows three pictures; gold is paid only for a league goal
// by team1.
void GameScene::showGoalEffect() {
    playMatchSound(kGoalSound);
    playMatchSound(kCheers[engine::randomInt(1, 2) - 1]);
    flow.timeScale = 1.0f;
    showGoalLineMarkers(false);

    using namespace engine;
    const Vec2 centre = visibleCentre(screen.visibleOrigin, screen.visibleSize);
    for (int k = 0; k < 3; ++k) {
        // Each picture runs two actions at once: the scale-and-fade-in, and a delayed fade-out
        // that ends with the picture removing itself.
        Sprite* picture = screenPicture(kGoalPictures[k]);
        picture->setPosition(centre);
        picture->setScale(kGoalPictureStartScale);
        picture->setOpacity(0);
        screen.hudLayer->addChild(picture, kBannerDepth);
        picture->runAction(Spawn::create(ScaleTo::create(kGoalPictureInSeconds, kGoalPictureScale),
                                         FadeIn::create(kGoalPictureInSeconds), nullptr));
        picture->runAction(Sequence::create(DelayTime::create(kGoalPictureStays[k]),
                                            FadeOut::create(kGoalPictureOutSeconds), RemoveSelf::create(true), nullptr));
        hud.goalEffects[k] = picture;
    }

    // team1ScoredLast has already been set by checkOutOfPlay before this call.
    if (screen.mode != MatchMode::LEAGUE || !flow.team1ScoredLast) {
        return;
    }
    GameDataManager* data = screen.dataManager;
    // The gold is added before the label is created, so the payment stands even when the label
    // cannot be made.
    data->setGold(saturatingAdd(data->getGold(), kGoalGold));
    Label* gold = Label::createWithBMFont(kPrizeFont, StringUtils::format("#%d", kGoalGold));
    if (gold == nullptr) {
        return;
    }
    gold->setScale(kGoldLabelScale);
    gold->setPosition(centre.x, centre.y - kGoldLabelBelowCentre);
    screen.hudLayer->addChild(gold, kBannerDepth);
    gold->runAction(Sequence::create(ScaleTo::create(kGoldLabelStepSeconds, kGoldLabelPeakScale),
                                     ScaleTo::create(kGoldLabelStepSeconds, kGoldLabelRestScale),
                                     DelayTime::create(kGoldLabelStaySeconds), RemoveSelf::create(true), nullptr));
}

// The score is shown as left team against right team for the current period, not as team1 against
// team2.
void GameScene::showScore() {
    const bool team1Left = leftTeam(clock.period) == 1;
    const int left = team1Left ? flow.score1 : flow.score2;
    const int right = team1Left ? flow.score2 : flow.score1;
    hud.scoreLabel->setString(engine::StringUtils::format("%d - %d", left, right));
}

Player* GameScene::teamFigure(int team, int index) const {
    // team1 fills entries 0 to kTeamSize - 1 and team2 the entries after them, so team 2, index 3
    // is entry kTeamSize + 3; any team other than 1 counts as team 2.
    return teams.figures[(team == 1 ? 0 : kTeamSize) + index];
}

// Drunkards and cyclists always stand still; a dog stops only when it is running, so a dog in any
// other state keeps what it is doing.
void GameScene::restIntruders() {
    const auto standStill = [](Player* figure) {
        figure->setState(PlayerState::READY);
        figure->setPosition(figure->body->getPosition());
    };
    for (const std::vector<Player*>* wanderers : {&teams.drunkards, &teams.cyclists}) {
        for (Player* figure : *wanderers) {
            standStill(figure);
        }
    }
    for (Player* dog : teams.dogs) {
        if (dog->state == PlayerState::RUNNING) {
            standStill(dog);
        }
    }
}

