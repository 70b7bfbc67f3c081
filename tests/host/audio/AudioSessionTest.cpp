/*
 * Exercises the shared audio session: scripted activation failures, the order in which
 * interruption listeners are told, the injected wait function, and reset back to the start state.
 * All tests use the one shared instance, so the fixture resets it after each test.
 */
#include "host/audio/AudioSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Logs each interruption call as "<name>:began" or "<name>:ended" into a log the test owns, so the
// order across several listeners can be compared.
class RecordingListener : public host::AudioInterruptionListener {
public:
    RecordingListener(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
    void audioInterruptionBegan() override { log_->push_back(name_ + ":began"); }
    void audioInterruptionEnded() override { log_->push_back(name_ + ":ended"); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class AudioSessionTest : public ::testing::Test {
protected:
    // The shared session outlives each test, so resetting it here keeps scripted failures,
    // category and route from leaking into the next test.
    void TearDown() override { session.reset(); }
    host::AudioSession& session = host::AudioSession::shared();
};

TEST_F(AudioSessionTest, ScriptedActivationFailuresRefuseThatManyActivationsAndKeepTheState)
{
    // With two failures scripted, the first two activations return false and leave the session
    // inactive; the third succeeds, and all three count as attempts.
    session.failNextActivations(2);
    EXPECT_FALSE(session.setActive(true));
    EXPECT_FALSE(session.setActive(true));
    EXPECT_FALSE(session.isActive());
    EXPECT_TRUE(session.setActive(true));
    EXPECT_TRUE(session.isActive());
    EXPECT_EQ(session.activationAttempts(), 3);

    // Deactivating is never refused and is no activation attempt.
    session.failNextActivations(1);
    // A failure is still scripted, yet deactivating succeeds and the attempt count stays at 3.
    EXPECT_TRUE(session.setActive(false));
    EXPECT_FALSE(session.isActive());
    EXPECT_EQ(session.activationAttempts(), 3);
}

TEST_F(AudioSessionTest, InterruptionsReachTheListenersInTheOrderTheyCame)
{
    std::vector<std::string> log;
    RecordingListener first("first", &log);
    RecordingListener second("second", &log);
    session.addInterruptionListener(&first);
    session.addInterruptionListener(&second);
    // Both listeners hear the beginning in the order they were added; after the first is removed
    // only the second hears the end, and after both are removed the last end reaches nobody.
    session.beginInterruption();
    session.removeInterruptionListener(&first);
    session.endInterruption();
    session.removeInterruptionListener(&second);
    session.endInterruption();
    EXPECT_EQ(log, (std::vector<std::string>{"first:began", "second:began", "second:ended"}));
}

TEST_F(AudioSessionTest, WaitsGoToTheInjectedFunctionAndResetRestoresTheStartState)
{
    std::vector<double> waits;
    // The injected function takes the place of waiting, so the test only records the seconds asked
    // for.
    session.setWaitFunction([&waits](double seconds) { waits.push_back(seconds); });
    session.waitSeconds(0.5);
    EXPECT_EQ(waits, std::vector<double>{0.5});

    session.setCategory(host::AudioSessionCategory::SoloAmbient);
    session.setOtherAudioPlaying(true);
    session.setAudioRoute("");
    session.failNextActivations(5);
    // After reset the category is back to Ambient, other audio is off, the route is non-empty
    // again and the five scripted failures are gone, so the next activation succeeds.
    session.reset();
    EXPECT_EQ(session.category(), host::AudioSessionCategory::Ambient);
    EXPECT_FALSE(session.isOtherAudioPlaying());
    EXPECT_FALSE(session.audioRoute().empty());
    EXPECT_TRUE(session.setActive(true));
}

} // namespace
