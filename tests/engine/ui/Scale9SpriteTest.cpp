// The nine-slice node's life outside drawing: a picture that cannot be had, slices that follow
// the node on and off the stage, and new cuts when the insets change.

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/ui/Scale9Sprite.h"
#include "tests/engine/ui/NineSliceFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::ui::Scale9Sprite;
using engine::ui::Slice;

class Scale9SpriteTest : public spritetest::SpriteGLTest {
protected:
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros work only in functions that
    // return void.
    Scale9Sprite* pictureNode() {
        engine::Texture2D* texture = makeTexture(ninetest::kPictureSide, ninetest::kPictureSide, ninetest::picture());
        Scale9Sprite* node = Scale9Sprite::create();
        // The 30 x 30 frame is the size the inset test below divides into 4 + 22 + 4.
        EXPECT_TRUE(node->initWithSpriteFrame(engine::SpriteFrame::createWithTexture(texture, Rect(0, 0, 30, 30))));
        return node;
    }
};

TEST_F(Scale9SpriteTest, MissingPictureGivesAnEmptyNodeAndAnUnknownFrameNameFails) {
    // Even with an unloadable file, create still returns a node, but that node has no sprite and
    // no slices.
    Scale9Sprite* node = Scale9Sprite::create("no/such/picture.png");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getSprite(), nullptr);
    EXPECT_EQ(node->getSlice(Slice::CENTER), nullptr);
    EXPECT_FALSE(node->initWithSpriteFrameName("no such frame"));
}

TEST_F(Scale9SpriteTest, SlicesFollowTheNodeOnAndOffTheStage) {
    Scale9Sprite* node = pictureNode();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(node);
    // After one drawn frame, each of the nine slices must exist and be running along with its
    // node.
    drawFrame(scene);
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(node->getSlice(static_cast<Slice>(i)), nullptr) << i;
        EXPECT_TRUE(node->getSlice(static_cast<Slice>(i))->isRunning()) << i;
    }
    engine::Sprite* centre = node->getSlice(Slice::CENTER);
    // retain keeps the centre slice alive after the node leaves the scene, so that isRunning can
    // still be asked; release balances it.
    centre->retain();
    node->removeFromParent();
    EXPECT_FALSE(centre->isRunning());
    centre->release();
}

TEST_F(Scale9SpriteTest, NewInsetsCutTheSameSizeAgain) {
    Scale9Sprite* node = pictureNode();
    node->setContentSize(engine::Size(80, 50));
    // A 4-point frame around a 22 x 22 centre.
    node->setCapInsets(Rect(4, 4, 22, 22));
    EXPECT_TRUE(node->getContentSize().equals(engine::Size(80, 50)));
    EXPECT_TRUE(node->getSlice(Slice::TOP_LEFT)->getTextureRect().equals(Rect(0, 0, 4, 4)));
    EXPECT_TRUE(node->getSlice(Slice::CENTER)->getTextureRect().equals(Rect(4, 4, 22, 22)));
}

} // namespace
