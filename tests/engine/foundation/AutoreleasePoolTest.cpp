/*
 * Checks deferred release through AutoreleasePool and PoolManager: each autorelease call adds one
 * pending release, clear carries them out, and a new pool is current until it is destroyed.
 * Objects are TrackedObject instances that count their destructions in a local int, so each test
 * can read how many were freed after each step.
 */
#include "engine/foundation/AutoreleasePool.h"

#include "tests/engine/foundation/TrackedObject.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TrackedObject;

// Autoreleases the object it was given when it ends, as a destructor run by a pool clear might.
class AutoreleasesOnDestruction : public engine::Ref {
public:
    explicit AutoreleasesOnDestruction(engine::Ref* heir) : heir_(heir) {}
    // Running inside a clear, this destructor autoreleases heir while the pool is being drained,
    // which the test below uses.
    ~AutoreleasesOnDestruction() override { heir_->autorelease(); }

private:
    engine::Ref* heir_;
};

// Each test works in a pool of its own, which becomes the current one while it lives.
class AutoreleasePoolTest : public testing::Test {
protected:
    // Built anew for each test and destroyed after it, so nothing a test autoreleases outlives
    // that test.
    engine::AutoreleasePool pool{"test pool"};
};

TEST_F(AutoreleasePoolTest, NewPoolIsCurrent) {
    EXPECT_EQ(engine::PoolManager::getInstance()->getCurrentPool(), &pool);
}

TEST_F(AutoreleasePoolTest, AutoreleaseDefersTheReleaseToTheNextClear) {
    int destructions = 0;
    auto* object = new TrackedObject(&destructions);
    EXPECT_EQ(object->autorelease(), object);
    // Autorelease leaves the count alone: the release only happens at the clear.
    EXPECT_EQ(object->getReferenceCount(), 1u);
    pool.clear();
    EXPECT_EQ(destructions, 1);
}

TEST_F(AutoreleasePoolTest, ClearReleasesOncePerAutorelease) {
    int destructions = 0;
    auto* object = new TrackedObject(&destructions);
    object->autorelease();
    object->autorelease();
    object->retain();
    EXPECT_EQ(object->getReferenceCount(), 2u);
    // Two pending releases against a count of 2 bring it to 0, so the object is destroyed exactly
    // once.
    pool.clear();
    EXPECT_EQ(destructions, 1);
}

TEST_F(AutoreleasePoolTest, RetainedObjectOutlivesTheClear) {
    int destructions = 0;
    auto* object = new TrackedObject(&destructions);
    object->autorelease();
    object->retain();
    pool.clear();
    EXPECT_EQ(destructions, 0);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    // The first clear emptied the pool, so this one releases nothing more.
    pool.clear();
    EXPECT_EQ(destructions, 0);
    object->release();
    EXPECT_EQ(destructions, 1);
}

TEST_F(AutoreleasePoolTest, ObjectAutoreleasedDuringClearWaitsForTheNextClear) {
    int destructions = 0;
    auto* heir = new TrackedObject(&destructions);
    (new AutoreleasesOnDestruction(heir))->autorelease();
    pool.clear();
    EXPECT_EQ(destructions, 0);
    // The heir was added during the clear and survives it with its count of 1.
    EXPECT_EQ(heir->getReferenceCount(), 1u);
    pool.clear();
    EXPECT_EQ(destructions, 1);
}

TEST_F(AutoreleasePoolTest, DestroyingThePoolDrainsItAndRestoresThePrevious) {
    int destructions = 0;
    auto* inner = new engine::AutoreleasePool("inner pool");
    EXPECT_EQ(engine::PoolManager::getInstance()->getCurrentPool(), inner);
    (new TrackedObject(&destructions))->autorelease();
    // Deleting the inner pool releases what it held and makes the fixture's pool current again.
    delete inner;
    EXPECT_EQ(destructions, 1);
    EXPECT_EQ(engine::PoolManager::getInstance()->getCurrentPool(), &pool);
}

TEST(PoolManager, FreshManagerHasTheEnginePoolAsCurrent) {
    // The manager is rebuilt on the next getInstance with its own engine pool.
    engine::PoolManager::destroyInstance();
    engine::AutoreleasePool* current = engine::PoolManager::getInstance()->getCurrentPool();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->getName(), "engine autorelease pool");
    EXPECT_EQ(engine::PoolManager::getInstance()->getCurrentPool(), current);
}

TEST(PoolManager, DestroyInstanceDrainsThePools) {
    int destructions = 0;
    (new TrackedObject(&destructions))->autorelease();
    engine::PoolManager::destroyInstance();
    EXPECT_EQ(destructions, 1);
}

} // namespace
