#pragma once
// A stand-in for the audio facade that plays nothing and records each call (operation, file
// as the caller named it, play arguments) in order. Constructing one installs it as the
// facade's instance; destroying it puts the facade back. The match and shell tests use it to
// check what the game asks to hear.

#include "engine/audio/SimpleAudioEngine.h"

#include <ostream>
#include <string>
#include <vector>

namespace audiotest {

/// One call on the facade. `file` is empty for calls without one; the play arguments keep
/// their defaults for calls without them.
struct AudioCall {
    std::string operation;
    std::string file;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;

    bool operator==(const AudioCall& other) const {
        return operation == other.operation && file == other.file && loop == other.loop && pitch == other.pitch &&
               pan == other.pan && gain == other.gain;
    }
};

inline std::ostream& operator<<(std::ostream& out, const AudioCall& call) {
    return out << call.operation << "(" << call.file << ", loop " << call.loop << ", pitch " << call.pitch << ", pan "
               << call.pan << ", gain " << call.gain << ")";
}

/// Answers as a quiet device would: effects get ids 1, 2, 3...; volumes are kept as given;
/// music counts as playing from a play or resume to a stop or pause.
class RecordingAudioEngine : public audio::SimpleAudioEngine {
public:
    RecordingAudioEngine() { setStandIn(this); }
    ~RecordingAudioEngine() override { setStandIn(nullptr); }
    RecordingAudioEngine(const RecordingAudioEngine&) = delete;
    RecordingAudioEngine& operator=(const RecordingAudioEngine&) = delete;

    /// The calls whose operation is `operation`, in order.
    std::vector<AudioCall> callsOf(const std::string& operation) const {
        std::vector<AudioCall> matching;
        for (const AudioCall& call : calls) {
            if (call.operation == operation) matching.push_back(call);
        }
        return matching;
    }

    void preloadBackgroundMusic(const char* filePath) override { record("preloadBackgroundMusic", filePath); }
    void playBackgroundMusic(const char* filePath, bool loop) override {
        calls.push_back({"playBackgroundMusic", nameOf(filePath), loop});
        musicPlaying_ = true;
    }
    void stopBackgroundMusic(bool) override {
        record("stopBackgroundMusic");
        musicPlaying_ = false;
    }
    void pauseBackgroundMusic() override {
        record("pauseBackgroundMusic");
        musicPlaying_ = false;
    }
    void resumeBackgroundMusic() override {
        record("resumeBackgroundMusic");
        musicPlaying_ = true;
    }
    void rewindBackgroundMusic() override { record("rewindBackgroundMusic"); }
    bool willPlayBackgroundMusic() override { return true; }
    bool isBackgroundMusicPlaying() override { return musicPlaying_; }
    float getBackgroundMusicVolume() override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override {
        record("setBackgroundMusicVolume");
        musicVolume_ = volume;
    }

    float getEffectsVolume() override { return effectsVolume_; }
    void setEffectsVolume(float volume) override {
        record("setEffectsVolume");
        effectsVolume_ = volume;
    }
    unsigned int playEffect(const char* filePath, bool loop, float pitch, float pan, float gain) override {
        calls.push_back({"playEffect", nameOf(filePath), loop, pitch, pan, gain});
        return ++lastSoundId_;
    }
    void pauseEffect(unsigned int) override { record("pauseEffect"); }
    void pauseAllEffects() override { record("pauseAllEffects"); }
    void resumeEffect(unsigned int) override { record("resumeEffect"); }
    void resumeAllEffects() override { record("resumeAllEffects"); }
    void stopEffect(unsigned int) override { record("stopEffect"); }
    void stopAllEffects() override { record("stopAllEffects"); }
    void preloadEffect(const char* filePath) override { record("preloadEffect", filePath); }
    void unloadEffect(const char* filePath) override { record("unloadEffect", filePath); }

    std::vector<AudioCall> calls;

private:
    static std::string nameOf(const char* filePath) { return filePath != nullptr ? filePath : ""; }
    void record(const char* operation, const char* filePath = nullptr) {
        calls.push_back({operation, nameOf(filePath)});
    }

    bool musicPlaying_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned int lastSoundId_ = 0;
};

} // namespace audiotest
