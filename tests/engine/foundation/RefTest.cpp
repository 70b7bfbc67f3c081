/*
 * Checks Ref's reference counting. A new object starts at a count of 1 with an identifier one
 * above the previous object's, and retain and release move the count. The last release destroys
 * the object through its most derived destructor.
 */
#include "engine/foundation/Ref.h"

#include "tests/engine/foundation/TrackedObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::TrackedObject;

// Records the order in which the layers of an object end.
class Base : public engine::Ref {
public:
    explicit Base(std::vector<std::string>* log) : log_(log) {}
    // Base and Derived each log their name from their destructor, so the log shows which one ran
    // first.
    ~Base() override { log_->push_back("Base"); }

protected:
    std::vector<std::string>* log_;
};

class Derived : public Base {
public:
    using Base::Base;
    ~Derived() override { log_->push_back("Derived"); }
};

TEST(Ref, NewObjectHasCountOneAndTheNextIdentifier) {
    auto* first = new TrackedObject();
    auto* second = new TrackedObject();
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_GE(first->getObjectId(), 1u);
    // Objects made one after the other get consecutive identifiers.
    EXPECT_EQ(second->getObjectId(), first->getObjectId() + 1);
    first->release();
    second->release();
}

TEST(Ref, RetainThenReleaseKeepsObjectAlive) {
    int destructions = 0;
    auto* object = new TrackedObject(&destructions);
    object->retain();
    EXPECT_EQ(object->getReferenceCount(), 2u);
    object->release();
    EXPECT_EQ(object->getReferenceCount(), 1u);
    EXPECT_EQ(destructions, 0);
    object->release();
    // The release that takes the count from 1 to 0 destroys the object.
    EXPECT_EQ(destructions, 1);
}

TEST(Ref, LastReleaseRunsMostDerivedDestructorFirst) {
    std::vector<std::string> log;
    engine::Ref* object = new Derived(&log);
    // Released through a Ref pointer, yet Derived's destructor still runs before Base's.
    object->release();
    EXPECT_EQ(log, (std::vector<std::string>{"Derived", "Base"}));
}

} // namespace
