// The hub's career rules on the screen: tier and prices, the end of a career, where the start
// button leads, and the promotion pop-up with its ceremony.

#include "game/screens/ManagerScene.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/StringUtils.h"
#include "engine/foundation/UserDefault.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/match/CharTextureManager.h"
#include "game/match/Player.h"
#include "game/screens/CareerRouting.h"
#include "game/screens/EndingScene.h"
#include "game/screens/FormationScene.h"
#include "game/screens/LeagueScene.h"
#include "game/screens/MatchScene.h"
#include "game/screens/OpeningScene.h"
#include "game/screens/SaveStore.h"
#include "game/screens/TierRules.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/GameSharing.h"
#include "game/shell/SaveKeys.h"


namespace {

using engine::Vec2;

// The leaderboard number that `applyTier` passes with the stat total.
constexpr int kTeamPowerBoard = 2;

// The promotion pop-up, in the table picture's own pixels.
constexpr const char* kPopupTable = "ui/popup_table.png";
// Heading and message are placed by their bottom centre, anchor (0.5, 0), so both are centred on
// the same x of the table.
constexpr Vec2 kHeadingAt(194, 155);
constexpr Vec2 kMessageAt(194, 124);
// The body is placed by `Player::feetAnchor`, so this point is where the feet stand whatever the
// picture's size.
constexpr Vec2 kCeremonyFigureAt(194, 30); // where the figure's feet stand
// The hair's start on the body. From the first picture change, `animatePromotion` moves it to
// `hairOffsets` of the shown frame.
constexpr Vec2 kHairAt(11, 27);
constexpr float kHeadingFontSize = 21;
constexpr float kMessageFontSize = 17;
constexpr int kCeremonyFigureZOrder = 2;

// The ceremony: the counter grows by 2 a call; each of the six frames shows for six calls.
constexpr int kCounterStep = 2;
// Trace for call n (counter 2n): pictures change when n % 6 is 0 or 1, so on calls 1, 6, 7, 12, 13
// and so on. The frame is (2n / 12) % 6, so call 1 shows frame 0, calls 6 and 7 show frame 1, and
// call 36 wraps to frame 0. The 180 calls run five full cycles.
constexpr int kCallsPerFrame = 6;
constexpr int kCeremonyFrames = 6;

// The congratulation line, with the club's second name line and the new tier filled into the text
// for the player's language.
std::string promotionMessage(const std::string& team, int tier) {
    const char* format = ScreenFrame::localizedText("'%s'이 Tier%d로 승급하였습니다.", "'%s'が Tier%dに 昇級しました。",
                                                    "'%s'has been promoted to Tier%d.");
    return engine::StringUtils::format(format, team.c_str(), tier);
}

// Builds a colour from int channels, each narrowed to a byte by the cast.
engine::Color3B byteColour(int red, int green, int blue) {
    return engine::Color3B(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                           static_cast<std::uint8_t>(blue));
}

/// Shows a ceremony picture of the figure cache on a sprite, drawn with nearest-pixel filtering.
void showCeremonyPicture(engine::Sprite* sprite, engine::Texture2D* texture) {
    // When the cache has no such picture, the sprite keeps the one it shows.
    if (texture == nullptr) {
        return;
    }
    // Nearest-pixel filtering is set on the texture before the sprite takes it, so the scaled
    // pixel art stays sharp.
    texture->setAliasTexParameters();
    sprite->setTexture(texture);
}

} // namespace

// `tierPrices` reads the stat total and both purchase counts, so the prices also depend on how
// many trainings were bought since the last league match. Each call stores "Tier" and reports the
// total to the leaderboard, including calls where the tier is unchanged.
void ManagerScene::applyTier(int total) {
    const TierPrices prices = tierPrices(total, buyCount, buyCount2);
    tier = prices.tier;
    goldPrice = prices.goldPrice;
    zellPrice = prices.zellPrice;
    engine::UserDefault::getInstance()->setIntegerForKey(SaveKeys::kTier.name(), tier);
    // The best tier ever reached only rises; a lower tier leaves it as it is.
    if (gameData->getExMaxTier() < tier) {
        gameData->setExMaxTier(tier);
    }
    GameSharing::submitScore(total, kTeamPowerBoard);
}

void ManagerScene::checkCareerEnd() {
    // The stored "Date" is read, not `monthIndex`, which was clamped to 0..11 on loading.
    const int date = engine::UserDefault::getInstance()->getIntegerForKey(SaveKeys::kDate.name());
    // Any result other than the two ends leaves the hub as it is.
    switch (careerEndFor(unlockLeague, date, CareerEndScreen::HUB)) {
    case CareerEnd::ALL_LEAGUES_WON:
        endCareer(kAllLeaguesWon);
        break;
    case CareerEnd::SEASON_OVER:
        endCareer(kSeasonOver);
        break;
    default:
        break;
    }
}

void ManagerScene::endCareer(int type) {
    // Every type other than `kAllLeaguesWon`, including unknown ones, takes the season-over write
    // list.
    const CareerEnd end = type == kAllLeaguesWon ? CareerEnd::ALL_LEAGUES_WON : CareerEnd::SEASON_OVER;
    const SaveWriteList writes = careerEndWrites(end, CareerEndScreen::HUB);
    PersistentSaveStore save;
    // For an unknown type, only the entries before the first `kEventType` entry are written. For
    // example, with [A, B, EventType, C] only A and B are written. With no such entry, `find_if`
    // gives the end, so every entry is written.
    if (type != kAllLeaguesWon && type != kSeasonOver) {
        // The career's keys are cleared; how it ended is not recorded, and the hub stays.
        const auto& entries = writes.entries();
        const auto eventType = std::find_if(entries.begin(), entries.end(), [](const SaveWrite& write) {
            return write.name == SaveKeys::kEventType.name();
        });
        writes.applyTo(save, 0, static_cast<std::size_t>(eventType - entries.begin()));
        return;
    }
    // The whole list, event type included, is written before the next scene is built.
    writes.applyTo(save);
    engine::Director::getInstance()->replaceScene(type == kAllLeaguesWon ? EndingScene::createScene()
                                                                         : OpeningScene::createScene());
}

void ManagerScene::onGameStart() {
    // Setting `LEAVING` first makes a second press, or any other hub handler that checks the main
    // view, do nothing while the scene is replaced.
    if (popupState != MAIN_VIEW) {
        return;
    }
    popupState = LEAVING;
    // Trainings and colours live only in the screen until now, so the team must be saved before
    // the hub is left.
    saveTeam();
    // The figure cache is destroyed here, and the member is cleared so that nothing in this hub
    // uses the freed manager afterwards.
    CharTextureManager::destroyInstance();
    charTextures = nullptr;
    ScreenFrame::playClick();
    PersistentSaveStore save;
    const GameStartRoute route = routeGameStart(isLeague, save);
    // The route's store writes are applied before the next scene is created, so that scene reads
    // the updated keys.
    route.writes.applyTo(save);
    engine::Scene* next = nullptr;
    switch (route.target) {
    case GameStartTarget::LEAGUE_CHOICE:
        next = LeagueScene::createScene();
        break;
    case GameStartTarget::FORMATION:
        next = FormationScene::createScene();
        break;
    case GameStartTarget::MATCH_LIST:
        next = MatchScene::createScene();
        break;
    }
    engine::Director::getInstance()->replaceScene(next);
}

void ManagerScene::showPromotion() {
    // Recorded first, so later trainings compare their tier against this promotion and not against
    // the tier stored at load.
    announcedTier = tier;
    engine::Sprite* table = frame.openPopupTable(layerTrainingPopup, kPopupTable, false);

    engine::Label* heading = ScreenFrame::placed(
        ScreenFrame::label(ScreenFrame::localizedText("축하합니다.", "おめでとう。", "Congratulations."), kHeadingFontSize),
        Vec2(0.5f, 0), kHeadingAt, 1);
    heading->setColor(engine::Color3B::BLACK);
    table->addChild(heading, 0);
    engine::Label* message = ScreenFrame::placed(ScreenFrame::label(promotionMessage(team, tier), kMessageFontSize),
                                                 Vec2(0.5f, 0), kMessageAt, 1);
    message->setColor(engine::Color3B::BLACK);
    table->addChild(message, 0);

    ceremonyBody = ScreenFrame::sprite("char/char_ceremony1.png");
    ScreenFrame::placed(ceremonyBody, Player::feetAnchor(ceremonyBody->getContentSize()), kCeremonyFigureAt);
    // `skinTones` holds whole 0..255 channels and is used as it is. The shirt and trunks rows of
    // `myColor` are fractions, so they are scaled by 255.
    ceremonyBody->setColor(byteColour(static_cast<int>(skinTones[0][0]), static_cast<int>(skinTones[0][1]),
                                      static_cast<int>(skinTones[0][2])));
    ceremonyShirt = ScreenFrame::placed(ScreenFrame::sprite("char/shirt_idle1.png"), Vec2::ZERO, Vec2::ZERO, 1);
    ceremonyShirt->setColor(byteColour(static_cast<int>(myColor[1][0] * 255), static_cast<int>(myColor[1][1] * 255),
                                       static_cast<int>(myColor[1][2] * 255)));
    ceremonyPants = ScreenFrame::placed(ScreenFrame::sprite("char/pants_idle1.png"), Vec2::ZERO, Vec2::ZERO, 1);
    ceremonyPants->setColor(byteColour(static_cast<int>(myColor[2][0] * 255), static_cast<int>(myColor[2][1] * 255),
                                       static_cast<int>(myColor[2][2] * 255)));
    ceremonyHair = ScreenFrame::placed(ScreenFrame::sprite(engine::StringUtils::format("char/hair%d.png", hairTypes[0])), Vec2::ZERO, kHairAt, 1);
    ceremonyHair->setColor(byteColour(hairColors[0][0], hairColors[0][1], hairColors[0][2]));
    // All four pieces are filtered to the nearest pixel; a piece without a texture is skipped.
    for (engine::Sprite* piece : {ceremonyBody, ceremonyShirt, ceremonyPants, ceremonyHair}) {
        if (engine::Texture2D* texture = piece->getTexture()) {
            texture->setAliasTexParameters();
        }
    }
    // Shirt, trunks and hair are children of the body, so they share its place and scale, and the
    // hair's offsets are relative to the body.
    ceremonyBody->addChild(ceremonyShirt);
    ceremonyBody->addChild(ceremonyPants);
    ceremonyBody->addChild(ceremonyHair);
    table->addChild(ceremonyBody, kCeremonyFigureZOrder);

    // Runs each frame until `animatePromotion` unschedules itself.
    schedule(engine::selectorOf(&ManagerScene::animatePromotion));
}

void ManagerScene::animatePromotion(float) {
    promotionCounter += kCounterStep;
    const int counter = promotionCounter;
    // Only two calls in six change pictures; the other four just advance the counter.
    if ((counter / kCounterStep) % kCallsPerFrame <= 1) {
        const int frameIndex = (counter / (kCounterStep * kCallsPerFrame)) % kCeremonyFrames;
        const int picture = frameIndex + 1;
        showCeremonyPicture(ceremonyBody, charTextures->getTexture(CharSheet::BODY, CharPose::CEREMONY, picture));
        showCeremonyPicture(ceremonyShirt, charTextures->getTexture(CharTextureManager::shirtSheet(stripe1),
                                                                    CharPose::CEREMONY, picture));
        showCeremonyPicture(ceremonyPants, charTextures->getTexture(CharTextureManager::pantsSheet(stripe2),
                                                                    CharPose::CEREMONY, picture));
        // `hairOffsets` has six entries, one per ceremony frame, because the hair is not a sheet
        // picture and must follow the body's pose by position.
        ceremonyHair->setPosition(hairOffsets[frameIndex]);
    }
    // After call 180 (counter 360), the counter is reset so the next ceremony starts from frame 0.
    // Then the pop-up is cleared and the hub is given back to the player.
    if (counter >= kCounterStep * kPromotionCalls) {
        promotionCounter = 0;
        unschedule(engine::selectorOf(&ManagerScene::animatePromotion));
        layerTrainingPopup->removeAllChildren();
        popupState = MAIN_VIEW;
        setButtonsEnabled(true);
    }
}
