#include "engine/audio/SimpleAudioEngine.h"

#include "engine/audio/PlayCallLog.h"
#include "engine/audio/SimpleAudioEngineBackend.h"
#include "engine/audio/VolumeClamp.h"
#include "engine/platform/FileUtils.h"

#include <new>
#include <string>

namespace audio {

namespace {

// Created by getInstance and never deleted.
SimpleAudioEngine* instance = nullptr;
// Not owned; it takes precedence over instance.
SimpleAudioEngine* standInInstance = nullptr;

backend::SimpleAudioEngine* backEnd()
{
    // The first call here creates the whole back end.
    return backend::SimpleAudioEngine::sharedEngine();
}

/// The resource's full path; empty when it is not found (or no name was given).
std::string fullPath(const char* filePath)
{
    engine::FileUtils* fileUtils = engine::FileUtils::getInstance();
    if (filePath == nullptr || fileUtils == nullptr) {
        return std::string();
    }
    return fileUtils->fullPathForFilename(filePath);
}

} // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance()
{
    if (standInInstance != nullptr) {
        return standInInstance;
    }
    if (instance == nullptr) {
        // If the allocation fails this returns null, and the next call tries again.
        instance = new (std::nothrow) SimpleAudioEngine();
    }
    return instance;
}

void SimpleAudioEngine::setStandIn(SimpleAudioEngine* standIn)
{
    standInInstance = standIn;
}

SimpleAudioEngine::~SimpleAudioEngine() = default;

void SimpleAudioEngine::preloadBackgroundMusic(const char* filePath)
{
    backEnd()->preloadBackgroundMusic(fullPath(filePath));
}

void SimpleAudioEngine::playBackgroundMusic(const char* filePath, bool loop)
{
    backEnd()->playBackgroundMusic(fullPath(filePath), loop);
    // Logs the name as the game gave it, after the play request, even when the name did not
    // resolve.
    PlayCallLog::musicPlayed(filePath);
}

// The release flag is ignored.
void SimpleAudioEngine::stopBackgroundMusic(bool)
{
    backEnd()->stopBackgroundMusic();
}

void SimpleAudioEngine::pauseBackgroundMusic()
{
    backEnd()->pauseBackgroundMusic();
}

void SimpleAudioEngine::resumeBackgroundMusic()
{
    backEnd()->resumeBackgroundMusic();
}

void SimpleAudioEngine::rewindBackgroundMusic()
{
    backEnd()->rewindBackgroundMusic();
}

bool SimpleAudioEngine::willPlayBackgroundMusic()
{
    return backEnd()->willPlayBackgroundMusic();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying()
{
    return backEnd()->isBackgroundMusicPlaying();
}

float SimpleAudioEngine::getBackgroundMusicVolume()
{
    return backEnd()->backgroundMusicVolume();
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume)
{
    // Clamped here because the back end passes volumes on unchecked.
    backEnd()->setBackgroundMusicVolume(clampVolume(volume));
}

float SimpleAudioEngine::getEffectsVolume()
{
    return backEnd()->effectsVolume();
}

void SimpleAudioEngine::setEffectsVolume(float volume)
{
    backEnd()->setEffectsVolume(clampVolume(volume));
}

unsigned int SimpleAudioEngine::playEffect(const char* filePath, bool loop, float pitch, float pan, float gain)
{
    // The id comes back as the back end gave it, including CD_SOUND_REFUSED or CD_NO_SOURCE.
    const unsigned int soundId = backEnd()->playEffect(fullPath(filePath), loop, pitch, pan, gain);
    PlayCallLog::effectPlayed(filePath);
    return soundId;
}

void SimpleAudioEngine::pauseEffect(unsigned int soundId)
{
    backEnd()->pauseEffect(soundId);
}

void SimpleAudioEngine::pauseAllEffects()
{
    backEnd()->pauseAllEffects();
}

void SimpleAudioEngine::resumeEffect(unsigned int soundId)
{
    backEnd()->resumeEffect(soundId);
}

void SimpleAudioEngine::resumeAllEffects()
{
    backEnd()->resumeAllEffects();
}

void SimpleAudioEngine::stopEffect(unsigned int soundId)
{
    backEnd()->stopEffect(soundId);
}

void SimpleAudioEngine::stopAllEffects()
{
    backEnd()->stopAllEffects();
}

void SimpleAudioEngine::preloadEffect(const char* filePath)
{
    backEnd()->preloadEffect(fullPath(filePath));
}

void SimpleAudioEngine::unloadEffect(const char* filePath)
{
    // Resolved the same way as for preload and play, so the same file gives the same path.
    backEnd()->unloadEffect(fullPath(filePath));
}

} // namespace audio
