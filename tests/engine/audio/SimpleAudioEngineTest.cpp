/*
 * Tests the SimpleAudioEngine facade against the back end that MusicTest prepares. The cases cover
 * volume clamping, mute, music played by resource name, missing files, effects, and other audio
 * already playing at start. SetUp writes a short WAV effect and a FLAC music file into the test
 * folder. It then makes that folder the only search path, so relative names such as
 * "sound/bgm1.flac" resolve inside it; TearDown restores the saved paths before the base
 * tear-down. Music state is read from CDAudioManager's background music channel, and the tests
 * expect the OpenAL listener gain to follow the effects volume.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include "engine/audio/CDSoundEngine.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/audio/AudioManagerFixture.h"

#include <AL/al.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using audio::SimpleAudioEngine;

/// The facade over a fresh back end, with the test's folder as the only resource folder.
class SimpleAudioEngineTest : public audiomanagertest::MusicTest {
protected:
    void SetUp() override {
        MusicTest::SetUp();
        soundfixtures::WavBuilder kick;
        kick.layout(1, 16, 22050, 2205);
        dir.write("sound/kick.WAV", kick.build());
        // ASSERT_TRUE makes a failed write end SetUp with a fatal failure, so the test body does
        // not run on a missing music file.
        ASSERT_TRUE(soundfixtures::writeEncodedFile(dir.file("sound/bgm1.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1,
                                                    kRateHz, static_cast<int>(kRateHz * kMusicSeconds)));
        fileUtils = engine::FileUtils::getInstance();
        // FileUtils is a process-wide instance, so its paths are saved here and put back in
        // TearDown; otherwise later tests would search this temporary folder.
        savedSearchPaths = fileUtils->getSearchPaths();
        // The trailing slash matters: a relative name is appended to it, which gives the
        // dir.path() + "/sound/bgm1.flac" checked in the music test.
        fileUtils->setSearchPaths({dir.path() + "/"});
    }
    void TearDown() override {
        fileUtils->setSearchPaths(savedSearchPaths);
        MusicTest::TearDown();
    }

    static audio::CDLongAudioSource* musicChannel() {
        return audio::CDAudioManager::sharedManager()->backgroundMusic();
    }
    // Starts at -1, outside the 0..1 range, so a query that writes nothing cannot pass for a real
    // gain.
    static float listenerGain() {
        float gain = -1.0f;
        alGetListenerf(AL_GAIN, &gain);
        return gain;
    }

    SimpleAudioEngine* facade = SimpleAudioEngine::getInstance();
    engine::FileUtils* fileUtils = nullptr;
    std::vector<std::string> savedSearchPaths;
};

TEST_F(SimpleAudioEngineTest, VolumesAreClampedToZeroToOneAndNaNCountsAsFull)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In range the value is kept as given, above 1 it becomes 1, below 0 it becomes 0, and NaN
    // counts as full volume; the comparisons are exact, so the stored value must equal these
    // numbers.
    const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {nan, 1.0f}};
    for (const auto& [given, kept] : cases) {
        facade->setBackgroundMusicVolume(given);
        facade->setEffectsVolume(given);
        EXPECT_EQ(facade->getBackgroundMusicVolume(), kept) << "given " << given;
        EXPECT_EQ(facade->getEffectsVolume(), kept) << "given " << given;
        EXPECT_EQ(listenerGain(), kept) << "given " << given;
    }
}

TEST_F(SimpleAudioEngineTest, MuteSilencesMusicAndEffectsButKeepsTheStoredVolumes)
{
    facade->setBackgroundMusicVolume(0.6f);
    facade->setEffectsVolume(0.6f);
    facade->playBackgroundMusic("sound/bgm1.flac", true);
    // Mute is set on the back-end engine rather than the facade; the facade still reports the
    // stored 0.6 while the music player and the listener drop to 0.
    audio::backend::SimpleAudioEngine::sharedEngine()->setMute(true);
    EXPECT_EQ(facade->getBackgroundMusicVolume(), 0.6f);
    EXPECT_EQ(facade->getEffectsVolume(), 0.6f);
    EXPECT_EQ(musicChannel()->audioSourcePlayer()->volume(), 0.0f);
    EXPECT_EQ(listenerGain(), 0.0f);

    audio::backend::SimpleAudioEngine::sharedEngine()->setMute(false);
    EXPECT_EQ(musicChannel()->audioSourcePlayer()->volume(), 0.6f);
    EXPECT_EQ(listenerGain(), 0.6f);
}

TEST_F(SimpleAudioEngineTest, MusicByResourceNamePausesResumesAndStaysSilentAfterStop)
{
    facade->preloadBackgroundMusic("sound/bgm1.flac");
    // Preloading resolves the name through the search path and loads the source, but music does
    // not start until it is played.
    EXPECT_EQ(musicChannel()->audioSourceFilePath(), dir.path() + "/sound/bgm1.flac");
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());

    facade->playBackgroundMusic("sound/bgm1.flac", true);
    advance(0.5);
    facade->pauseBackgroundMusic();
    advance(0.5);
    facade->resumeBackgroundMusic();
    advance(0.25);
    EXPECT_TRUE(facade->isBackgroundMusicPlaying());
    // 0.5 s played, then 0.5 s paused that does not count, then 0.25 s played: 0.75.
    EXPECT_DOUBLE_EQ(musicTime(musicChannel()), 0.75);

    facade->stopBackgroundMusic(true);
    // After a stop, resume does not restart the music, so the position stays at 0.75 through the
    // next 0.25 s.
    facade->resumeBackgroundMusic();
    advance(0.25);
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
    EXPECT_DOUBLE_EQ(musicTime(musicChannel()), 0.75);

    // Rewind both restarts playback and puts the position back to 0.
    facade->rewindBackgroundMusic();
    EXPECT_TRUE(facade->isBackgroundMusicPlaying());
    EXPECT_DOUBLE_EQ(musicTime(musicChannel()), 0.0);
}

TEST_F(SimpleAudioEngineTest, AMissingMusicFileMakesEveryMusicCallDoNothing)
{
    // The file does not exist, so no source is loaded: the path stays empty and there is no
    // player. Each later call must then do nothing and not fail.
    facade->playBackgroundMusic("sound/bgm9.mp3", true);
    EXPECT_EQ(musicChannel()->audioSourceFilePath(), "");
    EXPECT_EQ(musicChannel()->audioSourcePlayer(), nullptr);
    facade->pauseBackgroundMusic();
    facade->resumeBackgroundMusic();
    facade->rewindBackgroundMusic();
    facade->setBackgroundMusicVolume(0.5f);
    advance(1.0);
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
    facade->stopBackgroundMusic(false);
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
}

TEST_F(SimpleAudioEngineTest, EffectsPlayOnSuccessiveSourcesAndAMissingOneIsRefusedLeavingTheRestAlone)
{
    facade->playBackgroundMusic("sound/bgm1.flac", true);
    facade->preloadEffect("sound/kick.WAV");
    // Each play takes a new source, so two plays of the same effect return different ids, and
    // neither is one of the two reserved ids.
    const unsigned int first = facade->playEffect("sound/kick.WAV", false, 1.0f, 0.0f, 1.0f);
    const unsigned int second = facade->playEffect("sound/kick.WAV", false, 1.0f, 0.0f, 1.0f);
    EXPECT_NE(first, audio::CD_SOUND_REFUSED);
    EXPECT_NE(first, audio::CD_NO_SOURCE);
    EXPECT_NE(second, first);

    EXPECT_EQ(facade->playEffect("sound/laught9.wav", false, 1.0f, 0.0f, 1.0f), 0xFEEDBABu);
    // A refused effect leaves the music playing.
    EXPECT_TRUE(facade->isBackgroundMusicPlaying());

    // Reserved ids name no source: passing them on does nothing.
    facade->stopEffect(audio::CD_SOUND_REFUSED);
    facade->pauseEffect(audio::CD_NO_SOURCE);
    facade->resumeEffect(audio::CD_NO_SOURCE);

    // An unloaded effect loads again on its next play.
    facade->unloadEffect("sound/kick.WAV");
    EXPECT_NE(facade->playEffect("sound/kick.WAV", false, 1.0f, 0.0f, 1.0f), audio::CD_SOUND_REFUSED);
}

TEST_F(SimpleAudioEngineTest, WithOtherAudioPlayingAtStartOnlyEffectsAreHeard)
{
    // With other audio reported at start, the facade gives up music: play, resume and rewind all
    // leave it silent, while effects still play.
    session.setOtherAudioPlaying(true);
    EXPECT_FALSE(facade->willPlayBackgroundMusic());
    facade->playBackgroundMusic("sound/bgm1.flac", true);
    advance(0.5);
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
    facade->resumeBackgroundMusic();
    facade->rewindBackgroundMusic();
    advance(0.5);
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
    EXPECT_NE(facade->playEffect("sound/kick.WAV", false, 1.0f, 0.0f, 1.0f), audio::CD_SOUND_REFUSED);
}

} // namespace
