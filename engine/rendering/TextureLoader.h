#pragma once
// TextureLoader: the texture cache's background thread, which decodes image files into images
// for the main thread to turn into textures.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class Image;
class Texture2D;

/// Takes requests in order and hands back one result per request, in the same order. It only
/// decodes: files already cached, or already waiting as a result, are not decoded again. The
/// thread starts with `start` and ends with `quit`; a later `start` begins afresh.
///
/// Everything here is called on the main thread; only the decoding loop runs on the loader's.
class TextureLoader {
public:
    using Callback = std::function<void(Texture2D*)>;
    /// Whether the cache already holds a texture for the full path. Called on the loader thread,
    /// so it must guard the cache's map against the main thread's changes.
    using CachedCheck = std::function<bool(const std::string& fullPath)>;

    struct Request {
        std::string fullPath;
        Callback callback;  // may be empty
    };
    struct Result {
        std::unique_ptr<Request> request;
        /// One reference for the receiver; null when the file was not decoded (already cached
        /// or waiting, missing, or not a picture).
        Image* image = nullptr;
    };

    explicit TextureLoader(CachedCheck isCached);
    /// Quits and joins the thread when it still runs.
    ~TextureLoader();
    TextureLoader(const TextureLoader&) = delete;
    TextureLoader& operator=(const TextureLoader&) = delete;

    /// Whether a thread was started and not yet joined by `quit`.
    bool isStarted() const { return thread_.joinable(); }
    /// Starts the thread; only when it is not started.
    void start();
    /// Queues a request and wakes the thread.
    void push(std::unique_ptr<Request> request);
    /// The oldest waiting result, or null; it stays where it is. Until `popResult` takes it, its
    /// file counts as waiting and is not decoded again, so the main thread can store the texture
    /// first and no later request for the file slips between the two. The result is only read
    /// while it waits (the loader adds results, never changes them).
    Result* peekResult();
    /// Takes the oldest waiting result off the queue; there must be one.
    Result popResult();
    /// Empties the callback of the first waiting result for the full path; requests not yet
    /// decoded keep theirs.
    void unbind(const std::string& fullPath);
    /// Empties the callback of every waiting result.
    void unbindAll();
    /// Lets the thread finish the requests it has, waits for it to end and drops the results
    /// still waiting (their callbacks never run). Nothing to wait for when none was started.
    void quit();

private:
    /// The thread's loop: one request at a time, sleeping while there is none.
    void run();
    Result load(std::unique_ptr<Request> request);
    bool isWaitingAsResult(const std::string& fullPath);

    CachedCheck isCached_;
    std::thread thread_;
    std::deque<std::unique_ptr<Request>> requests_;  // guarded by requestMutex_
    std::deque<Result> results_;                     // and the callbacks in them: resultMutex_
    std::mutex requestMutex_;
    std::mutex resultMutex_;
    // A push or a quit between the thread's finding no request and its starting to wait sets
    // the mark, so that the wake-up is not lost. Both flags are guarded by sleepMutex_.
    std::mutex sleepMutex_;
    std::condition_variable wakeUp_;
    bool quit_ = false;
    bool wakeUpMark_ = false;
};

} // namespace engine
