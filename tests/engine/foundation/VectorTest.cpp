/*
 * Tests for engine::Vector holding reference-counted TrackedObject pointers, where each slot in
 * the vector holds one reference of its own. The fixture creates three objects whose single
 * reference belongs to the test and counts destructions through a shared int. Each test checks
 * reference counts after pushing, erasing, replacing, inserting, popping, clearing, copying,
 * moving and destroying, and uses the destruction count to see when a last reference was dropped.
 */
#include "engine/foundation/Vector.h"

#include "tests/engine/foundation/TrackedObject.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

using testsupport::TrackedObject;

// Three objects owned by the test (count 1 each) and the number of them destroyed so far.
class VectorTest : public testing::Test {
protected:
    // Each test's vectors are locals of the test body and are gone before this runs, so these
    // releases drop the fixture's own references.
    ~VectorTest() override {
        for (TrackedObject* object : objects) {
            object->release();
        }
    }

    // Declared before objects so that the counter exists when the objects take its address, since
    // members are built in declaration order.
    int destructions = 0;
    TrackedObject* objects[3] = {new TrackedObject(&destructions), new TrackedObject(&destructions),
                                 new TrackedObject(&destructions)};
    TrackedObject* a = objects[0];
    TrackedObject* b = objects[1];
    TrackedObject* c = objects[2];
};

// Pushing the same pointer twice takes two references (1 to 2 to 3). Destroying the vector returns
// both, leaving the test's one.
TEST_F(VectorTest, HoldsOneReferencePerElementUntilDestroyed) {
    {
        engine::Vector<TrackedObject*> vector(4);
        vector.pushBack(a);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        vector.pushBack(a);
        EXPECT_EQ(a->getReferenceCount(), 3u);
    }
    EXPECT_EQ(a->getReferenceCount(), 1u);
}

// erase returns an iterator to the element that followed the erased one. It releases only that
// element and shifts the rest down in order.
TEST_F(VectorTest, EraseReleasesTheElementAndKeepsTheOrder) {
    engine::Vector<TrackedObject*> vector;
    vector.pushBack(a);
    vector.pushBack(b);
    vector.pushBack(c);
    auto next = vector.erase(0);
    EXPECT_EQ(*next, b);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    ASSERT_EQ(vector.size(), 2);
    EXPECT_EQ(vector.at(0), b);
    EXPECT_EQ(vector.at(1), c);
}

// After the test's release the vector holds the only reference, so erasing it must destroy the
// object.
TEST_F(VectorTest, EraseOfTheLastReferenceDestroysTheElement) {
    engine::Vector<TrackedObject*> vector;
    auto* owned = new TrackedObject(&destructions);
    vector.pushBack(owned);
    owned->release();
    vector.erase(0);
    EXPECT_EQ(destructions, 1);
    EXPECT_TRUE(vector.empty());
}

// The copy takes its own reference to each element (2 to 3), and it returns them when destroyed.
// Self-assignment must leave the counts and the size as they were.
TEST_F(VectorTest, CopyRetainsEveryElementAndSelfAssignmentChangesNothing) {
    engine::Vector<TrackedObject*> vector;
    vector.pushBack(a);
    vector.pushBack(b);
    {
        engine::Vector<TrackedObject*> copy(vector);
        EXPECT_EQ(a->getReferenceCount(), 3u);
        EXPECT_EQ(b->getReferenceCount(), 3u);
    }
    const engine::Vector<TrackedObject*>& same = vector;
    vector = same;
    EXPECT_EQ(a->getReferenceCount(), 2u);
    EXPECT_EQ(b->getReferenceCount(), 2u);
    ASSERT_EQ(vector.size(), 2);
}

// a drops from 2 to 1 as the target lets go of it. b rises to 3: one reference each from the test,
// the source and the target.
TEST_F(VectorTest, CopyAssignmentReleasesTheOldElements) {
    engine::Vector<TrackedObject*> target;
    target.pushBack(a);
    engine::Vector<TrackedObject*> source;
    source.pushBack(b);
    target = source;
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 3u);
    EXPECT_EQ(target.at(0), b);
}

// Moving hands over the source's reference without taking a new one, so a stays at 2. Move
// assignment still releases the target's old element, so b drops to 1.
TEST_F(VectorTest, MoveTransfersTheReferences) {
    engine::Vector<TrackedObject*> source;
    source.pushBack(a);
    engine::Vector<TrackedObject*> moved(std::move(source));
    EXPECT_EQ(a->getReferenceCount(), 2u);
    engine::Vector<TrackedObject*> assigned;
    assigned.pushBack(b);
    assigned = std::move(moved);
    EXPECT_EQ(a->getReferenceCount(), 2u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    EXPECT_EQ(assigned.at(0), a);
}

// Replacing an element with itself when the vector holds its only reference: releasing first would
// destroy it, so the count must go 1 to 2 to 1. Replacing it with a then drops the last reference
// to owned.
TEST_F(VectorTest, ReplaceRetainsTheNewBeforeReleasingTheOld) {
    engine::Vector<TrackedObject*> vector;
    auto* owned = new TrackedObject(&destructions);
    vector.pushBack(owned);
    owned->release();
    vector.replace(0, owned);
    EXPECT_EQ(destructions, 0);
    EXPECT_EQ(owned->getReferenceCount(), 1u);

    vector.replace(0, a);
    EXPECT_EQ(destructions, 1);
    EXPECT_EQ(a->getReferenceCount(), 2u);
    EXPECT_EQ(vector.at(0), a);
}

// insert(1, b) places b between a and c and takes a reference to it. eraseObject of a pointer no
// longer present changes nothing. popBack releases c.
TEST_F(VectorTest, InsertPopBackAndEraseObjectKeepCountsRight) {
    engine::Vector<TrackedObject*> vector;
    vector.pushBack(a);
    vector.pushBack(c);
    vector.insert(1, b);
    EXPECT_EQ(vector.getIndex(b), 1);
    EXPECT_EQ(b->getReferenceCount(), 2u);

    vector.eraseObject(a);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_FALSE(vector.contains(a));
    EXPECT_EQ(vector.getIndex(a), -1);
    vector.eraseObject(a);
    EXPECT_EQ(vector.size(), 2);

    vector.popBack();
    EXPECT_EQ(c->getReferenceCount(), 1u);
    EXPECT_EQ(vector.back(), b);
}

// clear releases every element but keeps the storage reserved by the constructor argument.
TEST_F(VectorTest, ClearReleasesAllAndKeepsCapacity) {
    engine::Vector<TrackedObject*> vector(8);
    vector.pushBack(a);
    vector.pushBack(b);
    vector.clear();
    EXPECT_TRUE(vector.empty());
    EXPECT_GE(vector.capacity(), 8);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
}

} // namespace
