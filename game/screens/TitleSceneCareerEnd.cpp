// The title's career-end road: the retirement confirmation, the registration of the finished
// team as the PVP team, and the reward in the premium currency.

#include "engine/foundation/Director.h"
#include "engine/foundation/StringUtils.h"
#include "engine/foundation/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/screens/OpeningScene.h"
#include "game/screens/RewardRules.h"
#include "game/screens/TitleScene.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/GameSharing.h"
#include "game/shell/SaturatedInt.h"
#include "game/shell/SaveKeys.h"

namespace {

using engine::Vec2;

// RetireType written by `retireCareer`; `showRetireReward` later passes that saved value to
// `careerReward`.
constexpr int kRetiredFromTitle = 1;
// EventType written by `showRetireReward` once the reward has been handled, so a later visit does
// not pay it again.
constexpr int kNormalVisitEvent = 1;
// Board passed to `GameSharing::submitScore` along with the stat total when a team is registered.
constexpr int kTeamPowerBoard = 2;
// Cost in the premium currency of registering the PVP team. The register button is enabled only
// while `getZell()` is at least 5, and `registerPvpTeam` subtracts it.
constexpr int kRegistrationPrice = 5;
// Players whose hair and skin colour `registerPvpTeam` copies into the PVP copies, indices 0 to
// 10.
constexpr int kTeamPlayers = 11;

constexpr float kPopupFontSize = 19;
constexpr float kRegistrationFontSize = 17;
constexpr float kTeamFontSize = 15;
constexpr float kSystemFontSize = 17;
// Horizontal centres of the previous-team and new-team columns; their labels are anchored
// bottom-centre on these x values.
constexpr float kPrevColumnX = 130;
constexpr float kNewColumnX = 386;
const engine::Color3B kNameColour(255, 234, 127);

engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

// Saved Pow, Speed and Stamina summed through `saturatingSum`, e.g. 40, 35 and 25 give 100. This
// one figure is both the submitted score and the input of the reward.
int statTotal() {
    return saturatingSum({store()->getIntegerForKey(SaveKeys::kPow.name()),
                          store()->getIntegerForKey(SaveKeys::kSpeed.name()),
                          store()->getIntegerForKey(SaveKeys::kStamina.name())});
}

/// A black label of the language's font on `table`, with the given anchor.
engine::Label* addText(engine::Node* table, const std::string& text, float fontSize, const Vec2& anchor,
                       const Vec2& position, const engine::Color3B& colour = engine::Color3B::BLACK) {
    // The colour is applied after placing, so a passed colour replaces the default black.
    engine::Label* label = ScreenFrame::placed(ScreenFrame::label(text, fontSize), anchor, position, 1);
    label->setColor(colour);
    table->addChild(label);
    return label;
}

// Wraps a plain callable into the engine's `Ref*` callback, dropping the sender. The button's
// bottom-left corner sits at `position` in the table's coordinates, and an empty `disabled` path
// means no locked picture.
engine::MenuItem* tableButton(const char* normal, const char* pressed, const Vec2& position,
                              const std::function<void()>& call, const std::string& disabled = "") {
    return ScreenFrame::placed(ScreenFrame::localizedImageButton(normal, pressed, [call](engine::Ref*) { call(); },
                                                                 disabled),
                               Vec2::ZERO, position, 1);
}

// `Menu::create` reads a null-terminated list, so a null `second` simply ends it early and gives a
// one-button menu. The menu sits at zero so its items keep the table coordinates they were placed
// at.
void addMenu(engine::Node* table, engine::MenuItem* first, engine::MenuItem* second = nullptr) {
    engine::Menu* menu = engine::Menu::create(first, second, nullptr);
    menu->setPosition(Vec2::ZERO);
    table->addChild(menu);
}

} // namespace

// Opens only from the main view. The main menu is disabled so presses beneath the pop-up do
// nothing; Cancel goes to `closeTopPopup` and OK to `retireCareer`.
void TitleScene::showRetireConfirm() {
    if (popupState != MAIN_VIEW) {
        return;
    }
    // Set before building, because both buttons' handlers check the state.
    popupState = RETIRE_CONFIRM;
    mainMenu->setEnabled(false);
    ScreenFrame::playClick();
    engine::Sprite* table = frame.openPopupTable(layerPopup, "ui/popup_table.png", true);
    addMenu(table, tableButton("ui/pb_cancel.png", "ui/pb_cancel_push.png", Vec2(4, 8), [this] { closeTopPopup(); }),
            tableButton("ui/pb_ok.png", "ui/pb_ok_push.png", Vec2(272, 8), [this] { retireCareer(); }));
    const Vec2 centred(0.5f, 0.5f);
    addText(table, ScreenFrame::localizedText("은퇴하면 골드와 젤를 제외한", "引退するとゴールドとゼル以外の",
                                              "All data except golds and zells"),
            kPopupFontSize, centred, Vec2(194, 146));
    addText(table, ScreenFrame::localizedText("기존 데이터가 모두 초기화 됩니다.", "元のデータが全て初期化されます。",
                                              "will be deleted."),
            kPopupFontSize, centred, Vec2(194, 123));
    addText(table, ScreenFrame::localizedText("정말로 은퇴하시겠습니까?", "本当に、引退しますか?",
                                              "Are you sure you want to retire?"),
            kPopupFontSize, centred, Vec2(194, 77));
}

// OK acts only while the confirmation is open.
void TitleScene::retireCareer() {
    if (popupState != RETIRE_CONFIRM) {
        return;
    }
    ScreenFrame::playClick();
    // Clears the career's continue, league, date and purchase-count keys, while gold and zell are
    // left untouched, as the pop-up text says. Replacing the scene leaves the title, so the pop-up
    // is not closed first.
    engine::UserDefault* save = store();
    save->setBoolForKey(SaveKeys::kIsContinue.name(), false);
    save->setBoolForKey(SaveKeys::kIsLeague.name(), false);
    save->setIntegerForKey(SaveKeys::kUnlockLeague.name(), 0);
    save->setIntegerForKey(SaveKeys::kDate.name(), 0);
    save->setIntegerForKey(SaveKeys::kMonthCheck.name(), 0);
    save->setIntegerForKey(SaveKeys::kBuyCount.name(), 0);
    save->setIntegerForKey(SaveKeys::kBuyCount2.name(), 0);
    // EventType 2 and RetireType are both read back by `showRetireReward`, which sets EventType to
    // `kNormalVisitEvent` afterwards.
    save->setIntegerForKey(SaveKeys::kEventType.name(), 2);
    save->setIntegerForKey(SaveKeys::kRetireType.name(), kRetiredFromTitle);
    engine::Director::getInstance()->replaceScene(OpeningScene::createScene());
}

// Without a registered PVP team, the previous column shows three empty strings. The texts and
// tiers are kept in members because `registerPvpTeam` saves `newTeamTexts` and `newTier`. The
// table goes on the menu layer, centred on the frame.
void TitleScene::showTeamRegistration() {
    engine::UserDefault* save = store();
    const bool registered = save->getBoolForKey(SaveKeys::kPvpCheck.name());
    previousTier = save->getIntegerForKey(SaveKeys::kPvpTier.name());
    newTier = save->getIntegerForKey(SaveKeys::kTier.name());
    previousTeamTexts = registered ? std::array<std::string, 3>{save->getStringForKey(SaveKeys::kPvpName.name()),
                                                                save->getStringForKey(SaveKeys::kPvpTeam.name()),
                                                                engine::StringUtils::format("Tier %d", previousTier)}
                                   : std::array<std::string, 3>{};
    newTeamTexts = {save->getStringForKey(SaveKeys::kName.name()), save->getStringForKey(SaveKeys::kTeam.name()),
                    engine::StringUtils::format("Tier %d", newTier)};

    engine::Sprite* table = ScreenFrame::placed(ScreenFrame::localizedSprite("ui/regist_table.png"),
                                                Vec2(0.5f, 0.5f), frame.centre());
    layerMenu->addChild(table);
    registerButton = tableButton("ui/pb_reok.png", "ui/pb_reok_push.png", Vec2(400, 8), [this] { registerPvpTeam(); },
                                 "ui/pb_reok_lock.png");
    // With zell 4 the button shows its lock picture and ignores presses; with 5 or more it is
    // enabled.
    registerButton->setEnabled(gameData->getZell() >= kRegistrationPrice);
    addMenu(table, tableButton("ui/pb_cancel.png", "ui/pb_cancel_push.png", Vec2(4, 8), [this] { closeTopPopup(); }),
            registerButton);

    const Vec2 bottomCentre(0.5f, 0);
    addText(table, ScreenFrame::localizedText("팀의 데이터를 갱신하시겠습니까?", "チームデータを更新しますか?",
                                              "Would you like to register new team data?"),
            kRegistrationFontSize, bottomCentre, Vec2(258, 192));
    addText(table, ScreenFrame::localizedText("등록된 팀은 PVP에서 사용 가능합니다.",
                                              "登録されたチームはPVPで使うことかできます。",
                                              "A team which registered can join the PVP mode."),
            kRegistrationFontSize, bottomCentre, Vec2(258, 172));
    addText(table, ScreenFrame::localizedText("이전 팀 데이터", "以前チームデータ", "Prev. Team Data"),
            kRegistrationFontSize, bottomCentre, Vec2(kPrevColumnX, 136));
    addText(table, ScreenFrame::localizedText("갱신할 데이터", "登録するチームデータ", "New Team Data"),
            kRegistrationFontSize, bottomCentre, Vec2(kNewColumnX, 136));

    // Rows from top to bottom: name, team and "Tier %d"; the first two are drawn in the name
    // colour and the tier in white.
    const float lineY[] = {106, 85, 69};
    const engine::Color3B lineColour[] = {kNameColour, kNameColour, engine::Color3B::WHITE};
    for (int line = 0; line < 3; ++line) {
        previousTeamLabels[line] = addText(table, previousTeamTexts[line], kTeamFontSize, bottomCentre,
                                           Vec2(kPrevColumnX, lineY[line]), lineColour[line]);
        newTeamLabels[line] = addText(table, newTeamTexts[line], kTeamFontSize, bottomCentre,
                                      Vec2(kNewColumnX, lineY[line]), lineColour[line]);
    }
    // The team names' second lines may hold any script: the system font draws them.
    previousTeamLabels[1]->setSystemFontSize(kSystemFontSize);
    newTeamLabels[1]->setSystemFontSize(kSystemFontSize);
}

// Charges the price, then copies the career's name, team, tier, formation, three stats, player
// index, per-player hair (type and RGB), skin colour, the 3×3 colours and both stripes into the
// PVP keys. Closing the pop-up leads on to the reward.
void TitleScene::registerPvpTeam() {
    engine::UserDefault* save = store();
    gameData->setZell(gameData->getZell() - kRegistrationPrice);
    save->setBoolForKey(SaveKeys::kPvpCheck.name(), true);
    save->setStringForKey(SaveKeys::kPvpName.name(), newTeamTexts[0]);
    save->setStringForKey(SaveKeys::kPvpTeam.name(), newTeamTexts[1]);
    save->setIntegerForKey(SaveKeys::kPvpTier.name(), newTier);
    save->setIntegerForKey(SaveKeys::kPvpFormationType.name(), save->getIntegerForKey(SaveKeys::kFormationType.name()));
    save->setIntegerForKey(SaveKeys::kPvpPow.name(), save->getIntegerForKey(SaveKeys::kPow.name()));
    save->setIntegerForKey(SaveKeys::kPvpSpeed.name(), save->getIntegerForKey(SaveKeys::kSpeed.name()));
    save->setIntegerForKey(SaveKeys::kPvpStamina.name(), save->getIntegerForKey(SaveKeys::kStamina.name()));
    save->setIntegerForKey(SaveKeys::kPvpIndex.name(), save->getIntegerForKey(SaveKeys::kPlayerIndex.name()));
    // The score is the same three-stat total that `showRetireReward` uses.
    GameSharing::submitScore(statTotal(), kTeamPowerBoard);
    for (int player = 0; player < kTeamPlayers; ++player) {
        gameData->setPvpHair(player, gameData->getHair(player, kHairPartType), gameData->getHair(player, kHairPartRed),
                             gameData->getHair(player, kHairPartGreen), gameData->getHair(player, kHairPartBlue));
        gameData->setPvpSkinColor(player, gameData->getSkinColor(player));
    }
    // `colourBuffer` is only scratch here: each of the nine values is read from `MyColor(i, j)`
    // and written to `PvpColor(i, j)` at the same indices.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            colourBuffer[i][j] = save->getFloatForKey(SaveKeys::kMyColor.name(i, j).c_str());
            save->setFloatForKey(SaveKeys::kPvpColor.name(i, j).c_str(), colourBuffer[i][j]);
        }
    }
    save->setIntegerForKey(SaveKeys::kPvpStripe1.name(), save->getIntegerForKey(SaveKeys::kStripe1.name()));
    save->setIntegerForKey(SaveKeys::kPvpStripe2.name(), save->getIntegerForKey(SaveKeys::kStripe2.name()));
    closeTopPopup();
}

// The menu stays disabled while the reward pop-up is open. `careerReward` chooses the pop-up and
// amount from the stat total, the EventType that `init` read, and the saved RetireType.
void TitleScene::showRetireReward() {
    mainMenu->setEnabled(false);
    const int total = statTotal();
    const CareerReward reward =
        careerReward(total, eventType, store()->getIntegerForKey(SaveKeys::kRetireType.name()));
    // Whatever follows, the next visit is a normal one and the reward is paid only once.
    store()->setIntegerForKey(SaveKeys::kEventType.name(), kNormalVisitEvent);
    // With no reward there is no pop-up: the title goes straight back to the main view with its
    // menu enabled.
    if (reward.popup == RewardPopup::NONE) {
        popupState = MAIN_VIEW;
        mainMenu->setEnabled(true);
        return;
    }
    // Added with `saturatingAdd`, e.g. 10 held plus 30 rewarded stores 40. The sum is also kept in
    // `rewardedZell` for when the pop-up closes.
    rewardedZell = saturatingAdd(gameData->getZell(), reward.amount);
    gameData->setZell(rewardedZell);

    engine::Sprite* table = frame.openPopupTable(layerPopup, "ui/popup_table.png", true);
    addMenu(table, tableButton("ui/pb_ok.png", "ui/pb_ok_push.png", Vec2(138, 8), [this] { closeTopPopup(); }));
    const Vec2 centred(0.5f, 0.5f);
    // Low stats get two explanatory lines and no amount label.
    if (reward.popup == RewardPopup::TOO_LOW) {
        addText(table, ScreenFrame::localizedText("팀파워가 낮은 관계로 은퇴 보상을", "チームパワーが低い訳で引退報酬を",
                                                  "Your team's stats are too low to"),
                kPopupFontSize, centred, Vec2(194, 123));
        addText(table, ScreenFrame::localizedText("받지 못했습니다.", "受けるのができなかったです。",
                                                  "receive a retirement reward."),
                kPopupFontSize, centred, Vec2(194, 100));
    } else {
        const bool ending = reward.popup == RewardPopup::ENDING;
        // The ending has no Japanese lines of its own: Japanese devices read the English ones.
        const char* english1 = ending ? "You have received a ending reward for"
                                      : "You have received a retirement reward for";
        // Both first lines have a `%d` filled with the total; the Korean second lines have none,
        // and the extra argument goes unused there. With a total of 150 the English second line
        // reads "your team's total career stat 150".
        const char* line1 = ending ? ScreenFrame::localizedText("팀파워 %d 팀으로 우승하여 아래와 같은", english1, english1)
                                   : ScreenFrame::localizedText("팀파워 %d 팀으로 은퇴하여 아래와 같은",
                                                                "チームパワー%dチームで引退して", english1);
        const char* english2 = "your team's total career stat %d";
        const char* line2 = ending ? ScreenFrame::localizedText("우승 보상을 받았습니다.", english2, english2)
                                   : ScreenFrame::localizedText("은퇴 보상을 받았습니다.",
                                                                "以下のような引退報酬を受けました", english2);
        addText(table, engine::StringUtils::format(line1, total), kPopupFontSize, centred, Vec2(194, 146));
        addText(table, engine::StringUtils::format(line2, total), kPopupFontSize, centred, Vec2(194, 123));
        // The amount is prefixed with "@" and drawn in the bitmap font; when that label cannot be
        // made (null), the language font's label is used instead.
        const std::string amount = engine::StringUtils::format("@%d", reward.amount);
        engine::Label* amountLabel = engine::Label::createWithBMFont("font/qorvafont.fnt", amount);
        if (amountLabel == nullptr) {
            amountLabel = ScreenFrame::label(amount, kPopupFontSize);
        }
        amountLabel->setColor(engine::Color3B::BLACK);
        table->addChild(ScreenFrame::placed(amountLabel, centred, Vec2(194, 77), 1));
    }
}
