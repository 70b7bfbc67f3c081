// What the hub's pictures leave for the game's own text: the training buttons are plain where
// their price is written, in every language.

#include "tests/game/screens/FrameRegions.h"
#include "tests/game/screens/HubFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace hubtest {
namespace {

constexpr int kPowSpecial = 0;
constexpr int kPowNormal = 1;

class HubPicturesTest : public HubTest {};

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

} // namespace
} // namespace hubtest
