#include "engine/rendering/TextureLoader.h"

#include "engine/rendering/Image.h"

#include <new>
#include <utility>

namespace engine {

TextureLoader::TextureLoader(CachedCheck isCached) : isCached_(std::move(isCached)) {}

TextureLoader::~TextureLoader() {
    quit();
}

void TextureLoader::start() {
    if (isStarted()) {
        return;
    }
    {
        std::lock_guard<std::mutex> sleep(sleepMutex_);
        quit_ = false;
    }
    thread_ = std::thread(&TextureLoader::run, this);
}

void TextureLoader::push(std::unique_ptr<Request> request) {
    {
        std::lock_guard<std::mutex> lock(requestMutex_);
        requests_.push_back(std::move(request));
    }
    {
        std::lock_guard<std::mutex> sleep(sleepMutex_);
        wakeUpMark_ = true;
    }
    wakeUp_.notify_one();
}

TextureLoader::Result* TextureLoader::peekResult() {
    std::lock_guard<std::mutex> lock(resultMutex_);
    // Adding at the back of a deque leaves its other elements where they are.
    return results_.empty() ? nullptr : &results_.front();
}

TextureLoader::Result TextureLoader::popResult() {
    std::lock_guard<std::mutex> lock(resultMutex_);
    Result result = std::move(results_.front());
    results_.pop_front();
    return result;
}

void TextureLoader::unbind(const std::string& fullPath) {
    std::lock_guard<std::mutex> lock(resultMutex_);
    for (Result& result : results_) {
        if (result.request->fullPath == fullPath) {
            result.request->callback = nullptr;
            return;
        }
    }
}

void TextureLoader::unbindAll() {
    std::lock_guard<std::mutex> lock(resultMutex_);
    for (Result& result : results_) {
        result.request->callback = nullptr;
    }
}

void TextureLoader::quit() {
    {
        std::lock_guard<std::mutex> sleep(sleepMutex_);
        quit_ = true;
        wakeUpMark_ = true;
    }
    wakeUp_.notify_one();
    if (thread_.joinable()) {
        thread_.join();
    }
    // The thread is gone, so the images it made are the main thread's to release.
    std::deque<Result> dropped;
    {
        std::lock_guard<std::mutex> lock(resultMutex_);
        dropped.swap(results_);
    }
    for (Result& result : dropped) {
        if (result.image != nullptr) {
            result.image->release();
        }
    }
}

void TextureLoader::run() {
    for (;;) {
        std::unique_ptr<Request> request;
        {
            std::lock_guard<std::mutex> lock(requestMutex_);
            if (!requests_.empty()) {
                request = std::move(requests_.front());
                requests_.pop_front();
            }
        }
        if (request == nullptr) {
            std::unique_lock<std::mutex> sleep(sleepMutex_);
            // Quitting only with no request left: every request made before the quit is answered.
            if (quit_) {
                return;
            }
            wakeUp_.wait(sleep, [this] { return wakeUpMark_ || quit_; });
            wakeUpMark_ = false;
            continue;
        }
        Result result = load(std::move(request));
        std::lock_guard<std::mutex> lock(resultMutex_);
        results_.push_back(std::move(result));
    }
}

TextureLoader::Result TextureLoader::load(std::unique_ptr<Request> request) {
    Result result;
    result.request = std::move(request);
    const std::string& fullPath = result.request->fullPath;
    // A result already waiting for the same file makes its texture first, since results are
    // handled in order; this one then finds it in the cache. Waiting is asked first: the main
    // thread stores a texture before its result stops waiting, so one of the two answers yes.
    if (isWaitingAsResult(fullPath) || isCached_(fullPath)) {
        return result;
    }
    // The image is the loader's alone until it is queued, so its reference count may change here.
    Image* image = new (std::nothrow) Image();
    if (image != nullptr && !image->initWithImageFileThreadSafe(fullPath)) {
        image->release();
        image = nullptr;
    }
    result.image = image;
    return result;
}

bool TextureLoader::isWaitingAsResult(const std::string& fullPath) {
    std::lock_guard<std::mutex> lock(resultMutex_);
    for (const Result& result : results_) {
        if (result.request->fullPath == fullPath) {
            return true;
        }
    }
    return false;
}

} // namespace engine
