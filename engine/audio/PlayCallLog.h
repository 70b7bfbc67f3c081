#pragma once
// audio::PlayCallLog: an optional record of when the game asked for each sound, so that a
// recording of the sound device's output (a wave-file output driver) can be checked against it.
//
// Off unless the environment variable TURNKICK_AUDIO_LOG names a file. Then every music and effect
// play call that reaches the facade appends one line, "<seconds> music|effect <name>": the
// resource name as the game gave it, and the seconds on a steady clock since the sound device
// started mixing, which is where the recording's first sample lies. The variable is read once.

namespace audio {

class PlayCallLog {
public:
    /// The sound device has started mixing: the log's clock counts from now. Any thread.
    static void deviceStarted();
    /// Appends a line (flushed at once, so a run that dies keeps it); nothing when the log is
    /// off or its file cannot be opened (logged once). Any thread.
    static void musicPlayed(const char* name);
    static void effectPlayed(const char* name);
};

} // namespace audio
