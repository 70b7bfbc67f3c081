/*
 * The singleton behind the facade. Creating it takes the shared audio manager, that manager's
 * sound engine and a new buffer manager bound to the engine. Music calls go straight to the audio
 * manager. Effect calls first turn the file into a buffer id through the buffer manager, then play
 * or control it on the sound engine in group 0. Mute and enable are cached and passed on only when
 * they change.
 */
#include "engine/audio/SimpleAudioEngineBackend.h"

#include "engine/audio/CDAudioManager.h"
#include "engine/audio/CDBufferManager.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/CDSoundSource.h"

#include <mutex>

namespace audio {
namespace backend {

namespace {

// Every effect goes to the engine's one group, which holds every source.
constexpr int kEffectSourceGroup = 0;

// Guards both creation and end, so they cannot interleave.
std::mutex classMutex;
SimpleAudioEngine* sharedInstance = nullptr;

} // namespace

SimpleAudioEngine* SimpleAudioEngine::sharedEngine()
{
    std::lock_guard<std::mutex> lock(classMutex);
    if (sharedInstance == nullptr) {
        // Creation, and with it the audio manager's start-up, happens while the lock is held.
        sharedInstance = new SimpleAudioEngine();
    }
    return sharedInstance;
}

void SimpleAudioEngine::end()
{
    std::lock_guard<std::mutex> lock(classMutex);
    if (sharedInstance == nullptr) {
        return;
    }
    // The manager pointer is cleared before the manager ends. Then the instance is released and
    // the shared pointer reset, so a later sharedEngine() builds a new back end.
    sharedInstance->audioManager_ = nullptr;
    CDAudioManager::end();
    sharedInstance->release();
    sharedInstance = nullptr;
}

// Depends on member order: soundEngine_ reads audioManager_, and bufferManager_ uses soundEngine_.
// Both are declared in that order, so reordering the fields would read members that are not yet
// set.
SimpleAudioEngine::SimpleAudioEngine()
    : audioManager_(CDAudioManager::sharedManager()),
      soundEngine_(audioManager_->soundEngine()),
      bufferManager_(new CDBufferManager(soundEngine_))
{
}

SimpleAudioEngine::~SimpleAudioEngine()
{
    // Only the buffer manager is owned; the audio manager and sound engine are not freed here.
    delete bufferManager_;
}

// Background music.

void SimpleAudioEngine::preloadBackgroundMusic(const std::string& filePath)
{
    audioManager_->preloadBackgroundMusic(filePath);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath)
{
    // Loops by default here, unlike the facade's default of false.
    audioManager_->playBackgroundMusic(filePath, true);
}

void SimpleAudioEngine::playBackgroundMusic(const std::string& filePath, bool loop)
{
    audioManager_->playBackgroundMusic(filePath, loop);
}

void SimpleAudioEngine::stopBackgroundMusic()
{
    audioManager_->stopBackgroundMusic();
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    audioManager_->pauseBackgroundMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    audioManager_->resumeBackgroundMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic()
{
    audioManager_->rewindBackgroundMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const
{
    return audioManager_->isBackgroundMusicPlaying();
}

bool SimpleAudioEngine::willPlayBackgroundMusic() const
{
    return audioManager_->willPlayBackgroundMusic();
}

float SimpleAudioEngine::backgroundMusicVolume() const
{
    // Goes through the manager's music channel, which keeps the value within 0..1.
    return audioManager_->backgroundMusic()->volume();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    audioManager_->backgroundMusic()->setVolume(volume);
}

float SimpleAudioEngine::effectsVolume() const
{
    return soundEngine_->masterGain();
}

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    soundEngine_->setMasterGain(volume);
}

// Effects.

unsigned int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop)
{
    // Pitch 1, pan 0 and gain 1.
    return playEffect(filePath, loop, 1.0f, 0.0f, 1.0f);
}

unsigned int SimpleAudioEngine::playEffect(const std::string& filePath, bool loop, float pitch, float pan,
                                           float gain)
{
    // -1 means the file gave no buffer, as when the facade passed an empty path for an unknown
    // name; the sound engine is then left untouched.
    const int bufferId = bufferManager_->bufferForFile(filePath, true);
    if (bufferId == -1) {
        return CD_SOUND_REFUSED;
    }
    return soundEngine_->playSound(bufferId, kEffectSourceGroup, pitch, pan, gain, loop);
}

void SimpleAudioEngine::stopEffect(unsigned int soundId)
{
    soundEngine_->stopSound(soundId);
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId)
{
    soundEngine_->pauseSound(soundId);
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId)
{
    soundEngine_->resumeSound(soundId);
}

void SimpleAudioEngine::pauseAllEffects()
{
    soundEngine_->pauseAllSounds();
}

void SimpleAudioEngine::resumeAllEffects()
{
    soundEngine_->resumeAllSounds();
}

void SimpleAudioEngine::stopAllEffects()
{
    soundEngine_->stopAllSounds();
}

void SimpleAudioEngine::preloadEffect(const std::string& filePath)
{
    // The buffer id is discarded; the call only makes the load happen now instead of on the first
    // play.
    bufferManager_->bufferForFile(filePath, true);
}

void SimpleAudioEngine::unloadEffect(const std::string& filePath)
{
    bufferManager_->releaseBufferForFile(filePath);
}

CDSoundSource* SimpleAudioEngine::soundSourceForFile(const std::string& filePath)
{
    const int bufferId = bufferManager_->bufferForFile(filePath, true);
    if (bufferId == -1) {
        return nullptr;
    }
    // The returned handle is owned by the caller.
    return soundEngine_->soundSourceForSound(bufferId, kEffectSourceGroup);
}

// Mute and enable.

void SimpleAudioEngine::setMute(bool muteValue)
{
    // An unchanged value skips the manager call.
    if (muteValue == mute_) {
        return;
    }
    mute_ = muteValue;
    audioManager_->setMute(muteValue);
}

void SimpleAudioEngine::setEnabled(bool enabledValue)
{
    if (enabledValue == enabled_) {
        return;
    }
    enabled_ = enabledValue;
    audioManager_->setEnabled(enabledValue);
}

} // namespace backend
} // namespace audio
