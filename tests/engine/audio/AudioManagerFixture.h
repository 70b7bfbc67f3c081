#pragma once
// Music tests: headless players on a hand-stepped clock, a fresh audio session and audio back end
// for every test, and a short music file written by the test itself.

#include "engine/audio/CDAudioManager.h"
#include "engine/audio/SimpleAudioEngineBackend.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Scheduler.h"
#include "host/audio/AudioSession.h"
#include "host/audio/MusicPlayer.h"
#include "tests/host/audio/SoundFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace audiomanagertest {

class MusicTest : public ::testing::Test {
protected:
    static constexpr int kRateHz = 8000;
    static constexpr double kMusicSeconds = 2.0;

    void SetUp() override {
        host::MusicPlayer::setHeadless(true);
        session.reset();
        session.setWaitFunction([this](double seconds) { waits.push_back(seconds); });
        music = writeMusic("music.flac");
        otherMusic = writeMusic("other.flac");
    }

    void TearDown() override {
        audio::backend::SimpleAudioEngine::end();
        audio::CDAudioManager::end();
        runMainThreadCalls();
        session.reset();
        host::MusicPlayer::setHeadless(false);
    }

    std::string writeMusic(const std::string& name) {
        const std::string path = dir.file(name);
        EXPECT_TRUE(soundfixtures::writeEncodedFile(path, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, kRateHz,
                                                    static_cast<int>(kRateHz * kMusicSeconds)));
        return path;
    }

    /// Lets music time pass, then runs what the players posted to the main thread.
    static void advance(double seconds) {
        host::MusicPlayer::advanceHeadlessClock(seconds);
        runMainThreadCalls();
    }

    static void runMainThreadCalls() { engine::Director::getInstance()->getScheduler()->update(0.0f); }

    /// Seconds into the music channel's file; -1 without a player.
    static double musicTime(audio::CDLongAudioSource* source) {
        return source->audioSourcePlayer() ? source->audioSourcePlayer()->currentTime() : -1.0;
    }

    host::AudioSession& session = host::AudioSession::shared();
    std::vector<double> waits;
    testsupport::TempDir dir;
    std::string music;
    std::string otherMusic;
};

} // namespace audiomanagertest
