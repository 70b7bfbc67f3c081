// The match clock, the ends of the periods, the break with its loading screen, extra time, the
// ball wipe that covers every restart, and the game set.

#include "game/match/GameScene.h"

#include "engine/foundation/ActionFade.h"
#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionMove.h"
#include "engine/foundation/ActionRotateBy.h"
#include "engine/foundation/ActionScaleTo.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/StringUtils.h"
#include "engine/foundation/Timer.h"
#include "engine/foundation/UserDefault.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameContent.h"
#include "game/match/GameSceneNodes.h"
#include "game/match/MatchClock.h"
#include "game/match/Player.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/SaveKeys.h"


namespace {

// Blown by updateClock when a period actually ends and again by showHalfTime when its banner goes
// up, so an end that waits for play to stop whistles twice.
constexpr const char* kWhistle = "sound/whistle.WAV";
constexpr const char* kEndSound = "sound/end.wav";

// The half-time break, from the whistle: the loading screen at 0.5 s, the second half placed at
// 4.5 s under the ball wipe, its banner at 5.5 s. Extra time places at 5 s, its banner at 6 s.
constexpr float kLoadingDelay = 0.5f;
// The long wipe grows for 0.5 s and holds at full scale until 4.5 s, so the second half is placed
// just as it starts to shrink. It is removed at 5.0 s, before the banner at 5.5 s. Extra time is
// placed at 5.0 s, as the wipe is removed.
constexpr float kSecondHalfPlaceDelay = 4.5f;
constexpr float kSecondHalfBannerDelay = 5.5f;
constexpr float kExtraTimePlaceDelay = 5.0f;
constexpr float kExtraTimeBannerDelay = 6.0f;
/// Extra time is played with the sixth ball.
constexpr int kExtraTimeBallKind = 5;

// The period banner: two halves slide together, stand and fade.
constexpr const char* kHalfTimePictures[2] = {"eff/halftime1.png", "eff/halftime2.png"};
constexpr const char* kExtraTimePictures[2] = {"eff/extratime1.png", "eff/extratime2.png"};
// A banner lives 0.5 + 2.5 + 0.5 = 3.5 s before it removes itself. The scale applies to the drawn
// pictures, not to the slide offsets in showHalfTime.
constexpr float kBannerScale = 2.0f;
constexpr float kBannerInSeconds = 0.5f;
constexpr float kBannerStandSeconds = 2.5f;
constexpr float kBannerOutSeconds = 0.5f;
constexpr int kBannerDepth = 1;

// The game-set banner, and the result pop-up after it.
constexpr const char* kGameSetPictures[2] = {"eff/gameset1.png", "eff/gameset2.png"};
// Each game-set half fades in over 0.25 s, the second starting 0.25 s after the first. Both then
// stand 1 s and fade for 0.25 s, so both end at 1.75 s, before the result pop-up at 2.0 s.
constexpr float kGameSetStepSeconds = 0.25f;
constexpr float kGameSetStandSeconds = 1.0f;
constexpr float kResultDelay = 2.0f;

// The ball wipe: a quick one for outs and goals, a long one over the break.
constexpr const char* kWipePicture = "eff/sceneball.png";
// The wipe starts at half size. A short wipe swells to 15 and back; a long one swells to 22 and
// holds 4 s before shrinking.
constexpr float kWipeStartScale = 0.5f;
constexpr float kShortWipeScale = 15.0f;
constexpr float kLongWipeScale = 22.0f;
constexpr float kWipeGrowSeconds = 0.5f;
constexpr float kLongWipeHoldSeconds = 4.0f;
constexpr int kWipeDepth = 1;

// The loading screen of a break.
constexpr const char* kLoadingBackground = "loading/loadbg.png";
// The loading picture number comes from randomInt(1, kLoadingPictures) and is put into
// loadimg%d.png.
constexpr int kLoadingPictures = 5;
constexpr float kLoadingPictureX = 640.0f;
// The picture is anchored at its bottom centre, so its foot stands 6 points below the screen
// middle and it rises from there. The tip sits 256 below the middle. Both use the fixed x 640, not
// the visible origin.
constexpr float kLoadingPictureBelowCentre = 6.0f;
constexpr float kLoadingTipBelowCentre = 256.0f;
constexpr float kLoadingTipFontSize = 17.0f;
constexpr float kLoadingScale = 2.0f;
constexpr int kLoadingDepth = 10;

} // namespace

void GameScene::updateClock() {
    // The clock stops while a goal is being celebrated, the ball is in the net or the pause menu
    // is open, and no period end is handled in those states either.
    if (flow.state == MatchState::GOAL_CELEBRATION || flow.state == MatchState::BALL_IN_NET ||
        flow.state == MatchState::PAUSE_MENU) {
        return;
    }
    if (clock.running) {
        // advanceClock scales the step by the slow-motion factor, and the label is rewritten on
        // every running frame.
        clock.clock = advanceClock(clock.clock, flow.timeScale);
        hud.clockLabel->setString(clockLabel(clock.clock));
    }
    // periodEndAt decides from the clock value and the match mode alone; None means play goes on.
    const PeriodEnd end = periodEndAt(clock.clock, screen.mode);
    if (end == PeriodEnd::None) {
        return;
    }
    const bool level = flow.score1 == flow.score2;
    // clock.running is still true only on the first frame an end is seen, so the clock stops and a
    // banner shows just once. Half time shows the half-time banner, any other end with level
    // scores shows the extra-time one, and a decided score shows none here.
    if (clock.running) {
        clock.running = false;
        if (end == PeriodEnd::HalfTime) {
            showHalfTime(1);
        } else if (level) {
            showHalfTime(2);
        }
    }
    // Time is up; the period ends once play has stopped.
    if (!clock.periodEndReady) {
        // Each frame until then returns here, with the clock stopped and the banner already shown.
        return;
    }
    playMatchSound(kWhistle);
    // The clock is restarted and periodEndReady cleared, so the next end is met afresh. Slow
    // motion and the goal-line markers are reset for the restart.
    clock.running = true;
    clock.periodEndReady = false;
    flow.timeScale = 1.0f;
    showGoalLineMarkers(false);
    // Half time moves to period 2, a decided score ends the match whatever the end, and a level
    // full time goes to extra time.
    if (end == PeriodEnd::HalfTime) {
        clock.period = 2;
        startBreak(kSecondHalfPlaceDelay, kSecondHalfBannerDelay);
    } else if (!level) {
        flow.state = MatchState::MATCH_OVER;
        // Winning by time, team 1's goalkeeper keeps his state; team 2's celebrates with his team.
        endMatch(flow.score1 > flow.score2 ? kFieldPlayers : kTeamSize);
    } else if (end == PeriodEnd::FullTime) {
        // Golden-goal extra time, with the first half's ends.
        clock.period = 1;
        startBreak(kExtraTimePlaceDelay, kExtraTimeBannerDelay);
        // The extra-time ball is dressed at once. showHalfTimeLoading, seeing period 1, sets the
        // same kind again at 0.5 s.
        aim.humanMayAim = true;
        ball.kind = kExtraTimeBallKind;
        dressBall();
    }
    // A level 1P vs 2P match plays on from 45:00 without a break.
}

// The timed calls are counted from now: the loading screen at 0.5 s, then placement and the
// kick-off banner at the given delays, while the long wipe starts at once. Team and ball updates
// are unscheduled so nothing moves under the break.
void GameScene::startBreak(float placeDelay, float bannerDelay) {
    flow.state = MatchState::PERIOD_BREAK;
    runAfter(bannerDelay, [this] { showKickOff(); });
    runAfter(placeDelay, [this] { resetPositions(); });
    runAfter(kLoadingDelay, [this] { showHalfTimeLoading(); });
    playSceneBallWipe(2);
    // Entries 0 to 2·kTeamSize−1 of teams.figures recover the half-time amount.
    for (int i = 0; i < 2 * kTeamSize; ++i) {
        teams.figures[i]->recoverStamina(Player::kHalfTimeRecovery);
    }
    unschedule(engine::selectorOf(&GameScene::updateTeams));
    unschedule(engine::selectorOf(&GameScene::updateBall));
    flow.timeScale = 1.0f;
}

void GameScene::dressBall() {
    // Ball kinds count from 0 and pictures from 1, so kind 5, the extra-time ball, loads
    // ball6_s1.png and shadow6.png. The alias parameters make the ball texture scale without
    // smoothing; the shadow texture is left as loaded.
    const int picture = ball.kind + 1;
    ball.ball->setTexture(engine::StringUtils::format("test/ball%d_s1.png", picture));
    if (engine::Texture2D* texture = ball.ball->getTexture()) {
        texture->setAliasTexParameters();
    }
    ball.shadow->setTexture(engine::StringUtils::format("test/shadow%d.png", picture));
}

void GameScene::showHalfTime(int kind) {
    playMatchSound(kWhistle);
    using namespace engine;
    // Kind 1 picks the half-time pictures; any other kind picks the extra-time ones.
    const char* const* pictures = kind == 1 ? kHalfTimePictures : kExtraTimePictures;
    const Vec2 centre = visibleCentre(screen.visibleOrigin, screen.visibleSize);
    for (int k = 0; k < 2; ++k) {
        Sprite* half = screenPicture(pictures[k]);
        const float width = half->getContentSize().width;
        half->setScale(kBannerScale);
        half->setOpacity(0);
        // Each half starts one unscaled content width off centre, left for the first and right for
        // the second. It starts invisible and slides to the centre as it fades in.
        half->setPosition(centre.x + (k == 0 ? -width : width), centre.y);
        screen.hudLayer->addChild(half, kBannerDepth);
        // The stand starts once the halves have met.
        half->runAction(Sequence::create(
            Spawn::create(MoveTo::create(kBannerInSeconds, centre), FadeIn::create(kBannerInSeconds), nullptr),
            DelayTime::create(kBannerStandSeconds), FadeOut::create(kBannerOutSeconds), RemoveSelf::create(true),
            nullptr));
    }
}

void GameScene::showGameSet() {
    playMatchSound(kEndSound);
    unschedule(engine::selectorOf(&GameScene::updateBall));
    // The referee is set READY, the intruders are rested and the human can no longer aim, so
    // nothing acts during the game set.
    teams.figures[kRefereeEntry]->setState(PlayerState::READY);
    restIntruders();
    aim.humanMayAim = false;
    // Score bar, clock, map, buttons and banners all go.
    screen.hudLayer->removeAllChildren();
    // Nothing may reach the HUD's nodes through the record afterwards.
    hud = HudRecord();

    using namespace engine;
    const Vec2 centre = visibleCentre(screen.visibleOrigin, screen.visibleSize);
    const float step = kGameSetStepSeconds;
    for (int k = 0; k < 2; ++k) {
        Sprite* half = screenPicture(kGameSetPictures[k]);
        half->setOpacity(0);
        half->setScale(kBannerScale);
        half->setPosition(centre);
        screen.hudLayer->addChild(half, kBannerDepth);
        // The first half fades in and then waits, while the second waits and then fades in, so
        // both are opaque at 0.5 s. The casts give the two arms of each conditional one type.
        half->runAction(Sequence::create(k == 0 ? static_cast<FiniteTimeAction*>(FadeIn::create(step)) : DelayTime::create(step),
                                         k == 0 ? static_cast<FiniteTimeAction*>(DelayTime::create(step)) : FadeIn::create(step),
                                         DelayTime::create(kGameSetStandSeconds), FadeOut::create(step),
                                         RemoveSelf::create(true), nullptr));
    }
    runAfter(kResultDelay, [this] { showResultPopup(); });
    showStaminaGauges(false);
}

void GameScene::playSceneBallWipe(int kind) {
    // Every wipe resets slow motion to normal speed.
    flow.timeScale = 1.0f;
    using namespace engine;
    Sprite* wipe = screenPicture(kWipePicture);
    wipe->setScale(kWipeStartScale);
    wipe->setPosition(visibleCentre(screen.visibleOrigin, screen.visibleSize));
    screen.hudLayer->addChild(wipe, kWipeDepth);
    const float grow = kWipeGrowSeconds;
    // Kind 1 is the short wipe and any other kind the long one. Scale and rotation run as two
    // separate actions side by side on the same sprite.
    if (kind == 1) {
        // Short wipe: it swells to 15 in 0.5 s, shrinks in 0.5 s and is removed at 1.0 s, turning
        // once over that same second.
        wipe->runAction(Sequence::create(ScaleTo::create(grow, kShortWipeScale), ScaleTo::create(grow, kWipeStartScale),
                                         RemoveSelf::create(true), nullptr));
        wipe->runAction(RotateBy::create(2 * grow, 360.0f));
        return;
    }
    // Long wipe: half a turn while swelling to 22, a 4 s hold, then half a turn while shrinking,
    // with removal at 5.0 s. The rotation sequence ends at the same moment.
    wipe->runAction(Sequence::create(ScaleTo::create(grow, kLongWipeScale), DelayTime::create(kLongWipeHoldSeconds),
                                     ScaleTo::create(grow, kWipeStartScale), RemoveSelf::create(true), nullptr));
    wipe->runAction(Sequence::create(RotateBy::create(grow, 180.0f), DelayTime::create(kLongWipeHoldSeconds),
                                     RotateBy::create(grow, 180.0f), nullptr));
}

void GameScene::showHalfTimeLoading() {
    using namespace engine;
    const Size visible = screen.visibleSize;
    const float middle = visible.height / 2;
    Sprite* background = screenPicture(kLoadingBackground);
    background->setScale(kLoadingScale);
    background->setPosition(visibleCentre(screen.visibleOrigin, visible));
    // Depth 10 puts the loading screen over the wipe and the banners, which sit at depth 1 on the
    // same layer.
    screen.hudLayer->addChild(background, kLoadingDepth);

    Sprite* picture = screenPicture(StringUtils::format("loading/loadimg%d.png", randomInt(1, kLoadingPictures)));
    picture->setAnchorPoint(Vec2(0.5f, 0.0f));
    picture->setScale(kLoadingScale);
    picture->setPosition(kLoadingPictureX, middle - kLoadingPictureBelowCentre);
    screen.hudLayer->addChild(picture, kLoadingDepth);

    GameDataManager* data = screen.dataManager;
    const LocalizedText& tip = GameContent::loadingTip(randomInt(0, GameContent::kLoadingTipCount - 1));
    Label* tipLabel = textLabel(tip.in(data->getLanguageIndex()), data->getFontFile(), kLoadingTipFontSize);
    tipLabel->setScale(kLoadingScale);
    tipLabel->setPosition(kLoadingPictureX, middle - kLoadingTipBelowCentre);
    screen.hudLayer->addChild(tipLabel, kLoadingDepth);
    // The three nodes are kept in hud.loadingNodes so they can still be reached after this call.
    hud.loadingNodes[0] = background;
    hud.loadingNodes[1] = picture;
    hud.loadingNodes[2] = tipLabel;

    // Any action still running on the ball is stopped before its picture changes.
    ball.ball->stopAllActions();
    // Period 2 is a second half, whose ball is rolled again from the saved league. In extra time,
    // period 1, the extra-time ball is set.
    if (clock.period == 2) {
        rollBallKind(UserDefault::getInstance()->getIntegerForKey(SaveKeys::kSelectLeague.name()));
    } else {
        ball.kind = kExtraTimeBallKind;
    }
    dressBall();
}
