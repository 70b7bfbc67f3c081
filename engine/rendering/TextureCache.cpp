/*
 * Maps full file paths, or keys given with images, to textures, holding one reference to each.
 * addImage resolves the name, decodes an Image and uploads a Texture2D at once. addImageAsync
 * instead hands a request to the TextureLoader, whose thread decodes; addImageAsyncCallBack,
 * scheduled every frame, turns one decoded result per call into a stored texture and runs its
 * callback. pendingCount_ links the schedule to unanswered requests: it is scheduled at the first
 * one and unscheduled when the count returns to 0. Only the main thread changes textures_, under
 * texturesMutex_, which the loader also takes through isCached.
 */
#include "engine/rendering/TextureCache.h"

#include "engine/foundation/Director.h"
#include "engine/foundation/Scheduler.h"
#include "engine/foundation/StringUtils.h"
#include "engine/platform/FileUtils.h"
#include "engine/rendering/Image.h"
#include "engine/rendering/Texture2D.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Each line of the report is formatted into a buffer of this size, so it is cut at 4095
// characters.
constexpr std::size_t kReportLineSize = 4096;

// An empty result, including when there is no FileUtils, is taken by addImage as a name not found.
std::string fullPathFor(const std::string& name) {
    const FileUtils* files = FileUtils::getInstance();
    return files != nullptr ? files->fullPathForFilename(name) : std::string();
}

Scheduler* scheduler() {
    // Null when no director exists; callers then skip scheduling.
    Director* director = Director::getInstanceIfCreated();
    return director != nullptr ? director->getScheduler() : nullptr;
}

} // namespace

// The loader asks, on its own thread, whether a path is cached through this lambda, which is why
// isCached takes the lock.
TextureCache::TextureCache()
    : loader_([this](const std::string& fullPath) { return isCached(fullPath); }) {}

TextureCache::~TextureCache() {
    // Ending the loader first means no isCached call can run while the textures below are
    // released.
    loader_.quit();
    // The scheduler does not retain its targets: it must not call a cache that is gone.
    if (pendingCount_ > 0) {
        if (Scheduler* frameScheduler = scheduler()) {
            frameScheduler->unschedule(selectorOf(&TextureCache::addImageAsyncCallBack), this);
        }
    }
    // Drops only the cache's reference; textures held elsewhere live on.
    for (const auto& entry : textures_) {
        entry.second->release();
    }
}

// Loading.

Texture2D* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = fullPathFor(path);
    if (fullPath.empty()) {
        return nullptr;
    }
    // Looked up by full path, so different names for the same file share one entry.
    const auto found = textures_.find(fullPath);
    if (found != textures_.end()) {
        return found->second;
    }
    Image* image = new (std::nothrow) Image();
    if (image == nullptr) {
        return nullptr;
    }
    if (!image->initWithImageFile(fullPath)) {
        image->release();
        return nullptr;
    }
    auto* texture = new (std::nothrow) Texture2D();
    if (texture != nullptr) {
        if (texture->initWithImage(image)) {
            // The creation reference becomes the cache's.
            storeTexture(fullPath, texture);
        } else {
            // Refused (too large): nobody keeps it unless the caller retains it.
            texture->autorelease();
        }
    }
    image->release();
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    const auto found = textures_.find(key);
    if (found != textures_.end()) {
        return found->second;
    }
    auto* texture = new (std::nothrow) Texture2D();
    if (texture == nullptr) {
        return nullptr;
    }
    // The upload result is ignored: the texture is stored even when it failed.
    texture->initWithImage(image);
    texture->retain();
    storeTexture(key, texture);
    // Net count 1, the cache's: 1 after new, 2 after retain, back to 1 when the autorelease pool
    // drains.
    texture->autorelease();
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback) {
    const std::string fullPath = fullPathFor(path);
    const auto found = textures_.find(fullPath);
    // An entry holding null is not treated as cached, and the file is requested again.
    if (found != textures_.end() && found->second != nullptr) {
        if (callback) {
            callback(found->second);
        }
        return;
    }
    if (!loader_.isStarted()) {
        loader_.start();
    }
    if (pendingCount_ == 0) {
        // Scheduled only for the first outstanding request, with interval 0 so it runs every
        // frame.
        if (Scheduler* frameScheduler = scheduler()) {
            frameScheduler->schedule(selectorOf(&TextureCache::addImageAsyncCallBack), this, 0.0f, false);
        }
    }
    ++pendingCount_;
    auto request = std::make_unique<TextureLoader::Request>();
    request->fullPath = fullPath;
    request->callback = callback;
    loader_.push(std::move(request));
}

void TextureCache::addImageAsyncCallBack(float) {
    // Peeks rather than pops, so each call answers at most one request, the oldest.
    const TextureLoader::Result* waiting = loader_.peekResult();
    if (waiting == nullptr) {
        return;
    }
    const std::string& fullPath = waiting->request->fullPath;
    Texture2D* texture = nullptr;
    // Without a decoded image, the callback gets whatever the cache now holds for the path, or
    // null.
    if (waiting->image != nullptr) {
        texture = new (std::nothrow) Texture2D();
        if (texture != nullptr) {
            texture->initWithImage(waiting->image);
            // A texture that arrived meanwhile (made synchronously) stays; this one then lives
            // only as long as the callback's receiver keeps it.
            if (textures_.find(fullPath) == textures_.end()) {
                texture->retain();
                storeTexture(fullPath, texture);
            }
            texture->autorelease();
        }
    } else {
        const auto found = textures_.find(fullPath);
        texture = found != textures_.end() ? found->second : nullptr;
    }
    // Taken off only now that the texture is stored; see TextureLoader::peekResult.
    const TextureLoader::Result result = loader_.popResult();
    // The decoded image is dropped once the texture has been made from it.
    if (result.image != nullptr) {
        result.image->release();
    }
    if (result.request->callback) {
        result.request->callback(texture);
    }
    // Example: three requests unschedule the function after the third answer; unbound requests
    // still count, since they are still answered.
    if (--pendingCount_ == 0) {
        if (Scheduler* frameScheduler = scheduler()) {
            frameScheduler->unschedule(selectorOf(&TextureCache::addImageAsyncCallBack), this);
        }
    }
}

void TextureCache::unbindImageAsync(const std::string& path) {
    loader_.unbind(fullPathFor(path));
}

void TextureCache::unbindAllImageAsync() {
    loader_.unbindAll();
}

// Looking up and removing.

TextureCache::TextureMap::const_iterator TextureCache::findTexture(const std::string& key) const {
    // A key stored exactly, such as one given with an image, is found first; otherwise a file name
    // is found through its full path.
    const auto found = textures_.find(key);
    if (found != textures_.end()) {
        return found;
    }
    return textures_.find(fullPathFor(key));
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    const auto found = findTexture(key);
    return found != textures_.end() ? found->second : nullptr;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    const auto found = findTexture(key);
    if (found == textures_.end()) {
        return;
    }
    Texture2D* texture = found->second;
    {
        // The lock covers only the erase; the main thread's own reads need none.
        std::lock_guard<std::mutex> lock(texturesMutex_);
        textures_.erase(found);
    }
    // Released outside the lock, so the loader's isCached waits only for the map change.
    texture->release();
}

void TextureCache::removeAllTextures() {
    TextureMap removed;
    {
        std::lock_guard<std::mutex> lock(texturesMutex_);
        // Swapping empties the map under the lock in one step; the releases then happen without
        // it.
        removed.swap(textures_);
    }
    for (const auto& entry : removed) {
        entry.second->release();
    }
}

void TextureCache::removeUnusedTextures() {
    std::vector<Texture2D*> unused;
    {
        std::lock_guard<std::mutex> lock(texturesMutex_);
        for (auto entry = textures_.begin(); entry != textures_.end();) {
            // A count of 1 means only the cache holds it; a texture just stored through
            // addImage(Image*, key) has 2 until the pool drains and survives this call.
            if (entry->second->getReferenceCount() == 1) {
                unused.push_back(entry->second);
                // erase returns the next entry, so none is skipped.
                entry = textures_.erase(entry);
            } else {
                ++entry;
            }
        }
    }
    for (Texture2D* texture : unused) {
        texture->release();
    }
}

void TextureCache::storeTexture(const std::string& key, Texture2D* texture) {
    std::lock_guard<std::mutex> lock(texturesMutex_);
    textures_[key] = texture;
}

bool TextureCache::isCached(const std::string& fullPath) const {
    std::lock_guard<std::mutex> lock(texturesMutex_);
    // Tests the exact string only, which the loader passes as a full path.
    return textures_.count(fullPath) != 0;
}

void TextureCache::waitForQuit() {
    loader_.quit();
}

// Reports.

std::string TextureCache::getCachedTextureInfo() const {
    std::string report;
    char line[kReportLineSize];
    unsigned long totalBytes = 0;
    for (const auto& entry : textures_) {
        const Texture2D* texture = entry.second;
        const std::uint32_t bitsPerPixel = texture->getBitsPerPixelForFormat();
        // Unsigned 32-bit arithmetic, as the sizes are reported.
        const std::uint32_t bits = static_cast<std::uint32_t>(texture->getPixelsWide()) *
                                   static_cast<std::uint32_t>(texture->getPixelsHigh()) * bitsPerPixel;
        totalBytes += bits / 8;
        // snprintf cuts the line to the buffer's size, keys included.
        std::snprintf(line, sizeof line, "\"%s\" rc=%lu id=%lu %lu x %lu @ %ld bpp => %lu KB\n", entry.first.c_str(),
                      static_cast<unsigned long>(texture->getReferenceCount()),
                      static_cast<unsigned long>(texture->getName()),
                      static_cast<unsigned long>(texture->getPixelsWide()),
                      static_cast<unsigned long>(texture->getPixelsHigh()), static_cast<long>(bitsPerPixel),
                      static_cast<unsigned long>(bits / 8192));
        report += line;
    }
    // Example: 4194304 bytes in all print as 4096 KB (4.00 MB).
    std::snprintf(line, sizeof line, "TextureCache dumpDebugInfo: %ld textures, for %lu KB (%.2f MB)\n",
                  static_cast<long>(textures_.size()), totalBytes / 1024,
                  static_cast<double>(static_cast<float>(totalBytes) / 1048576.0f));
    report += line;
    return report;
}

std::string TextureCache::getDescription() const {
    return StringUtils::format("<TextureCache | Number of textures = %d>", static_cast<int>(textures_.size()));
}

} // namespace engine
