/*
 * Tests the sound engine's table of buffers: how it grows, how it derives a buffer's duration from
 * its format, and what unloading or reloading a buffer does to its sources. It also checks which
 * files the engine reads directly and which it converts, how it decodes compressed effects, and
 * how it loads several files asynchronously. Every test goes through the fixture's engine and its
 * loadTone, play and isPlaying helpers, so each test starts with a fresh engine.
 */
#include "engine/audio/CDSoundEngine.h"

#include "engine/audio/CDNotificationCenter.h"
#include "engine/foundation/AsyncTaskPool.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Scheduler.h"
#include "tests/engine/audio/SoundEngineFixture.h"
#include "tests/host/audio/SoundFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using audio::CD_SOUND_REFUSED;
using soundenginetest::SoundEngineTest;
using soundfixtures::WavBuilder;

TEST_F(SoundEngineTest, TableGrowsByTheSmallestNumberOfStepsOfSixteenThatTakesTheId) {
    // The table starts with 64 entries and the pairs run in order, so each row grows from the
    // previous total. Id 64 needs 65 entries, which is one step, giving 80. Id 95 already fits in
    // 96, so nothing grows. Id 130 needs 131 entries, so the table takes three steps from 96 to
    // reach 144.
    const std::vector<std::pair<int, int>> idThenTotal = {{64, 80}, {80, 96}, {95, 96}, {130, 144}};
    for (const auto& [bufferId, total] : idThenTotal) {
        SCOPED_TRACE(bufferId);
        ASSERT_TRUE(loadTone(bufferId));
        EXPECT_EQ(soundEngine->bufferTotal(), total);
        EXPECT_TRUE(soundEngine->validateBufferId(bufferId));
        EXPECT_NE(play(bufferId), CD_SOUND_REFUSED);
    }
    // Entries made by growing start empty.
    EXPECT_FALSE(soundEngine->validateBufferId(100));
    // A negative id is refused before any growth happens.
    EXPECT_FALSE(loadTone(-1));
}

TEST_F(SoundEngineTest, DurationFollowsTheBytesPerFrameOfEachFormat) {
    const std::vector<std::uint8_t> bytes(8000);
    struct Case {
        ALenum format;
        ALsizei frequency;
        float seconds;
    };
    // Duration is the byte count divided by the frequency and the bytes per frame. MONO16 uses two
    // bytes a frame, so 8000 / (8000 × 2) = 0.5 s. STEREO16 uses four, so 8000 / (1000 × 4) = 2 s.
    const std::vector<Case> cases = {
        {AL_FORMAT_MONO8, 8000, 1.0f},
        {AL_FORMAT_MONO16, 8000, 0.5f},
        {AL_FORMAT_STEREO8, 4000, 1.0f},
        {AL_FORMAT_STEREO16, 1000, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // Every case loads into id 3, so each load replaces the one before it.
        ASSERT_TRUE(soundEngine->loadBufferFromData(3, bytes.data(), c.format, 8000, c.frequency));
        EXPECT_FLOAT_EQ(soundEngine->bufferDurationInSeconds(3), c.seconds);
        EXPECT_EQ(soundEngine->bufferSizeInBytes(3), 8000);
        EXPECT_EQ(soundEngine->bufferFrequencyInHertz(3), c.frequency);
    }
    // Each query answers -1 for an empty entry (id 4) and for a negative id.
    EXPECT_EQ(soundEngine->bufferDurationInSeconds(4), -1.0f);
    EXPECT_EQ(soundEngine->bufferSizeInBytes(4), -1);
    EXPECT_EQ(soundEngine->bufferFrequencyInHertz(-1), -1);
}

TEST_F(SoundEngineTest, UnloadingAPlayingBufferStopsAndDetachesItsSourceAndFreesTheIdForAReload) {
    ASSERT_TRUE(loadTone(0));
    const ALuint source = play(0, 0, true);
    ASSERT_TRUE(isPlaying(source));

    EXPECT_TRUE(soundEngine->unloadBuffer(0));
    EXPECT_FALSE(isPlaying(source));
    ALint attached = -1;
    // In OpenAL a buffer value of 0 means the source has no buffer attached.
    alGetSourcei(source, AL_BUFFER, &attached);
    EXPECT_EQ(attached, 0);
    EXPECT_FALSE(soundEngine->validateBufferId(0));
    // Once its buffer is unloaded, the id counts as empty and play refuses it.
    EXPECT_EQ(play(0), CD_SOUND_REFUSED);

    EXPECT_TRUE(loadTone(0));
    EXPECT_NE(play(0), CD_SOUND_REFUSED);
    // Id 64 lies past the last entry of the 64-entry table, so unloading it fails.
    EXPECT_FALSE(soundEngine->unloadBuffer(64));
}

TEST_F(SoundEngineTest, ALoadOverAPlayingBufferReplacesIt) {
    ASSERT_TRUE(loadTone(0, 1000));
    const ALuint source = play(0, 0, true);
    // Loading over id 0 while its source loops stops that source before the data is replaced.
    ASSERT_TRUE(loadTone(0, 3000));
    EXPECT_FALSE(isPlaying(source));
    // The 6000 bytes belong to the second, longer tone, so the reload took effect.
    EXPECT_EQ(soundEngine->bufferSizeInBytes(0), 6000);
}

TEST_F(SoundEngineTest, ReadsWavByExtensionInAnyCaseOrWithoutOneAndConvertsEverythingElse) {
    testsupport::TempDir folder;
    const std::string wav16 = WavBuilder().layout(2, 16, 22050, 100).build();
    const std::string wav24 = WavBuilder().layout(1, 24, 22050, 100).build();
    struct Case {
        const char* name;
        const std::string* bytes;
        bool loads;
        ALsizei sizeInBytes;
    };
    // The 16-bit stereo file holds 100 frames of 4 bytes, which makes 400 bytes. The 24-bit mono
    // file, once converted to 16-bit, holds 100 frames of 2 bytes, which makes 200.
    const std::vector<Case> cases = {
        {"goal.WAV", &wav16, true, 400},
        {"goal.wav", &wav16, true, 400},
        {"noextension", &wav16, true, 400},
        // The WAV reader refuses 24-bit samples wherever it reads them...
        {"deep.Wav", &wav24, false, 0},
        {"deep", &wav24, false, 0},
        // ...and the converting reader turns them into 16-bit.
        {"deep.aif", &wav24, true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases load into id 5, and a refused load leaves the entry invalid rather than
        // keeping an earlier load.
        EXPECT_EQ(soundEngine->loadBuffer(5, folder.write(c.name, *c.bytes)), c.loads);
        EXPECT_EQ(soundEngine->validateBufferId(5), c.loads);
        if (c.loads) {
            EXPECT_EQ(soundEngine->bufferSizeInBytes(5), c.sizeInBytes);
        }
    }
    EXPECT_FALSE(soundEngine->loadBuffer(5, folder.file("missing.wav")));
    EXPECT_FALSE(soundEngine->loadBuffer(5, ""));
    // Id 5 last loaded successfully as deep.aif, yet after the two failed loads play refuses it. A
    // failed load therefore clears the entry.
    EXPECT_EQ(play(5), CD_SOUND_REFUSED);
}

TEST_F(SoundEngineTest, Mp3AndOggEffectsDecodeTo16BitAndPlay) {
    testsupport::TempDir folder;
    struct Case {
        const char* name;
        int format;
    };
    const std::vector<Case> cases = {
        {"kick.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
        {"kick.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(c.name);
        // Two channels at 44100 Hz for 22050 frames makes half a second of audio.
        ASSERT_TRUE(soundfixtures::writeEncodedFile(path, c.format, 2, 44100, 22050));
        ASSERT_TRUE(soundEngine->loadBuffer(7, path));
        EXPECT_EQ(soundEngine->bufferFrequencyInHertz(7), 44100);
        // 16-bit stereo: four bytes a frame, half a second of them.
        EXPECT_EQ(soundEngine->bufferSizeInBytes(7) % 4, 0);
        // The tolerance lets the decoded frame count differ slightly from the 22050 frames
        // written.
        EXPECT_NEAR(soundEngine->bufferDurationInSeconds(7), 0.5f, 0.05f);
        EXPECT_NE(play(7), CD_SOUND_REFUSED);
    }
}

// A bound that only a broken loader reaches; the test never waits for time to pass.
constexpr std::chrono::seconds kDeadlock{10};

TEST_F(SoundEngineTest, AsynchronousLoadFillsTheRequestedIdsAndReportsOnTheMainThread) {
    testsupport::TempDir folder;
    const std::string a = folder.write("a.wav", WavBuilder().layout(1, 16, 22050, 50).build());
    const std::string b = folder.write("b.wav", WavBuilder().layout(1, 8, 8000, 80).build());
    engine::Director* director = engine::Director::getInstance();
    std::vector<std::thread::id> postedOn;
    // The observer records the thread each completion arrives on. It captures postedOn by
    // reference, so it is removed before the test returns.
    audio::CDNotificationCenter::defaultCenter().addObserver(this, audio::kCDN_AsynchLoadComplete, [&postedOn] {
        postedOn.push_back(std::this_thread::get_id());
    });

    // Id 2 gets 50 mono 16-bit frames, which is 100 bytes. Id 9 names a missing file and stays
    // empty. Id 70 gets 80 mono 8-bit frames, which is 80 bytes, and grows the table to 80.
    soundEngine->loadBuffersAsynchronously({{2, a}, {9, folder.file("missing.wav")}, {70, b}});
    const auto deadline = std::chrono::steady_clock::now() + kDeadlock;
    // The completion reaches the observer only through a scheduler update on this thread, so the
    // loop pumps the scheduler until something is posted or the deadline passes.
    while (postedOn.empty() && std::chrono::steady_clock::now() < deadline) {
        director->getScheduler()->update(0.0f);  // hands the loader's completion over
        std::this_thread::yield();
    }

    ASSERT_EQ(postedOn.size(), 1u);
    EXPECT_EQ(postedOn[0], std::this_thread::get_id());
    EXPECT_FLOAT_EQ(soundEngine->asynchLoadProgress(), 1.0f);
    EXPECT_EQ(soundEngine->bufferSizeInBytes(2), 100);
    EXPECT_FALSE(soundEngine->validateBufferId(9));
    EXPECT_EQ(soundEngine->bufferSizeInBytes(70), 80);
    EXPECT_EQ(soundEngine->bufferTotal(), 80);
    // A count of 1 means only the fixture still holds the engine once the load has finished.
    EXPECT_EQ(soundEngine->getReferenceCount(), 1u) << "the loader let go of the engine";

    audio::CDNotificationCenter::defaultCenter().removeObserver(this);
    // Tears down the shared task pool and director used here, so later tests do not inherit them.
    engine::AsyncTaskPool::destroyInstance();
    director->end();
    director->mainLoop();
}

} // namespace
