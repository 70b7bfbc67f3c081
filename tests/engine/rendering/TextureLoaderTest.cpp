#include "engine/rendering/TextureLoader.h"

#include "engine/platform/FileUtils.h"
#include "engine/rendering/Image.h"
#include "tests/engine/rendering/TextureFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::TextureLoader;

// Paths the loader is asked about but never decodes: the test answers "cached" for them and
// learns from the question how far the loader has come. A marker whose result still waits is
// not asked about again, so a second one has a name of its own.
const std::string kMarker = "/marker-never-decoded";
const std::string kSecondMarker = "/marker-never-decoded-2";
const std::string kGate = "/gate-never-decoded";
// Bounds the wait for a result the loader is about to queue; each round yields once.
constexpr int kMaxSpins = 5000000;

// Whether the loader reached the point the promise marks. The bound only keeps a broken loader
// from hanging the test program; a working one gets there at once.
bool answered(std::promise<void>& reached) {
    return reached.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
}

class TextureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Made here, so the loader thread only ever uses it.
        ASSERT_NE(engine::FileUtils::getInstance(), nullptr);
        const texturetest::Bytes pixels(2 * 2 * 4, 0xFF);
        fileA_ = texturetest::writePng(folder_, "a.png", 2, 2, 4, pixels);
        fileB_ = texturetest::writePng(folder_, "b.png", 2, 2, 4, pixels);
    }

    void TearDown() override {
        // A test that failed before opening the gate must not leave the loader waiting at it.
        if (!gateOpened_) {
            openGate();
        }
        loader_.quit();
    }

    void openGate() {
        gateOpened_ = true;
        gateOpen_.set_value();
    }

    // The loader's question, answered on its thread: the marker tells that every request before
    // it has its result waiting; the gate holds the loader until the test opens it.
    bool isCached(const std::string& path) {
        if (path == kMarker || path == kSecondMarker) {
            markerAsked_.set_value();
            return true;
        }
        if (path == kGate) {
            gateReached_.set_value();
            gateOpen_.get_future().wait();
            return true;
        }
        return cached_.count(path) != 0;
    }

    void push(const std::string& path, TextureLoader::Callback callback = nullptr) {
        auto request = std::make_unique<TextureLoader::Request>();
        request->fullPath = path;
        request->callback = std::move(callback);
        loader_.push(std::move(request));
    }

    /// Every result waiting now, in order; images released.
    struct Taken {
        std::string path;
        bool decoded;
        bool hasCallback;
    };
    std::vector<Taken> takeAll() {
        std::vector<Taken> taken;
        while (const TextureLoader::Result* waiting = loader_.peekResult()) {
            EXPECT_EQ(waiting, loader_.peekResult()) << "a result stays until it is popped";
            const TextureLoader::Result result = loader_.popResult();
            taken.push_back({result.request->fullPath, result.image != nullptr, bool(result.request->callback)});
            if (result.image != nullptr) {
                result.image->release();
            }
        }
        return taken;
    }

    /// Waits until the loader asks about the marker (every earlier request has its result
    /// then), and takes the results through the marker's own, which follows at once.
    std::vector<Taken> takeThroughMarker() {
        EXPECT_TRUE(answered(markerAsked_));
        std::vector<Taken> taken;
        const auto throughMarker = [&taken] {
            return !taken.empty() && (taken.back().path == kMarker || taken.back().path == kSecondMarker);
        };
        for (int spin = 0; spin < kMaxSpins && !throughMarker(); ++spin) {
            for (Taken& result : takeAll()) {
                taken.push_back(std::move(result));
            }
            std::this_thread::yield();
        }
        return taken;
    }

    testsupport::TempDir folder_;
    std::string fileA_;
    std::string fileB_;
    std::set<std::string> cached_;
    std::promise<void> markerAsked_;
    std::promise<void> gateReached_;
    std::promise<void> gateOpen_;
    bool gateOpened_ = false;
    TextureLoader loader_{[this](const std::string& path) { return isCached(path); }};
};

TEST_F(TextureLoaderTest, AnswersInRequestOrderAndDecodesOnlyFilesNeitherCachedNorWaiting) {
    cached_.insert(fileB_);
    loader_.start();
    push(fileA_);
    push(fileA_);
    push(fileB_);
    push(folder_.file("missing.png"));
    push(kMarker);

    const std::vector<Taken> taken = takeThroughMarker();
    ASSERT_EQ(taken.size(), 5u);
    EXPECT_EQ(taken[0].path, fileA_);
    EXPECT_TRUE(taken[0].decoded);
    EXPECT_EQ(taken[1].path, fileA_);
    EXPECT_FALSE(taken[1].decoded) << "the first result for the file is still waiting";
    EXPECT_EQ(taken[2].path, fileB_);
    EXPECT_FALSE(taken[2].decoded) << "already cached";
    EXPECT_EQ(taken[3].path, folder_.file("missing.png"));
    EXPECT_FALSE(taken[3].decoded) << "missing";
    EXPECT_EQ(taken[4].path, kMarker);
}

TEST_F(TextureLoaderTest, AResultStillBeingHandledKeepsItsFileFromBeingDecodedAgain) {
    loader_.start();
    push(fileA_);
    push(kMarker);
    ASSERT_TRUE(answered(markerAsked_));
    const TextureLoader::Result* handling = loader_.peekResult();
    ASSERT_NE(handling, nullptr);
    ASSERT_EQ(handling->request->fullPath, fileA_);
    EXPECT_NE(handling->image, nullptr);

    // The main thread has not stored the texture yet, and the result is still in its hands.
    markerAsked_ = std::promise<void>();
    push(fileA_);
    push(kSecondMarker);
    ASSERT_TRUE(answered(markerAsked_));
    const TextureLoader::Result first = loader_.popResult();
    first.image->release();
    // The first marker, the second request for the file and the second marker.
    std::vector<Taken> taken;
    for (int spin = 0; spin < kMaxSpins && taken.size() < 3; ++spin) {
        for (Taken& result : takeAll()) {
            taken.push_back(std::move(result));
        }
        std::this_thread::yield();
    }
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[1].path, fileA_);
    EXPECT_FALSE(taken[1].decoded);
}

TEST_F(TextureLoaderTest, UnbindingEmptiesWaitingCallbacksAndLeavesUndecodedRequestsTheirs) {
    const auto callback = [](engine::Texture2D*) {};
    loader_.start();
    push(fileA_, callback);
    push(fileB_, callback);
    push(fileA_, callback);
    push(kGate, callback);
    push(fileB_, callback);  // behind the gate: not decoded while the test unbinds
    ASSERT_TRUE(answered(gateReached_));

    loader_.unbind(fileA_);
    loader_.unbind(folder_.file("never-requested.png"));
    openGate();
    push(kMarker);

    std::vector<Taken> taken = takeThroughMarker();
    ASSERT_EQ(taken.size(), 6u);
    EXPECT_FALSE(taken[0].hasCallback) << "the first waiting result for a.png";
    EXPECT_TRUE(taken[1].hasCallback);
    EXPECT_TRUE(taken[2].hasCallback) << "only the first one for the file";
    EXPECT_TRUE(taken[4].hasCallback) << "not decoded when unbound";

    push(fileA_, callback);
    push(fileB_, callback);
    markerAsked_ = std::promise<void>();
    push(kSecondMarker);
    ASSERT_TRUE(answered(markerAsked_));
    loader_.unbindAll();
    taken = takeAll();
    ASSERT_GE(taken.size(), 2u);
    EXPECT_FALSE(taken[0].hasCallback);
    EXPECT_FALSE(taken[1].hasCallback);
}

TEST_F(TextureLoaderTest, QuittingWakesTheLoaderDropsWaitingResultsAndAllowsAStartAgain) {
    loader_.quit();  // never started: nothing to wait for
    EXPECT_FALSE(loader_.isStarted());

    loader_.start();
    push(fileA_);
    push(fileB_);
    loader_.quit();
    EXPECT_FALSE(loader_.isStarted());
    EXPECT_TRUE(takeAll().empty()) << "results left waiting are dropped";

    loader_.start();
    push(kMarker);
    EXPECT_EQ(takeThroughMarker().size(), 1u);
}

} // namespace
