// Saved values on the program's way out: entering the background and exiting write what the
// last frame has not.

#include "engine/foundation/UserDefault.h"
#include "tests/host/window/AppHostFixture.h"
#include "tests/support/ScopedDataFolder.h"

#include <gtest/gtest.h>

namespace {

using engine::UserDefault;

class AppHostSavedValuesTest : public windowtest::AppHostTest {
protected:
    testsupport::ScopedDataFolder data;
};

TEST_F(AppHostSavedValuesTest, AValueSetAfterTheLastFrameIsOnDiskInTheBackgroundAndAfterExit) {
    open(320, 240);
    UserDefault::getInstance()->setIntegerForKey("gold", 1);
    appHost->injector().minimise();
    ASSERT_EQ(framesDuring(1), 0u);
    EXPECT_EQ(data.onDisk("gold").asInt(), 1);

    appHost->injector().restore();
    appHost->stepRefreshes(1);
    UserDefault::getInstance()->setIntegerForKey("gold", 2);
    appHost->injector().close();
    appHost->stepRefreshes(1);
    ASSERT_TRUE(appHost->isTerminated());
    window.close();
    EXPECT_EQ(data.onDisk("gold").asInt(), 2);
}

} // namespace
