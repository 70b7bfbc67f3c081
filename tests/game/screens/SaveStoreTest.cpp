/*
 * Checks that a SaveWriteList applied to the persistent store writes each value with the setter of
 * its type. It reopens the engine's store to read them back. The indexed key MyColor(1, 2) is
 * written under the name "MyColor12".
 */
#include "game/screens/SaveStore.h"

#include "game/screens/SaveWriteList.h"
#include "game/shell/SaveKeys.h"
#include "tests/game/shell/SaveStoreFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PersistentSaveStoreTest : public SaveStoreTest {};

TEST_F(PersistentSaveStoreTest, WritesEachValueWithTheSetterOfItsType) {
    SaveWriteList writes;
    writes.set(SaveKeys::kIsContinue, true);
    writes.set(SaveKeys::kTier, 7);
    writes.set(SaveKeys::kMyColor, 1, 2, 0.25f);
    writes.set(SaveKeys::kName, std::string("Seoul"));
    PersistentSaveStore save;
    writes.applyTo(save);

    engine::UserDefault* store = reopenStore();
    EXPECT_TRUE(store->getBoolForKey("isContinue"));
    EXPECT_EQ(store->getIntegerForKey("Tier"), 7);
    EXPECT_EQ(store->getFloatForKey("MyColor12"), 0.25f);
    EXPECT_EQ(store->getStringForKey("Name"), "Seoul");
    // The persistent store reads a bool as 1 through its int getter, just as the in-memory store
    // does.
    EXPECT_EQ(save.readInt("isContinue"), 1) << "a bool reads as 1 through the int getter";
    EXPECT_EQ(save.readFloat("MyColor12"), 0.25f);
    EXPECT_EQ(save.readString("Name"), "Seoul");
}

} // namespace
