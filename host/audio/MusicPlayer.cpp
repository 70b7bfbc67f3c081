#include "host/audio/MusicPlayer.h"

#include "engine/foundation/Log.h"
#include "host/audio/Volume.h"

#include <AL/alc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <vector>

namespace host {

namespace {

// Each queued buffer holds this many frames (about 0.19 s at 44.1 kHz); with four of them the
// stream survives a streaming thread that is late by half a second.
constexpr sf_count_t kBufferFrames = 8192;
// How often the streaming thread refills the queue while playing.
constexpr std::chrono::milliseconds kPumpInterval{20};

std::atomic<bool> headlessMode{false};

// Headless players, which advanceHeadlessClock moves on.
std::mutex headlessMutex;
std::vector<MusicPlayer*> headlessPlayers;

} // namespace

void MusicPlayer::setHeadless(bool headless)
{
    headlessMode.store(headless);
}

bool MusicPlayer::isHeadless()
{
    return headlessMode.load();
}

void MusicPlayer::advanceHeadlessClock(double seconds)
{
    std::lock_guard<std::mutex> registryLock(headlessMutex);
    for (MusicPlayer* player : headlessPlayers) {
        std::lock_guard<std::mutex> lock(player->mutex_);
        if (player->playing_) {
            player->advanceLocked(std::llround(seconds * player->info_.samplerate));
        }
    }
}

std::unique_ptr<MusicPlayer> MusicPlayer::create(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        engine::logError("MusicPlayer: cannot open \"%s\" (%s)", path.c_str(), sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        engine::logError("MusicPlayer: \"%s\" has %d channels at %d Hz; only mono or stereo plays", path.c_str(),
                         info.channels, info.samplerate);
        sf_close(file);
        return nullptr;
    }
    // Floating-point files are scaled to the full 16-bit range instead of being clipped.
    sf_command(file, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);

    const bool headless = isHeadless();
    if (!headless && alcGetCurrentContext() == nullptr) {
        sf_close(file);
        return nullptr;  // no sound device, which its opener has said once
    }
    std::unique_ptr<MusicPlayer> player(new MusicPlayer(path, file, info, headless));
    if (!headless && !player->createOpenALObjects()) {
        engine::logError("MusicPlayer: no OpenAL source for \"%s\"", path.c_str());
        return nullptr;
    }
    return player;
}

MusicPlayer::MusicPlayer(const std::string& path, SNDFILE* file, const SF_INFO& info, bool headless)
    : path_(path),
      file_(file),
      info_(info),
      headless_(headless),
      token_(std::make_shared<Token>(Token{this})),
      weakToken_(token_)
{
    if (!headless_) {
        samples_.resize(static_cast<std::size_t>(kBufferFrames) * info_.channels);
    }
    AudioSession::shared().addInterruptionListener(this);
    if (headless_) {
        std::lock_guard<std::mutex> lock(headlessMutex);
        headlessPlayers.push_back(this);
    }
}

MusicPlayer::~MusicPlayer()
{
    AudioSession::shared().removeInterruptionListener(this);
    if (headless_) {
        std::lock_guard<std::mutex> lock(headlessMutex);
        headlessPlayers.erase(std::find(headlessPlayers.begin(), headlessPlayers.end(), this));
    }
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    if (source_ != 0) {
        // The buffers must leave the source before they can be deleted.
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        alDeleteBuffers(4, buffers_);
    }
    sf_close(file_);
    // A delivery under way finds the token gone and stops.
    token_.reset();
}

bool MusicPlayer::createOpenALObjects()
{
    alGetError();
    alGenSources(1, &source_);
    if (alGetError() != AL_NO_ERROR) {
        source_ = 0;
        return false;
    }
    alGenBuffers(4, buffers_);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source_);
        source_ = 0;
        return false;
    }
    // Music is not placed in space: it stays at the listener whatever the listener does.
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
    return true;
}

// Transport.

bool MusicPlayer::play()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (playing_) {
        return true;
    }
    playing_ = true;
    interruptedWhilePlaying_ = false;
    if (!headless_) {
        startStreamingLocked();
        if (!thread_.joinable()) {
            thread_ = std::thread(&MusicPlayer::streamLoop, this);
        }
        wake_.notify_one();
    }
    return true;
}

void MusicPlayer::pause()
{
    std::lock_guard<std::mutex> lock(mutex_);
    haltLocked();
}

void MusicPlayer::stop()
{
    pause();
}

bool MusicPlayer::isPlaying() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return playing_;
}

// Properties.

double MusicPlayer::currentTime() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<double>(heardLocked().frame) / info_.samplerate;
}

void MusicPlayer::setCurrentTime(double seconds)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const double clamped = seconds > 0.0 ? std::min(seconds, durationSeconds()) : 0.0;
    positionFrame_ = std::llround(clamped * info_.samplerate);
    if (playing_ && !headless_) {
        startStreamingLocked();
    }
}

double MusicPlayer::durationSeconds() const
{
    return static_cast<double>(info_.frames) / info_.samplerate;
}

float MusicPlayer::volume() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return volume_;
}

void MusicPlayer::setVolume(float volume)
{
    std::lock_guard<std::mutex> lock(mutex_);
    volume_ = clampVolume(volume);
    if (source_ != 0) {
        alSourcef(source_, AL_GAIN, volume_);
    }
}

std::int64_t MusicPlayer::numberOfLoops() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return loops_;
}

void MusicPlayer::setNumberOfLoops(std::int64_t loops)
{
    std::lock_guard<std::mutex> lock(mutex_);
    loops_ = loops;
    passesDone_ = 0;
}

// Interruptions: the player pauses itself, and hears of the end only when it was playing.

void MusicPlayer::audioInterruptionBegan()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!playing_) {
            return;
        }
        haltLocked();
        interruptedWhilePlaying_ = true;
    }
    post([](MusicPlayerDelegate* delegate, MusicPlayer* player) { delegate->musicPlayerBeginInterruption(player); });
}

void MusicPlayer::audioInterruptionEnded()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!interruptedWhilePlaying_) {
            return;
        }
        interruptedWhilePlaying_ = false;
    }
    post([](MusicPlayerDelegate* delegate, MusicPlayer* player) { delegate->musicPlayerEndInterruption(player); });
}

// The play count and position, shared by both modes.

bool MusicPlayer::anotherPassLocked() const
{
    return loops_ < 0 || passesDone_ < loops_;
}

void MusicPlayer::finishLocked()
{
    if (source_ != 0) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        queued_.clear();
    }
    playing_ = false;
    positionFrame_ = 0;
    passesDone_ = 0;
    post([](MusicPlayerDelegate* delegate, MusicPlayer* player) {
        delegate->musicPlayerDidFinishPlaying(player, true);
    });
}

void MusicPlayer::haltLocked()
{
    if (!playing_) {
        return;
    }
    if (!headless_) {
        const Heard heard = heardLocked();
        positionFrame_ = heard.frame;
        passesDone_ = heard.pass;
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        queued_.clear();
    }
    playing_ = false;
}

MusicPlayer::Heard MusicPlayer::heardLocked() const
{
    if (!playing_ || headless_ || queued_.empty()) {
        return Heard{positionFrame_, passesDone_};
    }
    ALint state = AL_PLAYING;
    ALint offset = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    if (state == AL_STOPPED) {
        // Everything queued was heard; the offset of a stopped source says nothing.
        const Segment& last = queued_.back();
        return Heard{last.startFrame + last.frames, last.pass};
    }
    // The offset counts from the head of the queue, buffers already played but not yet
    // unqueued included.
    std::int64_t remaining = offset;
    for (const Segment& segment : queued_) {
        if (remaining < segment.frames) {
            return Heard{segment.startFrame + remaining, segment.pass};
        }
        remaining -= segment.frames;
    }
    const Segment& last = queued_.back();
    return Heard{last.startFrame + last.frames, last.pass};
}

void MusicPlayer::advanceLocked(std::int64_t frames)
{
    positionFrame_ += frames;
    while (positionFrame_ >= info_.frames) {
        if (info_.frames <= 0 || !anotherPassLocked()) {
            finishLocked();
            return;
        }
        ++passesDone_;
        positionFrame_ -= info_.frames;
    }
}

// Streaming.

void MusicPlayer::startStreamingLocked()
{
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    queued_.clear();
    decodeEnded_ = false;
    decodeFrame_ = std::min<std::int64_t>(positionFrame_, info_.frames);
    if (sf_seek(file_, decodeFrame_, SEEK_SET) < 0) {
        // A decoder that cannot seek there treats the position as the end of the file.
        decodeFrame_ = info_.frames;
    }
    for (ALuint buffer : buffers_) {
        if (!fillBufferLocked(buffer)) {
            break;
        }
    }
    alSourcef(source_, AL_GAIN, volume_);
    alSourcePlay(source_);
}

bool MusicPlayer::fillBufferLocked(ALuint buffer)
{
    // Two tries: one read, and after a wrap back to the start one more. A file that gives
    // nothing from its start ends the stream instead of wrapping for ever.
    for (int attempt = 0; attempt < 2 && !decodeEnded_; ++attempt) {
        const sf_count_t got =
            decodeFrame_ < info_.frames ? sf_readf_short(file_, samples_.data(), kBufferFrames) : 0;
        if (got > 0) {
            const ALenum format = info_.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
            alBufferData(buffer, format, samples_.data(), static_cast<ALsizei>(got * info_.channels * sizeof(short)),
                         info_.samplerate);
            alSourceQueueBuffers(source_, 1, &buffer);
            queued_.push_back(Segment{decodeFrame_, got, passesDone_});
            decodeFrame_ += got;
            return true;
        }
        if (!anotherPassLocked()) {
            break;
        }
        ++passesDone_;
        decodeFrame_ = 0;
        sf_seek(file_, 0, SEEK_SET);
    }
    decodeEnded_ = true;
    return false;
}

void MusicPlayer::pumpLocked()
{
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !queued_.empty(); --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        queued_.pop_front();
        if (!decodeEnded_) {
            fillBufferLocked(buffer);
        }
    }
    ALint state = AL_PLAYING;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) {
        return;
    }
    if (queued_.empty()) {
        finishLocked();
    } else {
        // The thread came too late and the queue ran dry: carry on.
        alSourcePlay(source_);
    }
}

void MusicPlayer::streamLoop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!quit_) {
        if (playing_) {
            pumpLocked();
            wake_.wait_for(lock, kPumpInterval, [this] { return quit_; });
        } else {
            wake_.wait(lock, [this] { return quit_ || playing_; });
        }
    }
}

// Delegate calls.

void MusicPlayer::post(DelegateCall call)
{
    std::lock_guard<std::mutex> lock(pendingMutex_);
    pending_.push_back(std::move(call));
}

void MusicPlayer::deliverEvents()
{
    std::vector<DelegateCall> calls;
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        calls.swap(pending_);
    }
    // A delegate may destroy the player (loading another file): the rest then goes unsaid.
    const std::weak_ptr<Token> token = weakToken_;
    for (const DelegateCall& call : calls) {
        const std::shared_ptr<Token> alive = token.lock();
        if (!alive) {
            return;
        }
        if (MusicPlayerDelegate* delegate = alive->player->delegate_) {
            call(delegate, alive->player);
        }
    }
}

} // namespace host
