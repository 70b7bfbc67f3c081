/*
 * RefArray is a growable array of Ref pointers with public count, capacity and items fields.
 * Appending retains, removal releases unless told not to, and the static free releases each
 * element, frees the array and sets the caller's pointer to null. The fixture creates an array
 * with create(0) and eight TrackedObjects with a count of 1 each. Its destructor frees the array
 * and then releases the objects, so a count of 1 means the array holds no reference.
 */
#include "engine/foundation/RefArray.h"

#include "tests/engine/foundation/TrackedObject.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TrackedObject;

class RefArrayTest : public testing::Test {
protected:
    ~RefArrayTest() override {
        engine::RefArray::free(array);
        for (TrackedObject* object : objects) {
            object->release();
        }
    }

    int destructions = 0;
    // This member initializer runs before SetUp fills objects.
    engine::RefArray* array = engine::RefArray::create(0);
    TrackedObject* objects[8] = {};

    void SetUp() override {
        for (TrackedObject*& object : objects) {
            object = new TrackedObject(&destructions);
        }
    }
};

TEST_F(RefArrayTest, DefaultCapacityIsSevenAndDoublingMakesRoomForTheEighth) {
    ASSERT_NE(array, nullptr);
    // create(0) gives a default capacity of 7.
    EXPECT_EQ(array->capacity, 7);
    EXPECT_EQ(array->count, 0);
    for (int i = 0; i < 7; ++i) {
        array->appendObject(objects[i]);
    }
    // The capacity of 7 doubles to 14, which leaves room for the eighth object.
    ASSERT_TRUE(array->doubleCapacity());
    EXPECT_TRUE(array->appendObject(objects[7]));
    EXPECT_EQ(array->capacity, 14);
    EXPECT_EQ(array->count, 8);
    EXPECT_EQ(array->items[7], objects[7]);
    // One reference comes from the fixture and one from the array.
    EXPECT_EQ(objects[7]->getReferenceCount(), 2u);
}

TEST_F(RefArrayTest, EnsureExtraCapacityDoublesUntilItFits) {
    engine::RefArray* small = engine::RefArray::create(2);
    // Capacity 2 doubles to 4, which still cannot take 5 more, and then doubles to 8.
    ASSERT_TRUE(small->ensureExtraCapacity(5));
    EXPECT_EQ(small->capacity, 8);
    engine::RefArray::free(small);
    // free takes the pointer by reference and clears it.
    EXPECT_EQ(small, nullptr);
}

TEST_F(RefArrayTest, AppendToAFullArrayGrowsInsteadOfOverflowing) {
    engine::RefArray* small = engine::RefArray::create(1);
    EXPECT_TRUE(small->appendObject(objects[0]));
    // The second append into a capacity of 1 first grows the array to 2.
    EXPECT_TRUE(small->appendObject(objects[1]));
    EXPECT_EQ(small->capacity, 2);
    EXPECT_EQ(small->items[1], objects[1]);
    engine::RefArray::free(small);
}

TEST_F(RefArrayTest, RemovingIndexZeroShiftsTheRestDownInOrder) {
    for (int i = 0; i < 3; ++i) {
        array->appendObject(objects[i]);
    }
    array->removeObjectAtIndex(0, true);
    EXPECT_EQ(array->count, 2);
    EXPECT_EQ(array->items[0], objects[1]);
    EXPECT_EQ(array->items[1], objects[2]);
    // The true flag releases the removed object, which takes it back to the fixture's single
    // reference.
    EXPECT_EQ(objects[0]->getReferenceCount(), 1u);
}

TEST_F(RefArrayTest, RemovingWithoutReleaseLeavesTheReferenceToTheCaller) {
    array->appendObject(objects[0]);
    array->removeObjectAtIndex(0, false);
    EXPECT_EQ(array->count, 0);
    // The array's reference now belongs to the test, which gives it back with the release that
    // follows.
    EXPECT_EQ(objects[0]->getReferenceCount(), 2u);
    objects[0]->release();
}

TEST_F(RefArrayTest, LookupFindsTheFirstIndex) {
    array->appendObject(objects[0]);
    array->appendObject(objects[1]);
    array->appendObject(objects[0]);
    // objects[0] sits at indices 0 and 2, and the lowest index is reported; -1 means absent.
    EXPECT_EQ(array->getIndexOfObject(objects[0]), 0);
    EXPECT_EQ(array->getIndexOfObject(objects[1]), 1);
    EXPECT_EQ(array->getIndexOfObject(objects[2]), -1);
    EXPECT_TRUE(array->containsObject(objects[1]));
    EXPECT_FALSE(array->containsObject(objects[2]));
}

TEST_F(RefArrayTest, FreeReleasesEveryObjectAndClearsThePointer) {
    auto* owned = new TrackedObject(&destructions);
    array->appendObject(owned);
    // The array now holds owned's only reference, so free destroys it.
    owned->release();
    array->appendObject(objects[0]);
    engine::RefArray::free(array);
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(destructions, 1);
    EXPECT_EQ(objects[0]->getReferenceCount(), 1u);
    // array is already null here, as it is again in the fixture destructor, and free is called
    // with it both times.
    engine::RefArray::free(array);
}

} // namespace
