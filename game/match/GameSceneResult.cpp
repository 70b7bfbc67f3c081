// The result pop-up: who won and the prize, the result written into the saved values, and its OK
// button that hands the match back to the career, the title or the league's ceremony.

#include "game/match/GameScene.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/foundation/ActionFade.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionRepeatForever.h"
#include "engine/foundation/ActionRotateBy.h"
#include "engine/foundation/ActionScaleTo.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameSceneNodes.h"
#include "game/match/Lineup.h"
#include "game/match/MatchResult.h"
#include "game/match/Player.h"
#include "game/screens/GameAfterScene.h"
#include "game/screens/ManagerScene.h"
#include "game/screens/TitleScene.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/GameSharing.h"

namespace {

constexpr float kPopupScale = 2.0f;

// The rays behind the table turn once every 2 s; a win shows them after the crown has landed.
constexpr const char* kRays = "ui/fx_win.png";
constexpr int kRaysDepth = 4;
constexpr float kRaysTurnSeconds = 2.0f;
// Equals kSquashSeconds plus kSettleSeconds (0.12 + 0.04 = 0.16 s), so the rays appear just as the
// crown and ribbon settle.
constexpr float kRaysWaitSeconds = 0.16f;
constexpr float kRaysFadeSeconds = 0.01f;

constexpr const char* kTable = "ui/intable.png";
// Above the rays at depth 4, so the table hides their middle.
constexpr int kTableDepth = 5;
/// A won table sits this much lower, under the crown.
constexpr float kWinTableDrop = 54.0f;

// Crown and ribbon squash and stretch into place, in the table's own points.
const engine::Vec2 kCrownPosition(160, 216);
const engine::Vec2 kRibbonPosition(160, 228);
constexpr float kSquashSeconds = 0.12f;
constexpr float kSettleSeconds = 0.04f;
// Above the text's depth 1, among the table's own children.
constexpr int kCrownDepth = 2;

const engine::Vec2 kResultTextPosition(160, 132);
const engine::Vec2 kPrizePosition(160, 90);
const engine::Vec2 kOkPosition(160, 16);
// Centred across, bottom edge on the given point: texts and button stack upward from their
// positions.
const engine::Vec2 kMiddleBottom(0.5f, 0.0f);
constexpr int kTextDepth = 1;
constexpr const char* kPrizeFont = "font/qorvafont.fnt";

constexpr const char* kMenuMusic = "sound/bgm1.mp3";
constexpr const char* kButtonSound = "sound/button1.wav";

int savedInt(const SaveKey& key) {
    return engine::UserDefault::getInstance()->getIntegerForKey(key.name());
}

// A snapshot of ten saved integers, the input that matchResultKeys works from.
CareerKeys savedCareerKeys() {
    CareerKeys keys;
    keys.victory = savedInt(SaveKeys::kVictory);
    keys.selectLeague = savedInt(SaveKeys::kSelectLeague);
    keys.unlockLeague = savedInt(SaveKeys::kUnlockLeague);
    keys.date = savedInt(SaveKeys::kDate);
    keys.win = savedInt(SaveKeys::kWin);
    keys.lose = savedInt(SaveKeys::kLose);
    keys.pvpWin = savedInt(SaveKeys::kPvpWin);
    keys.matchPrice = savedInt(SaveKeys::kMatchPrice);
    keys.gold = savedInt(SaveKeys::kGold);
    keys.zell = savedInt(SaveKeys::kZell);
    return keys;
}

} // namespace

// Builds the result pop-up on the HUD layer: spinning rays behind a table, and on the table the
// result picture, the prize and an OK button. The saved values are read, passed to matchResultKeys
// and its writes applied at once, before OK is pressed. The button's case, fixed now, picks which
// scene comes next.
void GameScene::showResultPopup() {
    using namespace engine;
    const Size visible = screen.visibleSize;
    const Vec2 centre = visibleCentre(screen.visibleOrigin, visible);
    Sprite* rays = screenPicture(kRays);
    rays->setPosition(centre);
    rays->setScale(kPopupScale);
    rays->setOpacity(0);
    screen.hudLayer->addChild(rays, kRaysDepth);
    // The rays turn from the start, even at opacity 0; on a loss they stay invisible but keep
    // turning.
    rays->runAction(RepeatForever::create(RotateBy::create(kRaysTurnSeconds, 360.0f)));

    Sprite* table = screenPicture(kTable);
    const Size tableSize = table->getContentSize();
    table->setAnchorPoint(Vec2::ZERO);
    table->setScale(kPopupScale);
    // With its anchor at the lower-left and scale 2, the table covers twice its content size, so
    // taking one content width off half the screen centres it. For example, a 320-point table on a
    // 1280-point screen starts at 320 and ends at 960, centred on 640.
    table->setPosition(visible.width / 2 - tableSize.width, visible.height / 2 - tableSize.height);
    screen.hudLayer->addChild(table, kTableDepth);

    // A level score takes the else branch and shows the team-2 or losing picture.
    const bool team1Won = flow.score1 > flow.score2;
    poseForResult(team1Won);
    Sprite* text = nullptr;
    if (team1Won) {
        // The drop makes room above the table for the crown, whose position is in the table's
        // points and so moves with it.
        table->setPositionY(table->getPositionY() - kWinTableDrop);
        Sprite* crown = screenPicture("ui/crown.png");
        crown->setAnchorPoint(kMiddleBottom);
        // Starts squashed wide, stretches tall in 0.12 s, then settles to normal size in 0.04 s;
        // the ribbon does the opposite.
        crown->setScale(1.5f, 0.5f);
        crown->setPosition(kCrownPosition);
        table->addChild(crown, kCrownDepth);
        crown->runAction(Sequence::create(ScaleTo::create(kSquashSeconds, 0.8f, 1.2f),
                                          ScaleTo::create(kSettleSeconds, 1.0f, 1.0f), nullptr));
        Sprite* ribbon = screenPicture("ui/ribbon.png");
        ribbon->setScale(0.5f, 1.5f);
        ribbon->setPosition(kRibbonPosition);
        table->addChild(ribbon, kCrownDepth);
        ribbon->runAction(Sequence::create(ScaleTo::create(kSquashSeconds, 1.2f, 0.8f),
                                           ScaleTo::create(kSettleSeconds, 1.0f, 1.0f), nullptr));
        rays->runAction(Sequence::create(DelayTime::create(kRaysWaitSeconds), FadeIn::create(kRaysFadeSeconds), nullptr));
        text = screenPicture(screen.mode == MatchMode::TWO_PLAYERS ? "ui/text_1pwin.png" : "ui/text_youwin.png");
    } else {
        text = screenPicture(screen.mode == MatchMode::TWO_PLAYERS ? "ui/text_2pwin.png" : "ui/text_youlose.png");
    }
    text->setAnchorPoint(kMiddleBottom);
    text->setPosition(kResultTextPosition);
    table->addChild(text, kTextDepth);

    // The writes are applied here, when the pop-up opens; the OK handlers only add the league
    // result on top.
    const MatchResultKeys result = matchResultKeys(screen.mode, team1Won, savedCareerKeys());
    applyKeyWrites(result.writes);
    if (result.achievement) {
        GameSharing::unlockAchievement(*result.achievement);
    }
    if (result.leagueScore) {
        GameSharing::submitScore(*result.leagueScore, kLeagueLeaderboard);
    }
    // An empty label means no prize line; if the font label cannot be made, the table simply has
    // no prize.
    if (!result.prizeLabel.empty()) {
        if (Label* prize = Label::createWithBMFont(kPrizeFont, result.prizeLabel)) {
            prize->setAnchorPoint(kMiddleBottom);
            prize->setPosition(kPrizePosition);
            table->addChild(prize, kTextDepth);
        }
    }

    // The result is captured by value, so the button still knows its case after this function
    // returns.
    MenuItemImage* ok = MenuItemImage::create("ui/ib_ok.png", "ui/ib_ok_push.png", [this, result](Ref*) {
        switch (result.button) {
        case ResultButton::LeagueWon: onLeagueWonOk(); break;
        case ResultButton::LeagueLost: onLeagueLostOk(); break;
        case ResultButton::Back: onResultOk(); break;
        }
    });
    // The menu is added only when the item exists.
    if (ok == nullptr) {
        return;
    }
    ok->setAnchorPoint(kMiddleBottom);
    ok->setPosition(kOkPosition);
    Menu* menu = Menu::create(ok, nullptr);
    // At zero, the item's kOkPosition is read in the table's points.
    menu->setPosition(Vec2::ZERO);
    table->addChild(menu, kTextDepth);
}

// Sets the finishing pose for every figure of both teams. A running figure switches at once; any
// other has the outcome queued in nextState, to take when his current state ends.
void GameScene::poseForResult(bool team1Won) {
    const int winners = team1Won ? 1 : 2;
    for (int i = 0; i < teams.teamSize; ++i) {
        for (int team = 1; team <= 2; ++team) {
            Player* figure = teamFigure(team, i);
            const PlayerState outcome = team == winners ? PlayerState::CELEBRATING : PlayerState::LOSING;
            // A runner switches at once; anyone else when his current state ends.
            if (figure->state == PlayerState::RUNNING) {
                figure->setState(outcome);
            } else {
                figure->nextState = outcome;
            }
        }
    }
    // The losing goalkeeper switches at once, whatever he was doing, which replaces any state
    // queued for him in the loop.
    teamFigure(3 - winners, kGoalkeeperIndex)->setState(PlayerState::LOSING);
}

void GameScene::onLeagueWonOk() {
    playMatchSound(kButtonSound);
    // League result 1 marks a won league for GameAfterScene; the lost case writes 2.
    applyKeyWrites({{&SaveKeys::kLeagueResult, 1}});
    engine::Director::getInstance()->replaceScene(GameAfterScene::createScene());
}

void GameScene::onLeagueLostOk() {
    playMatchSound(kButtonSound);
    applyKeyWrites({{&SaveKeys::kLeagueResult, 2}});
    engine::Director::getInstance()->replaceScene(GameAfterScene::createScene());
}

void GameScene::onResultOk() {
    engine::Director* director = engine::Director::getInstance();
    // Resumes the director before the scene change, in case it was paused, so the next scene does
    // not start paused.
    director->resume();
    if (screen.dataManager->isSoundOn()) {
        audio::SimpleAudioEngine* sound = audio::SimpleAudioEngine::getInstance();
        sound->stopBackgroundMusic();
        // The menu music loops; it starts only when sound is on, while the button sound call is
        // made either way.
        sound->playBackgroundMusic(kMenuMusic, true);
    }
    playMatchSound(kButtonSound);
    // League matches return to the manager screen; every other mode goes back to the title.
    director->replaceScene(screen.mode == MatchMode::LEAGUE ? ManagerScene::createScene() : TitleScene::createScene());
}
