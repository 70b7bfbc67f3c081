// The hub's trainings: the pop-up of one training with its before and after values, paying and
// training, the faster animation of the result, and the refresh of the bar's amounts.

#include "game/screens/ManagerScene.h"

#include "engine/foundation/ActionAnimate.h"
#include "engine/foundation/ActionRepeatForever.h"
#include "engine/foundation/ActionSpeed.h"
#include "engine/foundation/StringUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/SaturatedInt.h"

#include <string>
#include <vector>

namespace {

using engine::Vec2;

// The pop-up, in the table picture's own pixels.
constexpr const char* kPopupTable = "ui/popup_table.png";
// Cancel sits at the table's lower left and OK at its lower right, in the table's pixels.
constexpr Vec2 kCancelAt(4, 8);
constexpr Vec2 kOkAt(272, 8);
constexpr Vec2 kTitleAt(194, 158);
constexpr Vec2 kPictureAt(56, 60);
constexpr Vec2 kStaticPictureAt(184, 62);
constexpr Vec2 kCurrencyAt(230, 124);
constexpr Vec2 kPriceAt(250, 124);
constexpr const char* kPriceFont = "font/qorvafont.fnt";
const engine::Color3B kPriceColour(255, 234, 127);
// Before-values in a column at x 265, after-values at 329; POW, SPEED, STEMINA down from y 103.
constexpr float kStatColumnX = 265;
// The after-column's x is 265 + 64 = 329; the rows fall 20 pixels each, to y 83 and then y 63.
constexpr float kStatColumnSpacing = 64;
constexpr float kStatTopY = 103;
constexpr float kStatRowSpacing = 20;
constexpr float kStatFontSize = 15;
// Stat labels draw above the pictures and buttons, which are added at z 1.
constexpr int kStatZOrder = 2;
// Green marks an after-value that rises and red one that falls, as judged by afterValueTint.
const engine::Color3B kGainColour(128, 255, 128);
const engine::Color3B kLossColour(255, 51, 51);

// Pictures for one stat: a title for each form, plus a printf pattern and a frame count for the
// animation.
struct TrainingPictures {
    const char* normalTitle;
    const char* specialTitle;
    const char* frameFormat;
    int frameCount;
};
// By stat: POW, SPEED, STEMINA.
constexpr TrainingPictures kTrainingPictures[3] = {
    {"training/tt_pw.png", "training/ttsp_pw.png", "training/img_pw%d.png", 6},
    {"training/tt_spd.png", "training/ttsp_spd.png", "training/img_spd%d.png", 6},
    {"training/tt_stp.png", "training/ttsp_stp.png", "training/img_stp%d.png", 4},
};

// Passed to playTrainingResult, which runs the result animation at form + 1 times the normal rate:
// 2 for normal and 3 for special.
constexpr int kNormalForm = 1;
constexpr int kSpecialForm = 2;


// Frames are numbered from 1; stat 2 gives img_stp1 through img_stp4.
std::vector<std::string> trainingFrames(int stat) {
    std::vector<std::string> frames;
    for (int picture = 1; picture <= kTrainingPictures[stat].frameCount; ++picture) {
        frames.push_back(engine::StringUtils::format(kTrainingPictures[stat].frameFormat, picture));
    }
    return frames;
}

/// The stat's kind of training, normal or special.
int kindOf(int stat, int normal) {
    // Stat 1 with normal 1 gives kind 3. Because showTraining passes kind % 2, an odd kind stays
    // odd and an even one stays even.
    return stat * 2 + (normal == 1 ? 1 : 0);
}

} // namespace

void ManagerScene::showTraining(int kind) {
    // Taps made while any pop-up or result is showing are ignored.
    if (popupState != MAIN_VIEW) {
        return;
    }
    ScreenFrame::playClick();
    setButtonsEnabled(false);
    popupState = TRAINING_POPUP;

    engine::Sprite* table = frame.openPopupTable(layerTrainingPopup, kPopupTable, true);
    const int stat = trainedStat(kind);
    // Kept for playTrainingResult, which resets the picture to this stat's first frame.
    trainingStat = stat;
    const bool normal = isNormalTraining(kind);
    const int normalArgument = kind % 2;
    engine::MenuItemImage* cancel = ScreenFrame::placed(
        ScreenFrame::localizedImageButton("ui/pb_cancel.png", "ui/pb_cancel_push.png",
                                          [this](engine::Ref*) { closePopup(); }),
        Vec2::ZERO, kCancelAt, 1);
    engine::MenuItemImage* ok = ScreenFrame::placed(
        ScreenFrame::localizedImageButton(
            "ui/pb_ok.png", "ui/pb_ok_push.png",
            [this, stat, normalArgument](engine::Ref*) {
                // Any stat other than 0 or 1 trains stamina.
                switch (stat) {
                case 0:
                    trainPower(normalArgument);
                    break;
                case 1:
                    trainSpeed(normalArgument);
                    break;
                default:
                    trainStamina(normalArgument);
                    break;
                }
            },
            "ui/pb_ok_lock.png"),
        Vec2::ZERO, kOkAt, 1);
    // OK is enabled only when the wallet covers the price; for example, 90 gold against a
    // goldPrice of 100 leaves it locked.
    ok->setEnabled(normal ? gameData->getGold() >= goldPrice : gameData->getZell() >= zellPrice);
    // Kept so playTrainingResult can disable both buttons while the result plays.
    trainingMenu = engine::Menu::create(cancel, ok, nullptr);
    trainingMenu->setPosition(Vec2::ZERO);
    table->addChild(trainingMenu, 1);

    const TrainingPictures& pictures = kTrainingPictures[stat];
    table->addChild(ScreenFrame::placed(ScreenFrame::sprite(ScreenFrame::localizedPath(
                                            normal ? pictures.normalTitle : pictures.specialTitle)),
                                        Vec2(0.5f, 0), kTitleAt, 1),
                    1);
    const std::vector<std::string> frames = trainingFrames(stat);
    trainingPicture = ScreenFrame::placed(ScreenFrame::sprite(frames.front()), Vec2::ZERO, kPictureAt, 1);
    table->addChild(trainingPicture, 1);
    table->addChild(ScreenFrame::placed(ScreenFrame::sprite("training/img_training.png"), Vec2::ZERO,
                                        kStaticPictureAt, 1),
                    1);
    const auto bitmapText = [](const std::string& text) {
        engine::Label* label = engine::Label::createWithBMFont(kPriceFont, text);
        return label != nullptr ? label : ScreenFrame::label(text, kStatFontSize);
    };
    // The currency mark is one glyph of the bitmap font: "#" for gold (normal), "@" for zell
    // (special).
    table->addChild(ScreenFrame::placed(bitmapText(normal ? "#" : "@"), Vec2::ZERO, kCurrencyAt, 1), 1);
    engine::Label* price =
        ScreenFrame::placed(bitmapText(engine::StringUtils::format("%d", normal ? goldPrice : zellPrice)), Vec2::ZERO, kPriceAt, 1);
    price->setColor(kPriceColour);
    table->addChild(price, 1);

    const TeamStatValues before = stats();
    const TeamStatValues after = statsAfterTraining(before, kind);
    for (int i = 0; i < 6; ++i) {
        // Entries 0..2 fill the before-column and 3..5 the after-column; entry 4 is the speed row
        // at (329, 83).
        const int row = i % 3;
        const bool afterColumn = i >= 3;
        statLabels[i] = ScreenFrame::placed(
            ScreenFrame::label(engine::StringUtils::format("%d", afterColumn ? after[row] : before[row]), kStatFontSize), Vec2(1, 0),
            Vec2(kStatColumnX + kStatColumnSpacing * static_cast<float>(i / 3),
                 kStatTopY - kStatRowSpacing * static_cast<float>(row)),
            1);
        if (afterColumn) {
            switch (afterValueTint(kind, row)) {
            case AfterValueTint::GAIN:
                statLabels[i]->setColor(kGainColour);
                break;
            case AfterValueTint::LOSS:
                statLabels[i]->setColor(kLossColour);
                break;
            case AfterValueTint::PLAIN:
                break;
            }
        }
        table->addChild(statLabels[i], kStatZOrder);
    }

    // The pop-up's animation. playTrainingResult clones it and replaces it with a faster copy.
    trainingAnimation = engine::RepeatForever::create(ScreenFrame::pictureCycle(frames, kTrainingSecondsPerPicture));
    trainingPicture->runAction(trainingAnimation);
}

void ManagerScene::trainPower(int normal) {
    train(kindOf(0, normal));
}

void ManagerScene::trainSpeed(int normal) {
    train(kindOf(1, normal));
}

void ManagerScene::trainStamina(int normal) {
    train(kindOf(2, normal));
}

void ManagerScene::train(int kind) {
    // A snapshot of the wallet. The free function ::train below returns the new values rather than
    // changing these.
    const TrainingWallet wallet{gameData->getGold(), gameData->getZell(), buyCount, buyCount2};
    const TrainingOutcome outcome = ::train(stats(), wallet, TierPrices{tier, goldPrice, zellPrice}, kind);
    // Stats, gold, zell and buy counts are written back only for an accepted training; a refusal
    // leaves them untouched.
    if (outcome.accepted) {
        ScreenFrame::playClick();
        pow = outcome.stats[0];
        speed = outcome.stats[1];
        stamina = outcome.stats[2];
        gameData->setGold(outcome.wallet.gold);
        gameData->setZell(outcome.wallet.zell);
        buyCount = outcome.wallet.normalBought;
        buyCount2 = outcome.wallet.specialBought;
        playTrainingResult(isNormalTraining(kind) ? kNormalForm : kSpecialForm);
    } else {
        ScreenFrame::playRefusal();
    }
    // Runs on refusal too, so the labels, tier, prices and locks always match the current values.
    showTrainingChanges();
    applyTrainingLocks();
}

void ManagerScene::showTrainingChanges() {
    powLabel->setString(engine::StringUtils::format("PW %d", pow));
    speedLabel->setString(engine::StringUtils::format("SPD %d", speed));
    staminaLabel->setString(engine::StringUtils::format("STP %d", stamina));
    // The tier is recomputed from the new stats, and its label and the price labels are shown
    // again.
    applyTier(saturatingSum({pow, speed, stamina}));
    tierText = engine::StringUtils::format("Tier %d", tier);
    tierLabel->setString(tierText);
    showPrices();
    ScreenFrame::Record& record = frame.record();
    // The bar reads its figures from the record, so both the amounts and their texts are refreshed
    // before showAmounts.
    record.gold = gameData->getGold();
    record.zell = gameData->getZell();
    record.goldText = engine::StringUtils::format("%d", record.gold);
    record.zellText = engine::StringUtils::format("%d", record.zell);
    frame.showAmounts();
}

void ManagerScene::playTrainingResult(int form) {
    // Stops a second OK or a cancel while the result plays; the state change keeps other pop-ups
    // out.
    trainingMenu->setEnabled(false);
    popupState = TRAINING_RESULT;
    // The animation starts again from its first picture at twice (normal) or three times
    // (special) the pop-up's rate.
    auto* again = static_cast<engine::ActionInterval*>(trainingAnimation->clone());
    // The clone on the line above is taken before this call stops the running action.
    trainingPicture->stopAllActions();
    trainingPicture->setTexture(trainingFrames(trainingStat).front());
    // Speed wraps the restarted copy, giving a factor of 2 for kNormalForm and 3 for kSpecialForm.
    trainingAnimation = engine::Speed::create(again, static_cast<float>(form + 1));
    trainingPicture->runAction(trainingAnimation);
    // The pop-up closes by itself once the result has played for kTrainingResultSeconds.
    ScreenFrame::runAfter(this, kTrainingResultSeconds, [this] { closePopup(); });
}

void ManagerScene::refreshAmounts() {
    frame.showAmounts();
    // Reschedules itself every kRefreshSeconds; setupScreen starts the chain once, and each
    // further direct call would start a second chain.
    ScreenFrame::runAfter(this, ScreenFrame::kRefreshSeconds, [this] { refreshAmounts(); });
}
