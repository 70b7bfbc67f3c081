#pragma once
// A fresh sound engine on the null output for every test, and short tones loaded straight into
// its buffers.

#include "engine/audio/CDSoundEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace soundenginetest {

class SoundEngineTest : public ::testing::Test {
protected:
    static constexpr ALsizei kRateHz = 22050;

    void SetUp() override {
        soundEngine = new audio::CDSoundEngine();
        ASSERT_TRUE(soundEngine->functioning()) << "no sound device, not even the null output";
    }
    void TearDown() override { soundEngine->release(); }

    /// Loads `frames` frames of 16-bit mono silence-free tone into the buffer id.
    bool loadTone(int bufferId, int frames = kRateHz / 10) {
        std::vector<std::int16_t> samples(static_cast<std::size_t>(frames));
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i % 50) * 500);
        return soundEngine->loadBufferFromData(bufferId, samples.data(), AL_FORMAT_MONO16,
                                               static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
                                               kRateHz);
    }

    /// Plays the buffer on group 0 at pitch 1, pan 0, gain 1.
    ALuint play(int bufferId, int group = 0, bool loop = false) {
        return soundEngine->playSound(bufferId, group, 1.0f, 0.0f, 1.0f, loop);
    }

    static float listenerGain() {
        ALfloat gain = -1.0f;
        alGetListenerf(AL_GAIN, &gain);
        return gain;
    }

    static bool isPlaying(ALuint source) {
        ALint state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    audio::CDSoundEngine* soundEngine = nullptr;
};

} // namespace soundenginetest
