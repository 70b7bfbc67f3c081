#pragma once
// audio::backend::SimpleAudioEngine: the singleton behind the audio facade, which hands music to
// the audio manager and effects, through the buffer manager, to the effect engine.

#include "engine/audio/CDAudioProtocols.h"

#include <string>

namespace audio {

class CDAudioManager;
class CDBufferManager;
class CDSoundEngine;
class CDSoundSource;

namespace backend {

/// Paths given here are full paths (the facade resolves resource names). Main thread only,
/// apart from the creation, which a lock guards.
class SimpleAudioEngine : public CDAudioInterruptProtocol {
public:
    /// Created on the first call; creating it starts the whole audio back end (audio manager,
    /// effect engine, sound device, session category).
    static SimpleAudioEngine* sharedEngine();
    /// Destroys the back end and the audio manager with it.
    static void end();

    // Background music, passed to the audio manager.
    void preloadBackgroundMusic(const std::string& filePath);
    /// Loops.
    void playBackgroundMusic(const std::string& filePath);
    void playBackgroundMusic(const std::string& filePath, bool loop);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    bool willPlayBackgroundMusic() const;
    /// The music channel's volume; not clamped here (the channel keeps it within 0..1).
    float backgroundMusicVolume() const;
    void setBackgroundMusicVolume(float volume);
    /// The effect engine's master gain; not clamped here.
    float effectsVolume() const;
    void setEffectsVolume(float volume);

    // Effects. A sound id is the source the effect plays on, or CD_SOUND_REFUSED /
    // CD_NO_SOURCE when it did not start.
    /// At pitch 1, pan 0, gain 1.
    unsigned int playEffect(const std::string& filePath, bool loop);
    /// Loads the file on its first use; CD_SOUND_REFUSED when it cannot be loaded.
    unsigned int playEffect(const std::string& filePath, bool loop, float pitch, float pan, float gain);
    void stopEffect(unsigned int soundId);
    void pauseEffect(unsigned int soundId);
    void resumeEffect(unsigned int soundId);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void preloadEffect(const std::string& filePath);
    void unloadEffect(const std::string& filePath);
    /// A handle on a source with the file's buffer attached, owned by the caller; null when the
    /// file cannot be loaded or no source is free.
    CDSoundSource* soundSourceForFile(const std::string& filePath);

    // Mute and enable, passed on to the audio manager when they change.
    bool mute() const override { return mute_; }
    void setMute(bool muteValue) override;
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabledValue) override;

private:
    SimpleAudioEngine();
    ~SimpleAudioEngine() override;
    SimpleAudioEngine(const SimpleAudioEngine&) = delete;
    SimpleAudioEngine& operator=(const SimpleAudioEngine&) = delete;

    CDAudioManager* audioManager_;    // the shared manager; not retained
    CDSoundEngine* soundEngine_;      // the manager's; not retained
    CDBufferManager* bufferManager_;  // owned
    bool mute_ = false;
    bool enabled_ = true;
};

} // namespace backend
} // namespace audio
