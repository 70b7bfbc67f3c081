// Frame animations: their timing, what clones share, and the cache of named animations.

#include "tests/engine/foundation/DirectorFixture.h"

#include "engine/foundation/ActionAnimate.h"
#include "engine/foundation/EventCustom.h"
#include "engine/foundation/EventDispatcher.h"
#include "engine/rendering/Texture2D.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationCache.h"
#include "engine/scene/AnimationFrame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "host/gl/FrameCapture.h"
#include "tests/support/GLTest.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace {

using engine::Animate;
using engine::Animation;
using engine::AnimationCache;
using engine::AnimationFrame;
using engine::Rect;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Texture2D;
using engine::ValueMap;
using engine::Vector;

// The director gives sprite frames their content scale factor; no GL is needed for these.
class AnimationTest : public directortest::DirectorTest {
protected:
    // The texture is created empty; frames only point at it and never read its pixels.
    void SetUp() override {
        DirectorTest::SetUp();
        texture = new (std::nothrow) Texture2D();
    }
    void TearDown() override {
        // Released before the director fixture shuts down, after the test's frames are done with
        // it.
        texture->release();
        DirectorTest::TearDown();
    }

    /// Frames of the given delay units, each showing its own 1-point column of the texture.
    Vector<AnimationFrame*> framesOf(const std::vector<float>& delayUnits) {
        Vector<AnimationFrame*> frames;
        // x steps by one per frame, so frame i shows column i; framesOf({1, 2, 1}) gives columns
        // 0, 1 and 2.
        float x = 0.0f;
        for (float units : delayUnits) {
            frames.pushBack(AnimationFrame::create(SpriteFrame::createWithTexture(texture, Rect(x, 0, 1, 1)), units,
                                                   ValueMap()));
            x += 1.0f;
        }
        return frames;
    }

    Texture2D* texture = nullptr;
};

TEST_F(AnimationTest, TotalDelayUnitsAndDurationFollowTheFrames) {
    Animation* built = Animation::create();
    built->setDelayPerUnit(0.1f);
    for (int i = 0; i < 3; ++i) {
        // addSpriteFrame gives each frame one delay unit: 3 units at 0.1 s make 0.3 s.
        built->addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 1, 1)));
    }
    EXPECT_FLOAT_EQ(built->getTotalDelayUnits(), 3.0f);
    EXPECT_FLOAT_EQ(built->getDuration(), 0.3f);
    EXPECT_EQ(built->getLoops(), 1u);

    Animation* listed = Animation::create(framesOf({1, 2, 1}), 0.1f, 2);
    // 1 + 2 + 1 = 4 units at 0.1 s make 0.4 s for one loop; Animate multiplies by the two loops
    // for 0.8 s.
    EXPECT_FLOAT_EQ(listed->getTotalDelayUnits(), 4.0f);
    EXPECT_FLOAT_EQ(listed->getDuration(), 0.4f);
    EXPECT_FLOAT_EQ(Animate::create(listed)->getDuration(), 0.8f) << "two loops";

    listed->setFrames(framesOf({5}));
    EXPECT_FLOAT_EQ(listed->getTotalDelayUnits(), 4.0f) << "replacing the list alone does not recount";
}

TEST_F(AnimationTest, CloneSharesFramesWhileAFrameCloneCopiesItsSpriteFrame) {
    Animation* original = Animation::create(framesOf({1, 1}), 0.1f, 3);
    original->setRestoreInitialFrame(true);
    Animation* copy = original->clone();
    ASSERT_EQ(copy->getFrames().size(), 2);
    // A clone holds the same frame objects, so the delay set through the copy shows up in the
    // original.
    EXPECT_EQ(copy->getFrames().at(0), original->getFrames().at(0));
    copy->getFrames().at(1)->setDelayUnits(7.0f);
    EXPECT_FLOAT_EQ(original->getFrames().at(1)->getDelayUnits(), 7.0f);
    EXPECT_EQ(copy->getLoops(), 3u);
    EXPECT_TRUE(copy->getRestoreInitialFrame());

    ValueMap info{{"step", engine::Value(2)}};
    AnimationFrame* frame = AnimationFrame::create(SpriteFrame::createWithTexture(texture, Rect(0, 0, 1, 1)), 2.0f, info);
    AnimationFrame* frameCopy = frame->clone();
    // A frame clone gets its own sprite frame, yet that frame still points at the same texture and
    // keeps the user info.
    EXPECT_NE(frameCopy->getSpriteFrame(), frame->getSpriteFrame());
    EXPECT_EQ(frameCopy->getSpriteFrame()->getTexture(), texture);
    EXPECT_FLOAT_EQ(frameCopy->getDelayUnits(), 2.0f);
    EXPECT_EQ(frameCopy->getUserInfo().at("step").asInt(), 2);
}

TEST_F(AnimationTest, CacheFindsOnlyStoredAnimationsAndStartsEmptyAfterItIsDestroyed) {
    AnimationCache* cache = AnimationCache::getInstance();
    EXPECT_EQ(cache->getAnimation("run"), nullptr);
    Animation* run = Animation::create();
    cache->addAnimation(run, "run");
    EXPECT_EQ(cache->getAnimation("run"), run);

    // destroyInstance drops the singleton, and the next getInstance builds a new, empty cache.
    AnimationCache::destroyInstance();
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("run"), nullptr);
}

// Sprites need GL for their textures and programs: the shared headless context is current, and
// the director runs on the test clock with a view that draws nowhere.
class AnimateTest : public directortest::DirectorTest {
protected:
    void SetUp() override {
        ASSERT_NE(testsupport::readySharedGLContext(), nullptr) << "no headless OpenGL ES context";
        // Applies the default capabilities before the director is set up on the shared context.
        testsupport::applyGLCapabilities(testsupport::GLCapabilities());
        DirectorTest::SetUp();
        auto* scene = engine::Scene::create();
        director->runWithScene(scene);
        frame();
        sprite = Sprite::create();
        sprite->setTextureRect(Rect(0, 0, 2, 2));
        scene->addChild(sprite);
        // Every displayed-frame notification is checked for the sprite as target and records the
        // frame's "name"; at() requires that key, so only frames that carry a name may post.
        director->getEventDispatcher()->addCustomEventListener(
            AnimationFrame::DISPLAYED_NOTIFICATION, [this](engine::EventCustom* event) {
                const auto* data = static_cast<AnimationFrame::DisplayedEventData*>(event->getUserData());
                EXPECT_EQ(data->target, sprite);
                posted.push_back(data->userInfo->at("name").asString());
            });
    }

    /// The animation's frames show columns 0, 1, 2, ... of the sprite's texture, so the texture
    /// rect's x tells which is shown. Frames given a name carry it as their user information.
    Animation* animationOf(const std::vector<float>& delayUnits, float delayPerUnit, std::uint32_t loops,
                           const std::vector<std::string>& names) {
        // names is read at each index of delayUnits, so both lists must have the same length.
        Vector<AnimationFrame*> frames;
        for (std::size_t i = 0; i < delayUnits.size(); ++i) {
            ValueMap info;
            // An empty name leaves the user info empty, and such a frame posts nothing.
            if (!names[i].empty()) {
                info["name"] = engine::Value(names[i]);
            }
            frames.pushBack(AnimationFrame::create(
                SpriteFrame::createWithTexture(sprite->getTexture(), Rect(float(i), 0, 1, 1)), delayUnits[i], info));
        }
        return Animation::create(frames, delayPerUnit, loops);
    }

    int shownColumn() const { return int(sprite->getTextureRect().origin.x); }

    Sprite* sprite = nullptr;
    std::vector<std::string> posted;
};

TEST_F(AnimateTest, SwitchesFramesAtTheirSplitTimesAndPostsTheirUserInfo) {
    // Delay units 1, 2, 1 of 0.1 s: frames at 0, 0.25 and 0.75 of each 0.4 s pass; two passes.
    // Frames of 0.05 s; the shown frame is checked half-way between frame starts.
    Animate* animate = Animate::create(animationOf({1, 2, 1}, 0.1f, 2, {"a", "", "c"}));
    // Retained so the action can still be asked for its target after it finishes and leaves the
    // sprite.
    animate->retain();
    sprite->runAction(animate);
    frame(50000);  // first tick: time 0
    std::vector<int> shown;
    for (int i = 1; i <= 16; ++i) {
        frame(50000);
        if (i % 2 == 1) {
            // Odd ticks fall at 0.05 s, 0.15 s, and so on; at 0.35 s the frame shown is the one
            // that started at 0.3 s (column 2), and at 0.45 s the second pass is back on column 0.
            shown.push_back(shownColumn());
        }
    }
    // At 0.05, 0.15, ... 0.75 s.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 2, 0, 1, 1, 2}));
    // Sixteen ticks of 0.05 s reach 0.8 s, which is both passes of 0.4 s.
    EXPECT_EQ(animate->getTarget(), nullptr) << "done after 0.8 s";
    EXPECT_EQ(shownColumn(), 2) << "the last frame stays";
    EXPECT_EQ(posted, (std::vector<std::string>{"a", "c", "a", "c"})) << "the frame without user info posts nothing";
    animate->release();

    // Frame changes switch the texture to nearest-neighbour sampling.
    engine::GL::bindTexture2D(sprite->getTexture()->getName());
    GLint magnification = 0;
    engine::gl::glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magnification);
    EXPECT_EQ(magnification, GL_NEAREST);
}

TEST_F(AnimateTest, RestoresTheStartingFrameWhenItStopsAlsoEarly) {
    Animation* animation = animationOf({1, 1}, 0.1f, 1, {"", ""});
    animation->retain();  // outlives the first Animate
    animation->setRestoreInitialFrame(true);
    // Column 5 is the starting frame, which is used by no frame of the animation.
    sprite->setTextureRect(Rect(5, 0, 2, 2));
    sprite->runAction(Animate::create(animation));
    frame(50000);
    // 0.1 s into a 0.2 s run is the split of two equal frames, so column 1 is shown.
    frame(100000);
    EXPECT_EQ(shownColumn(), 1);
    frame(100000);
    EXPECT_EQ(shownColumn(), 5) << "restored at the end";

    Animate* early = Animate::create(animation);
    // Retained because stopAllActions lets go of the action and stop is still called on it
    // afterwards.
    early->retain();
    sprite->runAction(early);
    frame(50000);
    EXPECT_EQ(shownColumn(), 0);
    sprite->stopAllActions();
    early->stop();
    EXPECT_EQ(shownColumn(), 5) << "restored when stopped early";
    early->release();
    animation->release();
}

TEST_F(AnimateTest, FramesAddedAfterCreationAreNeverShown) {
    Animation* animation = animationOf({1, 1}, 0.1f, 1, {"", ""});
    // Animate takes the frame list when it is created, so the column-9 frame added next is never
    // reached.
    Animate* animate = Animate::create(animation);
    animation->addSpriteFrame(SpriteFrame::createWithTexture(sprite->getTexture(), Rect(9, 0, 1, 1)));
    sprite->runAction(animate);
    frame(50000);
    for (int i = 0; i < 6; ++i) {
        frame(50000);
    }
    // Six ticks of 0.05 s go past the 0.2 s run, leaving the last frame taken at creation.
    EXPECT_EQ(shownColumn(), 1);
}

TEST_F(AnimateTest, ReverseShowsTheFramesBackwards) {
    sprite->runAction(Animate::create(animationOf({1, 1, 1}, 0.1f, 1, {"a", "b", "c"}))->reverse());
    for (int i = 0; i < 5; ++i) {
        frame(100000);
    }
    // Five ticks of 0.1 s cover the 0.3 s run; the reverse posts the names last to first.
    EXPECT_EQ(posted, (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(AnimateTest, FramesFromFilesCoverTheWholePicture) {
    testsupport::TempDir folder;
    host::FramePixels picture;
    picture.width = 4;
    picture.height = 2;
    // A 4 by 2 picture of opaque white, four bytes per pixel.
    picture.rgba.assign(4 * 2 * 4, 255);
    const std::string path = folder.file("frame.png");
    ASSERT_TRUE(host::writeFramePNG(picture, path));

    Animation* animation = Animation::create();
    animation->setDelayPerUnit(0.1f);
    animation->addSpriteFrameWithFile(path);
    animation->addSpriteFrameWithFile(path);
    animation->addSpriteFrameWithFile(folder.file("missing.png"));
    // The missing file adds no frame, so two frames of one unit each give 0.2 s.
    ASSERT_EQ(animation->getFrames().size(), 2);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.2f);
    // A frame made from a file spans the whole image, 4 by 2 points.
    EXPECT_TRUE(animation->getFrames().at(0)->getSpriteFrame()->getRect().equals(Rect(0, 0, 4, 2)));
}

} // namespace
