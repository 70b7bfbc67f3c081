/*
 * Lays out the selection screen's scrollable content and its tier navigation. setupScrollView
 * makes a horizontal view over the card container. setupScreen then adds the bar (campaign only),
 * the headings, the arrow box with its tier label, and a ScrollMenu holding every team's button.
 * createTeamCards builds each button together with its table, stat lines and three figures, whose
 * random hair it keeps in cardHair for the pick. scrollViewDidScroll and onTierArrow keep
 * shownTier and its label in step with the view's offset. A locked exhibition card's tap opens a
 * pop-up that moves pickState to a lock value and disables scrolling and the arrows until its OK
 * restores them.
 */
#include "engine/foundation/Director.h"
#include "engine/foundation/Log.h"
#include "engine/foundation/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/match/MatchFormulas.h"
#include "game/screens/LabelFit.h"
#include "game/screens/SelectScene.h"
#include "game/screens/SelectionPaging.h"
#include "game/screens/TeamFigure.h"
#include "game/screens/TeamTable.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/ScrollMenu.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

using engine::Vec2;

// Both the view's height and the arrow box's y use this, so the box sits on the view's top edge.
constexpr float kScrollViewRise = 208;  // the view's top edge above the middle of the screen
constexpr float kCardMenuClipHeight = 544;
// Card i's table starts at x = i × 304 + 32; team 9's is at 2768, and its button at 9 × 304 + 56 =
// 2792.
constexpr float kTableLeft = 32;        // card i's table at i x 304 + 32
constexpr float kTableDrop = 232;       // its lower edge below the middle of the screen
constexpr float kButtonLeft = 56;
// The button's lower edge lies at half the height minus 344, 112 points below its table's lower
// edge.
constexpr float kButtonDrop = 344;
// Three figures per card, the second index of cardHair.
constexpr int kCardFigures = 3;
// The direction values tierAfterArrow takes; arrowButton(1) likewise returns the previous arrow.
constexpr int kPreviousTier = 1;
constexpr int kNextTier = 2;

// Places on the team table, in its own pixels.
constexpr float kTableMiddle = 68;
constexpr float kCityY = 192;
constexpr float kNicknameY = 169;
constexpr float kPowerY = 65;
constexpr float kSpeedY = 45;
constexpr float kStaminaY = 25;
constexpr float kFigureY = 72;
constexpr float kFirstFigureX = 34;
constexpr float kFigureSpacing = 34;
constexpr float kCityFontSize = 15;
constexpr float kNicknameFontSize = 17;
constexpr float kStatFontSize = 15;

// The arrow box and the lock pop-up, in their pictures' pixels where they are children.
constexpr Vec2 kArrowBoxAt(504, 0); // y: the view's top edge
// In arrowtable.png's own pixels: the box is drawn at scale 2 and its children at scale 1.
constexpr Vec2 kPreviousArrowAt(4, 8);
constexpr Vec2 kNextArrowAt(104, 8);
constexpr Vec2 kTierLabelAt(68, 10);
constexpr float kTierFontSize = 15;
constexpr Vec2 kOkButtonAt(138, 8);
constexpr Vec2 kMessageAt(194, 113);
constexpr float kMessageFontSize = 21;

// Output longer than 63 characters is cut short by snprintf.
std::string formatted(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

/// A colour of the team table, whose channels are whole numbers 0..255 kept as floats.
engine::Color3B wholeColour(float red, float green, float blue) {
    // The casts drop any fraction of a channel value.
    return engine::Color3B(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue));
}

engine::Label* tableLabel(const std::string& text, float fontSize, float y, const engine::Color3B& colour) {
    // Anchored at its bottom middle and centred at x 68 of the table, at scale 1 since the table
    // is already scaled.
    engine::Label* label = ScreenFrame::placed(ScreenFrame::label(text, fontSize), Vec2(0.5f, 0), Vec2(kTableMiddle, y), 1);
    label->setColor(colour);
    return label;
}

/// Campaign cards: the two dearer teams of each tier have their own picture; the others of tier
/// 1 carry text in the device's language.
std::string campaignCardPicture(int team, bool pressed) {
    // tier is 1-based and place is 0-based within the tier; with eight teams a tier, team 14 is
    // tier 2, place 6, and takes "ui/b_teamselect2sp.png".
    const int tier = team / GameContent::kTeamsPerTier + 1;
    const int place = team % GameContent::kTeamsPerTier;
    const char* suffix = pressed ? "_push" : "";
    char picture[64];
    // The "sp" pictures are never localised.
    if (place >= 6) {
        std::snprintf(picture, sizeof picture, "ui/b_teamselect%dsp%s.png", tier, suffix);
        return picture;
    }
    std::snprintf(picture, sizeof picture, "ui/b_teamselect%d%s.png", tier, suffix);
    // Only tier 1's plain pictures get a language folder.
    return tier == 1 ? ScreenFrame::localizedPath(picture) : picture;
}

const char* lockMessage(MatchMode mode) {
    return ScreenFrame::localizedText(
        "선택할 수 없는 티어의 팀입니다.\n\n캠페인 모드에서 선택한 팀의 기본티어\n이하의 팀만 선택할 수 있습니다.",
        "選べないティアのチームです。\n\nキャンペーンモードから選んだ\nチームのベースティア\n以下のチームだけ選べるのができます。",
        mode == MatchMode::VERSUS_COMPUTER ? "You can choose only teams \nwith the selected tier\nin the campaign mode and lower."
                                           : "You can choose only teams \nwith the selected tier \nin the campaign mode and lower.");
}

} // namespace

void SelectScene::setupScrollView() {
    const engine::Size& visible = frame.visibleSize();
    scrollView = engine::extension::ScrollView::create();
    scrollView->setDirection(engine::extension::ScrollView::Direction::HORIZONTAL);
    // Full visible width; the height leaves the top of the screen to the bar and the headings.
    scrollView->setViewSize(engine::Size(visible.width, visible.height / 2 + kScrollViewRise));
    // The content size is copied before the container is set, so the view's scroll range covers
    // all 64 cards.
    scrollView->setContentSize(cardContainer->getContentSize());
    scrollView->setAnchorPoint(Vec2::ZERO);
    scrollView->setPosition(Vec2::ZERO);
    scrollView->setContainer(cardContainer);
    // The delegate is what makes scrollViewDidScroll run on every move.
    scrollView->setDelegate(this);
    scrollView->setBounceable(true);
    addChild(scrollView, 1);
}

void SelectScene::setupScreen() {
    const engine::Size& visible = frame.visibleSize();
    // Only the campaign shows the bar and starts the amount refresh.
    if (selectType == MatchMode::LEAGUE) {
        frame.buildMainBar(interfaceLayer, 0, [this] { onGoldPlus(); }, [this] { onZellPlus(); });
        refreshAmounts();
    }
    interfaceLayer->addChild(ScreenFrame::placed(ScreenFrame::localizedSprite("ui/tittle_teamselect.png"), Vec2::ZERO,
                                                 Vec2(0, visible.height - 96)),
                             1);
    // modeHeading stays null in the other modes.
    if (selectType == MatchMode::TWO_PLAYERS) {
        modeHeading = ScreenFrame::placed(ScreenFrame::localizedSprite("ui/tittle_1pselect.png"), Vec2::ZERO,
                                          Vec2(416, visible.height - 64));
        interfaceLayer->addChild(modeHeading, 1);
    }

    engine::Sprite* arrowBox = ScreenFrame::placed(ScreenFrame::sprite("ui/arrowtable.png"), Vec2::ZERO,
                                                   Vec2(kArrowBoxAt.x, visible.height / 2 + kScrollViewRise));
    interfaceLayer->addChild(arrowBox, 1);
    previousArrow = engine::MenuItemSprite::create(ScreenFrame::sprite("ui/b_arrow.png"),
                                                   ScreenFrame::sprite("ui/b_arrow_push.png"),
                                                   [this](engine::Ref*) { onTierArrow(kPreviousTier); });
    nextArrow = engine::MenuItemSprite::create(ScreenFrame::sprite("ui/b_arrow2.png"),
                                               ScreenFrame::sprite("ui/b_arrow2_push.png"),
                                               [this](engine::Ref*) { onTierArrow(kNextTier); });
    ScreenFrame::placed(previousArrow, Vec2::ZERO, kPreviousArrowAt, 1);
    ScreenFrame::placed(nextArrow, Vec2::ZERO, kNextArrowAt, 1);
    arrowMenu = engine::Menu::create(previousArrow, nextArrow, nullptr);
    arrowMenu->setPosition(Vec2::ZERO);
    arrowBox->addChild(arrowMenu, 0);
    // shownTier is 1 here, as loadRecord set it.
    tierLabel = ScreenFrame::placed(ScreenFrame::label(formatted("Tier %d", shownTier), kTierFontSize), Vec2(0.5f, 0),
                                    kTierLabelAt, 1);
    arrowBox->addChild(tierLabel, 1);

    // Clips the buttons to the visible width and a height of 544.
    cardMenu = ScrollMenu::create(Vec2::ZERO, engine::Size(visible.width, kCardMenuClipHeight));
    cardMenu->setPosition(Vec2::ZERO);
    for (int team = 0; team < GameContent::kTeamCount; ++team) {
        createTeamCards(team);
        // Buttons go into cardMenu, which sits at z 1 in the container, while the tables sit at z
        // 0, so the buttons draw above the tables.
        cardMenu->addChild(cards[team].button);
    }
    cardContainer->addChild(cardMenu, 1);
}

void SelectScene::createTeamCards(int team) {
    const engine::Size& visible = frame.visibleSize();
    const TeamStats& stats = GameContent::teamStats(team);
    const TeamLook& look = GameContent::teamLook(team);
    const TeamNames& names = GameContent::teamNames(team);
    const int language = GameDataManager::getInstance()->getLanguageIndex();
    TeamCard& card = cards[team];

    card.table = ScreenFrame::placed(ScreenFrame::sprite("ui/teamtable.png"), Vec2::ZERO,
                                     Vec2(team * kCardWidth + kTableLeft, visible.height / 2 - kTableDrop));
    cardContainer->addChild(card.table, 0);
    // City in black, nickname in yellow; fitTeamTableLine runs on each before it is added.
    for (engine::Label* line : {tableLabel(names.city.in(language), kCityFontSize, kCityY, engine::Color3B::BLACK),
                                tableLabel(names.nickname.in(language), kNicknameFontSize, kNicknameY, engine::Color3B::YELLOW)}) {
        fitTeamTableLine(line);
        card.table->addChild(line);
    }
    const int total = stats.totalPower;
    // Each stat is the total times its percentage, in integer division: a total of 250 at 35
    // percent shows "PW 87".
    card.table->addChild(tableLabel(formatted("PW %d", total * stats.powPercent / 100), kStatFontSize, kPowerY,
                                    engine::Color3B::WHITE));
    card.table->addChild(tableLabel(formatted("SPD %d", total * stats.speedPercent / 100), kStatFontSize, kSpeedY,
                                    engine::Color3B::WHITE));
    card.table->addChild(tableLabel(formatted("STP %d", total * stats.staminaPercent / 100), kStatFontSize, kStaminaY,
                                    engine::Color3B::WHITE));

    for (int figure = 0; figure < kCardFigures; ++figure) {
        FigureLook figureLook;
        // The hair is drawn anew each time the screen is built and stored, so a pick passes on the
        // hair the card shows.
        figureLook.hair = drawFigureHair(engine::getRandomEngine());
        cardHair[team][figure] = figureLook.hair;
        figureLook.skin = skinToneFromSlider(look.skin);
        figureLook.shirt = wholeColour(look.shirtRed, look.shirtGreen, look.shirtBlue);
        figureLook.trunks = wholeColour(look.trunksRed, look.trunksGreen, look.trunksBlue);
        // Stripes only when the value is exactly 1.0.
        figureLook.stripedShirt = look.shirtStripes == 1.0f;
        figureLook.stripedTrunks = look.trunksStripes == 1.0f;
        const TeamFigure built = buildTeamFigure(figureLook);
        // The figures stand at x 34, 68 and 102 on the table, at y 72, scale 2.
        ScreenFrame::placed(built.body, Vec2(0.5f, 0), Vec2(kFirstFigureX + kFigureSpacing * figure, kFigureY));
        card.table->addChild(built.body);
    }

    // The default tap picks the team; locked exhibition cards swap it for the lock pop-up.
    engine::MenuItemCallback pick = [this, team](engine::Ref*) { onTeamSelected(team); };
    std::string normal;
    std::string pressed;
    if (selectType == MatchMode::LEAGUE) {
        normal = campaignCardPicture(team, false);
        pressed = campaignCardPicture(team, true);
    } else {
        // Locks are worked out only outside the campaign, where card.locked stays false.
        card.locked = exhibitionCardLocked(team, exMaxTier);
        normal = ScreenFrame::localizedPath(card.locked ? "ui/exb_teamselect_lock.png" : "ui/exb_teamselect.png");
        // A locked card uses one picture for both states, so a press shows no change.
        pressed = ScreenFrame::localizedPath(card.locked ? "ui/exb_teamselect_lock.png" : "ui/exb_teamselect_push.png");
        if (card.locked) {
            pick = [this](engine::Ref*) { showTierLockPopup(); };
        }
    }
    card.button = engine::MenuItemSprite::create(ScreenFrame::sprite(normal), ScreenFrame::sprite(pressed), pick);
    ScreenFrame::placed(card.button, Vec2::ZERO,
                        Vec2(team * kCardWidth + kButtonLeft, visible.height / 2 - kButtonDrop));
}

void SelectScene::scrollViewDidScroll(engine::extension::ScrollView* view) {
    const Vec2 offset = view->getContentOffset();
    engine::log("%f %f", offset.x, offset.y);
    // The label keeps whatever tier tierFromOffset gives for the horizontal offset.
    shownTier = tierFromOffset(offset.x);
    // The delegate is set in setupScrollView before setupScreen makes the label, so a scroll event
    // in between finds it null.
    if (tierLabel != nullptr) {
        tierLabel->setString(formatted("Tier %d", shownTier));
    }
}

void SelectScene::onTierArrow(int direction) {
    shownTier = tierAfterArrow(shownTier, direction);
    tierLabel->setString(formatted("Tier %d", shownTier));
    scrollView->setContentOffset(Vec2(offsetForTier(shownTier), 0), false);
}

void SelectScene::showTierLockPopup() {
    // Two-player PICKED becomes LOCK_POPUP_PICKED, and any exhibition mode in NONE becomes
    // LOCK_POPUP. The campaign, a pop-up already open, and other states return with no pop-up, so
    // taps never stack a second one.
    if (selectType == MatchMode::TWO_PLAYERS && pickState == PickState::PICKED) {
        pickState = PickState::LOCK_POPUP_PICKED;
    } else if (selectType != MatchMode::LEAGUE && pickState == PickState::NONE) {
        pickState = PickState::LOCK_POPUP;
    } else {
        return;
    }
    // Card taps are left to the state checks: in a lock state pickVersusComputer returns and
    // pickTwoPlayers makes no pick.
    scrollView->setTouchEnabled(false);
    arrowMenu->setEnabled(false);

    // The dark cover lies under the table on the pop-up layer.
    engine::Sprite* table = frame.openPopupTable(popupLayer, "ui/popup_table.png", true);
    auto* ok = ScreenFrame::localizedImageButton("ui/pb_ok.png", "ui/pb_ok_push.png",
                                                 [this](engine::Ref*) { closeTierLockPopup(); });
    ScreenFrame::placed(ok, Vec2::ZERO, kOkButtonAt, 1);
    engine::Menu* menu = engine::Menu::create(ok, nullptr);
    menu->setPosition(Vec2::ZERO);
    table->addChild(menu);
    engine::Label* message = ScreenFrame::placed(ScreenFrame::label(lockMessage(selectType), kMessageFontSize),
                                                 Vec2(0.5f, 0.5f), kMessageAt, 1);
    message->setColor(engine::Color3B::BLACK);
    fitLabel(message, engine::Size(kPopupTableTextWidth, 0));
    table->addChild(message);
}

void SelectScene::closeTierLockPopup() {
    // Any other state is left as it is, but touches and arrows are still turned back on.
    if (pickState == PickState::LOCK_POPUP_PICKED) {
        pickState = PickState::PICKED;
    } else if (pickState == PickState::LOCK_POPUP) {
        pickState = PickState::NONE;
    }
    scrollView->setTouchEnabled(true);
    arrowMenu->setEnabled(true);
    // Removes the cover, the table and its contents in one step.
    popupLayer->removeAllChildren();
}
