// The entry of every test program: makes the run headless and keeps its files in the build
// folder, then runs the tests. The settings are made here rather than by CTest so a test program
// started by hand behaves the same.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // A developer may pick another video or sound driver; saved data never goes to the home folder.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("TURNKICK_RESOURCES", TURNKICK_RESOURCE_DIR, 0);
    setenv("TURNKICK_DATA_DIR", TURNKICK_TEST_HOME "/data", 1);
    setenv("TURNKICK_CACHE_DIR", TURNKICK_TEST_HOME "/cache", 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
