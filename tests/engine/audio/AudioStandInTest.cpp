// The facade's stand-in point: while a recorder is installed the game's calls reach it, in
// order and with the names as given; removing it gives the facade back.

#include "engine/audio/SimpleAudioEngine.h"
#include "tests/engine/audio/RecordingAudioEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using audio::SimpleAudioEngine;
using audiotest::AudioCall;
using audiotest::RecordingAudioEngine;

TEST(AudioStandInTest, AnInstalledRecorderReceivesEveryCallInOrderUntilItIsGone) {
    SimpleAudioEngine* facade = SimpleAudioEngine::getInstance();
    {
        RecordingAudioEngine recorder;
        SimpleAudioEngine* audio = SimpleAudioEngine::getInstance();
        ASSERT_EQ(audio, &recorder);
        audio->preloadBackgroundMusic("sound/bgm1.mp3");
        audio->preloadEffect("sound/Kick.WAV");
        audio->playBackgroundMusic("sound/bgm1.mp3", true);
        EXPECT_EQ(audio->playEffect("sound/whistle.wav"), 1u);
        EXPECT_EQ(audio->playEffect("sound/goal.wav", false, 1.5f, -0.5f, 0.25f), 2u);
        audio->stopBackgroundMusic();
        EXPECT_FALSE(audio->isBackgroundMusicPlaying());

        const std::vector<AudioCall> expected = {
            {"preloadBackgroundMusic", "sound/bgm1.mp3"},
            {"preloadEffect", "sound/Kick.WAV"},
            {"playBackgroundMusic", "sound/bgm1.mp3", true},
            {"playEffect", "sound/whistle.wav"},
            {"playEffect", "sound/goal.wav", false, 1.5f, -0.5f, 0.25f},
            {"stopBackgroundMusic", ""},
        };
        EXPECT_EQ(recorder.calls, expected);
    }
    EXPECT_EQ(SimpleAudioEngine::getInstance(), facade);
}

} // namespace
