// The match list's board: the boxes of the bracket, their labels, the hit test and the team
// table of a tapped box.

#include "engine/foundation/Random.h"
#include "engine/foundation/StringUtils.h"
#include "engine/foundation/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameContent.h"
#include "game/screens/MatchScene.h"
#include "game/shell/GameDataManager.h"


namespace {

using engine::Vec2;

constexpr int kBoxZOrder = 2;
constexpr int kTableZOrder = 1;
constexpr float kBoxFontSize = 15;
constexpr Vec2 kTierAt(10, 60);
constexpr Vec2 kNameAt(48, 33);
constexpr Vec2 kPowerShadowAt(90, 57);
constexpr Vec2 kPowerAt(90, 59);
// The team table stands this far above its box's y (board pixels, as the list has it).
constexpr float kTableRise = 20;

// IN and any value outside the enum fall through to the third picture.
const char* boxPicture(BoxPicture picture) {
    switch (picture) {
    case BoxPicture::OWN:
        return "ui/miniteamtable_b.png";
    case BoxPicture::OUT:
        return "ui/miniteamtable_lose.png";
    case BoxPicture::IN:
        break;
    }
    return "ui/miniteamtable_r.png";
}

engine::Label* boxLabel(engine::Sprite* box, const std::string& text, const Vec2& anchor, const Vec2& position,
                        const engine::Color3B& colour) {
    // Every box label uses size 15 at scale 1 and is a child of its box, so it moves with it.
    engine::Label* label = ScreenFrame::placed(ScreenFrame::label(text, kBoxFontSize), anchor, position, 1);
    label->setColor(colour);
    box->addChild(label);
    return label;
}

} // namespace

void MatchScene::drawLeagueTables(int kind) {
    // drawBracket derives every box from the layout kind, the wins, the saved slots and the
    // player's team. Each box.box must be below kBoxCount, since it indexes the array unchecked.
    const BracketBoard board = drawBracket(kind, victory, slots, playerIndex);
    for (const BracketBox& box : board.boxes) {
        boxes[box.box] = makeBox(box);
    }
    // With no next opponent, the enemy fields keep their earlier values, 0 on a fresh scene.
    if (board.nextOpponent) {
        nextEnemyType = board.nextOpponent->team;
        nextEnemyFormation = board.nextOpponent->formation;
    }
}

engine::Sprite* MatchScene::makeBox(const BracketBox& box) {
    engine::Sprite* sprite = ScreenFrame::placed(ScreenFrame::sprite(boxPicture(box.picture)), Vec2::ZERO,
                                                 box.position, 1);
    // The tag holds the team number, which onTouchBegan passes on to showTeamTable.
    sprite->setTag(box.tag);
    matchBoard->addChild(sprite, kBoxZOrder);
    // An unlabelled box shows only its picture.
    if (box.labelled) {
        labelBox(sprite, box.tag);
    }
    return sprite;
}

void MatchScene::labelBox(engine::Sprite* box, int team) {
    const int language = GameDataManager::getInstance()->getLanguageIndex();
    // The player's own team shows the saved tier, team name and stat sum instead of the content
    // tables.
    const bool own = team == playerIndex;
    const int shownTier = own ? tier : GameContent::teamStats(team).tier;
    const std::string name = own ? teamName2 : GameContent::teamNames(team).nickname.in(language);
    const std::string power = engine::StringUtils::format("%dPTS", own ? teamPower : GameContent::teamStats(team).totalPower);

    boxLabel(box, engine::StringUtils::format("%d", shownTier), Vec2(0.5f, 0), kTierAt, engine::Color3B::BLACK);
    engine::Label* nameLabel = boxLabel(box, name, Vec2(0.5f, 0), kNameAt, engine::Color3B::BLACK);
    // In Japanese, the name label is switched to a smaller system font size.
    if (language == kLanguageJapanese) {
        nameLabel->setSystemFontSize(kJapaneseNameSize);
    }
    // The black copy is added first and the white copy, two pixels higher, is added later at the
    // same order, so it draws on top as a shadowed text.
    boxLabel(box, power, Vec2(1, 0), kPowerShadowAt, engine::Color3B::BLACK);
    boxLabel(box, power, Vec2(1, 0), kPowerAt, engine::Color3B::WHITE);
}

bool MatchScene::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    // Into the board picture's own pixels: the scroll offset, then the board's place and scale.
    Vec2 point = touch->getLocation();
    // In the wide layout, the container's position is the current scroll offset.
    if (isWideLayout(layoutKind)) {
        point -= container->getPosition();
    }
    if (matchBoard != nullptr) {
        // The boxes' bounding boxes are in the board's own space, so the point is moved to the
        // board's origin and divided by its scale.
        point = (point - matchBoard->getPosition()) / ScreenFrame::kPictureScale;
    }
    // The first box hit in number order wins.
    for (int number = 0; number < kBoxCount; ++number) {
        engine::Sprite* box = boxes[number];
        if (box != nullptr && box->getBoundingBox().containsPoint(point)) {
            showTeamTable(box->getTag(), number);
            return true;
        }
    }
    // A miss clears any open table but still claims the touch.
    showTeamTable(kNoTeamTag, 0);
    return true;
}

void MatchScene::showTeamTable(int team, int box) {
    // Every call first removes the old table, so at most one is ever shown.
    layerTeamTable->removeAllChildren();
    teamTable = nullptr;
    teamTableNodes = {};
    // Stops with nothing shown for the no-team tag, a box number out of range or an empty slot.
    if (team == kNoTeamTag || box < 0 || box >= kBoxCount || boxes[box] == nullptr) {
        return;
    }
    const Vec2 boxAt = boxes[box]->getPosition();
    // x is the box's scaled board x minus half the box's unscaled width. y uses the unscaled box y
    // plus kTableRise.
    Vec2 tableAt(ScreenFrame::kPictureScale * boxAt.x - boxes[box]->getContentSize().width / 2, boxAt.y + kTableRise);
    if (isWideLayout(layoutKind)) {
        // The table's layer does not scroll, so the container's scroll offset is added by hand.
        tableAt.x += container->getPositionX();
    }
    teamTable = ScreenFrame::placed(ScreenFrame::sprite("ui/teamtable.png"), Vec2::ZERO, tableAt);
    layerTeamTable->addChild(teamTable, kTableZOrder);

    // Another team's figures get new hair on every tap; the own team wears its own.
    CardHair hair;
    // Hair is drawn even when the own team is tapped, so every tap draws from the shared random
    // engine.
    for (FigureHair& figure : hair) {
        figure = drawFigureHair(engine::getRandomEngine());
    }
    const bool own = team == playerIndex;
    // The own team uses the looks and texts loaded from the save; other teams use their content
    // rows.
    addTeamTableFigures(teamTable, own ? ownLook : teamRowLook(team, hair), teamTableNodes);
    addTeamTableTexts(teamTable, own ? ownTexts : teamRowTexts(team), teamTableNodes);
}
