// The ball against the figures: a take (a trap or a goalkeeper's catch) ends the run of play and
// gives the taker's side the next kick; a rising ball knocks a field player over, and a
// goalkeeper punches a higher ball away. The flash of an impact and the damage it did.

#include "game/match/GameScene.h"

#include "engine/foundation/ActionFade.h"
#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionMove.h"
#include "engine/foundation/ActionScaleTo.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/StringUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameSceneNodes.h"
#include "game/match/Player.h"
#include "game/shell/GameDataManager.h"

namespace {

// Full opacity, used to show a turn banner again before it fades.
constexpr std::uint8_t kShown = 255;

/// The taken ball rolls to a spot this far (pitch units) in front of the taker's feet.
constexpr float kInFrontOfTaker = 21.0f * 0.5f;
// Both the ball and its shadow glide to the take spot over this time.
constexpr float kTakeSeconds = 0.2f;
constexpr float kComputerTurnDelay = 1.0f;
// A turn banner stays fully shown for 0.7 s and then fades over 0.5 s.
constexpr float kBannerShownSeconds = 0.7f;
constexpr float kBannerFadeSeconds = 0.5f;

// The impact: a flash that grows and shrinks, then a ring that appears, grows and fades.
constexpr float kHitScale = 2.0f;
constexpr float kFlashGrowSeconds = 0.1f;
constexpr float kFlashScale = 6.0f;
constexpr float kRingDelaySeconds = 0.1f;
constexpr float kRingSeconds = 0.1f;
constexpr float kRingScale = 5.0f;
// playCrash adds a scream when engine::randomInt(1, 10) gives at most 3, choosing one of three
// scream files.
constexpr int kScreamChances = 10;
constexpr int kScreamsIn = 3;
constexpr int kScreams = 3;

// The damage number rises over the figure and fades.
constexpr const char* kDamageFont = "font/qorvafont.fnt";
const engine::Color3B kDamageColour(255, 234, 127);
constexpr float kDamageScale = 2.0f;
constexpr int kDamageDepth = 2000;
constexpr float kDamageShownSeconds = 1.0f;
constexpr float kDamageFadeSeconds = 0.5f;

} // namespace

// Scanning happens only while the ball is in play. Within each team, the first figure with a
// contact is handled and the rest of that team is skipped. The check at the top is not repeated,
// so a take by team 1 that sets READY still lets team 2 be scanned.
void GameScene::checkBallHitsPlayers() {
    if (flow.state != MatchState::BALL_IN_PLAY) {
        return;
    }
    // Team 2 is scanned after team 1 whatever happened there, so its outcome wins.
    for (bool firstTeam : {true, false}) {
        for (Player* figure : firstTeam ? teams.team1 : teams.team2) {
            const BallContact contact = scanForContact(figure);
            if (contact == BallContact::None) {
                continue;
            }
            switch (contact) {
            case BallContact::Punch: punchBall(figure, firstTeam); break;
            case BallContact::KnockDown: knockDown(figure, firstTeam); break;
            case BallContact::Catch: takeBall(figure, firstTeam, true); break;
            case BallContact::Trap: takeBall(figure, firstTeam, false); break;
            case BallContact::None: break;
            }
            break;
        }
    }
    if (ball.held) {
        stopRunners();
    }
}

BallContact GameScene::scanForContact(Player* figure) {
    // No contact is possible while collision is disarmed or for a figure that is not running. Only
    // a goalkeeper's catch box counts toward a catch; ballContactOf picks the outcome from the
    // probe.
    if (!ball.collisionArmed || figure->state != PlayerState::RUNNING) {
        return BallContact::None;
    }
    const ContactProbe probe{figure->isGoalkeeper(),
                             figure->isGoalkeeper() && figure->catchBox.intersectsRect(ball.hitRect),
                             figure->bodyBox.intersectsRect(ball.hitRect),
                             heightAboveGround(ballPose(), ballConditions().restHeight),
                             ball.motion.verticalSpeed,
                             ball.motion.justKicked};
    return ballContactOf(probe);
}

// The new velocity is used to work out a new landing spot. The damage comes from the other team's
// kicker's tier and power, and the keeper falls left when its own side is 1. Unlike knockDown,
// this leaves the last touch and kicker unchanged.
void GameScene::punchBall(Player* keeper, bool firstTeam) {
    deflectBall();
    ball.motion.landingSpot =
        deflectedLandingSpot(ball.shadow->getPosition(), ball.motion.velocity, ball.motion.verticalSpeed);
    // The kicker of the other team is named the attacker, whoever touched the ball last.
    const Player* attacker = (firstTeam ? teams.team2 : teams.team1)[aim.kickerIndex];
    keeper->setImpact(attacker->tier, attacker->power);
    keeper->knockLeft = sideOfTeam(firstTeam) == 1;
    const engine::Vec2 body = keeper->body->getPosition();
    // The flash is drawn halfway between the figure's x and the shadow's x, at the figure's height
    // above its feet, and at its draw depth.
    showHitEffect({(body.x + ball.shadow->getPositionX()) / 2, body.y + keeper->heightAboveFeet()},
                  keeper->body->getLocalZOrder());
    showDamageLabel(keeper);
    keeper->setState(PlayerState::KNOCKED_DOWN);
    backToNormalSpeed();
    playOneOfSounds("sound/boo%d.wav", 2);
}

// The damage comes from the figure at kickerIndex of the last-touching side, and the knocked
// figure falls away from the way it faces. It then becomes the last toucher, so a later impact
// takes its tier and power.
void GameScene::knockDown(Player* figure, bool firstTeam) {
    deflectBall();
    ball.motion.landingSpot =
        deflectedLandingSpot(ball.shadow->getPosition(), ball.motion.velocity, ball.motion.verticalSpeed);
    const Player* attacker = figureOfSide(aim.lastTouchSide, aim.kickerIndex);
    figure->setImpact(attacker->tier, attacker->power);
    figure->knockLeft = figure->facing != Player::kFacingLeft;
    const engine::Vec2 body = figure->body->getPosition();
    showHitEffect({(body.x + ball.shadow->getPositionX()) / 2, body.y + figure->heightAboveFeet()},
                  figure->body->getLocalZOrder());
    showDamageLabel(figure);
    figure->setState(PlayerState::KNOCKED_DOWN);
    aim.kickerIndex = figure->index;
    aim.lastTouchSide = sideOfTeam(firstTeam);
}

// Team 1's take always hands the aim to the human as turn owner 1. A catch costs the taker
// stamina, and the loft of the next kick comes from the taker's kickDivisor.
void GameScene::takeBall(Player* figure, bool firstTeam, bool caught) {
    const bool twoPlayers = screen.mode == MatchMode::TWO_PLAYERS;
    if (firstTeam) {
        aim.humanMayAim = true;
        flow.turnOwner = 1;
    }
    ball.held = true;
    if (caught) {
        figure->loseStaminaOnCatch();
    }
    aim.loft = figure->kickDivisor;

    const float s = screen.pitchScale;
    const bool facesLeft = figure->facing == Player::kFacingLeft;
    const engine::Vec2 feet = figure->body->getPosition();
    // For example, a left-facing taker at pitchScale 2 gets the ball 21 units to its left.
    const float ahead = facesLeft ? -s * kInFrontOfTaker : s * kInFrontOfTaker;
    const engine::Vec2 target(feet.x + ahead, feet.y + ball.shadow->getContentSize().height);
    // Only a human-controlled take sets the kick-off side: 1 when the taker faces left, otherwise
    // 2.
    if (firstTeam || twoPlayers) {
        aim.kickOffChosenSide = facesLeft ? 1 : 2;
        aim.kickOffCurrentSide = aim.kickOffChosenSide;
    }
    // After this, the body is flipped exactly when the taker faces right.
    if (facesLeft && figure->body->isFlippedX()) {
        figure->setFlippedX(false);
    } else if (!facesLeft && !figure->body->isFlippedX()) {
        figure->setFlippedX(true);
    }
    // Running ball actions are stopped first so the MoveTo is not fought. The ball sprite is
    // raised by half its scaled height over the shadow, the same rest height ballConditions uses.
    ball.ball->stopAllActions();
    ball.shadow->runAction(engine::MoveTo::create(kTakeSeconds, target));
    ball.ball->runAction(engine::MoveTo::create(
        kTakeSeconds, engine::Vec2(target.x, target.y + ball.ball->getContentSize().height * s / 2)));

    const int side = sideOfTeam(firstTeam);
    // The crowd cheers only for a trap after a touch by the same side.
    if (!caught && aim.lastTouchSide == side) {
        // A pass from a team-mate.
        playOneOfSounds("sound/cheer%d.wav", 2);
    }
    aim.lastTouchSide = side;
    aim.kickerIndex = figure->index;
    // Setting READY ends the ball in play, so checkPostBounds and later scans this frame return
    // false.
    flow.state = MatchState::READY;
    if (!clock.running && !clock.periodEndReady) {
        clock.periodEndReady = true;
    }
    // For team 2, two players give the aim to the second human. Otherwise the computer plays after
    // kComputerTurnDelay, unless the period end is pending.
    if (!firstTeam) {
        if (twoPlayers) {
            aim.humanMayAim = true;
            flow.turnOwner = 2;
        } else {
            // Team 1 may have taken the ball earlier in this step: the turn is the computer's now.
            aim.humanMayAim = false;
            if (!clock.periodEndReady) {
                engine::log("%s", caught ? "Check2" : "Check1");
                runAfter(kComputerTurnDelay, [this] { playComputerTurn(); });
            }
        }
    }
    showTurnBanner(firstTeam);
    backToNormalSpeed();
    showStaminaGauges(true);
    if (caught) {
        playOneOfSounds("sound/boo%d.wav", 2);
    }
}

void GameScene::showTurnBanner(bool firstTeam) {
    engine::Sprite* banner = firstTeam ? hud.turnBanner1 : hud.turnBanner2;
    // Opacity is reset to full first so a banner that has already faded shows again.
    banner->setOpacity(kShown);
    banner->runAction(engine::Sequence::create(engine::DelayTime::create(kBannerShownSeconds),
                                               engine::FadeOut::create(kBannerFadeSeconds), nullptr));
}

// Every running figure of both teams, up to teamSize, is set ready, and then the referee and
// intruders are too.
void GameScene::stopRunners() {
    for (int i = 0; i < teams.teamSize; ++i) {
        for (Player* figure : {teams.team1[i], teams.team2[i]}) {
            if (figure->state == PlayerState::RUNNING) {
                figure->setState(PlayerState::READY);
            }
        }
    }
    stopOffTeamRunners();
}

void GameScene::stopOffTeamRunners() {
    // The referee entry is set ready whatever its state.
    teams.figures[kRefereeEntry]->setState(PlayerState::READY);
    restIntruders();
}

void GameScene::playCrash() {
    if (screen.dataManager->isFxOn()) {
        playMatchSound("sound/crash.wav");
        if (engine::randomInt(1, kScreamChances) <= kScreamsIn) {
            playOneOfSounds("sound/scream%d.wav", kScreams);
        }
    }
}

// The flash grows to scale 6 and shrinks to 0 over 0.1 s each, then removes itself. The ring stays
// hidden for 0.1 s, then grows to 5 while fading over 0.1 s and is removed. Both sprites share the
// given depth.
void GameScene::showHitEffect(const engine::Vec2& position, int z) {
    playCrash();
    engine::Sprite* flash = screenPicture("eff/fx_hit1.png");
    flash->setScale(kHitScale);
    flash->setPosition(position);
    screen.pitchLayer->addChild(flash, z);
    flash->runAction(engine::Sequence::create(engine::ScaleTo::create(kFlashGrowSeconds, kFlashScale),
                                              engine::ScaleTo::create(kFlashGrowSeconds, 0.0f),
                                              engine::RemoveSelf::create(true), nullptr));

    engine::Sprite* ring = screenPicture("eff/fx_hit2.png");
    ring->setScale(kHitScale);
    ring->setPosition(position);
    screen.pitchLayer->addChild(ring, z);
    ring->runAction(engine::Sequence::create(
        engine::Hide::create(), engine::DelayTime::create(kRingDelaySeconds), engine::Show::create(),
        engine::Spawn::create(engine::ScaleTo::create(kRingSeconds, kRingScale), engine::FadeOut::create(kRingSeconds),
                              nullptr),
        engine::RemoveSelf::create(true), nullptr));
}

// The label reads a minus sign and the figure's damage. If the font fails, only an error is
// logged. Otherwise the label sits at depth 2000 above the figure, stays for 1 s, fades over 0.5 s
// and removes itself.
void GameScene::showDamageLabel(Player* figure) {
    engine::Label* label = engine::Label::createWithBMFont(
        kDamageFont, engine::StringUtils::format("-%d", figure->damage), engine::TextHAlignment::LEFT);
    if (label == nullptr) {
        engine::logError("GameScene: cannot use the font %s for a damage number", kDamageFont);
        return;
    }
    label->setScale(kDamageScale);
    const engine::Vec2 body = figure->body->getPosition();
    label->setPosition(body.x, body.y + figure->heightAboveFeet());
    label->setColor(kDamageColour);
    screen.pitchLayer->addChild(label, kDamageDepth);
    label->runAction(engine::Sequence::create(engine::DelayTime::create(kDamageShownSeconds),
                                              engine::FadeOut::create(kDamageFadeSeconds),
                                              engine::RemoveSelf::create(true), nullptr));
}
