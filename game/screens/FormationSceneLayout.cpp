// The formation screen's nodes: title with the round, buttons, the two team tables, the arrow
// tables and the formation table.

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameContent.h"
#include "game/match/MatchEnums.h"
#include "game/screens/FormationScene.h"
#include "game/shell/GameDataManager.h"

namespace {

using engine::Vec2;

// The shared z order for every node added to `layerMain`.
constexpr int kPictureZOrder = 1;
constexpr float kTitleDrop = 96;
constexpr Vec2 kRoundNameAt(192, 20);
constexpr float kKoreanRoundFontSize = 20;
constexpr Vec2 kBackAt(80, 16);
constexpr Vec2 kNextAt(880, 16);
constexpr float kOwnTableX = 28;
constexpr float kOpponentTableX = 980;
// The team tables stand this far below the middle of the screen, the arrow tables as far above.
constexpr float kTableOffset = 216;
constexpr Vec2 kLeftArrowAt(4, 8);
constexpr Vec2 kRightArrowAt(104, 8);
constexpr Vec2 kFormationNameAt(68, 10);
constexpr float kFormationNameFontSize = 15;

// Only the three non-league modes have their own title picture. Null means league or an unknown
// mode, and other methods use that to tell league apart from the exhibitions and PVP.
const char* titlePicture(int mode) {
    switch (mode) {
    case static_cast<int>(MatchMode::TWO_PLAYERS):
        return "ui/tittle_1pvs2p.png";
    case static_cast<int>(MatchMode::VERSUS_COMPUTER):
        return "ui/tittle_1pvscpu.png";
    case static_cast<int>(MatchMode::PVP):
        return "ui/tittle_pvp.png";
    default:
        return nullptr;
    }
}

} // namespace

void FormationScene::setupScreen() {
    // The labels that `showFormationNames` fills are created in `setupTables`, and the title reads
    // the prize loaded earlier, so this order must hold.
    setupTitle();
    setupButtons();
    setupTables();
    showFormationNames();

    addTeamTableFigures(ownTable, ownLook, ownTableNodes);
    addTeamTableTexts(ownTable, ownTexts, ownTableNodes);
    if (selectType == static_cast<int>(MatchMode::PVP)) {
        // The opponent is not known yet: its side stays empty until the PVP search finds one.
        startOpponentSearch();
        // This return skips the second `showFormationNames` call and the marker drawing.
        return;
    }
    addTeamTableFigures(opponentTable, opponentLook, opponentTableNodes);
    addTeamTableTexts(opponentTable, opponentTexts, opponentTableNodes);
    if (selectType == static_cast<int>(MatchMode::LEAGUE)) {
        drawFormation(ownFormation, opponentFormation);
    } else if (titlePicture(selectType) != nullptr) {
        drawFormation(firstFormation, secondFormation);
    }
    showFormationNames();
}

void FormationScene::setupTitle() {
    const engine::Size& visible = frame.visibleSize();
    // Anchored at its bottom centre, 96 below the top of the visible area.
    title = ScreenFrame::placed(ScreenFrame::sprite("ui/tittle_vs.png"), Vec2(0.5f, 0),
                                Vec2(visible.width / 2, visible.height - kTitleDrop));
    layerMain->addChild(title, kPictureZOrder);
    if (const char* picture = titlePicture(selectType)) {
        title->setTexture(picture);
        return;
    }
    // League matches name their round.
    const int language = GameDataManager::getInstance()->getLanguageIndex();
    const char* round = GameContent::roundName(prize.roundIndex, language);
    engine::Label* roundName = nullptr;
    // Korean always uses a plain label; other languages try the bitmap font and fall back to the
    // same plain label when it cannot be created.
    if (language == kLanguageKorean) {
        roundName = ScreenFrame::label(round, kKoreanRoundFontSize);
    } else if ((roundName = engine::Label::createWithBMFont("font/ttfont.fnt", round)) == nullptr) {
        roundName = ScreenFrame::label(round, kKoreanRoundFontSize);
    }
    roundName->setColor(engine::Color3B::BLACK);
    // The round name is a child of the title, so (192, 20) is in the title's own coordinates.
    title->addChild(ScreenFrame::placed(roundName, Vec2(0.5f, 0), kRoundNameAt, 1));
}

void FormationScene::setupButtons() {
    engine::MenuItemSprite* back =
        ScreenFrame::localizedSpriteButton("ui/b_back.png", "ui/b_back_push.png", [this](engine::Ref*) { onBack(); });
    // The third sprite is the disabled look, shown while PVP waits for an opponent.
    nextButton = engine::MenuItemSprite::create(
        ScreenFrame::localizedSprite("ui/b_next.png"), ScreenFrame::localizedSprite("ui/b_next_push.png"),
        ScreenFrame::localizedSprite("ui/b_next_lock.png"), [this](engine::Ref*) { onStart(); });
    ScreenFrame::placed(back, Vec2::ZERO, kBackAt);
    ScreenFrame::placed(nextButton, Vec2::ZERO, kNextAt);
    // PVP starts only once an opponent is found.
    nextButton->setEnabled(selectType != static_cast<int>(MatchMode::PVP));
    engine::Menu* menu = engine::Menu::create(back, nextButton, nullptr);
    menu->setPosition(Vec2::ZERO);
    layerMain->addChild(menu, kPictureZOrder);
}

void FormationScene::setupTables() {
    // With a visible height of 640 the middle is 320, so the team tables sit at y 104 and the
    // arrow tables at y 536.
    const float middle = frame.visibleSize().height / 2;
    ownTable = ScreenFrame::placed(ScreenFrame::sprite("ui/teamtable.png"), Vec2::ZERO,
                                   Vec2(kOwnTableX, middle - kTableOffset));
    opponentTable = ScreenFrame::placed(ScreenFrame::sprite("ui/teamtable.png"), Vec2::ZERO,
                                        Vec2(kOpponentTableX, middle - kTableOffset));
    layerMain->addChild(ownTable, kPictureZOrder);
    layerMain->addChild(opponentTable, kPictureZOrder);

    // Both labels start empty; `showFormationNames` fills them.
    ownFormationLabel = ScreenFrame::placed(ScreenFrame::label("", kFormationNameFontSize), Vec2(0.5f, 0),
                                            kFormationNameAt, 1);
    opponentFormationLabel = ScreenFrame::placed(ScreenFrame::label("", kFormationNameFontSize), Vec2(0.5f, 0),
                                                 kFormationNameAt, 1);
    addArrowTable(kOwnTableX, &FormationScene::onChangeFormation)->addChild(ownFormationLabel, 1);
    const bool secondPlayerArrows = selectType == static_cast<int>(MatchMode::TWO_PLAYERS);
    // Only the two-player mode gets arrows on the opponent side; otherwise the table holds just
    // the name.
    addArrowTable(kOpponentTableX, secondPlayerArrows ? &FormationScene::onChangeSecondFormation : nullptr)
        ->addChild(opponentFormationLabel, 1);

    // The markers that `drawFormation` adds are children of this table and use its pixel space.
    formationTable = ScreenFrame::placed(ScreenFrame::sprite("ui/formationtable.png"), Vec2(0.5f, 0.5f), frame.centre());
    layerMain->addChild(formationTable, kPictureZOrder);
}

engine::Sprite* FormationScene::addArrowTable(float x, ArrowHandler onArrow) {
    engine::Sprite* table = ScreenFrame::placed(ScreenFrame::sprite("ui/arrowtable.png"), Vec2::ZERO,
                                                Vec2(x, frame.visibleSize().height / 2 + kTableOffset));
    layerMain->addChild(table, kPictureZOrder);
    // With no handler, the table is a plain background for the name label.
    if (onArrow == nullptr) {
        return table;
    }
    // Builds one callback per direction, each calling the stored member function on this screen;
    // left passes kPreviousFormation and right passes kNextFormation.
    const auto change = [this, onArrow](int direction) {
        return [this, onArrow, direction](engine::Ref*) { (this->*onArrow)(direction); };
    };
    engine::MenuItemSprite* left = engine::MenuItemSprite::create(
        ScreenFrame::sprite("ui/b_arrow.png"), ScreenFrame::sprite("ui/b_arrow_push.png"), change(kPreviousFormation));
    engine::MenuItemSprite* right = engine::MenuItemSprite::create(
        ScreenFrame::sprite("ui/b_arrow2.png"), ScreenFrame::sprite("ui/b_arrow2_push.png"), change(kNextFormation));
    ScreenFrame::placed(left, Vec2::ZERO, kLeftArrowAt, 1);
    ScreenFrame::placed(right, Vec2::ZERO, kRightArrowAt, 1);
    engine::Menu* arrows = engine::Menu::create(left, right, nullptr);
    arrows->setPosition(Vec2::ZERO);
    table->addChild(arrows, 0);
    return table;
}

void FormationScene::showFormationNames() {
    // League shows the own and opponent formations, while the exhibitions and PVP show the first
    // and second fields; an unknown mode leaves the labels unchanged.
    if (selectType == static_cast<int>(MatchMode::LEAGUE)) {
        ownFormationLabel->setString(GameContent::formationInfo(ownFormation).name);
        opponentFormationLabel->setString(GameContent::formationInfo(opponentFormation).name);
    } else if (titlePicture(selectType) != nullptr) {
        ownFormationLabel->setString(GameContent::formationInfo(firstFormation).name);
        opponentFormationLabel->setString(GameContent::formationInfo(secondFormation).name);
    }
}
