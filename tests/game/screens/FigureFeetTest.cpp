// Where the figures drawn outside the match stand: the story's two speakers, the colour pop-up's
// preview and the promotion pop-up's figure each put the soles of their picture (its lowest
// opaque row, above the clear rows the pictures keep under the feet) on their screen's point.

#include "engine/foundation/Director.h"
#include "engine/rendering/Image.h"
#include "game/screens/OpeningScene.h"
#include "tests/game/screens/HubFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hubtest {
namespace {

using engine::Vec2;

// The centred colour table's lower-left corner on the 1280 x 960 design.
constexpr Vec2 kColorTableCorner(124, 224);

/// Where the soles of `body` (the lower edge of its picture's lowest opaque row, at the
/// picture's middle) lie, in the points of the body's parent; (-1, -1) without the picture.
Vec2 solesOf(const engine::Sprite* body, const std::string& picture) {
    engine::Image image;
    if (!image.initWithImageFile(picture)) {
        ADD_FAILURE() << "no picture " << picture;
        return Vec2(-1, -1);
    }
    const int width = image.getWidth();
    const int height = image.getHeight();
    const unsigned char* data = image.getData();
    int lowest = -1; // image rows run top down
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (data[(y * width + x) * 4 + 3] >= 128) {
                lowest = y;
                break;
            }
        }
    }
    EXPECT_GE(lowest, 0) << picture << " is empty";
    const Vec2 soles(static_cast<float>(width) / 2, static_cast<float>(height - 1 - lowest));
    return body->getParent()->convertToNodeSpace(body->convertToWorldSpace(soles));
}

class FigureFeetTest : public HubTest {
protected:
    engine::Sprite* storySpeaker(int speaker) {
        saveInt(SaveKeys::kEventType, 1);
        OpeningScene* story = openScreen<OpeningScene>(&OpeningScene::createScene);
        return story == nullptr ? nullptr : story->figure(speaker).body;
    }
};

TEST_F(FigureFeetTest, FiguresOutsideTheMatchStandWithTheirFeetOnTheirScreensPoints) {
    const float middle = engine::Director::getInstance()->getVisibleSize().height / 2;
    struct Case {
        const char* name;
        std::function<engine::Sprite*()> open; // opens the screen; the figure's body
        const char* picture;                   // the body's picture when it opens
        Vec2 feet;                             // in the points of the body's parent
    };
    const Case cases[] = {
        {"story, speaker A", [this] { return storySpeaker(0); }, "char/char_idle1.png", Vec2(440, middle - 288)},
        {"story, speaker B", [this] { return storySpeaker(1); }, "char/char_idle1.png", Vec2(840, middle - 288)},
        {"colour pop-up's preview",
         [this] {
             openHub();
             hub->showColorSettings();
             return hub->previewBody;
         },
         "char/char_idle1.png", kColorTableCorner + Vec2(224, 80)},
        {"promotion pop-up",
         [this] {
             openHub();
             hub->showPromotion();
             stepFrame();
             return hub->ceremonyBody;
         },
         "char/char_ceremony1.png", Vec2(194, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Sprite* body = c.open();
        ASSERT_NE(body, nullptr);
        const Vec2 soles = solesOf(body, c.picture);
        EXPECT_NEAR(soles.x, c.feet.x, 0.01f);
        EXPECT_NEAR(soles.y, c.feet.y, 0.01f);
    }
}

} // namespace
} // namespace hubtest
