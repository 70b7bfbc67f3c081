/*
 * Tests the manager that maps sound files to buffer ids of the fixture's sound engine, using WAV
 * files written to a temporary folder. It checks how ids are given out and reused after failed
 * loads and releases, how the buffer table grows past its first sixty-four ids, and how relative
 * names are resolved through the file search paths before loading.
 */
#include "engine/audio/CDBufferManager.h"

#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/CDUtilities.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/audio/SoundEngineFixture.h"
#include "tests/host/audio/SoundFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using soundenginetest::SoundEngineTest;
using soundfixtures::WavBuilder;

class BufferManagerTest : public SoundEngineTest {
protected:
    // Mono 16-bit at 22050 Hz, ten frames unless asked otherwise.
    std::string writeWav(const std::string& name, int frames = 10) {
        return folder.write(name, WavBuilder().layout(1, 16, 22050, frames).build());
    }

    testsupport::TempDir folder;
};

TEST_F(BufferManagerTest, FailedLoadsAndReleasedFilesGiveTheirIdsBackLastFreedFirst) {
    audio::CDBufferManager manager(soundEngine);
    const std::string a = writeWav("a.wav");
    const std::string b = folder.file("b.wav");  // not there yet
    const std::string c = writeWav("c.wav");
    const std::string d = writeWav("d.wav");

    EXPECT_EQ(manager.bufferForFile(a, true), 0);
    // The path exists but the file does not, so the load fails with -1. The id tried for it is
    // handed out again, which is why c gets 1.
    EXPECT_EQ(manager.bufferForFile(b, true), -1);
    EXPECT_EQ(manager.bufferForFile(c, true), 1);  // the id B failed in
    EXPECT_EQ(manager.bufferForFile(a, true), 0);  // already loaded

    manager.releaseBufferForFile(a);
    EXPECT_FALSE(soundEngine->validateBufferId(0));
    // Releasing a frees buffer 0 in the engine. With false, a file the manager no longer holds is
    // not loaded again, so the result is -1, and d takes the freed id 0.
    EXPECT_EQ(manager.bufferForFile(a, false), -1);
    EXPECT_EQ(manager.bufferForFile(d, true), 0);

    // A file that failed is tried afresh once it can be read.
    writeWav("b.wav");
    // Once written, b loads and takes the next fresh id, 2. Releasing a name that was never loaded
    // changes nothing, so e gets 3.
    EXPECT_EQ(manager.bufferForFile(b, true), 2);
    manager.releaseBufferForFile(folder.file("never-loaded.wav"));
    EXPECT_EQ(manager.bufferForFile(writeWav("e.wav"), true), 3);
}

TEST_F(BufferManagerTest, IdsPastTheFirstSixtyFourGrowTheTable) {
    audio::CDBufferManager manager(soundEngine);
    for (int i = 0; i < 65; ++i) {
        ASSERT_EQ(manager.bufferForFile(writeWav("s" + std::to_string(i) + ".wav", 1), true), i);
    }
    // The 65th file, id 64, runs past the first sixty-four ids, and the engine's buffer total
    // becomes 80.
    EXPECT_EQ(soundEngine->bufferTotal(), 80);
}

TEST_F(BufferManagerTest, ResourceNamesAreFoundThroughTheSearchPaths) {
    engine::FileUtils* fileUtils = engine::FileUtils::getInstance();
    const std::vector<std::string> searchPaths = fileUtils->getSearchPaths();
    // The file search paths are shared, so they are replaced with the temporary folder here and
    // put back at the end.
    fileUtils->setSearchPaths({folder.path() + "/"});
    writeWav("goal.wav", 30);

    EXPECT_EQ(audio::CDUtilities::fullPathFromRelativePath("goal.wav"), folder.file("goal.wav"));
    // A name found through the search paths becomes a full path. Relative or absolute names that
    // are not found come back unchanged.
    EXPECT_EQ(audio::CDUtilities::fullPathFromRelativePath("sound/none.wav"), "sound/none.wav");
    EXPECT_EQ(audio::CDUtilities::fullPathFromRelativePath("/no/such.wav"), "/no/such.wav");
    audio::CDBufferManager manager(soundEngine);
    const int id = manager.bufferForFile("goal.wav", true);
    // 30 mono 16-bit frames give 60 bytes, showing that the bare name was loaded through the
    // search path.
    EXPECT_EQ(soundEngine->bufferSizeInBytes(id), 60);

    fileUtils->setSearchPaths(searchPaths);
}

} // namespace
