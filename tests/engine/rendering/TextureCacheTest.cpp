/*
 * Tests the texture cache against a live GL context, using PNG files written to a temporary
 * folder. Synchronous loads are checked by full path, by search-path name and from an Image under
 * a key, along with removal of unused textures and the debug report. Asynchronous loads deliver
 * their callbacks while the director's scheduler runs frames. SetUp forces RGBA8888 as the default
 * alpha format and creates a fresh cache. TearDown waits for the loader before releasing the
 * cache, then drains the autorelease pool and restores the format. runFramesUntil acts as the main
 * loop, and frame_ records which frame delivered each answer.
 */
#include "engine/rendering/TextureCache.h"

#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Director.h"
#include "engine/foundation/Scheduler.h"
#include "engine/platform/FileUtils.h"
#include "engine/rendering/Image.h"
#include "engine/rendering/Texture2D.h"
#include "tests/engine/rendering/TextureFixtures.h"
#include "tests/support/GLTest.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace gl = engine::gl;
using engine::Image;
using engine::PixelFormat;
using engine::Texture2D;
using engine::TextureCache;
using programtest::Owned;
using texturetest::Bytes;

// Frames a test runs at most while it waits for the loader; each yields the processor once, so
// this bounds a hung loader without waiting for time to pass.
constexpr int kMaxFrames = 5000000;

class TextureCacheTest : public testsupport::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        savedDefaultFormat_ = Texture2D::getDefaultAlphaPixelFormat();
        Texture2D::setDefaultAlphaPixelFormat(PixelFormat::RGBA8888);
        scheduler_ = engine::Director::getInstance()->getScheduler();
        cache_ = new TextureCache();
    }
    void TearDown() override {
        // The loader is waited for before the release, so no pending load outlives the cache it
        // reports to.
        cache_->waitForQuit();
        cache_->release();
        drainPool();
        Texture2D::setDefaultAlphaPixelFormat(savedDefaultFormat_);
        EXPECT_EQ(gl::glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Clearing the current pool drops every autoreleased creation reference now. Reference count
    // checks after this see only real holders.
    static void drainPool() { engine::PoolManager::getInstance()->getCurrentPool()->clear(); }

    /// Runs frames of the director's scheduler until `done` holds; false when the bound ran out.
    bool runFramesUntil(const std::function<bool()>& done) {
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            // The condition is tested before each frame, so an already satisfied wait runs no
            // frame at all.
            if (done()) {
                return true;
            }
            scheduler_->update(0.0f);
            // Incremented after the update, so answers delivered during the first frame record
            // frame 0.
            ++frame_;
            std::this_thread::yield();
        }
        return done();
    }

    /// A 2 x 2 RGBA picture of one colour, written as a PNG; its full path.
    std::string writePicture(const std::string& name, unsigned char shade) {
        // 2 x 2 pixels x 4 channels gives 16 bytes, all of one shade.
        return texturetest::writePng(folder_, name, 2, 2, 4, Bytes(16, shade));
    }

    /// What one callback received, and when.
    struct Answer {
        int request;
        Texture2D* texture;
        int frame;
        std::thread::id thread;
    };
    std::function<void(Texture2D*)> recordAnswer(int request) {
        // Captures the fixture and the request number, and stores the frame and thread at delivery
        // so tests can check order, timing and thread.
        return [this, request](Texture2D* texture) {
            answers_.push_back({request, texture, frame_, std::this_thread::get_id()});
        };
    }

    testsupport::TempDir folder_;
    engine::Scheduler* scheduler_ = nullptr;
    TextureCache* cache_ = nullptr;
    std::vector<Answer> answers_;
    int frame_ = 0;
    PixelFormat savedDefaultFormat_ = PixelFormat::AUTO;
};

TEST_F(TextureCacheTest, APngLoadedThroughTheCacheDrawsItsDecodedPremultipliedPixels) {
    const int width = 4;
    const int height = 3;
    Bytes pixels = imagefixtures::pattern(width, height, 4);
    // Alpha 128 premultiplies 200, 100, 50 to 200 x 128 / 255 ≈ 100, then 50 and 25, which is the
    // value checked below.
    const Bytes halfOrange = {200, 100, 50, 128};
    std::copy(halfOrange.begin(), halfOrange.end(), pixels.begin());
    const std::string path = texturetest::writePng(folder_, "pitch.png", width, height, 4, pixels);

    Texture2D* texture = cache_->addImage(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache_->addImage(path), texture) << "one texture per file";
    // addImage returns the texture without a reference for the caller, so the cache's own
    // reference is the only one.
    EXPECT_EQ(texture->getReferenceCount(), 1u) << "held by the cache alone";
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::RGBA8888);

    Owned<Image> decoded(new Image());
    // A separate decode of the same file gives the premultiplied bytes the drawn texture must
    // reproduce.
    ASSERT_TRUE(decoded->initWithImageFile(path));
    const Bytes expected(decoded->getData(), decoded->getData() + decoded->getDataLen());
    EXPECT_EQ(Bytes(expected.begin(), expected.begin() + 4), (Bytes{100, 50, 25, 128})) << "premultiplied";

    EXPECT_EQ(texturetest::drawTexture(*texture), expected);
}

TEST_F(TextureCacheTest, AShortNameFindsAndRemovesTheTextureStoredUnderItsFullPath) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::vector<std::string> savedSearchPaths = files->getSearchPaths();
    const std::string fullPath = writePicture("ball.png", 0xFF);
    // With the folder as the only search path, the short name resolves to the full path written
    // above.
    files->setSearchPaths({folder_.path() + "/"});

    Texture2D* texture = cache_->addImage("ball.png");
    EXPECT_EQ(cache_->getTextureForKey(fullPath), texture);
    EXPECT_EQ(cache_->getTextureForKey("ball.png"), texture);
    EXPECT_EQ(cache_->addImage(fullPath), texture);
    // Removal by the short name finds the entry stored under the full path.
    cache_->removeTextureForKey("ball.png");
    EXPECT_EQ(cache_->getTextureForKey(fullPath), nullptr);

    EXPECT_EQ(cache_->addImage("no-such-picture.png"), nullptr);
    // No ASSERT comes before this line, so the saved search paths are always restored.
    files->setSearchPaths(savedSearchPaths);
}

TEST_F(TextureCacheTest, AnImageStoredUnderAKeyIsFoundByThatExactKeyOnly) {
    Owned<Image> image(new Image());
    const Bytes pixels(4, 0xFF);
    // A 1 x 1 picture of 4 bytes at 8 bits per component.
    ASSERT_TRUE(image->initWithRawData(pixels.data(), 4, 1, 1, 8));
    Texture2D* texture = cache_->addImage(image.get(), "/en_test_image");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache_->addImage(image.get(), "/en_test_image"), texture);
    drainPool();
    EXPECT_EQ(texture->getReferenceCount(), 1u) << "the creation reference was autoreleased";
    EXPECT_EQ(cache_->getTextureForKey("/en_test_image"), texture);
    // The same name without the leading slash finds nothing.
    EXPECT_EQ(cache_->getTextureForKey("en_test_image"), nullptr);
}

TEST_F(TextureCacheTest, RemovingUnusedTexturesKeepsTheOnesSomebodyHolds) {
    const std::string heldPath = writePicture("held.png", 0x10);
    const std::string loosePath = writePicture("loose.png", 0x20);
    Texture2D* held = cache_->addImage(heldPath);
    Texture2D* loose = cache_->addImage(loosePath);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(loose, nullptr);
    const GLuint looseName = loose->getName();
    // An extra reference that the cache does not own. removeUnusedTextures keeps this texture and
    // drops the one whose only reference is the cache's.
    held->retain();  // as a sprite would

    cache_->removeUnusedTextures();
    EXPECT_EQ(cache_->getTextureForKey(heldPath), held);
    EXPECT_EQ(cache_->getTextureForKey(loosePath), nullptr);
    // Once its entry goes, the loose texture's GL name no longer refers to a texture.
    EXPECT_EQ(gl::glIsTexture(looseName), GL_FALSE) << "the texture went with its entry";

    cache_->removeAllTextures();
    EXPECT_EQ(cache_->getTextureForKey(heldPath), nullptr);
    EXPECT_EQ(held->getReferenceCount(), 1u) << "the holder's reference is all that is left";
    // Balances the retain above.
    held->release();
}

TEST_F(TextureCacheTest, TheReportHasOneLinePerTextureAndATotal) {
    EXPECT_EQ(cache_->getCachedTextureInfo(), "TextureCache dumpDebugInfo: 0 textures, for 0 KB (0.00 MB)\n");

    Owned<Image> image(new Image());
    const Bytes pixels(64 * 32 * 4, 0x80);
    ASSERT_TRUE(image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), 64, 32, 8));
    Texture2D* texture = cache_->addImage(image.get(), "/en_report");
    drainPool();

    // 64 x 32 pixels x 4 bytes = 8192 bytes = 8 KB, and 8 / 1024 ≈ 0.0078 rounds to 0.01 MB.
    EXPECT_EQ(cache_->getCachedTextureInfo(), "\"/en_report\" rc=1 id=" + std::to_string(texture->getName()) +
                                                  " 64 x 32 @ 32 bpp => 8 KB\n"
                                                  "TextureCache dumpDebugInfo: 1 textures, for 8 KB (0.01 MB)\n");
    EXPECT_EQ(cache_->getDescription(), "<TextureCache | Number of textures = 1>");
}

TEST_F(TextureCacheTest, AsynchronousLoadsCallBackOnTheMainThreadInRequestOrderAndMissingFilesWithNull) {
    // Enough files that the loader is still decoding while the main thread stores textures.
    constexpr int kFiles = 16;
    std::vector<std::string> paths;
    for (int file = 0; file < kFiles; ++file) {
        paths.push_back(writePicture("picture" + std::to_string(file) + ".png", static_cast<unsigned char>(file)));
    }
    // Request 1 points at a file that does not exist, so its answer must be null while the later
    // requests still succeed.
    paths[1] = folder_.file("missing.png");
    for (int request = 0; request < static_cast<int>(paths.size()); ++request) {
        cache_->addImageAsync(paths[request], recordAnswer(request));
    }
    EXPECT_TRUE(answers_.empty()) << "nothing was cached, so nothing is answered at once";
    ASSERT_TRUE(runFramesUntil([&] { return answers_.size() == paths.size(); }));

    for (int request = 0; request < static_cast<int>(paths.size()); ++request) {
        const Answer& answer = answers_[request];
        EXPECT_EQ(answer.request, request);
        EXPECT_EQ(answer.thread, std::this_thread::get_id());
        // For the missing file, the look-up and the answer are both null.
        EXPECT_EQ(answer.texture, cache_->getTextureForKey(paths[request])) << paths[request];
        if (request > 0) {
            // Strictly increasing frames mean at most one answer is delivered per frame.
            EXPECT_GT(answer.frame, answers_[request - 1].frame) << "one texture per frame";
        }
    }
    EXPECT_EQ(answers_[1].texture, nullptr) << "the missing file";
    EXPECT_NE(answers_[kFiles - 1].texture, nullptr);

    // The answered requests no longer keep a function scheduled: frames run on untouched.
    answers_.clear();
    // Three idle frames must deliver no repeat answers.
    for (int frame = 0; frame < 3; ++frame) {
        scheduler_->update(0.0f);
    }
    EXPECT_TRUE(answers_.empty());
}

// Under ThreadSanitizer this shows that the loader's "already cached?" look-ups and the main
// thread's changes to the cache do not race.
TEST_F(TextureCacheTest, TheLoaderLooksUpTheCacheWhileTheMainThreadChangesIt) {
    constexpr int kRequests = 200;
    const std::string path = writePicture("busy.png", 0x5A);
    for (int request = 0; request < kRequests; ++request) {
        // All 200 requests name one file, so the loader keeps checking whether it is already
        // cached while the loop below adds and removes other keys.
        cache_->addImageAsync(path, recordAnswer(request));
    }
    Owned<Image> image(new Image());
    const Bytes pixel(4, 0xFF);
    ASSERT_TRUE(image->initWithRawData(pixel.data(), 4, 1, 1, 8));
    for (int change = 0; change < kRequests; ++change) {
        const std::string key = "/en_busy_" + std::to_string(change);
        cache_->addImage(image.get(), key);
        cache_->removeTextureForKey(key);
    }
    ASSERT_TRUE(runFramesUntil([&] { return answers_.size() == kRequests; }));
    for (int request = 0; request < kRequests; ++request) {
        EXPECT_EQ(answers_[request].request, request);
        EXPECT_NE(answers_[request].texture, nullptr);
    }
    // Every request shares the cached texture, checked here through the first answer.
    EXPECT_EQ(answers_.front().texture, cache_->getTextureForKey(path));
}

TEST_F(TextureCacheTest, TwoRequestsForOneNewFileShareOneTexture) {
    const std::string path = writePicture("twice.png", 0x44);
    cache_->addImageAsync(path, recordAnswer(0));
    cache_->addImageAsync(path, recordAnswer(1));
    ASSERT_TRUE(runFramesUntil([&] { return answers_.size() == 2; }));

    EXPECT_EQ(answers_[0].request, 0);
    EXPECT_EQ(answers_[1].request, 1);
    ASSERT_NE(answers_[0].texture, nullptr);
    // The second request for the same new file gets the same texture, and the cache holds one
    // entry.
    EXPECT_EQ(answers_[1].texture, answers_[0].texture);
    EXPECT_EQ(cache_->getTextureForKey(path), answers_[0].texture);
    EXPECT_EQ(cache_->getDescription(), "<TextureCache | Number of textures = 1>");
}

TEST_F(TextureCacheTest, ARequestForACachedFileIsAnsweredBeforeItReturns) {
    const std::string path = writePicture("cached.png", 0x55);
    Texture2D* texture = cache_->addImage(path);
    cache_->addImageAsync(path, recordAnswer(0));
    // Answered synchronously: no frame has run yet.
    ASSERT_EQ(answers_.size(), 1u);
    EXPECT_EQ(answers_[0].texture, texture);
}

TEST_F(TextureCacheTest, ARequestWithoutACallbackStillMakesAndStoresItsTexture) {
    const std::string path = writePicture("quiet.png", 0x66);
    cache_->addImageAsync(path, nullptr);
    // With no callback, the stored texture is the only sign that the request finished.
    ASSERT_TRUE(runFramesUntil([&] { return cache_->getTextureForKey(path) != nullptr; }));
    EXPECT_EQ(cache_->getTextureForKey(path)->getPixelsWide(), 2);
}

TEST_F(TextureCacheTest, TheLoaderStartsAgainAfterItWasStopped) {
    cache_->addImageAsync(writePicture("first.png", 0x77), recordAnswer(0));
    ASSERT_TRUE(runFramesUntil([&] { return answers_.size() == 1; }));
    // Stops the loader after its first answer. The next request must start it again.
    cache_->waitForQuit();

    cache_->addImageAsync(writePicture("second.png", 0x88), recordAnswer(1));
    ASSERT_TRUE(runFramesUntil([&] { return answers_.size() == 2; }));
    EXPECT_NE(answers_[1].texture, nullptr);
}

TEST_F(TextureCacheTest, ACacheReleasedWithRequestsUnansweredLeavesNothingScheduled) {
    // Not the fixture's cache, so TearDown never touches it.
    auto* doomed = new TextureCache();
    doomed->addImageAsync(writePicture("doomed.png", 0x99), recordAnswer(0));
    doomed->waitForQuit();
    doomed->release();
    // A frame would call the released cache if it were still scheduled.
    scheduler_->update(0.0f);
    EXPECT_TRUE(answers_.empty());
}

} // namespace
