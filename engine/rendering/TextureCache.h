#pragma once
// TextureCache: one texture per image file, keyed by the file's full path, so that everything
// that names the same file shares one GL texture; files load at once or on a loader thread.

#include "engine/foundation/Ref.h"
#include "engine/rendering/TextureLoader.h"

#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {

class Image;
class Texture2D;

/// The director's one texture cache. It holds one reference to every texture it stores and
/// drops it when the entry goes. Main thread only: the loader thread (started by the first
/// asynchronous request) only decodes files, and textures are made on the main thread, one per
/// frame, by a function the cache schedules on the director's scheduler while requests are
/// unanswered. On shutdown the director calls `waitForQuit` before releasing the cache.
class TextureCache : public Ref {
public:
    TextureCache();
    /// Releases every texture; joins a loader thread that `waitForQuit` did not end.
    ~TextureCache() override;

    // Loading.

    /// The texture of the file, made now when the cache has none. Null for a name that is not
    /// found or a file that does not decode. An image larger than the GPU allows gives a texture
    /// without a GL texture, which is not stored.
    Texture2D* addImage(const std::string& path);
    /// The texture stored under `key` (exactly as given), else one made from the image and
    /// stored under the key even when its upload failed.
    Texture2D* addImage(Image* image, const std::string& key);
    /// Loads the file on the loader thread and calls `callback` (may be empty) on the main
    /// thread with its texture, or null when it cannot be read. Callbacks come in request order,
    /// at most one per frame. A file already cached is answered before this returns.
    virtual void addImageAsync(const std::string& path, const std::function<void(Texture2D*)>& callback);
    /// The first decoded, not yet answered request for the file loses its callback; its texture
    /// is still made and stored. Requests not yet decoded keep theirs.
    virtual void unbindImageAsync(const std::string& path);
    /// Every decoded, not yet answered request loses its callback.
    virtual void unbindAllImageAsync();

    // Looking up and removing; a key is tried as given, then as a file name's full path.

    /// Never loads.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    /// Drops every texture that only the cache still holds.
    void removeUnusedTextures();

    /// Lets the loader finish the requests it has and waits for its thread, when one was
    /// started. Decoded results still unanswered are dropped: their callbacks never run.
    void waitForQuit();

    // Reports.

    /// One line per texture (key, reference count, GL name, size, bits per pixel, kilobytes)
    /// and a last line with the count and the total memory.
    std::string getCachedTextureInfo() const;
    virtual std::string getDescription() const;

private:
    using TextureMap = std::unordered_map<std::string, Texture2D*>;

    /// Scheduled every frame while requests are unanswered: answers the oldest decoded one.
    void addImageAsyncCallBack(float deltaSeconds);
    /// The entry under the key, else under the key's full path; end() when neither exists.
    TextureMap::const_iterator findTexture(const std::string& key) const;
    /// Stores the texture (retained by the caller for the cache) under the key.
    void storeTexture(const std::string& key, Texture2D* texture);
    /// The loader's question, asked on its thread.
    bool isCached(const std::string& fullPath) const;

    // The main thread alone changes the map and reads it without the lock; it takes the lock to
    // change it, and the loader takes it to ask whether a path is cached.
    TextureMap textures_;
    mutable std::mutex texturesMutex_;
    int pendingCount_ = 0;  // asynchronous requests not yet answered
    TextureLoader loader_;  // last, so that its thread ends before the map goes
};

} // namespace engine
