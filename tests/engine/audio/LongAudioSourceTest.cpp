/*
 * Tests the CDLongAudioSource music channel on top of the music fixture, which supplies two music
 * files, simulated time through advance, and the playback position through musicTime. The tests
 * cover pause, resume, stop and rewind, and reloading the same file or a different one. They also
 * cover volume, loop and mute settings carried across loads, clamping of the volume, the
 * end-of-playback callback, disabling, and a file that will not open. A counting delegate records
 * the callbacks.
 */
#include "engine/audio/CDLongAudioSource.h"

#include "tests/engine/audio/AudioManagerFixture.h"

#include <limits>
#include <utility>

namespace {

using audio::CDLongAudioSource;

/// Counts the channel's calls to its delegate.
class CountingDelegate : public audio::CDLongAudioSourceDelegate {
public:
    void cdAudioSourceDidFinishPlaying(CDLongAudioSource*) override { ++finished; }
    void cdAudioSourceFileDidChange(CDLongAudioSource*) override { ++fileChanges; }
    int finished = 0;
    int fileChanges = 0;
};

class LongAudioSourceTest : public audiomanagertest::MusicTest {
protected:
    void SetUp() override {
        MusicTest::SetUp();
        source = new CDLongAudioSource();
        // The delegate is a fixture member, so it outlives the source that TearDown releases.
        source->setDelegate(&delegate);
    }
    void TearDown() override {
        source->release();
        MusicTest::TearDown();
    }

    CDLongAudioSource* source = nullptr;
    CountingDelegate delegate;
};

TEST_F(LongAudioSourceTest, PauseAndResumeContinueWhereTheMusicWas)
{
    source->load(music);
    source->play();
    // Playback runs 0.5 s, stays paused for 0.5 s, then runs 0.25 s more, so the position is 0.5 +
    // 0.25 = 0.75.
    advance(0.5);
    source->pause();
    advance(0.5);
    EXPECT_TRUE(source->paused());
    EXPECT_FALSE(source->isPlaying());
    source->resume();
    advance(0.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(musicTime(source), 0.75);
}

TEST_F(LongAudioSourceTest, StoppedMusicStaysSilentOnResumeAndComesBackOnlyThroughPlayOrRewind)
{
    source->load(music);
    source->play();
    advance(0.5);
    source->stop();
    // After a stop, resume does nothing, so the position stays at 0.5.
    source->resume();
    advance(0.5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_DOUBLE_EQ(musicTime(source), 0.5);

    source->play();  // from where it stopped
    advance(0.25);
    EXPECT_DOUBLE_EQ(musicTime(source), 0.75);
    source->stop();
    // Rewinding a stopped source starts it playing from zero.
    source->rewind();  // from the start
    advance(0.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_DOUBLE_EQ(musicTime(source), 0.25);
}

TEST_F(LongAudioSourceTest, LoadingTheLoadedFileGoesBackToTheStartAndAnotherFileReplacesIt)
{
    source->load(music);
    source->play();
    advance(0.5);
    host::MusicPlayer* player = source->audioSourcePlayer();
    // Reloading the same file keeps the same player and sends it back to the start, stopped.
    source->load(music);
    EXPECT_EQ(source->audioSourcePlayer(), player);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_DOUBLE_EQ(musicTime(source), 0.0);
    EXPECT_EQ(delegate.fileChanges, 1);

    // A different file replaces the path, leaves the music stopped, and reports one more file
    // change.
    source->load(otherMusic);
    EXPECT_EQ(source->audioSourceFilePath(), otherMusic);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(delegate.fileChanges, 2);
}

TEST_F(LongAudioSourceTest, VolumeAndLoopsOutliveAChangeOfFileAndMuteKeepsTheVolume)
{
    source->setVolume(0.4f);
    source->setNumberOfLoops(-1);
    source->setMute(true);
    // Settings made before any file was loaded are applied to the player once it exists. Mute
    // shows as a player volume of zero.
    source->load(music);
    EXPECT_EQ(source->audioSourcePlayer()->volume(), 0.0f);
    EXPECT_EQ(source->audioSourcePlayer()->numberOfLoops(), -1);
    source->setVolume(0.6f);
    EXPECT_EQ(source->audioSourcePlayer()->volume(), 0.0f);  // heard only after unmuting
    source->setMute(false);
    EXPECT_EQ(source->audioSourcePlayer()->volume(), 0.6f);

    source->play();
    // With loops set to -1, three full lengths pass and the music is still playing with no end
    // reported.
    advance(kMusicSeconds * 3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(delegate.finished, 0);
}

TEST_F(LongAudioSourceTest, VolumeNeverLeavesZeroToOneAndNaNCountsAsFull)
{
    source->load(music);
    // Volume is clamped to the range 0 to 1, and a NaN becomes 1.
    const std::pair<float, float> cases[] = {
        {0.25f, 0.25f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const auto& [given, kept] : cases) {
        source->setVolume(given);
        EXPECT_EQ(source->volume(), kept) << "given " << given;
        EXPECT_EQ(source->audioSourcePlayer()->volume(), kept) << "given " << given;
    }
}

TEST_F(LongAudioSourceTest, TheDelegateHearsOfTheEndAfterTheLastLoop)
{
    // One extra loop means the music plays twice, so the end is reported only after the second
    // length.
    source->setNumberOfLoops(1);
    source->load(music);
    source->play();
    advance(kMusicSeconds);
    EXPECT_EQ(delegate.finished, 0);
    advance(kMusicSeconds);
    EXPECT_EQ(delegate.finished, 1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(LongAudioSourceTest, DisablingParksTheMusicAtItsStartAndRefusesPlay)
{
    source->load(music);
    source->play();
    advance(0.5);
    source->pause();
    // Disabling clears the pause and moves the music back to zero, and play is refused until it is
    // enabled again.
    source->setEnabled(false);
    EXPECT_FALSE(source->paused());
    EXPECT_DOUBLE_EQ(musicTime(source), 0.0);
    source->play();
    EXPECT_FALSE(source->isPlaying());
    source->setEnabled(true);
    source->play();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(LongAudioSourceTest, AMissingFileMakesEveryRequestDoNothing)
{
    // When the file cannot open, the source has no player but its state is still LOADED. Every
    // request that follows does nothing.
    source->load(dir.file("missing.mp3"));
    EXPECT_EQ(source->audioSourcePlayer(), nullptr);
    EXPECT_EQ(source->state(), audio::CDLongAudioSourceState::LOADED);
    source->play();
    source->pause();
    source->resume();
    source->rewind();
    source->setVolume(0.5f);
    source->setNumberOfLoops(-1);
    source->setMute(true);
    source->setEnabled(false);
    source->stop();
    advance(1.0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(delegate.fileChanges, 0);

    // A later file that opens plays again.
    source->setEnabled(true);
    source->setMute(false);
    // Loading a file that opens works again once the source is enabled and unmuted.
    source->load(music);
    source->play();
    EXPECT_TRUE(source->isPlaying());
}

} // namespace
