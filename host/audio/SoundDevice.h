#pragma once
// SoundDevice: opens the desktop's default sound device for OpenAL, or says in one line that
// there is none.
//
// What it does not do on Linux: it chooses no device of its own (OpenAL's default, as its
// configuration and ALSOFT_DRIVERS pick it) and follows no change of output. Without a sound card
// the libraries below OpenAL write a dozen lines about each device they tried, which a player
// cannot act on; those stay quiet, and OpenAL's own log too unless ALSOFT_LOGLEVEL asks for it.

#include <AL/alc.h>

namespace host {

/// The default playback device; null, after one log line, when none can be opened (the game then
/// plays on silently). The caller closes it with alcCloseDevice.
ALCdevice* openSoundDevice();

} // namespace host
