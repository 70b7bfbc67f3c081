// The three featured players stand above their team table's "PW %d", "SPD %d" and "STP %d": on
// the hub, on all 64 team-selection cards and on both tables of the formation screen no figure
// covers a stat label, in Korean, Japanese and English. Each label's rectangle is read back from
// the frame with the figures shown and with them hidden, and must not change.

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/match/GameContent.h"
#include "game/match/MatchEnums.h"
#include "game/screens/FormationScene.h"
#include "game/screens/SelectScene.h"
#include "tests/game/screens/FrameRegions.h"
#include "tests/game/screens/HubFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;

constexpr const char* kLanguages[] = {"ko", "ja", "en"};

bool isStatText(const std::string& text) {
    for (const char* prefix : {"PW ", "SPD ", "STP "}) {
        if (text.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

class TeamTableLabelsTest : public hubtest::HubTest {
protected:
    /// Draws each table with its figures (the sprites standing on it) and without them, and
    /// expects every stat label of the table to read back the same. `where` names the screen.
    void expectStatLabelsClear(const std::vector<engine::Node*>& tables, const std::string& where) {
        std::vector<engine::Label*> labels;
        std::vector<engine::Node*> figures;
        for (engine::Node* table : tables) {
            for (engine::Node* child : table->getChildren()) {
                if (auto* label = dynamic_cast<engine::Label*>(child)) {
                    if (isStatText(label->getString())) {
                        labels.push_back(label);
                    }
                } else if (dynamic_cast<engine::Sprite*>(child) != nullptr) {
                    figures.push_back(child);
                }
            }
        }
        ASSERT_EQ(labels.size(), 3 * tables.size()) << where;
        ASSERT_EQ(figures.size(), 3 * tables.size()) << where;
        stepFrame();
        const host::FramePixels shown = frame();
        for (engine::Node* figure : figures) {
            figure->setVisible(false);
        }
        stepFrame();
        const host::FramePixels hidden = frame();
        for (engine::Node* figure : figures) {
            figure->setVisible(true);
        }
        for (const engine::Label* label : labels) {
            const screentest::FrameRect rect = screentest::frameRectOf(label);
            ASSERT_FALSE(rect.empty()) << where << ", " << label->getString();
            EXPECT_EQ(screentest::differingPixels(shown, hidden, rect), 0)
                << where << ": a figure covers \"" << label->getString() << "\"";
        }
    }
};

TEST_F(TeamTableLabelsTest, NoFigureCoversTheHubsStats) {
    for (const char* language : kLanguages) {
        setLanguage(language);
        ASSERT_NE(openHub(), nullptr);
        expectStatLabelsClear({hub->teamTable}, std::string("hub, ") + language);
    }
}

TEST_F(TeamTableLabelsTest, NoFigureCoversTheStatsOfAnySelectionCard) {
    constexpr int kCardsInSight = 4;
    for (const char* language : kLanguages) {
        setLanguage(language);
        saveInt(SaveKeys::kSelectType, static_cast<int>(MatchMode::LEAGUE));
        auto* screen = openScreen<SelectScene>(&SelectScene::createScene);
        ASSERT_NE(screen, nullptr);
        for (int first = 0; first < GameContent::kTeamCount; first += kCardsInSight) {
            screen->cardView()->setContentOffset(Vec2(-first * SelectScene::kCardWidth, 0));
            std::vector<engine::Node*> tables;
            for (int team = first; team < first + kCardsInSight; ++team) {
                tables.push_back(screen->cardTable(team));
            }
            expectStatLabelsClear(tables, std::string("cards from ") + std::to_string(first) + ", " + language);
        }
    }
}

TEST_F(TeamTableLabelsTest, NoFigureCoversTheStatsOfEitherFormationTable) {
    for (const char* language : kLanguages) {
        setLanguage(language);
        saveInt(SaveKeys::kSelectType, static_cast<int>(MatchMode::VERSUS_COMPUTER));
        saveInt(SaveKeys::k1pType, 4);
        saveInt(SaveKeys::k2pType, 40);
        auto* screen = openScreen<FormationScene>(&FormationScene::createScene);
        ASSERT_NE(screen, nullptr);
        expectStatLabelsClear({screen->ownTable, screen->opponentTable}, std::string("formation, ") + language);
    }
}

} // namespace
