/*
 * engine::Map holds Ref-counted values: insert retains the new value and releases any value it
 * replaces, and erase, clear and destruction release whatever they drop. The fixture makes two
 * TrackedObjects, a and b, with a count of 1 each and releases them in its destructor. A count of
 * 1 at the end of a test therefore means no map still holds the object. TrackedObject adds one to
 * `destructions` when it is destroyed.
 */
#include "engine/foundation/Map.h"

#include "tests/engine/foundation/TrackedObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::TrackedObject;

class MapTest : public testing::Test {
protected:
    ~MapTest() override {
        a->release();
        b->release();
    }

    int destructions = 0;
    TrackedObject* a = new TrackedObject(&destructions);
    TrackedObject* b = new TrackedObject(&destructions);
};

TEST_F(MapTest, InsertUnderNewKeyRetainsAndDestructionReleases) {
    {
        engine::Map<std::string, TrackedObject*> map;
        map.insert("a", a);
        // One reference comes from the fixture and one from the map.
        EXPECT_EQ(a->getReferenceCount(), 2u);
        EXPECT_EQ(map.at("a"), a);
        // A missing key gives nullptr.
        EXPECT_EQ(map.at("missing"), nullptr);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
}

TEST_F(MapTest, InsertUnderTakenKeyReleasesThePreviousObject) {
    engine::Map<std::string, TrackedObject*> map;
    map.insert("key", a);
    map.insert("key", b);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 2u);
    EXPECT_EQ(map.at("key"), b);
    EXPECT_EQ(map.size(), 1);
}

TEST_F(MapTest, ReinsertingTheSameObjectUnderItsKeyKeepsItAlive) {
    engine::Map<std::string, TrackedObject*> map;
    auto* owned = new TrackedObject(&destructions);
    map.insert("key", owned);
    // From here on the map holds the only reference, so releasing the old value before retaining
    // the new one would destroy it.
    owned->release();
    map.insert("key", owned);
    EXPECT_EQ(destructions, 0);
    EXPECT_EQ(owned->getReferenceCount(), 1u);
}

TEST_F(MapTest, EraseReleasesPresentKeysAndIgnoresAbsentOnes) {
    engine::Map<std::string, TrackedObject*> map;
    map.insert("a", a);
    EXPECT_EQ(map.erase("absent"), 0u);
    EXPECT_EQ(a->getReferenceCount(), 2u);
    EXPECT_EQ(map.erase("a"), 1u);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_TRUE(map.empty());
}

TEST_F(MapTest, EraseWhileWalkingDropsOnlyTheChosenEntries) {
    engine::Map<int, TrackedObject*> map;
    map.insert(1, a);
    map.insert(2, b);
    // a is stored under two keys, so its count is 3 before the walk and 1 after both entries are
    // erased.
    map.insert(3, a);
    for (auto it = map.begin(); it != map.end();) {
        // erase(it) returns the iterator after the erased entry, so the walk goes on without
        // touching the erased one.
        it = it->second == a ? map.erase(it) : std::next(it);
    }
    EXPECT_EQ(map.size(), 1);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(map.at(2), b);
}

TEST_F(MapTest, PointerKeysCopiesAndClear) {
    engine::Map<const engine::Ref*, TrackedObject*> map;
    map.insert(a, b);
    map.insert(b, a);
    {
        engine::Map<const engine::Ref*, TrackedObject*> copy(map);
        // Keys are not retained: a's count is the fixture's reference, the value under key b, and
        // the copy's value under key b.
        EXPECT_EQ(a->getReferenceCount(), 3u);
        EXPECT_EQ(copy.at(a), b);
    }
    const auto& same = map;
    // Assigning the map to itself must leave every count as it was.
    map = same;
    EXPECT_EQ(a->getReferenceCount(), 2u);
    map.clear();
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
}

} // namespace
