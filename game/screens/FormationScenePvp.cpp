// The PVP opponent panel of the formation screen: a search for an opponent runs while the screen
// is up, polled every frame, and fills the right-hand table once the opponent is decoded.

#include "engine/foundation/StringUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/match/MatchFormulas.h"
#include "game/screens/FormationScene.h"
#include "game/screens/LabelFit.h"
#include "game/shell/PvpExchange.h"

namespace {

using engine::Vec2;

constexpr float kSearchingFontSize = 17;
constexpr Vec2 kSearchingAt(68, 102);
// The search's end message takes up to two lines on the little pitch of the table, centred where
// the search text stands.
const engine::Size kSearchingBox(112, 56);

std::string rankLine(int rank, int wins) {
    return engine::StringUtils::format("Rank:%d Win:%d", rank, wins);
}

} // namespace

void FormationScene::startOpponentSearch() {
    opponentTable->setTexture("ui/teamtable_search.png");
    // Lines centred: the message that replaces the search text may wrap, and each of its lines
    // then keeps to the middle of the table as the one-line search text does.
    searchingLabel = ScreenFrame::placed(
        ScreenFrame::label("Searching...", kSearchingFontSize, engine::TextHAlignment::CENTER), Vec2(0.5f, 0),
        kSearchingAt, 1);
    opponentTable->addChild(searchingLabel, 1);
    PvpExchange::getInstance()->uploadOwnCodes();
    schedule(engine::selectorOf(&FormationScene::pollOpponent));
}

void FormationScene::pollOpponent(float) {
    PvpExchange* exchange = PvpExchange::getInstance();
    if (exchange->searchState == PvpSearchState::OPPONENT_READY) {
        unschedule(engine::selectorOf(&FormationScene::pollOpponent));
        showOpponentTeam();
    } else if (exchange->searchState == PvpSearchState::ENDED_WITHOUT_OPPONENT) {
        // Nobody to play: say so once; back still leaves and start stays locked.
        unschedule(engine::selectorOf(&FormationScene::pollOpponent));
        const engine::Rect searching = searchingLabel->getBoundingBox();
        searchingLabel->setString(ScreenFrame::localizedText("상대를 찾지 못했습니다.", "対戦相手が見つかりません。",
                                                             "No opponent found."));
        fitLabel(searchingLabel, kSearchingBox);
        // Two lines grow about the search text's centre, not upwards from its foot.
        searchingLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
        searchingLabel->setPosition(searching.getMidX(), searching.getMidY());
    }
    exchange->step();
}

void FormationScene::showOpponentTeam() {
    const PvpExchange& exchange = *PvpExchange::getInstance();
    ownTexts.line1 = rankLine(exchange.ownRank, exchange.ownTeam.wins);
    ownTableNodes.line1->setString(ownTexts.line1);
    ownTexts.line2 = exchange.ownAlias;
    ownTableNodes.line2->setString(ownTexts.line2);
    fitTeamTableLine(ownTableNodes.line1);
    fitTeamTableLine(ownTableNodes.line2);

    searchingLabel->setVisible(false);
    opponentTable->setTexture("ui/teamtable.png");

    const PvpTeamFields& team = exchange.opponentTeam;
    const PvpUniformFields& uniform = exchange.opponentUniform;
    const engine::Color3B skin = skinToneFromSlider(static_cast<float>(team.skin));
    opponentLook.skins = {skin, skin, skin};
    opponentLook.shirt = engine::Color3B(uniform.shirtRed, uniform.shirtGreen, uniform.shirtBlue);
    opponentLook.trunks = engine::Color3B(uniform.trunksRed, uniform.trunksGreen, uniform.trunksBlue);
    opponentLook.shirtStripes = team.shirtStripes;
    opponentLook.trunksStripes = team.trunksStripes;
    for (int k = 0; k < 3; ++k) {
        const PvpFeaturedHair& hair = exchange.opponentHair[k];
        opponentLook.hair[k] = {hair.type, hair.red, hair.green, hair.blue};
    }
    opponentTexts = {rankLine(exchange.opponentRank, team.wins), exchange.opponentAlias, team.power, team.speed,
                     team.stamina};
    addTeamTableFigures(opponentTable, opponentLook, opponentTableNodes);
    addTeamTableTexts(opponentTable, opponentTexts, opponentTableNodes);
    // The opponent found in PVP is measured in "POW", not the tables' "PW".
    opponentTableNodes.power->setString(engine::StringUtils::format("POW %d", team.power));

    secondFormation = exchange.opponentFormation;
    drawFormation(firstFormation, secondFormation);
    showFormationNames();
    nextButton->setEnabled(true);
}
