/*
 * Tests the CDSoundSource handle the engine lends out: its neutral defaults, switching buffers,
 * transport controls, mute and enable. It also tests CDAudioInterruptTargetGroup, which forwards
 * its mute and enable state to its members. A recording target logs each call the group makes so
 * the order of calls can be checked.
 */
#include "engine/audio/CDSoundSource.h"

#include "engine/audio/CDAudioInterruptTargetGroup.h"
#include "engine/audio/CDSoundEngine.h"
#include "tests/engine/audio/SoundEngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using soundenginetest::SoundEngineTest;

// Loads a half-second tone into id 0 and a one-second tone into id 1, then takes a handle on id 0
// in group 0.
class SoundSourceTest : public SoundEngineTest {
protected:
    void SetUp() override {
        SoundEngineTest::SetUp();
        ASSERT_TRUE(loadTone(0, kRateHz / 2));
        ASSERT_TRUE(loadTone(1, kRateHz));
        source = soundEngine->soundSourceForSound(0, 0);
        ASSERT_NE(source, nullptr);
    }
    void TearDown() override {
        // The handle is released before the base teardown, which gives the source back while the
        // engine still exists.
        if (source) source->release();
        SoundEngineTest::TearDown();
    }

    audio::CDSoundSource* source = nullptr;
};

TEST_F(SoundSourceTest, StartsNeutralWithItsBufferAttached) {
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
    EXPECT_FLOAT_EQ(source->pan(), 0.0f);
    EXPECT_FLOAT_EQ(source->gain(), 1.0f);
    EXPECT_FALSE(source->looping());
    EXPECT_EQ(source->soundId(), 0);
    EXPECT_FLOAT_EQ(source->durationInSeconds(), 0.5f);

    source->setSoundId(1);
    EXPECT_EQ(source->soundId(), 1);
    EXPECT_FLOAT_EQ(source->durationInSeconds(), 1.0f);
    // The table has entries 0 to 63, so id 64 is ignored and the handle keeps buffer 1.
    source->setSoundId(64);  // outside the table: ignored
    EXPECT_EQ(source->soundId(), 1);
    EXPECT_EQ(source->lastError(), AL_NO_ERROR);
}

TEST_F(SoundSourceTest, TransportControlsTheSource) {
    source->setLooping(true);
    EXPECT_TRUE(source->play());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->pause());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->play());
    // Rewind stops the source as well as moving it back to the start.
    EXPECT_TRUE(source->rewind());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->play());
    EXPECT_TRUE(source->stop());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundSourceTest, MuteKeepsTheGainAndAGainSetMeanwhileAppliesOnUnmute) {
    source->setGain(0.6f);
    source->setMute(true);
    EXPECT_FLOAT_EQ(source->gain(), 0.6f);
    // A gain set while muted is stored and applied when the source is unmuted.
    source->setGain(0.3f);
    source->setMute(false);
    EXPECT_FLOAT_EQ(source->gain(), 0.3f);

    source->setMute(true);
    source->setMute(false);
    EXPECT_FLOAT_EQ(source->gain(), 0.3f);
}

TEST_F(SoundSourceTest, DisabledSourceRefusesToPlayAndDisablingStopsIt) {
    source->setLooping(true);
    ASSERT_TRUE(source->play());
    // Disabling stops a looping source immediately, and play is refused until the source is
    // enabled again.
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(source->play());
    EXPECT_FALSE(source->isPlaying());
    source->setEnabled(true);
    EXPECT_TRUE(source->play());
}

// Records what the group sends it.
class RecordingTarget : public audio::CDAudioInterruptProtocol {
public:
    RecordingTarget(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    bool mute() const override { return mute_; }
    // It logs every call, even one that changes nothing, so the log shows whether the group
    // skipped a repeated call.
    void setMute(bool value) override {
        mute_ = value;
        log_->push_back(name_ + (value ? ":mute" : ":unmute"));
    }
    bool enabled() const override { return enabled_; }
    void setEnabled(bool value) override {
        enabled_ = value;
        log_->push_back(name_ + (value ? ":enable" : ":disable"));
    }

private:
    std::vector<std::string>* log_;
    std::string name_;
    bool mute_ = false;
    bool enabled_ = true;
};

TEST(AudioInterruptTargetGroup, MembersTakeTheGroupsStateAndEveryChangeInOrder) {
    std::vector<std::string> log;
    auto* group = new audio::CDAudioInterruptTargetGroup();
    auto* first = new RecordingTarget(&log, "a");
    auto* second = new RecordingTarget(&log, "b");
    // The group is muted before it has members, so members added later must take on that state.
    group->setMute(true);
    group->addAudioInterruptTarget(first);
    group->addAudioInterruptTarget(second);
    // The count is 2 because the creator holds one reference and the group holds another.
    EXPECT_EQ(first->getReferenceCount(), 2u);

    group->setEnabled(false);
    group->setEnabled(false);  // unchanged: nothing sent
    // Removing a member drops the group's reference, and the member gets no later messages.
    group->removeAudioInterruptTarget(first);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    group->setMute(false);

    // On being added, each member receives the group's mute and then its enable, even when the
    // member already has that value. The second disable sends nothing, and the unmute reaches only
    // b.
    EXPECT_EQ(log, (std::vector<std::string>{"a:mute", "a:enable", "b:mute", "b:enable", "a:disable",
                                             "b:disable", "b:unmute"}));
    group->release();
    // Releasing the group gives up its reference on the remaining member.
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release();
    second->release();
}

} // namespace
