/*
 * Tests the shared music manager against the fixture's headless players and fake audio session.
 * Each test makes the manager through startManager, drives playback with advance, which moves the
 * headless clock and then runs the calls the players posted to the main thread, and reads results
 * from the session's category and activity, the current OpenAL context and the music player's
 * time. The tests set whether other audio plays, start and end interruptions and make activations
 * fail, while the session records each wait instead of sleeping. The fixture's TearDown ends the
 * singleton manager, so every test creates it afresh.
 */
#include "engine/audio/CDAudioManager.h"

#include "engine/audio/CDNotificationCenter.h"
#include "engine/audio/CDSoundEngine.h"
#include "tests/engine/audio/AudioManagerFixture.h"

#include <AL/alc.h>

#include <cstdint>
#include <vector>

namespace {

using audio::CDAudioManager;
using audio::CDAudioManagerMode;
using host::AudioSessionCategory;

class AudioManagerTest : public audiomanagertest::MusicTest {
protected:
    /// A fresh manager, made while other audio is or is not playing.
    CDAudioManager* startManager(bool otherAudioPlaying = false) {
        // The flag is set before sharedManager because the first call creates the manager, and its
        // starting mode depends on whether other audio plays at that moment.
        session.setOtherAudioPlaying(otherAudioPlaying);
        CDAudioManager* manager = CDAudioManager::sharedManager();
        // The null output counts as functioning, so a machine with no sound device still passes
        // this check.
        EXPECT_TRUE(manager->soundEngine()->functioning()) << "no sound device, not even the null output";
        return manager;
    }
};

TEST_F(AudioManagerTest, EachModeSetsTheSessionCategoryAndWhetherMusicMayPlay)
{
    struct Case {
        CDAudioManagerMode mode;
        bool otherAudioPlaying;
        AudioSessionCategory category;
        bool willPlayBackgroundMusic;
    };
    // Each row sets the other-audio flag just before setMode. SoloAmbientUnlessOtherAudio gives
    // SoloAmbient with music when the flag is false and Ambient without music when it is true.
    // Mode 9 falls back to Ambient without music, and mode -1 to SoloAmbient with music.
    const Case cases[] = {
        {CDAudioManagerMode::AmbientNoMusic, false, AudioSessionCategory::Ambient, false},
        {CDAudioManagerMode::SoloAmbient, true, AudioSessionCategory::SoloAmbient, true},
        {CDAudioManagerMode::SoloAmbientUnlessOtherAudio, false, AudioSessionCategory::SoloAmbient, true},
        {CDAudioManagerMode::SoloAmbientUnlessOtherAudio, true, AudioSessionCategory::Ambient, false},
        {CDAudioManagerMode::Playback, true, AudioSessionCategory::Playback, true},
        {CDAudioManagerMode::PlayAndRecord, false, AudioSessionCategory::PlayAndRecord, true},
        {static_cast<CDAudioManagerMode>(9), true, AudioSessionCategory::Ambient, false},
        {static_cast<CDAudioManagerMode>(-1), false, AudioSessionCategory::SoloAmbient, true},
    };
    // A single manager serves every row, so each setMode must fully replace the category and the
    // music choice left by the row before it.
    CDAudioManager* manager = startManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", other audio "
                                        << c.otherAudioPlaying);
        session.setOtherAudioPlaying(c.otherAudioPlaying);
        manager->setMode(c.mode);
        EXPECT_EQ(session.category(), c.category);
        EXPECT_EQ(manager->willPlayBackgroundMusic(), c.willPlayBackgroundMusic);
    }
}

TEST_F(AudioManagerTest, WithOtherAudioPlayingAtStartMusicNeverPlaysButIsLoaded)
{
    CDAudioManager* manager = startManager(true);
    // With other audio playing at creation, the manager takes the unless-other-audio mode, which
    // gives the Ambient category.
    EXPECT_EQ(manager->mode(), CDAudioManagerMode::SoloAmbientUnlessOtherAudio);
    EXPECT_EQ(session.category(), AudioSessionCategory::Ambient);

    manager->playBackgroundMusic(music, true);
    // The file is loaded into a player even though it is refused playback.
    ASSERT_NE(manager->backgroundMusic()->audioSourcePlayer(), nullptr);
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    manager->pauseBackgroundMusic();
    manager->resumeBackgroundMusic();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());

    // The choice is kept even once the other audio stops.
    session.setOtherAudioPlaying(false);
    // After the flag clears, a new play still does nothing, and half a second later the time is
    // still 0.0. The refusal is fixed when the manager is created, not checked again on each play.
    manager->playBackgroundMusic(music, true);
    advance(0.5);
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    EXPECT_DOUBLE_EQ(musicTime(manager->backgroundMusic()), 0.0);
}

TEST_F(AudioManagerTest, PlayingTheLoadedFileAgainRestartsItFromTheStart)
{
    CDAudioManager* manager = startManager();
    manager->playBackgroundMusic(music, true);
    advance(0.75);
    // Playing the same file at 0.75 s resets the time to 0. A quarter second later it reads 0.25,
    // so a repeated play restarts the file instead of being ignored.
    manager->playBackgroundMusic(music, true);
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    EXPECT_DOUBLE_EQ(musicTime(manager->backgroundMusic()), 0.0);
    advance(0.25);
    EXPECT_DOUBLE_EQ(musicTime(manager->backgroundMusic()), 0.25);
}

TEST_F(AudioManagerTest, ResumeOnlyContinuesPausedMusic)
{
    CDAudioManager* manager = startManager();
    manager->playBackgroundMusic(music, true);
    advance(0.5);
    manager->pauseBackgroundMusic();
    advance(0.5);
    manager->resumeBackgroundMusic();
    advance(0.25);
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    // 0.5 s played plus 0.25 s after the resume gives 0.75; the half second spent paused is not
    // counted.
    EXPECT_DOUBLE_EQ(musicTime(manager->backgroundMusic()), 0.75);

    manager->stopBackgroundMusic();
    // Once the music is stopped rather than paused, resume has nothing to continue.
    manager->resumeBackgroundMusic();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, MuteSilencesMusicWithoutStoppingItAndBlocksNewPlays)
{
    CDAudioManager* manager = startManager();
    // The channel volume is set before playing. Mute drops the player to 0 while it keeps playing,
    // and unmute brings back 0.7, so the channel keeps its own volume apart from the player's.
    manager->backgroundMusic()->setVolume(0.7f);
    manager->playBackgroundMusic(music, true);
    manager->setMute(true);
    EXPECT_TRUE(manager->soundEngine()->mute());
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    EXPECT_EQ(manager->backgroundMusic()->audioSourcePlayer()->volume(), 0.0f);

    manager->stopBackgroundMusic();
    // While muted, a play after a stop is refused, not just silenced.
    manager->playBackgroundMusic(music, true);
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());

    manager->setMute(false);
    EXPECT_EQ(manager->backgroundMusic()->audioSourcePlayer()->volume(), 0.7f);
    manager->playBackgroundMusic(music, true);
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, InterruptionEndRetriesRefusedActivationsWithoutSleepingAndRestoresSound)
{
    CDAudioManager* manager = startManager();
    ALCcontext* context = manager->soundEngine()->openALContext();
    ASSERT_NE(context, nullptr);
    manager->playBackgroundMusic(music, true);
    advance(0.5);

    session.beginInterruption();
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_FALSE(session.isActive());
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    advance(1.0);

    // Two refused activations followed by a success make three attempts, each refusal recording a
    // 0.5 s wait. The context is made current again after the session comes back.
    session.failNextActivations(2);
    const int attemptsBefore = session.activationAttempts();
    session.endInterruption();
    EXPECT_EQ(waits, (std::vector<double>{0.5, 0.5}));
    EXPECT_EQ(session.activationAttempts() - attemptsBefore, 3);
    EXPECT_TRUE(session.isActive());
    EXPECT_EQ(alcGetCurrentContext(), context);

    // The music channel restarts where the interruption caught it.
    runMainThreadCalls();
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    EXPECT_DOUBLE_EQ(musicTime(manager->backgroundMusic()), 0.5);
}

TEST_F(AudioManagerTest, ASessionThatNeverComesBackStillGetsItsSoundContextBack)
{
    CDAudioManager* manager = startManager();
    session.beginInterruption();
    // Retries stop after ten waits. The session stays inactive, but the sound context is restored
    // anyway.
    session.failNextActivations(100);
    session.endInterruption();
    EXPECT_EQ(waits.size(), 10u);
    EXPECT_FALSE(session.isActive());
    EXPECT_EQ(alcGetCurrentContext(), manager->soundEngine()->openALContext());
}

TEST_F(AudioManagerTest, AnInterruptionEndWithoutABeginDoesNothing)
{
    startManager();
    // An end without a begin makes no activation attempt and records no wait.
    session.endInterruption();
    EXPECT_EQ(session.activationAttempts(), 0);
    EXPECT_TRUE(waits.empty());
}

TEST_F(AudioManagerTest, AnEffectFailingForWantOfAContextEndsAMarkedInterruption)
{
    CDAudioManager* manager = startManager();
    audio::CDSoundEngine* soundEngine = manager->soundEngine();
    // 800 mono 16-bit samples at 8000 Hz make a tenth of a second. They are loaded into buffer 0
    // before the interruption, so the play below fails for want of a context and not for want of a
    // buffer.
    const std::vector<std::int16_t> samples(800, 1000);
    ASSERT_TRUE(soundEngine->loadBufferFromData(0, samples.data(), AL_FORMAT_MONO16,
                                                static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), 8000));
    session.beginInterruption();
    ASSERT_EQ(alcGetCurrentContext(), nullptr);

    // The play itself still fails with no source, but the attempt ends the interruption: it
    // restores the context and activates the session.
    EXPECT_EQ(soundEngine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false), audio::CD_NO_SOURCE);
    EXPECT_EQ(alcGetCurrentContext(), soundEngine->openALContext());
    EXPECT_TRUE(session.isActive());
}

TEST_F(AudioManagerTest, ResignBehavioursStopChannelsAndTheFirstOneResumesWhereItStopped)
{
    struct Case {
        audio::CDResignBehavior behavior;
        bool playsAfterReturn;
    };
    // Both rows run on one manager. The second row's play restarts the file from 0, so its stop
    // also lands at 0.5.
    const Case cases[] = {{audio::CDResignBehavior::STOP_AND_RESUME, true},
                          {audio::CDResignBehavior::STOP_ALL, false}};
    CDAudioManager* manager = startManager();
    audio::CDNotificationCenter& center = audio::CDNotificationCenter::defaultCenter();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.behavior));
        manager->setResignBehavior(c.behavior, true);
        manager->playBackgroundMusic(music, true);
        advance(0.5);
        // Resigning drops the category to Ambient and stops the music. Becoming active restores
        // SoloAmbient. Only STOP_AND_RESUME plays again, and in both rows the time stays at 0.5
        // because the stopped music does not count the half second spent away.
        center.postNotification(audio::kApplicationWillResignActive);
        EXPECT_EQ(session.category(), AudioSessionCategory::Ambient);
        EXPECT_FALSE(manager->isBackgroundMusicPlaying());
        advance(0.5);
        center.postNotification(audio::kApplicationDidBecomeActive);
        EXPECT_EQ(session.category(), AudioSessionCategory::SoloAmbient);
        EXPECT_EQ(manager->isBackgroundMusicPlaying(), c.playsAfterReturn);
        EXPECT_DOUBLE_EQ(musicTime(manager->backgroundMusic()), 0.5);
    }
}

TEST_F(AudioManagerTest, TheCompletionListenerHearsOfMusicThatPlayedToItsEnd)
{
    CDAudioManager* manager = startManager();
    int completions = 0;
    manager->setBackgroundMusicCompletionListener([&completions] { ++completions; });
    // The music does not loop. At 1.75 s of the 2.0 s file no completion has been heard. At 2.0 s
    // exactly one arrives and playback has stopped.
    manager->playBackgroundMusic(music, false);
    advance(kMusicSeconds - 0.25);
    EXPECT_EQ(completions, 0);
    advance(0.25);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, TheFirstRequestCreatesOneManagerAndAnnouncesItOnce)
{
    int announcements = 0;
    // The observer is registered before the first sharedManager call so it hears the announcement.
    // The second call returns the same manager without announcing again. The observer is keyed by
    // the counter's address and removed before the counter goes out of scope.
    audio::CDNotificationCenter::defaultCenter().addObserver(&announcements, audio::kCDN_AudioManagerInitialised,
                                                             [&announcements] { ++announcements; });
    CDAudioManager* manager = CDAudioManager::sharedManager();
    EXPECT_EQ(CDAudioManager::sharedManager(), manager);
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(CDAudioManager::sharedManagerState(), audio::CDAudioManagerState::INITIALISED);
    audio::CDNotificationCenter::defaultCenter().removeObserver(&announcements);
}

} // namespace
