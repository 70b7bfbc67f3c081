/*
 * Tests MusicPlayer in two modes. In headless mode a static clock, moved only by the test, drives
 * position, looping and interruptions, and delegate calls are queued until deliverEvents. In
 * streaming mode the player goes through OpenAL on a real device and context. Creation must fail
 * for unplayable files and when no sound context is current. Headless mode is static state, so
 * each headless test turns it on before create and off again at the end.
 */
#include "host/audio/MusicPlayer.h"

#include "tests/host/audio/SoundFixtures.h"
#include "tests/support/TempDir.h"

#include <AL/alc.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// 8000 frames at 8000 Hz make a file of exactly one second, so the duration can be compared with
// DOUBLE_EQ.
constexpr int kRateHz = 8000;
constexpr int kFrames = 8000;  // one second
constexpr double kSeconds = 1.0;

/// Records every delegate call as a word; runs `onBegin` at the start of an interruption.
class RecordingDelegate : public host::MusicPlayerDelegate {
public:
    void musicPlayerDidFinishPlaying(host::MusicPlayer*, bool successfully) override {
        calls.push_back(successfully ? "finished" : "failed");
    }
    void musicPlayerBeginInterruption(host::MusicPlayer*) override {
        calls.push_back("begin");
        // onBegin lets a test act inside delivery, for example by destroying the player
        // mid-delivery.
        if (onBegin) onBegin();
    }
    void musicPlayerEndInterruption(host::MusicPlayer*) override { calls.push_back("end"); }
    std::vector<std::string> calls;
    std::function<void()> onBegin;
};

class HeadlessMusicPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::MusicPlayer::setHeadless(true);
        path = dir.file("music.flac");
        ASSERT_TRUE(soundfixtures::writeEncodedFile(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, kRateHz, kFrames));
        player = host::MusicPlayer::create(path);
        ASSERT_NE(player, nullptr);
        player->setDelegate(&delegate);
    }
    void TearDown() override {
        player.reset();
        // The interruption state lives in the shared session, so it is reset along with turning
        // headless off.
        host::AudioSession::shared().reset();
        host::MusicPlayer::setHeadless(false);
    }

    testsupport::TempDir dir;
    std::string path;
    RecordingDelegate delegate;
    std::unique_ptr<host::MusicPlayer> player;
};

TEST_F(HeadlessMusicPlayerTest, TimeMovesOnlyWhilePlayingAndPauseOrStopKeepThePosition)
{
    EXPECT_DOUBLE_EQ(player->durationSeconds(), kSeconds);
    // Advancing the clock before play leaves the position at zero.
    host::MusicPlayer::advanceHeadlessClock(0.3);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);

    player->play();
    host::MusicPlayer::advanceHeadlessClock(0.25);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.25);

    player->pause();
    host::MusicPlayer::advanceHeadlessClock(0.5);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.25);

    player->play();
    host::MusicPlayer::advanceHeadlessClock(0.25);
    // Stop keeps the position at 0.5 instead of rewinding, and play after stop resumes from there.
    player->stop();
    host::MusicPlayer::advanceHeadlessClock(0.25);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.5);
    player->play();
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.5);
}

TEST_F(HeadlessMusicPlayerTest, LoopCountGivesThatManyExtraPlaysThenFinishesAtTheStart)
{
    struct Case {
        std::int64_t loops;
        double secondsPlayed;
        bool stillPlaying;
        double position;
    };
    // Loops count extra plays: with 1 loop, 1.5 s is 0.5 s into the second pass and 2.0 s finishes
    // back at 0; with -1 it never finishes, so 100.25 s lands at 0.25.
    const Case cases[] = {
        {0, 0.75, true, 0.75}, {0, 1.0, false, 0.0},  {1, 1.5, true, 0.5},
        {1, 2.0, false, 0.0},  {2, 2.75, true, 0.75}, {-1, 100.25, true, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "loops " << c.loops << " after " << c.secondsPlayed << " s");
        delegate.calls.clear();
        // The previous case paused partway through, so each case rewinds first.
        player->setCurrentTime(0.0);
        player->setNumberOfLoops(c.loops);
        player->play();
        // In steps, as frames would come, so that a wrap inside a step counts too.
        for (double played = 0.0; played < c.secondsPlayed - 1e-9; played += 0.25) {
            host::MusicPlayer::advanceHeadlessClock(0.25);
        }
        EXPECT_EQ(player->isPlaying(), c.stillPlaying);
        EXPECT_NEAR(player->currentTime(), c.position, 1e-9);
        // The "finished" call is queued and only reaches the delegate here.
        player->deliverEvents();
        EXPECT_EQ(delegate.calls, c.stillPlaying ? std::vector<std::string>{} : std::vector<std::string>{"finished"});
        player->pause();
    }
}

TEST_F(HeadlessMusicPlayerTest, InterruptionPausesAPlayingPlayerAndTellsItsDelegateAtTheNextDelivery)
{
    player->play();
    host::MusicPlayer::advanceHeadlessClock(0.25);
    // The interruption pauses the player at once but only queues the delegate call.
    host::AudioSession::shared().beginInterruption();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(delegate.calls.empty());  // queued, not called
    // Time passing during the interruption does not move the position, which stays at 0.25.
    host::MusicPlayer::advanceHeadlessClock(0.25);
    host::AudioSession::shared().endInterruption();
    player->deliverEvents();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"begin", "end"}));
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.25);

    // A player that was not playing hears nothing of an interruption.
    delegate.calls.clear();
    host::AudioSession::shared().beginInterruption();
    host::AudioSession::shared().endInterruption();
    player->deliverEvents();
    EXPECT_TRUE(delegate.calls.empty());
}

TEST_F(HeadlessMusicPlayerTest, ADelegateThatDestroysThePlayerEndsTheDeliveryThere)
{
    player->play();
    host::MusicPlayer::advanceHeadlessClock(0.25);
    host::AudioSession::shared().beginInterruption();
    host::AudioSession::shared().endInterruption();  // queued behind the beginning
    // Destroying the player from inside its own delivery must stop it there, so the queued "end"
    // is never delivered; the raw pointer is taken because player becomes null.
    delegate.onBegin = [this] { player.reset(); };
    host::MusicPlayer* delivering = player.get();
    delivering->deliverEvents();
    EXPECT_EQ(player, nullptr);
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"begin"}));
}

TEST_F(HeadlessMusicPlayerTest, VolumeIsClampedAndNaNCountsAsFull)
{
    // Values outside 0 to 1 are clamped, and NaN is kept as 1.0.
    const std::pair<float, float> cases[] = {
        {0.4f, 0.4f}, {1.5f, 1.0f}, {-0.2f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    for (const auto& [given, kept] : cases) {
        player->setVolume(given);
        EXPECT_EQ(player->volume(), kept) << "given " << given;
    }
}

TEST(MusicPlayerCreateTest, FilesThatCannotPlayGiveNoPlayer)
{
    host::MusicPlayer::setHeadless(true);
    testsupport::TempDir dir;
    const std::string threeChannels = dir.file("surround.flac");
    ASSERT_TRUE(soundfixtures::writeEncodedFile(threeChannels, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 3, kRateHz, 800));
    for (const std::string& path :
         {std::string(), dir.file("missing.ogg"), dir.write("noise.ogg", "not a sound file at all"), threeChannels}) {
        EXPECT_EQ(host::MusicPlayer::create(path), nullptr) << path;
    }
    host::MusicPlayer::setHeadless(false);
}

// Streaming through OpenAL, on the null output that the tests run with.
class StreamingMusicPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = alcOpenDevice(nullptr);
        ASSERT_NE(device, nullptr) << "no sound device, not even the null output";
        context = alcCreateContext(device, nullptr);
        // The player needs a current context, so one is made on whatever default device opens.
        ASSERT_TRUE(alcMakeContextCurrent(context));
    }
    void TearDown() override {
        // Clearing the current context before destroying it leaves none current, which the test
        // without a context relies on.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    testsupport::TempDir dir;
};

TEST_F(StreamingMusicPlayerTest, AnOggFileStreamsFromWhereItWasPutAndPauseKeepsThePosition)
{
    const std::string path = dir.file("music.ogg");
    // 44100 stereo frames at 22050 Hz make two seconds, checked within 0.01 s to allow for Vorbis
    // padding.
    ASSERT_TRUE(soundfixtures::writeEncodedFile(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 22050, 44100));
    std::unique_ptr<host::MusicPlayer> player = host::MusicPlayer::create(path);
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(player->durationSeconds(), 2.0, 0.01);

    player->setCurrentTime(0.5);
    player->setNumberOfLoops(-1);
    ASSERT_TRUE(player->play());
    EXPECT_TRUE(player->isPlaying());
    player->pause();
    EXPECT_FALSE(player->isPlaying());
    // Whatever the output mixed meanwhile lies within the four queued buffers after 0.5 s.
    const double paused = player->currentTime();
    EXPECT_GE(paused, 0.5);
    // Four queued buffers of 8192 frames at 22050 Hz cover about 1.486 s, so the paused position
    // lies between 0.5 and about 1.986.
    EXPECT_LE(paused, 0.5 + 4 * 8192.0 / 22050);
    // Once paused, reading the position again gives the same value.
    EXPECT_DOUBLE_EQ(player->currentTime(), paused);
}

TEST(MusicPlayerWithoutContextTest, NoCurrentSoundContextGivesNoPlayer)
{
    testsupport::TempDir dir;
    const std::string path = dir.file("music.flac");
    ASSERT_TRUE(soundfixtures::writeEncodedFile(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, kRateHz, 800));
    // Headless mode is off and no context is current, so create must fail.
    ASSERT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_EQ(host::MusicPlayer::create(path), nullptr);
}

} // namespace
