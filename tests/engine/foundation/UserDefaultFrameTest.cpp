// Saved values and the director's frame: what a frame sets goes to the disk once, at its end.

#include "DirectorFixture.h"

#include "engine/foundation/UserDefault.h"
#include "tests/support/ScopedDataFolder.h"

#include <string>

namespace directortest {
namespace {

using engine::UserDefault;

class UserDefaultFrameTest : public DirectorTest {
protected:
    testsupport::ScopedDataFolder data;
};

TEST_F(UserDefaultFrameTest, ValuesSetInAFrameReachTheDiskAtItsEndAndFlushWritesAtOnce) {
    director->runWithScene(RecordingScene::create("A", &log));
    frame();
    UserDefault* defaults = UserDefault::getInstance();
    for (int i = 0; i < 247; ++i) defaults->setIntegerForKey(("key" + std::to_string(i)).c_str(), i);
    EXPECT_EQ(data.onDisk("key0").getType(), engine::Value::Type::NONE);

    frame();
    EXPECT_EQ(data.onDisk("key1").asInt(), 1);
    EXPECT_EQ(data.onDisk("key246").asInt(), 246);

    defaults->setIntegerForKey("key0", 7);
    EXPECT_EQ(data.onDisk("key0").asInt(), 0);
    defaults->flush();
    EXPECT_EQ(data.onDisk("key0").asInt(), 7);
}

} // namespace
} // namespace directortest
