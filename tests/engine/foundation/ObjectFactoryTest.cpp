/*
 * ObjectFactory maps type names to creator functions in one process-wide instance, and
 * createObject calls the creator registered under a given name. Building a TypeEntry with a name
 * and a creator registers it. The first registration of a name stays, and it outlives the entry
 * that made it. Creators here return autoreleased objects, so the fixture clears the current
 * autorelease pool after each test to free them.
 */
#include "engine/foundation/ObjectFactory.h"

#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Ref.h"

#include <gtest/gtest.h>

#include <new>

namespace {

using engine::ObjectFactory;
using engine::Ref;

class Widget : public Ref {
public:
    static Ref* create() {
        // A nothrow new yields nullptr on failure, and create passes that on instead of
        // autoreleasing.
        auto* widget = new (std::nothrow) Widget();
        return widget != nullptr ? widget->autorelease() : nullptr;
    }
};

class Gadget : public Ref {
public:
    static Ref* create() {
        auto* gadget = new (std::nothrow) Gadget();
        return gadget != nullptr ? gadget->autorelease() : nullptr;
    }
};

// Registered during program start-up, the way engine classes register themselves.
const ObjectFactory::TypeEntry widgetEntry("ObjectFactoryTest.Widget", &Widget::create);

class ObjectFactoryTest : public ::testing::Test {
protected:
    // Releases every object created during the test, whose only reference is the pool's.
    void TearDown() override { engine::PoolManager::getInstance()->getCurrentPool()->clear(); }
};

TEST_F(ObjectFactoryTest, StaticRegistrationCreatesItsTypeByName) {
    Ref* object = ObjectFactory::getInstance()->createObject("ObjectFactoryTest.Widget");
    ASSERT_NE(object, nullptr);
    EXPECT_NE(dynamic_cast<Widget*>(object), nullptr);
    // Autoreleased by its creator: the pool holds the only reference.
    EXPECT_EQ(object->getReferenceCount(), 1u);
}

TEST_F(ObjectFactoryTest, SecondRegistrationOfANameKeepsTheFirst) {
    // Registers Gadget's creator under Widget's name, and the factory ignores it.
    const ObjectFactory::TypeEntry again("ObjectFactoryTest.Widget", &Gadget::create);
    Ref* object = ObjectFactory::getInstance()->createObject("ObjectFactoryTest.Widget");
    EXPECT_NE(dynamic_cast<Widget*>(object), nullptr);
}

TEST_F(ObjectFactoryTest, RegistrationOutlivesTheEntryThatMadeIt) {
    {
        // The entry ends at once, but the registration it made stays.
        const ObjectFactory::TypeEntry scoped("ObjectFactoryTest.Gadget", &Gadget::create);
    }
    EXPECT_NE(dynamic_cast<Gadget*>(ObjectFactory::getInstance()->createObject("ObjectFactoryTest.Gadget")), nullptr);
}

TEST_F(ObjectFactoryTest, EntryWithOnlyACreatorFunctionUsesIt) {
    ObjectFactory::TypeEntry entry;
    entry.typeName = "ObjectFactoryTest.Lambda";
    int calls = 0;
    // Counts calls, to check that createObject calls the creator exactly once.
    entry.creatorFunction = [&calls] {
        ++calls;
        return Gadget::create();
    };
    // The entry was default-built and filled in by hand, so it is registered explicitly.
    ObjectFactory::getInstance()->registerType(entry);
    EXPECT_NE(ObjectFactory::getInstance()->createObject("ObjectFactoryTest.Lambda"), nullptr);
    EXPECT_EQ(calls, 1);
}

TEST_F(ObjectFactoryTest, UnknownNameCreatesNothing) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(ObjectFactory::getInstance()->createObject("ObjectFactoryTest.Missing"), nullptr);
    // The message names the missing type in quotes and goes to standard error.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "ObjectFactory: no type registered under the name \"ObjectFactoryTest.Missing\"\n");
}

} // namespace
