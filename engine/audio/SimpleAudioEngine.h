#pragma once
// audio::SimpleAudioEngine: the one audio interface the game uses, for background music and
// sound effects named by resource name.

namespace audio {

/// Resource names are turned into full paths through the file utilities; a name that is not
/// found becomes the empty path, which plays nothing. Every operation passes one request on to
/// the back end, which the first one brings to life. Main thread only.
///
/// A sound id names the source an effect plays on, or is CD_SOUND_REFUSED (0xFEEDBAB) or
/// CD_NO_SOURCE (0xFEEDFAC) when it did not start; ids may be passed back as they are.
///
/// Music and effect play calls are also written to the play-call log when it is on (PlayCallLog).
class SimpleAudioEngine {
public:
    /// Created on the first call and never destroyed; while a stand-in is set, the stand-in.
    static SimpleAudioEngine* getInstance();
    /// Has `getInstance` hand out `standIn` (not owned) instead of the facade, until it is set
    /// back to null: tests put a recording stand-in here and the game's calls reach it as they
    /// are, names unresolved. Main thread only.
    static void setStandIn(SimpleAudioEngine* standIn);

    // Background music: one file at a time; loading another replaces it.
    /// Loads the file without playing it.
    virtual void preloadBackgroundMusic(const char* filePath);
    /// Plays from the start of the file, unless another application's audio was playing when
    /// the audio started (then music stays silent for the whole run).
    virtual void playBackgroundMusic(const char* filePath, bool loop = false);
    /// `releaseData` changes nothing: the file stays loaded.
    virtual void stopBackgroundMusic(bool releaseData = false);
    virtual void pauseBackgroundMusic();
    /// Continues paused music; music that was stopped stays silent.
    virtual void resumeBackgroundMusic();
    virtual void rewindBackgroundMusic();
    virtual bool willPlayBackgroundMusic();
    virtual bool isBackgroundMusicPlaying();
    virtual float getBackgroundMusicVolume();
    /// Clamped to 0..1; NaN counts as 1.
    virtual void setBackgroundMusicVolume(float volume);

    // Effects.
    virtual float getEffectsVolume();
    /// Clamped to 0..1; NaN counts as 1.
    virtual void setEffectsVolume(float volume);
    /// Loads the file on its first use (a synchronous read), then starts it on the next source,
    /// cutting off the oldest effect once all sources are busy.
    virtual unsigned int playEffect(const char* filePath, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                                    float gain = 1.0f);
    virtual void pauseEffect(unsigned int soundId);
    virtual void pauseAllEffects();
    /// Only a paused effect resumes.
    virtual void resumeEffect(unsigned int soundId);
    virtual void resumeAllEffects();
    virtual void stopEffect(unsigned int soundId);
    virtual void stopAllEffects();
    /// Loads the file ahead of its first play.
    virtual void preloadEffect(const char* filePath);
    virtual void unloadEffect(const char* filePath);

    virtual ~SimpleAudioEngine();

protected:
    SimpleAudioEngine() = default;
};

} // namespace audio
