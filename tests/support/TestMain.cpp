// The entry of every test program: makes the run headless and keeps its files in the build
// folder, then runs the tests, each starting from the engine state a new process has. The
// settings are made here rather than by CTest so a test program started by hand behaves the same.
#include "engine/foundation/Configuration.h"
#include "engine/foundation/Director.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// CTest runs each test in a process of its own; run whole, in any order, a program gives the
// same answers only if no test sees what an earlier one left. Many tests make the director in
// passing and leave it: after each test it is ended, taking its scenes, caches and the
// configuration with it, and a configuration probed with no director goes too. Other shared
// records are put back by the fixtures that change them.
class EngineStateReset : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        if (engine::Director* director = engine::Director::getInstanceIfCreated()) {
            director->end();
            director->mainLoop();
        }
        engine::Configuration::destroyInstance();
    }
};

} // namespace

int main(int argc, char** argv) {
    // A developer may pick another video or sound driver; saved data never goes to the home folder.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("TURNKICK_RESOURCES", TURNKICK_RESOURCE_DIR, 0);
    setenv("TURNKICK_DATA_DIR", TURNKICK_TEST_HOME "/data", 1);
    setenv("TURNKICK_CACHE_DIR", TURNKICK_TEST_HOME "/cache", 1);
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new EngineStateReset);
    return RUN_ALL_TESTS();
}
