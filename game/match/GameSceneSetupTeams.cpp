// The teams on the pitch: formations, stripes, names and colours gathered by mode; every figure
// made and placed, the field players' zones and home spots, the kick-off, the colours; and the
// referee's walking target, redrawn every 3 s.
//
// Team 1 is the player's team (the campaign team, the first exhibition team, the own PVP team); it
// plays from the left in the first half. Team 2 plays from the right, mirrored.

#include "game/match/GameScene.h"

#include "engine/foundation/ActionInstant.h"
#include "engine/foundation/ActionInterval.h"
#include "engine/foundation/ActionSequence.h"
#include "engine/foundation/Random.h"
#include "engine/foundation/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/match/GameContent.h"
#include "game/match/Player.h"
#include "game/screens/SaveValueChecks.h"
#include "game/shell/GameDataManager.h"
#include "game/shell/PvpExchange.h"
#include "game/shell/SaveKeys.h"

namespace {

/// The tutorial's three lines: the box's, then the touch guide's two.
constexpr LocalizedText kTutorialTexts[3] = {
    {"파란색이 당신의 팀입니다.", "青色があなたのチームです。", "Your team color is blue."},
    {"당긴후 손을 떼면 화살표 방향으로 날아갑니다.", "引っ張った後、手を離せば矢印方向に飛びます。",
     "Pull back in the direction you want to shoot a ball and let go."},
    {"화살표가 커질수록 멀리 날아갑니다.", "矢印が大きくなるほど遠くに飛びます。",
     "The longer the arrow, the farther the ball flies."},
};

// Zones: squares around each field player's home spot, half-sides in pitch units.
constexpr float kZoneHalfSides[GameScene::kZoneSizes] = {200, 400, 600, 800, 1000};

// Intruders enter at random places on their side of the pitch (pitch units).
constexpr int kDrunkardXLow = 400;
// Drunkards enter at an x drawn from 400 to 1200 pitch units, which createIntruders multiplies by
// the pitch scale.
constexpr int kDrunkardXHigh = 1200;
// Route 1 starts a drunkard on the top touchline at y 900, route 2 on the bottom one at y 50.
constexpr float kTopTouchlineY = 900.0f;
constexpr float kBottomTouchlineY = 50.0f;
// Cyclists enter at a y drawn from 250 to 700, from the left end at x 50 on route 1 or the right
// end at x 1600 on route 2.
constexpr int kCyclistYLow = 250;
constexpr int kCyclistYHigh = 700;
constexpr float kLeftEndX = 50.0f;
constexpr float kRightEndX = 1600.0f;
// Dogs all enter along y 860 at an x drawn from 250 to 750.
constexpr int kDogXLow = 250;
constexpr int kDogXHigh = 750;
constexpr float kDogY = 860.0f;
// Wastebaskets are made in createIntruders but only placed in createCharacters, anywhere in this x
// and y range.
constexpr int kBasketXLow = 200;
constexpr int kBasketXHigh = 1400;
constexpr int kBasketYLow = 200;
constexpr int kBasketYHigh = 700;
/// A dog's draw in 1..20 names a field player: 1..10 team 1's, 11..20 team 2's.
constexpr int kDogTargetDraws = 2 * GameScene::kFieldPlayers;

/// The kick-off taker stands this far (points) beside the ball; the referee 50 pitch units above.
constexpr float kTakerBeside = 42.0f;
// Multiplied by the pitch scale, unlike kTakerBeside, which is used as is.
constexpr float kRefereeAbove = 50.0f;

// The position labels' colours: the player's team blue, the opponent red.
const engine::Color3B kTeam1Label(76, 106, 255);
// Applied in colourTeams only to figures that have a position label.
const engine::Color3B kTeam2Label(255, 76, 76);

// The delay between one referee target and the next in the chain updateRefereeTarget schedules on
// itself.
constexpr float kRefereeTargetSeconds = 3.0f;
// Turns a stored fraction into a channel: 0.5 gives 127.5, truncated to 127 by channels.
constexpr float kChannelScale = 255.0f;

/// The row a checked content accessor reads for `row`: `row` itself, or row 0 with the accessor's
/// one log line when the table has no such row.
template <typename Row>
int contentRow(const Row& (*accessor)(int), int row) {
    // The distance between the row returned and row 0 is the row actually read. With 7 present
    // this gives 7; with a missing row the accessor returns row 0, so the result is 0. This relies
    // on the rows sitting in one contiguous table.
    return static_cast<int>(&accessor(row) - &accessor(0));
}

// Reads the integer stored under the key's name, unchecked; callers that index tables pass it
// through contentRow.
int savedInt(const SaveKey& key) {
    return engine::UserDefault::getInstance()->getIntegerForKey(key.name());
}

// A saved formation number outside the formation table becomes 0.
int savedFormation(const SaveKey& key) {
    return contentRow(&GameContent::formationInfo, savedInt(key));
}

// A saved team number outside the team table becomes 0.
int savedTeam(const SaveKey& key) {
    return contentRow(&GameContent::teamLook, savedInt(key));
}

/// A skin tone from the shared engine: three raw draws, red, green, blue.
SkinTone drawSkinTone(float sliderValue) {
    // Separate statements fix the draw order as red, green, blue, which arguments passed straight
    // to jitteredSkinTone would not.
    std::mt19937& random = engine::getRandomEngine();
    const uint32_t red = random();
    const uint32_t green = random();
    const uint32_t blue = random();
    return jitteredSkinTone(sliderValue, red, green, blue);
}

/// Whole-number channels (truncated) as a tint.
template <typename Channel>
engine::Color3B channels(Channel red, Channel green, Channel blue) {
    // Float channels are truncated by the cast, so 254.9 gives 254.
    return engine::Color3B(static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue));
}

/// The stored colour fractions of one row of "MyColor%d%d" as a tint.
engine::Color3B fractionColour(const float (&row)[3]) {
    // The three fractions are red, green, blue in that order.
    return channels(row[0] * kChannelScale, row[1] * kChannelScale, row[2] * kChannelScale);
}

void tint(Player* figure, const engine::Color3B& shirt, const engine::Color3B& trunks) {
    // A figure without a shirt or trunks sprite keeps that part untinted and does not fail.
    if (figure->shirt != nullptr) {
        figure->shirt->setColor(shirt);
    }
    if (figure->pants != nullptr) {
        figure->pants->setColor(trunks);
    }
}

/// A team's shirt and trunks from its row of the team table or its PVP uniform.
template <typename Colours>
void wear(Player* figure, const Colours& colours) {
    // Works for any type with these six channel fields, which here means both TeamLook rows and
    // the PVP uniforms.
    tint(figure, channels(colours.shirtRed, colours.shirtGreen, colours.shirtBlue),
         channels(colours.trunksRed, colours.trunksGreen, colours.trunksBlue));
}

/// Squares of every zone size centred on `centre` (points).
void fillSquares(engine::Rect (&squares)[GameScene::kZoneSizes], const engine::Vec2& centre, float s) {
    // With scale 1 and centre (800, 450), size 0 has half-side 200 and gives the square at (600,
    // 250), 400 by 400; size 4 gives one 2000 wide.
    for (int size = 0; size < GameScene::kZoneSizes; ++size) {
        const float half = kZoneHalfSides[size] * s;
        squares[size] = engine::Rect(centre.x - half, centre.y - half, 2 * half, 2 * half);
    }
}

} // namespace

// The mode picks where formations, stripes and names come from; the ball and intruder draws follow
// in every mode.
void GameScene::setupTeams() {
    switch (screen.mode) {
    case MatchMode::LEAGUE: readLeagueTeams(); break;
    case MatchMode::PVP: readPvpTeams(); break;
    case MatchMode::TWO_PLAYERS:
    case MatchMode::VERSUS_COMPUTER: readExhibitionTeams(); break;
    }
    // The saved league is read even outside league mode and sets the ball kind and the intruders.
    const int league = savedInt(SaveKeys::kSelectLeague);
    rollBallKind(league);
    rollIntruders(league);
    const int language = GameDataManager::getInstance()->getLanguageIndex();
    for (int line = 0; line < 3; ++line) {
        tutorial.texts[line] = kTutorialTexts[line].in(language);
    }
}

void GameScene::readLeagueTeams() {
    const int language = GameDataManager::getInstance()->getLanguageIndex();
    // Both formations come from the save and are checked against the formation table.
    teams.formation1 = savedFormation(SaveKeys::kFormationType);
    teams.formation2 = savedFormation(SaveKeys::kEnemyFormation);
    // Only the shirt and trunks rows tint the figures; the skin is the figure's own business.
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Parts 1 and 2 are the shirt and the trunks, read by colourTeams as rows 1 and 2; each of the
    // three channels passes checkedColorFraction.
    for (int part = 1; part <= 2; ++part) {
        for (int channel = 0; channel < 3; ++channel) {
            const std::string key = SaveKeys::kMyColor.name(part, channel);
            teams.teamColours[part][channel] = checkedColorFraction(key, store->getFloatForKey(key.c_str()));
        }
    }
    // The stripe numbers are taken as saved, with no table check.
    teams.shirtStripe1 = savedInt(SaveKeys::kStripe1);
    teams.trunksStripe1 = savedInt(SaveKeys::kStripe2);
    teams.city1 = store->getStringForKey(SaveKeys::kName.name());
    teams.name1 = store->getStringForKey(SaveKeys::kTeam.name());

    // The opponent's index is checked, so its names and look come from the same valid row.
    teams.opponentTeam = savedTeam(SaveKeys::kEnemyType);
    const TeamNames& names = GameContent::teamNames(teams.opponentTeam);
    teams.city2 = names.city.in(language);
    teams.name2 = names.nickname.in(language);
    const TeamLook& look = GameContent::teamLook(teams.opponentTeam);
    teams.shirtStripe2 = static_cast<int>(look.shirtStripes);
    teams.trunksStripe2 = static_cast<int>(look.trunksStripes);
}

void GameScene::readPvpTeams() {
    // The exchange is kept on the screen because colourTeams dereferences screen.pvp in PVP mode,
    // so this must run before it.
    screen.pvp = PvpExchange::getInstance();
    const PvpExchange& pvp = *screen.pvp;
    // Formation numbers received from the exchange are checked against the table like saved ones.
    teams.formation1 = contentRow(&GameContent::formationInfo, pvp.ownFormation);
    teams.formation2 = contentRow(&GameContent::formationInfo, pvp.opponentFormation);
    teams.shirtStripe1 = pvp.ownTeam.shirtStripes;
    teams.trunksStripe1 = pvp.ownTeam.trunksStripes;
    teams.shirtStripe2 = pvp.opponentTeam.shirtStripes;
    teams.trunksStripe2 = pvp.opponentTeam.trunksStripes;
    // The cities stay empty. An alias not yet known shows as no name.
    teams.name1 = pvp.ownAliasText != nullptr ? pvp.ownAliasText : "";
    teams.name2 = pvp.opponentAliasText != nullptr ? pvp.opponentAliasText : "";
}

void GameScene::readExhibitionTeams() {
    const int language = GameDataManager::getInstance()->getLanguageIndex();
    teams.formation1 = savedFormation(SaveKeys::k1pFormation);
    teams.formation2 = savedFormation(SaveKeys::k2pFormation);
    teams.exhibitionTeam1 = savedTeam(SaveKeys::k1pType);
    teams.exhibitionTeam2 = savedTeam(SaveKeys::k2pType);
    // References to the team fields let one loop fill both sides with the same code.
    const struct {
        int team;
        int& shirtStripe;
        int& trunksStripe;
        std::string& city;
        std::string& name;
    } sides[] = {
        {teams.exhibitionTeam1, teams.shirtStripe1, teams.trunksStripe1, teams.city1, teams.name1},
        {teams.exhibitionTeam2, teams.shirtStripe2, teams.trunksStripe2, teams.city2, teams.name2},
    };
    for (const auto& side : sides) {
        const TeamLook& look = GameContent::teamLook(side.team);
        side.shirtStripe = static_cast<int>(look.shirtStripes);
        side.trunksStripe = static_cast<int>(look.trunksStripes);
        const TeamNames& names = GameContent::teamNames(side.team);
        side.city = names.city.in(language);
        side.name = names.nickname.in(language);
    }
}

Player* GameScene::addFigure(PlayerType type, int index, int side, int shirtStripe, int trunksStripe) {
    // The vector owns every figure; the returned pointer stays valid when the vector grows, since
    // only the unique_ptr moves.
    teams.owned.push_back(std::make_unique<Player>(type, index, side, shirtStripe, trunksStripe));
    return teams.owned.back().get();
}

void GameScene::addToPitch(Player* figure) {
    // The body's depth comes from its current y, so a figure must be positioned before this call;
    // the shadow always goes at depth 1.
    screen.pitchLayer->addChild(figure->body,
                                pitchDepth(figure->body->getPositionY(), pitch.size.height, screen.pitchScale));
    screen.pitchLayer->addChild(figure->shadow, 1);
}

// Order matters: createIntruders reads teams.figures for the dog target, placeKickOff reads placed
// bodies, the referee reads the ball's shadow, and colourTeams sets hit boxes from final
// positions.
void GameScene::createCharacters() {
    const FormationInfo& formation1 = GameContent::formationInfo(teams.formation1);
    const FormationInfo& formation2 = GameContent::formationInfo(teams.formation2);
    // Team 1 fills entries from 0 and team 2 entries from kTeamSize, whatever teamSize is.
    for (int i = 0; i < teams.teamSize; ++i) {
        teams.figures[i] = addFigure(lineupType(i, formation1), i, Player::kFirstSide, teams.shirtStripe1,
                                     teams.trunksStripe1);
    }
    for (int i = 0; i < teams.teamSize; ++i) {
        teams.figures[kTeamSize + i] = addFigure(lineupType(i, formation2), i, Player::kSecondSide,
                                                 teams.shirtStripe2, teams.trunksStripe2);
    }
    // The referee gets index kTeamSize, past either team's own indices.
    teams.figures[kRefereeEntry] = addFigure(PlayerType::REFEREE, kTeamSize, Player::kNeutralSide, 0, 0);
    createIntruders();

    const std::vector<Player*> team1(teams.figures, teams.figures + kTeamSize);
    const std::vector<Player*> team2(teams.figures + kTeamSize, teams.figures + 2 * kTeamSize);
    placeFieldPlayers(team1, teams.formation1, true);
    // Only team 1's figures are flipped; they play from the left.
    for (Player* figure : team1) {
        figure->setFlippedX(true);
    }
    for (int i = 0; i < teams.teamSize; ++i) {
        team1[i]->ballKind = ball.kind;
        team2[i]->ballKind = ball.kind;
    }
    // Team 2's home spots mirror its layout across the pitch's width.
    placeFieldPlayers(team2, teams.formation2, false);
    placeKickOff();

    const float s = screen.pitchScale;
    // Each keeper is placed here, not by placeFieldPlayers, and gets no zones or second-half home
    // spot.
    const engine::Vec2 keeperSpot = GameContent::formationLayout(teams.formation1).spots[kGoalkeeperIndex];
    const engine::Vec2 otherKeeperSpot = GameContent::formationLayout(teams.formation2).spots[kGoalkeeperIndex];
    const engine::Vec2 keeperPlaces[2] = {keeperSpot * s,
                                          engine::Vec2(pitch.size.width - otherKeeperSpot.x, otherKeeperSpot.y) * s};
    Player* const keepers[2] = {team1[kGoalkeeperIndex], team2[kGoalkeeperIndex]};
    for (int t = 0; t < 2; ++t) {
        keepers[t]->body->setPosition(keeperPlaces[t]);
        keepers[t]->setPosition(keepers[t]->body->getPosition());
        addToPitch(keepers[t]);
    }

    Player* referee = teams.figures[kRefereeEntry];
    const engine::Vec2 shadow = ball.shadow->getPosition();
    // The referee starts above the ball's ground spot, so setupBall must have run first.
    referee->body->setPosition(shadow.x, shadow.y + kRefereeAbove * s);
    referee->setPosition(referee->body->getPosition());
    addToPitch(referee);

    for (Player* basket : teams.wastebaskets) {
        const int x = engine::randomInt(kBasketXLow, kBasketXHigh);
        const int y = engine::randomInt(kBasketYLow, kBasketYHigh);
        basket->body->setPosition(static_cast<float>(x) * s, static_cast<float>(y) * s);
        basket->setPosition(basket->body->getPosition());
        addToPitch(basket);
    }

    // lastTouchSide is set by placeKickOff just before, so this picks the side that actually kicks
    // off.
    const bool team1KicksOff = aim.lastTouchSide == 1;
    Player* taker = team1KicksOff ? team1[aim.kickOffTaker1] : team2[aim.kickOffTaker2];
    // The kick-off loft is the taker's own kickDivisor.
    aim.loft = taker->kickDivisor;
    flow.state = MatchState::READY;
    updateMiniMap();
    colourTeams();
    // The world update starts only once every figure is placed and coloured.
    schedule(engine::selectorOf(&GameScene::updateWorld));
}

void GameScene::createIntruders() {
    const float s = screen.pitchScale;
    for (int k = 0; k < teams.intruders.drunkards; ++k) {
        Player* drunkard = addFigure(PlayerType::DRUNKARD, k, Player::kNeutralSide, 0, 0);
        teams.drunkards.push_back(drunkard);
        const int x = engine::randomInt(kDrunkardXLow, kDrunkardXHigh);
        // Route 1 or 2 with even chance; it picks the starting touchline here and is kept for the
        // target picks.
        const int route = engine::randomInt(1, 2);
        drunkard->intruderRoute = route;
        drunkard->body->setPosition(static_cast<float>(x) * s, (route == 1 ? kTopTouchlineY : kBottomTouchlineY) * s);
        // Each intruder's run speed is scaled by its own drawn factor.
        drunkard->runSpeed *= drawSpeedFactor();
        drunkard->setPosition(drunkard->body->getPosition());
        // Targets are kept per intruder index k, so k must match its place in teams.drunkards.
        pickTouchlineTarget(k, drunkard->body->getPosition(), route);
        addToPitch(drunkard);
    }
    for (int k = 0; k < teams.intruders.cyclists; ++k) {
        Player* cyclist = addFigure(PlayerType::CYCLIST, k, Player::kNeutralSide, 0, 0);
        teams.cyclists.push_back(cyclist);
        const int y = engine::randomInt(kCyclistYLow, kCyclistYHigh);
        const int route = engine::randomInt(1, 2);
        cyclist->intruderRoute = route;
        cyclist->body->setPosition((route == 1 ? kLeftEndX : kRightEndX) * s, static_cast<float>(y) * s);
        cyclist->runSpeed *= drawSpeedFactor();
        cyclist->setPosition(cyclist->body->getPosition());
        addToPitch(cyclist);
        pickEndlineTarget(k, cyclist->body->getPosition(), route);
    }
    for (int k = 0; k < teams.intruders.dogs; ++k) {
        Player* dog = addFigure(PlayerType::DOG, k, Player::kNeutralSide, 0, 0);
        teams.dogs.push_back(dog);
        const int x = engine::randomInt(kDogXLow, kDogXHigh);
        dog->body->setPosition(static_cast<float>(x) * s, kDogY * s);
        dog->setPosition(dog->body->getPosition());
        addToPitch(dog);
        dog->runSpeed *= drawSpeedFactor();
        // Every dog draws and the last draw stands: all of them chase one field player.
        const int r = engine::randomInt(1, kDogTargetDraws);
        // r from 1 to 10 gives entries 0 to 9, so r = 3 gives entry 2; r from 11 to 20 gives
        // entries 11 to 20, skipping entry 10.
        teams.dogTarget = teams.figures[r <= kFieldPlayers ? r - 1 : r];
    }
    for (int k = 0; k < teams.intruders.wastebaskets; ++k) {
        // Baskets are only made here; their positions are drawn in createCharacters.
        teams.wastebaskets.push_back(addFigure(PlayerType::WASTEBASKET, k, Player::kNeutralSide, 0, 0));
    }
}

void GameScene::placeFieldPlayers(const std::vector<Player*>& team, int formation, bool firstTeam) {
    const float s = screen.pitchScale;
    const FormationLayout& layout = GameContent::formationLayout(formation);
    // The team's zone array is chosen by side; entry i holds zones for field player i.
    FieldZones* zones = firstTeam ? teams.zones1 : teams.zones2;
    // The last of the team's entries is left out, so it gets no zones and is not placed here.
    for (int i = 0; i < teams.teamSize - 1; ++i) {
        const engine::Vec2 spot = layout.spots[i];
        const engine::Vec2 attackingRight = spot * s;
        const engine::Vec2 attackingLeft = engine::Vec2(pitch.size.width - spot.x, spot.y) * s;
        // Team 1 attacks the right goal in the first half, team 2 the left one.
        const engine::Vec2 firstHalf = firstTeam ? attackingRight : attackingLeft;
        const engine::Vec2 secondHalf = firstTeam ? attackingLeft : attackingRight;
        team[i]->body->setPosition(firstHalf);
        team[i]->setPosition(firstHalf);
        addToPitch(team[i]);
        // Index 0 holds the first-half squares and home spot, index 1 those after the change of
        // ends.
        fillSquares(zones[i].squares[0], firstHalf, s);
        fillSquares(zones[i].squares[1], secondHalf, s);
        zones[i].homeSpots[0] = firstHalf;
        zones[i].homeSpots[1] = secondHalf;
    }
}

void GameScene::placeKickOff() {
    const float s = screen.pitchScale;
    const engine::Vec2 centre(pitch.size.width * s / 2, pitch.size.height * s / 2);
    // nearestTo gives an index into bodies, which is also the team entry index because bodies
    // starts at firstEntry.
    const auto taker = [&](int firstEntry) {
        std::vector<engine::Vec2> bodies;
        for (int i = 0; i < teams.teamSize - 1; ++i) {
            bodies.push_back(teams.figures[firstEntry + i]->body->getPosition());
        }
        return nearestTo(bodies, centre);
    };
    aim.kickOffTaker1 = taker(0);
    aim.kickOffTaker2 = taker(kTeamSize);

    // In 1P vs 2P either side may kick off; in every other mode the player's team does.
    const bool team1KicksOff = screen.mode != MatchMode::TWO_PLAYERS || engine::randomInt(1, 2) == 1;
    aim.kickerIndex = team1KicksOff ? aim.kickOffTaker1 : aim.kickOffTaker2;
    flow.turnOwner = team1KicksOff ? 1 : 2;
    aim.lastTouchSide = team1KicksOff ? 1 : 2;
    // The kicker index is relative to its team, so team 2's needs the kTeamSize offset.
    Player* kicker = teams.figures[(team1KicksOff ? 0 : kTeamSize) + aim.kickerIndex];
    const engine::Vec2 shadow = ball.shadow->getPosition();
    // Team 1's taker stands left of the ball, team 2's right, with its feet level with the ball's
    // bottom.
    const float beside = team1KicksOff ? -kTakerBeside : kTakerBeside;
    kicker->body->setPosition(shadow.x + beside, shadow.y - ball.ball->getContentSize().height * s / 2);
    kicker->setPosition(kicker->body->getPosition());
}

void GameScene::colourTeams() {
    // Skin tones are drawn per figure. In league and PVP only team 2's bodies are recoloured; team
    // 1 keeps its own skin.
    for (int k = 0; k < teams.teamSize; ++k) {
        Player* first = teams.figures[k];
        Player* second = teams.figures[kTeamSize + k];
        switch (screen.mode) {
        case MatchMode::PVP: {
            const PvpExchange& pvp = *screen.pvp;
            // Each opponent gets its own jittered tone from the one skin value the exchange holds.
            teams.opponentSkin[k] = drawSkinTone(static_cast<float>(pvp.opponentTeam.skin));
            wear(first, pvp.ownUniform);
            second->body->setColor(teams.opponentSkin[k].color());
            wear(second, pvp.opponentUniform);
            break;
        }
        case MatchMode::TWO_PLAYERS:
        case MatchMode::VERSUS_COMPUTER: {
            const TeamLook& look1 = GameContent::teamLook(teams.exhibitionTeam1);
            const TeamLook& look2 = GameContent::teamLook(teams.exhibitionTeam2);
            // Draws alternate team 1 then team 2 for each k, all from the shared engine.
            teams.team1Skin[k] = drawSkinTone(look1.skin);
            teams.team2Skin[k] = drawSkinTone(look2.skin);
            first->body->setColor(teams.team1Skin[k].color());
            wear(first, look1);
            second->body->setColor(teams.team2Skin[k].color());
            wear(second, look2);
            break;
        }
        case MatchMode::LEAGUE: {
            const TeamLook& look = GameContent::teamLook(teams.opponentTeam);
            teams.opponentSkin[k] = drawSkinTone(look.skin);
            // Team 1's shirt uses saved row 1 and its trunks row 2, each channel scaled from its
            // fraction.
            tint(first, fractionColour(teams.teamColours[1]), fractionColour(teams.teamColours[2]));
            second->body->setColor(teams.opponentSkin[k].color());
            wear(second, look);
            break;
        }
        }
        // These lists only grow, so colourTeams is meant to run once per match, as
        // createCharacters does.
        teams.team1.push_back(first);
        teams.team2.push_back(second);
        // Hit boxes come from the body's position at this moment, so placement must be complete.
        first->setHitBoxes(first->body->getPosition());
        second->setHitBoxes(second->body->getPosition());
        for (const auto& [figure, colour] : {std::pair{first, kTeam1Label}, std::pair{second, kTeam2Label}}) {
            if (figure->positionLabel != nullptr) {
                figure->positionLabel->setColor(colour);
            }
        }
    }
}

void GameScene::updateRefereeTarget(engine::Vec2 point) {
    // The target is drawn around the point given; each call schedules the next, so the chain never
    // ends.
    teams.refereeTarget = drawRefereeTarget(point, drawShared);
    // The next target is drawn around where the ball is now.
    const engine::Vec2 ballNow = ball.shadow->getPosition();
    // The chain runs on the scene itself, not the pitch layer, so followNode's stopAllActions on
    // the layer leaves it running.
    runAction(engine::Sequence::create(engine::DelayTime::create(kRefereeTargetSeconds),
                                       engine::CallFunc::create([this, ballNow] { updateRefereeTarget(ballNow); }),
                                       nullptr));
}
