// The HUD's texts: the team names and the score keep to their plates in every language and stand
// out from them, the names read over a black ground as over a white one; the tutorial box's lines
// keep clear of the ball at its left end.

#include "tests/game/match/MatchHarness.h"
#include "tests/game/screens/FrameRegions.h"

#include "engine/platform/Application.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "game/match/GameSceneNodes.h"
#include "game/match/TutorialLines.h"
#include "game/shell/GameDataManager.h"
#include "host/window/DeviceSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;

class MatchHudText : public matchtest::MatchHarness {
protected:
    void TearDown() override {
        host::deviceSettings().preferredLanguage = savedLanguage_;
        MatchHarness::TearDown();
    }
    static void setLanguage(const std::string& code) { host::deviceSettings().preferredLanguage = code; }

    /// Pixels of the last frame within the label's box whose channels all pass `test`.
    template <class Test>
    int pixelsUnder(const engine::Label* label, Test test) const {
        const host::FramePixels pixels = frame();
        const engine::Rect box = label->getBoundingBox();
        int count = 0;
        // The frame has one pixel for 2 x 2 points.
        for (float y = box.getMinY() + 1; y < box.getMaxY(); y += 2) {
            for (float x = box.getMinX() + 1; x < box.getMaxX(); x += 2) {
                const auto pixel = pixelAt(pixels, Vec2(x, y));
                count += test(pixel[0]) && test(pixel[1]) && test(pixel[2]);
            }
        }
        return count;
    }

private:
    // The language lookups of GameDataManager need an application object.
    engine::Application application_;
    std::string savedLanguage_ = host::deviceSettings().preferredLanguage;
};

TEST_F(MatchHudText, TeamNamesKeepToTheirPlatesInEveryLanguage) {
    // The widest nicknames of the team table.
    for (const char* language : {"ko", "ja", "en"}) {
        setLanguage(language);
        presetExhibition(MatchMode::VERSUS_COMPUTER, 26, 15);
        ASSERT_NE(openMatch(), nullptr);
        // Names are drawn at the bar's scale: a plate leaves them 120 of its pixels.
        for (const engine::Label* name : {match->hud.team1Name, match->hud.team2Name}) {
            EXPECT_LE(name->getContentSize().width, 120) << language << " " << name->getString();
        }
        // The bar's plates lie under the names (black) and the score (white), with nothing
        // drawn across them.
        const std::vector<engine::Label*> texts = {match->hud.team1Name, match->hud.team2Name, match->hud.scoreLabel};
        for (engine::Label* text : texts) {
            text->setVisible(false);
        }
        stepFrame();
        const host::FramePixels ground = frame();
        for (const engine::Label* text : texts) {
            const screentest::FrameRect rect = screentest::frameRectOf(text);
            ASSERT_FALSE(rect.empty()) << language << " " << text->getString();
            EXPECT_LE(screentest::rowSpread(ground, rect), 6) << language << ": the bar crosses " << text->getString();
            const engine::Color3B colour(text->getTextColor());
            EXPECT_GE(screentest::contrastRatio(colour, screentest::meanColour(ground, rect)), 4.5)
                << language << ": " << text->getString() << " hardly stands out";
        }
        closeMatch();
    }
}

TEST_F(MatchHudText, TeamNamesReadOverADarkGroundAndALightOne) {
    presetExhibition(MatchMode::VERSUS_COMPUTER, 0, 7);
    ASSERT_NE(openMatch(), nullptr);
    match->screen.pitchLayer->setVisible(false);
    match->screen.weatherLayer->setVisible(false);
    const auto light = [](std::uint8_t channel) { return channel >= 180; };
    const auto dark = [](std::uint8_t channel) { return channel <= 60; };
    for (const engine::Color3B& ground : {engine::Color3B::BLACK, engine::Color3B::WHITE}) {
        match->setColor(ground);
        stepFrame();
        for (const engine::Label* name : {match->hud.team1Name, match->hud.team2Name}) {
            const bool black = ground == engine::Color3B::BLACK;
            EXPECT_GT(pixelsUnder(name, black ? light : dark), 20) << name->getString() << " on "
                                                                     << (black ? "black" : "white");
        }
    }
    writeFrame("hud-names-on-white.png");
}

TEST_F(MatchHudText, TutorialLinesKeepClearOfTheBall) {
    // Every line of the tutorial in every language, drawn as the box draws its lines.
    for (const char* language : {"ko", "ja", "en"}) {
        setLanguage(language);
        presetLeague();
        ASSERT_NE(openMatch(), nullptr);
        for (const std::string& text : match->tutorial.texts) {
            engine::Label* line = textLabel(text, GameDataManager::getInstance()->getFontFile(), 19);
            line->setAnchorPoint(Vec2(0.5f, 0));
            line->setScale(2);
            line->setPosition(640, 900);
            fitTutorialLine(line);
            // The ball ends 100 points from the left, and a line keeps a few points clear of it; the
            // box ends 14 points before the right edge.
            const engine::Rect box = line->getBoundingBox();
            EXPECT_GE(box.getMinX(), 104) << language << " " << text;
            EXPECT_LE(box.getMaxX(), 1266) << language << " " << text;
        }
        closeMatch();
    }
}

} // namespace
