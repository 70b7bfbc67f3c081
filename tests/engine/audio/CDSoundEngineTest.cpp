/*
 * Tests how the engine hands out its OpenAL sources: it rotates through each group, skips sources
 * held by handles, and refuses plays in non-interruptible groups whose sources are all playing. It
 * also covers how groups are carved out of the 32 sources, and which reserved id a refused play
 * returns. The rest covers master gain and mute on the listener, pausing and resuming, and
 * behaviour with no current context or no device. The fixture's play helper returns either a
 * source id or one of the reserved ids CD_NO_SOURCE or CD_SOUND_REFUSED.
 */
#include "engine/audio/CDSoundEngine.h"

#include "engine/audio/CDNotificationCenter.h"
#include "engine/audio/CDSoundSource.h"
#include "tests/engine/audio/SoundEngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <vector>

namespace {

using audio::CD_NO_SOURCE;
using audio::CD_SOUND_REFUSED;
using soundenginetest::SoundEngineTest;

TEST_F(SoundEngineTest, StartsWithThirtyTwoSourcesInOneGroupAndSixtyFourEmptyBuffers) {
    EXPECT_EQ(soundEngine->sourceTotal(), 32);
    EXPECT_EQ(soundEngine->sourceGroupTotal(), 1u);
    EXPECT_EQ(soundEngine->bufferTotal(), 64);
    EXPECT_TRUE(soundEngine->getGainWorks());
    EXPECT_TRUE(soundEngine->enabled());
    EXPECT_FALSE(soundEngine->mute());
    EXPECT_FALSE(soundEngine->validateBufferId(0));
}

TEST_F(SoundEngineTest, ThirtyThreePlaysRotateThroughEverySourceAndComeBackToTheFirst) {
    ASSERT_TRUE(loadTone(0));
    std::vector<ALuint> ids;
    // With 32 sources in one group, the 33rd play wraps round to the first source.
    for (int i = 0; i < 33; ++i) ids.push_back(play(0));

    const std::set<ALuint> first32(ids.begin(), ids.begin() + 32);
    EXPECT_EQ(first32.size(), 32u);
    EXPECT_EQ(first32.count(CD_NO_SOURCE) + first32.count(CD_SOUND_REFUSED), 0u);
    EXPECT_EQ(ids[32], ids[0]);
    // In a default group, the wrap-around play restarts the first source rather than being
    // refused.
    EXPECT_TRUE(isPlaying(ids[32]));
}

TEST_F(SoundEngineTest, SourceHeldByAHandleIsSkippedUntilTheHandleIsReleased) {
    ASSERT_TRUE(loadTone(0));
    // The handle takes a source out of group 0's rotation until it is released.
    audio::CDSoundSource* handle = soundEngine->soundSourceForSound(0, 0);
    ASSERT_NE(handle, nullptr);
    // The handle took the first slot; every play skips it.
    std::set<ALuint> played;
    // 64 plays make two full rounds, yet only the 31 free sources appear.
    for (int i = 0; i < 64; ++i) played.insert(play(0));
    EXPECT_EQ(played.size(), 31u);

    handle->release();
    std::set<ALuint> afterRelease;
    for (int i = 0; i < 32; ++i) afterRelease.insert(play(0));
    // After the release, all 32 sources are back in the rotation.
    EXPECT_EQ(afterRelease.size(), 32u);
}

TEST_F(SoundEngineTest, NonInterruptibleGroupRefusesWhenAllItsSourcesPlayAndTakesOneThatStopped) {
    ASSERT_TRUE(loadTone(0));
    // Group 0 gets sources 0–3 and group 1 gets the other 28.
    soundEngine->defineSourceGroups({4, 28});
    soundEngine->setSourceGroupNonInterruptible(0, true);
    std::vector<ALuint> ids;
    // The third argument makes each play loop, so the four sources stay busy.
    for (int i = 0; i < 4; ++i) ids.push_back(play(0, 0, true));
    EXPECT_EQ(std::set<ALuint>(ids.begin(), ids.end()).size(), 4u);

    // With every source in the group still playing, a non-interruptible group refuses the play
    // instead of cutting one off.
    EXPECT_EQ(play(0, 0, true), CD_NO_SOURCE);
    for (ALuint id : ids) EXPECT_TRUE(isPlaying(id)) << "a refused play cut off source " << id;
    // The other group still plays.
    EXPECT_NE(play(0, 1), CD_NO_SOURCE);

    soundEngine->stopSound(ids[2]);
    // The stopped source is the only free one, so it is taken. The next play finds the group full
    // again.
    EXPECT_EQ(play(0, 0, true), ids[2]);
    EXPECT_EQ(play(0, 0, true), CD_NO_SOURCE);
}

TEST_F(SoundEngineTest, DefinedGroupsDealOutSlotsInOrderAndAreCutToTheCreatedSources) {
    ASSERT_TRUE(loadTone(0));
    std::vector<ALuint> slots;
    for (int i = 0; i < 32; ++i) slots.push_back(play(0));

    // Groups take slots in order from the 32 sources. Group 0 gets 3, group 1 asks for 40 but gets
    // the remaining 29, and group 2 gets none.
    soundEngine->defineSourceGroups({3, 40, 5});
    EXPECT_EQ(soundEngine->sourceGroupTotal(), 3u);
    for (ALuint id : slots) EXPECT_FALSE(isPlaying(id)) << "redefining groups stops every sound";
    EXPECT_EQ(play(0, 0), slots[0]);
    EXPECT_EQ(play(0, 0), slots[1]);
    EXPECT_EQ(play(0, 0), slots[2]);
    // Group 0 wraps back to its own first slot after three plays.
    EXPECT_EQ(play(0, 0), slots[0]);
    EXPECT_EQ(play(0, 1), slots[3]);
    EXPECT_EQ(play(0, 2), CD_NO_SOURCE);  // nothing was left for it
}

TEST_F(SoundEngineTest, RefusedPlaysAnswerTheReservedIdsAndTouchNoSource) {
    ASSERT_TRUE(loadTone(0));
    std::vector<ALuint> slots;
    for (int i = 0; i < 32; ++i) slots.push_back(play(0, 0, true));
    soundEngine->stopAllSounds();  // the next play would take the first slot again
    // Loading null data of size zero fails, which leaves entry 1 in a failed state for the "failed
    // buffer" case.
    ASSERT_FALSE(soundEngine->loadBufferFromData(1, nullptr, AL_FORMAT_MONO16, 0, kRateHz));  // failed entry
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int bufferId;
        int group;
        ALuint expected;
    };
    // A bad or empty buffer, and a disabled group or engine, give CD_SOUND_REFUSED. A group that
    // does not exist gives CD_NO_SOURCE.
    const std::vector<Case> cases = {
        {"empty buffer", [] {}, 2, 0, CD_SOUND_REFUSED},
        {"failed buffer", [] {}, 1, 0, CD_SOUND_REFUSED},
        {"buffer outside the table", [] {}, 64, 0, CD_SOUND_REFUSED},
        {"negative buffer id", [] {}, -1, 0, CD_SOUND_REFUSED},
        {"group outside the groups", [] {}, 0, 1, CD_NO_SOURCE},
        {"negative group", [] {}, 0, -1, CD_NO_SOURCE},
        {"disabled group", [this] { soundEngine->setSourceGroupEnabled(0, false); }, 0, 0, CD_SOUND_REFUSED},
        {"disabled engine", [this] { soundEngine->setEnabled(false); }, 0, 0, CD_SOUND_REFUSED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are turned back on before each case, so only that case's prepare step
        // disables anything.
        soundEngine->setEnabled(true);
        soundEngine->setSourceGroupEnabled(0, true);
        c.prepare();
        EXPECT_EQ(play(c.bufferId, c.group), c.expected);
    }
    // Nothing started, and the turn did not move on.
    for (ALuint id : slots) EXPECT_FALSE(isPlaying(id));
    soundEngine->setEnabled(true);
    soundEngine->setSourceGroupEnabled(0, true);
    // No refused play advanced the rotation, so the next play still gets the first slot.
    EXPECT_EQ(play(0), slots[0]);
}

TEST_F(SoundEngineTest, DisablingTheEngineOrAGroupStopsItsSounds) {
    ASSERT_TRUE(loadTone(0));
    soundEngine->defineSourceGroups({16, 16});
    const ALuint a = play(0, 0, true);
    const ALuint b = play(0, 1, true);

    // Disabling group 1 stops only that group's sound.
    soundEngine->setSourceGroupEnabled(1, false);
    EXPECT_TRUE(isPlaying(a));
    EXPECT_FALSE(isPlaying(b));
    EXPECT_FALSE(soundEngine->sourceGroupEnabled(1));

    // Disabling the engine stops sounds in every group.
    soundEngine->setEnabled(false);
    EXPECT_FALSE(isPlaying(a));
}

TEST_F(SoundEngineTest, TheMasterGainIsTheListenerGain) {
    EXPECT_EQ(listenerGain(), 1.0f);
    EXPECT_EQ(soundEngine->masterGain(), 1.0f);
    soundEngine->setMasterGain(0.8f);
    EXPECT_EQ(listenerGain(), 0.8f);
    // Read back from the listener, not from a copy of what was set.
    alListenerf(AL_GAIN, 0.3f);
    EXPECT_EQ(soundEngine->masterGain(), 0.3f);
}

TEST_F(SoundEngineTest, MuteKeepsTheMasterGainAndUnmuteRestoresIt) {
    soundEngine->setMasterGain(0.8f);
    // Muting sets the listener gain to zero, but masterGain keeps reporting the stored 0.8.
    soundEngine->setMute(true);
    EXPECT_EQ(listenerGain(), 0.0f);
    EXPECT_EQ(soundEngine->masterGain(), 0.8f);
    soundEngine->setMute(false);
    EXPECT_EQ(listenerGain(), 0.8f);

    soundEngine->setMute(true);
    // A gain set while muted is stored and then applied to the listener on unmute.
    soundEngine->setMasterGain(0.5f);
    EXPECT_EQ(listenerGain(), 0.0f);
    soundEngine->setMute(false);
    EXPECT_EQ(listenerGain(), 0.5f);
}

TEST_F(SoundEngineTest, ResumeRestartsOnlyAPausedSound) {
    ASSERT_TRUE(loadTone(0));
    const ALuint paused = play(0, 0, true);
    const ALuint stopped = play(0, 0, true);
    soundEngine->pauseSound(paused);
    soundEngine->stopSound(stopped);

    // A resume restarts only sources in the paused state, so the stopped one stays silent.
    soundEngine->resumeAllSounds();
    EXPECT_TRUE(isPlaying(paused));
    EXPECT_FALSE(isPlaying(stopped));

    soundEngine->pauseAllSounds();
    EXPECT_FALSE(isPlaying(paused));
    soundEngine->resumeSound(paused);
    EXPECT_TRUE(isPlaying(paused));
}

TEST_F(SoundEngineTest, PlayWithoutACurrentContextPostsBadAlContextAndFindsNoSource) {
    ASSERT_TRUE(loadTone(0));
    int posted = 0;
    audio::CDNotificationCenter::defaultCenter().addObserver(this, audio::kCDN_BadAlContext, [&posted] { ++posted; });

    alcMakeContextCurrent(nullptr);
    // With no current context, play posts kCDN_BadAlContext once and finds no source.
    EXPECT_EQ(play(0), CD_NO_SOURCE);
    EXPECT_EQ(posted, 1);
    // Group 5 does not exist, so the play is refused before the context is looked at and nothing
    // is posted.
    EXPECT_EQ(play(0, 5), CD_NO_SOURCE);  // a refusal is not a lost context
    EXPECT_EQ(posted, 1);

    // Once the context is current again, plays succeed without another notice.
    alcMakeContextCurrent(soundEngine->openALContext());
    EXPECT_NE(play(0), CD_NO_SOURCE);
    EXPECT_EQ(posted, 1);
    audio::CDNotificationCenter::defaultCenter().removeObserver(this);
}

// Runs in a process of its own: the sound library reads its driver list once per process.
TEST(SoundEngineWithoutDevice, ExistsButRefusesEveryPlayLoadAndHandle) {
    // The threadsafe style re-runs the test binary for the death test, so the child sets the
    // driver variable before the sound library reads it in that process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if the engine reports it is not functioning, has no sources, and
    // refuses the load, the play and the handle.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
            auto* engine = new audio::CDSoundEngine();
            const std::int16_t samples[4] = {};
            const bool silent = !engine->functioning() && engine->sourceTotal() == 0 &&
                                !engine->loadBufferFromData(0, samples, AL_FORMAT_MONO16, sizeof samples, 8000) &&
                                engine->playSound(0, 0, 1.0f, 0.0f, 1.0f, false) == CD_SOUND_REFUSED &&
                                engine->soundSourceForSound(0, 0) == nullptr;
            engine->stopAllSounds();
            engine->release();
            std::exit(silent ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
