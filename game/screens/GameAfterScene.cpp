/*
 * Builds the screen shown after a league's final and handles its OK button. init reads the saved
 * result and team look, lays out the stadium and goal posts at kWorldScale, creates the figures,
 * then either starts the victory sequence at once or delays the defeat line, and fades a black
 * cover off everything. The order matters: setupStadium needs bgType, createTeam needs
 * stadiumSize_, leagueResult and the colours, and showVictory needs the figures. The Player
 * objects are owned by `players`, while their sprites are children of layerWorld. depthAt turns a
 * sprite's foot into a z order.
 */
#include "game/screens/GameAfterScene.h"

#include "engine/audio/SimpleAudioEngine.h"
#include "engine/foundation/ActionFade.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/StringUtils.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "game/match/CharTextureManager.h"
#include "game/match/GameContent.h"
#include "game/match/Player.h"
#include "game/screens/EndingScene.h"
#include "game/screens/ManagerScene.h"
#include "game/screens/OpeningScene.h"
#include "game/screens/SaveValueChecks.h"
#include "game/screens/SaveWriteList.h"
#include "game/screens/ScreenCreation.h"
#include "game/screens/ScreenFrame.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/GameSharing.h"
#include "game/shell/SaveKeys.h"
#include "game/shell/SoundFiles.h"

#include <new>

namespace {

using engine::Vec2;

constexpr float kCoverFadeSeconds = 1;
constexpr int kCoverZOrder = 10;
constexpr int kShadowZOrder = 1;
constexpr int kMarkerZOrder = 1;
// The invisible ball marker sits this far above the first figure; on a win the camera follows it.
constexpr float kMarkerRise = 200;
// Winners start this far from the pitch's centre at most, in world units.
constexpr int kSpreadX = 300;
constexpr int kSpreadY = 150;
// Achievements 3..11 stand for winning leagues 0..8.
constexpr int kFirstLeagueAchievement = 3;
// A saved "UnlockLeague" equal to the league count means every league is won; onOk compares
// against it.
constexpr int kAllLeaguesWon = GameContent::kLeagueCount;
// A saved "Date" of 12 ends the season, and with it the career, in onOk.
constexpr int kLastMonth = 12;
constexpr int kNightStadiums = 5; // "BGType" from here on is a night stadium

// One goal post sprite. Left-goal posts are mirrored and anchored at their right foot, so they
// reflect the right goal's posts about their placement point.
struct PostPlacement {
    int picture; // "test/goalpost%d.png"
    bool leftGoal;
    Vec2 at;     // stadium pixels
    bool inFront; // drawn at depth 1 instead of by its y
};

// Eight posts, four per goal, one for each slot of goalPosts. Posts with inFront get z 1; the
// others are ordered by the depth of their foot, so figures can pass in front of or behind them.
constexpr PostPlacement kPosts[8] = {
    {1, false, {1512, 448}, false}, {2, false, {1512, 537}, false}, {2, false, {1512, 404}, false},
    {3, false, {1512, 404}, true},  {1, true, {108, 448}, false},   {2, true, {108, 404}, false},
    {2, true, {108, 537}, false},   {3, true, {108, 404}, true},
};
// The unflipped goal line is placed at the first point and the flipped one at the second. Both are
// in stadium pixels and are multiplied by kWorldScale when used.
constexpr Vec2 kRightGoalLineAt(59, 407);
constexpr Vec2 kLeftGoalLineAt(1561, 407);

// Every stadium-space sprite is enlarged by kWorldScale with nearest-pixel (alias) filtering, so
// the pixel art stays sharp. A sprite without a texture only gets the scale.
engine::Sprite* worldSprite(const std::string& picture) {
    engine::Sprite* sprite = ScreenFrame::sprite(picture);
    if (engine::Texture2D* texture = sprite->getTexture()) {
        texture->setAliasTexParameters();
    }
    sprite->setScale(GameAfterScene::kWorldScale);
    return sprite;
}

} // namespace

engine::Scene* GameAfterScene::createScene() {
    return sceneWithScreen(create());
}

GameAfterScene* GameAfterScene::create() {
    return initialisedScreen(new (std::nothrow) GameAfterScene());
}

// Clearing destroys the owned Player objects. onExit clears them first, so this clear usually
// meets an empty vector, which is harmless.
GameAfterScene::~GameAfterScene() {
    players.clear();
}

bool GameAfterScene::init() {
    if (!LayerColor::initWithColor(engine::Color4B::BLACK)) {
        return false;
    }
    layerWorld = engine::Layer::create();
    layerOverlay = engine::Layer::create();
    addChild(layerWorld, 0);
    addChild(layerOverlay, 1);
    // The character textures are loaded before createTeam, because showLosingPicture asks the
    // manager for them.
    CharTextureManager::getInstance()->loadTextures();

    loadResult();
    setupStadium();
    createTeam();
    // A win runs the victory sequence at once. A loss shows its line after kDefeatLineSeconds, and
    // OK follows kDefeatOkSeconds later.
    if (leagueResult == kLeagueWon) {
        showVictory();
    } else {
        ScreenFrame::runAfter(this, kDefeatLineSeconds, [this] { showDefeatLine(); });
    }

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // A full-screen black sprite sits on the overlay above everything (z 10) and fades out over
    // one second to reveal the stadium.
    engine::Sprite* cover = ScreenFrame::placed(ScreenFrame::sprite("ui/blackbg.png"), Vec2(0.5f, 0.5f),
                                                Vec2(visible.width / 2, visible.height / 2));
    layerOverlay->addChild(cover, kCoverZOrder);
    cover->runAction(engine::FadeOut::create(kCoverFadeSeconds));
    return true;
}

// The formation, league and stadium values are range-checked on reading; the result and stripes
// are used as stored.
void GameAfterScene::loadResult() {
    const PersistentSaveStore save;
    leagueResult = save.readInt(SaveKeys::kLeagueResult.name());
    formationType = readCheckedInt(save, SaveKeys::kFormationType.name(), SaveRanges::kFormation);
    selectLeague = readCheckedInt(save, SaveKeys::kSelectLeague.name(), SaveRanges::kLeague);
    float uniform[2][3];
    // Part 1 is the shirt and part 2 the trunks, channels red, green and blue. Each saved fraction
    // is scaled to 0..255 and truncated by the cast, so 0.5 becomes 127.5 and then 127.
    for (int part = 1; part <= 2; ++part) {
        for (int channel = 0; channel < 3; ++channel) {
            const std::string name = SaveKeys::kMyColor.name(part, channel);
            uniform[part - 1][channel] = checkedColorFraction(name, save.readFloat(name)) * 255;
        }
    }
    shirtColour = engine::Color3B(static_cast<uint8_t>(uniform[0][0]), static_cast<uint8_t>(uniform[0][1]),
                                  static_cast<uint8_t>(uniform[0][2]));
    trunksColour = engine::Color3B(static_cast<uint8_t>(uniform[1][0]), static_cast<uint8_t>(uniform[1][1]),
                                   static_cast<uint8_t>(uniform[1][2]));
    stripe1 = save.readInt(SaveKeys::kStripe1.name());
    stripe2 = save.readInt(SaveKeys::kStripe2.name());
    bgType = readCheckedInt(save, SaveKeys::kBgType.name(), SaveRanges::kStadium);

    // Only a win sets the lines the speaker can say. Winning league 2, for example, unlocks
    // achievement 5. When nextLeagueNamed finds no next league, nextLine repeats the victory line,
    // so showVictory's random choice still has a valid line.
    if (leagueResult == kLeagueWon) {
        victoryLine = ScreenFrame::localizedText("어떠냐 이게 우리의 힘이다!", "どうだ、これかおれたちの力だ!", "We are Victory!");
        GameSharing::unlockAchievement(selectLeague + kFirstLeagueAchievement);
        const std::optional<int> next = nextLeagueNamed(save.readInt(SaveKeys::kUnlockLeague.name()), selectLeague);
        if (next) {
            const int language = GameDataManager::getInstance()->getLanguageIndex();
            nextLine = engine::StringUtils::format(ScreenFrame::localizedText("다음엔 %s다!", "次は%sだ!", "Next is %s"),
                                 GameContent::leagueName(*next).in(language));
        } else {
            nextLine = victoryLine;
        }
        // The defeat lines are filled only for a loss; showDefeatLine is the only reader.
        return;
    }
    defeatLines = {ScreenFrame::localizedText("슬퍼하지 말자 다음에 이기면 돼", "悲しむな。次に勝ったらいい。",
                                              "We can make it next time."),
                   ScreenFrame::localizedText("이 굴욕 잊지 않겠다", "この屈辱、忘れない。",
                                              "I'll never forgot this defeat."),
                   ScreenFrame::localizedText("최선을 다했으니 이걸로 된건가?", "頑張ったからこれでいいのか?",
                                              "I did my best. It is enough.")};
}

// The stadium is anchored at the origin, and its scaled height minus the foot's y gives larger z
// to lower feet. With a 270-pixel stadium (1080 world units), a foot at y 100 gets z 980 and
// covers a foot at y 500 with z 580.
int GameAfterScene::depthAt(float y) const {
    return static_cast<int>(stadiumSize_.y * kWorldScale - y);
}

// stadiumSize_ keeps the unscaled content size; createTeam, depthAt and the camera's bounds
// multiply it by kWorldScale.
void GameAfterScene::setupStadium() {
    stadium = worldSprite(engine::StringUtils::format("test/stadium%d.png", bgType));
    stadium->setAnchorPoint(Vec2::ZERO);
    layerWorld->addChild(stadium, 0);
    const engine::Size size = stadium->getContentSize();
    stadiumSize_ = Vec2(size.width, size.height);

    // Stadium types 5 and up use the "n" post pictures, for example goalpost2n.png instead of
    // goalpost2.png.
    const char* night = bgType >= kNightStadiums ? "n" : "";
    for (int post = 0; post < static_cast<int>(goalPosts.size()); ++post) {
        const PostPlacement& placement = kPosts[post];
        engine::Sprite* sprite =
            worldSprite(engine::StringUtils::format("test/goalpost%d%s.png", placement.picture, night));
        sprite->setAnchorPoint(placement.leftGoal ? Vec2(1, 0) : Vec2::ZERO);
        sprite->setFlippedX(placement.leftGoal);
        const Vec2 at = placement.at * kWorldScale;
        sprite->setPosition(at);
        layerWorld->addChild(sprite, placement.inFront ? 1 : depthAt(at.y));
        goalPosts[post] = sprite;
    }
    // Both goal lines are added fully transparent.
    for (const bool left : {false, true}) {
        engine::Sprite* line = worldSprite("ui/goalline1.png");
        line->setOpacity(0);
        line->setAnchorPoint(left ? Vec2(1, 0) : Vec2::ZERO);
        line->setFlippedX(left);
        line->setPosition((left ? kLeftGoalLineAt : kRightGoalLineAt) * kWorldScale);
        layerWorld->addChild(line, 0);
    }
}

// The centre is half the scaled stadium. On a win, eleven figures start at random within ±300 by
// ±150 of it. Roles come from the index: with 4 forwards and 4 midfielders, indices 0–3 are
// forwards, 4–7 midfielders, 8–9 defenders and 10 the goalkeeper.
void GameAfterScene::createTeam() {
    const Vec2 centre = stadiumSize_ * (kWorldScale / 2);
    if (leagueResult == kLeagueWon) {
        const FormationInfo& formation = GameContent::formationInfo(formationType);
        for (int i = 0; i < kTeamSize; ++i) {
            PlayerType type = PlayerType::DEFENDER;
            if (i < formation.forwards) type = PlayerType::FORWARD;
            else if (i < formation.forwards + formation.midfielders) type = PlayerType::MIDFIELDER;
            else if (i == kTeamSize - 1) type = PlayerType::GOALKEEPER;
            const int dx = engine::randomInt(-kSpreadX, kSpreadX);
            const int dy = engine::randomInt(-kSpreadY, kSpreadY);
            addFigure(std::make_unique<Player>(type, i, Player::kFirstSide, stripe1, stripe2),
                      centre + Vec2(static_cast<float>(dx), static_cast<float>(dy)));
        }
    } else {
        // A loss shows one forward at the centre, switched to the losing picture before it joins
        // the world.
        auto figure = std::make_unique<Player>(PlayerType::FORWARD, 0, Player::kFirstSide, stripe1, stripe2);
        showLosingPicture(*figure);
        addFigure(std::move(figure), centre);
    }
    // The state is set only once every figure exists, so all of them celebrate or all mourn.
    for (const auto& figure : players) {
        figure->setState(leagueResult == kLeagueWon ? PlayerState::CELEBRATING : PlayerState::LOSING);
    }

    // The lap is built for the world scale, and its target starts at the lap's start;
    // updateCelebration advances the target every frame.
    lap = ceremonyLap(kWorldScale);
    target = lapStart(lap);
    // Both branches create at least one figure, so front() exists. The marker's scale goes back to
    // 1 after worldSprite's 4, and it starts transparent.
    const Vec2 first = players.front()->body->getPosition();
    ballMarker = worldSprite("test/ball.png");
    ballMarker->setScale(1);
    ballMarker->setPosition(first + Vec2(0, kMarkerRise));
    ballMarker->setOpacity(0);
    layerWorld->addChild(ballMarker, kMarkerZOrder);
    schedule(engine::selectorOf(&GameAfterScene::updateCelebration));
}

// Takes ownership of the figure. Its body and its own position both move to `at`. The body is
// ordered by the depth of its foot, the shadow at a fixed z of 1. The match-only position label
// and stamina gauge are hidden.
void GameAfterScene::addFigure(std::unique_ptr<Player> figure, const Vec2& at) {
    figure->body->setPosition(at);
    figure->setPosition(at);
    layerWorld->addChild(figure->body, depthAt(at.y));
    layerWorld->addChild(figure->shadow, kShadowZOrder);
    if (figure->shirt != nullptr) figure->shirt->setColor(shirtColour);
    if (figure->pants != nullptr) figure->pants->setColor(trunksColour);
    if (figure->positionLabel != nullptr) figure->positionLabel->setOpacity(0);
    if (figure->gaugeFrame != nullptr) figure->gaugeFrame->setOpacity(0);
    if (figure->gaugeBar != nullptr) figure->gaugeBar->setOpacity(0);
    players.push_back(std::move(figure));
}

// Switches the body, shadow, shirt and pants to frame 1 of the LOSE pose; the shirt and pants
// sheets are chosen by the saved stripes. A part or texture that is missing leaves that sprite as
// it was. The hair moves to its losing offset.
void GameAfterScene::showLosingPicture(Player& figure) {
    CharTextureManager* textures = CharTextureManager::getInstance();
    const auto show = [&](engine::Sprite* sprite, CharSheet sheet) {
        if (sprite == nullptr) return;
        if (engine::Texture2D* texture = textures->getTexture(sheet, CharPose::LOSE, 1)) {
            sprite->setTexture(texture);
            texture->setAliasTexParameters();
        }
    };
    show(figure.body, CharSheet::BODY);
    show(figure.shadow, CharSheet::BODY);
    show(figure.shirt, CharTextureManager::shirtSheet(stripe1));
    show(figure.pants, CharTextureManager::pantsSheet(stripe2));
    if (figure.hair != nullptr) {
        figure.hair->setPosition(Player::loseHairOffsets.at(1, false));
        if (engine::Texture2D* texture = figure.hair->getTexture()) texture->setAliasTexParameters();
    }
}

// okPressed makes a second press return at once, so the music is not restarted and the scene is
// not replaced twice.
void GameAfterScene::onOk() {
    if (okPressed) {
        return;
    }
    okPressed = true;
    GameDataManager* data = GameDataManager::getInstance();
    if (data->isSoundOn()) {
        audio::SimpleAudioEngine::getInstance()->stopBackgroundMusic(false);
        audio::SimpleAudioEngine::getInstance()->playBackgroundMusic(SoundFiles::kBgm1, true);
    }
    ScreenFrame::playClick();

    PersistentSaveStore save;
    // The hub follows unless every league is won or the season's last month is reached. Both
    // together count as all won: event 4 and the ending. The last month alone gives event 2,
    // retire type 2 and the opening.
    const bool allWon = save.readInt(SaveKeys::kUnlockLeague.name()) == kAllLeaguesWon;
    const bool seasonOver = save.readInt(SaveKeys::kDate.name()) == kLastMonth;
    if (!allWon && !seasonOver) {
        engine::Director::getInstance()->replaceScene(ManagerScene::createScene());
        return;
    }
    // The career ends: with the ending after every league is won, else with the closing story.
    SaveWriteList writes;
    writes.set(SaveKeys::kIsContinue, false);
    writes.set(SaveKeys::kIsLeague, false);
    writes.set(SaveKeys::kUnlockLeague, 0);
    writes.set(SaveKeys::kDate, 0);
    writes.set(SaveKeys::kBuyCount, 0);
    writes.set(SaveKeys::kEventType, allWon ? 4 : 2);
    if (!allWon) {
        writes.set(SaveKeys::kRetireType, 2);
    }
    writes.applyTo(save);
    engine::Director::getInstance()->replaceScene(allWon ? EndingScene::createScene() : OpeningScene::createScene());
}

void GameAfterScene::onExit() {
    ScreenFrame::cleanUp(this);
    // The figures go with the screen; their sprites have already left the tree.
    players.clear();
    LayerColor::onExit();
}
