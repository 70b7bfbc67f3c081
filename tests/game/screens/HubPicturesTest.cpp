// What the hub's pictures leave for the game's own text: the training buttons are plain where
// their price is written and the tier bar holds its tier's line inside its edge, in every
// language, and the amounts font draws the coin and the gem where an amount's currency sign
// stands ("#" gold, "@" the premium currency), as the training pop-up shows them.

#include "engine/scene/Label.h"
#include "tests/game/screens/FrameRegions.h"
#include "tests/game/screens/HubFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace hubtest {
namespace {

constexpr int kPowSpecial = 0;
constexpr int kPowNormal = 1;

/// The first label under `node` that shows `text`, or null.
engine::Label* findLabel(engine::Node* node, const std::string& text) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child); label != nullptr && label->getString() == text) {
            return label;
        }
        if (engine::Label* found = findLabel(child, text)) {
            return found;
        }
    }
    return nullptr;
}

class HubPicturesTest : public HubTest {
protected:
    /// Pixels of a label's rectangle whose colour passes `test`.
    template <class ColourTest>
    int pixelsOf(const engine::Label* label, ColourTest test) const {
        const host::FramePixels pixels = frame();
        const screentest::FrameRect rect = screentest::frameRectOf(label);
        int count = 0;
        for (int y = rect.y0; y < rect.y1; ++y) {
            for (int x = rect.x0; x < rect.x1; ++x) {
                count += test(pixels.at(x, y));
            }
        }
        return count;
    }
};

TEST_F(HubPicturesTest, TheTrainingButtonsArePlainWhereTheirPricesStand) {
    // Five-digit gold prices and three-digit premium prices reach far to the right.
    saveInt(SaveKeys::kBuyCount, 5);
    saveInt(SaveKeys::kBuyCount2, 7);
    for (const char* language : {"ko", "ja", "en"}) {
        setLanguage(language);
        ASSERT_NE(openHub(), nullptr);
        ASSERT_EQ(trainingButtonPrice(kPowNormal).size(), 5u);
        ASSERT_EQ(trainingButtonPrice(kPowSpecial).size(), 3u);
        for (engine::Label* price : hub->priceLabels) {
            price->setVisible(false);
        }
        stepFrame();
        const host::FramePixels pixels = frame();
        for (const engine::Label* price : hub->priceLabels) {
            const screentest::FrameRect rect = screentest::frameRectOf(price);
            ASSERT_FALSE(rect.empty());
            EXPECT_LE(screentest::rowSpread(pixels, rect), 6)
                << language << ": the button's picture shows through the price " << price->getString();
        }
    }
}

TEST_F(HubPicturesTest, TheTierBarHoldsTheTiersLineInsideItsEdge) {
    // The bar's dark rim, in frame pixels (one a picture pixel at the bar's scale).
    constexpr int kRim = 2;
    for (const char* language : {"ko", "ja", "en"}) {
        setLanguage(language);
        ASSERT_NE(openHub(), nullptr);
        const screentest::FrameRect bar = screentest::frameRectOf(hub->tierLabel->getParent());
        const screentest::FrameRect tier = screentest::frameRectOf(hub->tierLabel);
        ASSERT_FALSE(tier.empty()) << language;
        EXPECT_GE(tier.y0, bar.y0 + kRim) << language << ": \"" << hub->tierLabel->getString() << "\" crosses the bar's top";
        EXPECT_LE(tier.y1, bar.y1 - kRim) << language << ": \"" << hub->tierLabel->getString() << "\" crosses the bar's foot";
    }
}

TEST_F(HubPicturesTest, TheCurrencySignsOfTheTrainingPopUpAreTheCoinAndTheGem) {
    ASSERT_NE(openHub(), nullptr);
    hub->showTraining(kPowNormal);
    stepFrame();
    const engine::Label* goldSign = findLabel(hub->layerTrainingPopup, "#");
    ASSERT_NE(goldSign, nullptr);
    // The coin's gold: red and green high, blue low (the glyphs are white, the table cream).
    EXPECT_GE(pixelsOf(goldSign, [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 140 && p[2] < 110; }), 40);

    hub->closePopup();
    hub->showTraining(kPowSpecial);
    stepFrame();
    const engine::Label* premiumSign = findLabel(hub->layerTrainingPopup, "@");
    ASSERT_NE(premiumSign, nullptr);
    // The gem's blue: blue high, red clearly below it.
    EXPECT_GE(pixelsOf(premiumSign, [](const std::uint8_t* p) { return p[2] > 200 && p[0] < 170; }), 40);
}

} // namespace
} // namespace hubtest
