#pragma once
// A director holding a GL view with no surface, for tests of the fitting, the viewport and the
// touches; GL calls go nowhere (no context is current) unless a test logs them.

#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Director.h"
#include "engine/platform/GLView.h"

#include <gtest/gtest.h>

namespace platformtest {

/// The platform-neutral GL view over nothing.
class BareGLView : public engine::GLView {
public:
    BareGLView(float width, float height) { setFrameSize(width, height); }
    void end() override { release(); }
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
};

/// A frame of the size, handed to a fresh director; the director is purged afterwards.
class GLViewTest : public ::testing::Test {
protected:
    void makeView(float width, float height) {
        view = new BareGLView(width, height);
        engine::Director::getInstance()->setOpenGLView(view);
        view->release();  // the director's reference remains
    }

    void TearDown() override {
        if (engine::Director::getInstanceIfCreated() != nullptr) {
            engine::Director::getInstance()->end();
            engine::Director::getInstance()->mainLoop();
        }
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    BareGLView* view = nullptr;
};

} // namespace platformtest
