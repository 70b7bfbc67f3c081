// The sprite batch node: one atlas quad per sprite in drawing order, growth, sorting, removal
// (including sprites that are not its children), quads in the batch's space, and its end.

#include "engine/rendering/Renderer.h"
#include "engine/rendering/Texture2D.h"
#include "engine/rendering/TextureAtlas.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "tests/engine/scene/SpriteFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using engine::Rect;
using engine::Scene;
using engine::Sprite;
using engine::SpriteBatchNode;
using engine::Vec2;
using engine::Vec3;

class SpriteBatchNodeTest : public spritetest::SpriteGLTest {
protected:
    void SetUp() override {
        SpriteGLTest::SetUp();
        texture = makeTexture(16, 16, spritetest::quadrants(16));
    }

    /// A sprite of a distinct 1-pixel-wide strip of the texture, so that every quad differs.
    Sprite* strip(int column) { return Sprite::createWithTexture(texture, Rect(column, 0, 1, 16)); }

    /// The batch invariant: descendant k has atlas index k and atlas quad k is its quad.
    static ::testing::AssertionResult atlasMatches(SpriteBatchNode* batch) {
        const std::vector<Sprite*>& descendants = batch->getDescendants();
        engine::TextureAtlas* atlas = batch->getTextureAtlas();
        if (atlas->getTotalQuads() != static_cast<ssize_t>(descendants.size())) {
            return ::testing::AssertionFailure() << atlas->getTotalQuads() << " quads for " << descendants.size()
                                                 << " sprites";
        }
        for (std::size_t k = 0; k < descendants.size(); ++k) {
            if (descendants[k]->getAtlasIndex() != static_cast<ssize_t>(k)) {
                return ::testing::AssertionFailure() << "descendant " << k << " has index "
                                                     << descendants[k]->getAtlasIndex();
            }
            if (std::memcmp(&atlas->getQuads()[k], &descendants[k]->getQuad(), sizeof(engine::V3F_C4B_T2F_Quad)) != 0) {
                return ::testing::AssertionFailure() << "quad " << k << " is not its sprite's";
            }
        }
        return ::testing::AssertionSuccess();
    }

    static std::vector<ssize_t> indicesOf(std::initializer_list<const Sprite*> sprites) {
        std::vector<ssize_t> indices;
        for (const Sprite* sprite : sprites) {
            indices.push_back(sprite->getAtlasIndex());
        }
        return indices;
    }

    engine::Texture2D* texture = nullptr;
};

TEST_F(SpriteBatchNodeTest, AtlasGrowsByAThirdWhenFullAndAnEmptyBatchDrawsNothing) {
    Scene* scene = Scene::create();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    scene->addChild(batch);
    drawFrame(scene);
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), 0u);

    // The capacity after adding sprite number n.
    const std::pair<int, ssize_t> growth[] = {{29, 29}, {30, 40}, {40, 40}, {41, 54}};
    int added = 0;
    for (const auto& [count, capacity] : growth) {
        while (added < count) {
            batch->addChild(strip(added % 16));
            ++added;
        }
        EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), capacity) << count << " sprites";
        EXPECT_TRUE(atlasMatches(batch));
    }
    drawFrame(scene);
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), 1u);
    EXPECT_EQ(director->getRenderer()->getDrawnVertices(), 6u * added);
}

TEST_F(SpriteBatchNodeTest, SortingNumbersQuadsInDrawingOrderAndReorderingToTheSameZChangesNothing) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    Sprite* parent = strip(0);
    batch->addChild(parent);
    Sprite* below = strip(1);
    Sprite* above = strip(2);
    parent->addChild(above, 1);
    parent->addChild(below, -1);
    EXPECT_EQ(indicesOf({parent, above, below}), (std::vector<ssize_t>{0, 1, 2}));  // arrival order

    batch->sortAllChildren();
    // The child below its parent first, then the parent, then the child above.
    EXPECT_EQ(indicesOf({below, parent, above}), (std::vector<ssize_t>{0, 1, 2}));
    EXPECT_TRUE(atlasMatches(batch));

    Sprite* sibling = strip(3);
    batch->addChild(sibling, -2);
    batch->sortAllChildren();
    EXPECT_EQ(indicesOf({sibling, below, parent, above}), (std::vector<ssize_t>{0, 1, 2, 3}));
    EXPECT_TRUE(atlasMatches(batch));

    // Sorting leaves every order of arrival at 0; a real reorder gives the child a new one.
    batch->reorderChild(parent, parent->getLocalZOrder());
    EXPECT_EQ(parent->getOrderOfArrival(), 0);
    batch->reorderChild(parent, -3);
    EXPECT_NE(parent->getOrderOfArrival(), 0);
    batch->sortAllChildren();
    EXPECT_EQ(indicesOf({below, parent, above, sibling}), (std::vector<ssize_t>{0, 1, 2, 3}));
    EXPECT_TRUE(atlasMatches(batch));
}

TEST_F(SpriteBatchNodeTest, RemovalTakesOutOnlyQuadsOfItsOwnChildrenAndShiftsTheLaterOnes) {
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    Sprite* first = strip(0);
    Sprite* second = strip(1);
    Sprite* third = strip(2);
    for (Sprite* sprite : {first, second, third}) {
        batch->addChild(sprite);
    }
    Sprite* grandchild = strip(3);
    second->addChild(grandchild);
    batch->sortAllChildren();
    ASSERT_EQ(indicesOf({first, second, grandchild, third}), (std::vector<ssize_t>{0, 1, 2, 3}));

    // Sprites that are not children of the remover carry indices that name other quads.
    SpriteBatchNode* otherBatch = SpriteBatchNode::createWithTexture(texture);
    Sprite* foreign = strip(4);
    otherBatch->addChild(foreign);
    Sprite* loose = strip(5);
    struct Foreign {
        const char* name;
        engine::Node* remover;
        Sprite* child;
    };
    const Foreign foreigners[] = {
        {"another batch's sprite from the batch", batch, foreign},
        {"another batch's sprite from a batched sprite", second, foreign},
        {"a grandchild from the batch", batch, grandchild},
        {"a loose sprite from the batch", batch, loose},
        {"a sibling from a batched sprite", first, third},
    };
    for (const Foreign& f : foreigners) {
        f.remover->removeChild(f.child);
        EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 4) << f.name;
        EXPECT_TRUE(atlasMatches(batch)) << f.name;
    }
    EXPECT_EQ(otherBatch->getTextureAtlas()->getTotalQuads(), 1);
    EXPECT_EQ(foreign->getBatchNode(), otherBatch);
    EXPECT_EQ(third->getParent(), batch);

    // A batched sprite removes its own child; the batch its own.
    grandchild->retain();
    second->removeChild(grandchild);
    EXPECT_EQ(grandchild->getBatchNode(), nullptr);
    EXPECT_EQ(grandchild->getAtlasIndex(), -1);
    EXPECT_EQ(indicesOf({first, second, third}), (std::vector<ssize_t>{0, 1, 2}));
    batch->removeChild(first);
    EXPECT_EQ(indicesOf({second, third}), (std::vector<ssize_t>{0, 1}));
    EXPECT_TRUE(atlasMatches(batch));
    grandchild->release();

    batch->removeAllChildrenWithCleanup(true);
    EXPECT_TRUE(batch->getDescendants().empty());
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0);

    // A batch that goes hands its sprites back to drawing themselves.
    foreign->retain();
    otherBatch->retain();
    engine::PoolManager::getInstance()->getCurrentPool()->clear();
    otherBatch->release();
    EXPECT_EQ(foreign->getBatchNode(), nullptr);
    EXPECT_EQ(foreign->getAtlasIndex(), -1);
    EXPECT_EQ(foreign->getTextureAtlas(), nullptr);
    foreign->release();
}

TEST_F(SpriteBatchNodeTest, QuadsAreInTheBatchSpaceAndHiddenSpritesCoverNothing) {
    Scene* scene = Scene::create();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    batch->setPosition(20, 10);  // applied by the batch command, not in the quads
    scene->addChild(batch);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(100, 50);
    sprite->setScale(2);
    batch->addChild(sprite);
    Sprite* child = Sprite::createWithTexture(texture);  // centred on its parent's lower-left corner
    sprite->addChild(child);

    const auto corners = [](const Sprite* s) {
        const engine::V3F_C4B_T2F_Quad& q = s->getQuad();
        return std::vector<float>{q.bl.vertices.x, q.bl.vertices.y, q.tr.vertices.x, q.tr.vertices.y};
    };
    struct Step {
        const char* name;
        float rotation;
        bool visible;
        std::vector<float> spriteCorners;
        std::vector<float> childCorners;
    };
    const Step steps[] = {
        {"scaled", 0, true, {84, 34, 116, 66}, {68, 18, 100, 50}},
        // Turned a quarter clockwise about its centre: the bottom-left corner goes to the top left.
        {"turned", 90, true, {84, 66, 116, 34}, {68, 82, 100, 50}},
        {"hidden", 90, false, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        sprite->setRotation(step.rotation);
        sprite->setVisible(step.visible);
        const host::FramePixels frame = drawFrame(scene);
        EXPECT_TRUE(testsupport::floatsNear(corners(sprite).data(), step.spriteCorners.data(), 4, 1e-3f));
        EXPECT_TRUE(testsupport::floatsNear(corners(child).data(), step.childCorners.data(), 4, 1e-3f));
        EXPECT_TRUE(atlasMatches(batch));
        // On screen the batch's own position moves everything: the sprite's centre is at (120, 60).
        const spritetest::Rgba centreColour = pixelAt(frame, 120 + 4, 60 + 4);
        EXPECT_EQ(centreColour.r + centreColour.g + centreColour.b > 0, step.visible);
    }
}

} // namespace
