#include "engine/foundation/AutoreleasePool.h"
#include "engine/foundation/Director.h"
#include "engine/platform/DirectorCaller.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/ES2Renderer.h"
#include "engine/platform/GLViewImpl.h"
#include "engine/rendering/GLCalls.h"
#include "host/gl/GLContext.h"
#include "host/window/DeviceSettings.h"
#include "host/window/TextInput.h"
#include "tests/host/window/TextReceiver.h"

#include "tests/engine/platform/GeometryAssertions.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using engine::EAGLView;
using engine::GLViewImpl;
using engine::Rect;

// Each test opens its own surfaces (one at a time) and leaves the settings and the director as
// it found them.
class SurfaceTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (engine::Director::getInstanceIfCreated() != nullptr) {
            engine::Director::getInstance()->end();
            engine::Director::getInstance()->mainLoop();
        }
        engine::PoolManager::getInstance()->getCurrentPool()->clear();
        if (view != nullptr) {
            view->release();
        }
        host::deviceSettings() = saved;
    }

    /// A retained view of the frame with the current surface formats.
    EAGLView* openView(const Rect& frame) {
        EAGLView* made = EAGLView::viewWithFrame(frame, GLViewImpl::getSurfacePixelFormat(),
                                                 GLViewImpl::getSurfaceDepthFormat());
        if (made != nullptr) {
            made->retain();
        }
        return made;
    }

    const host::DeviceSettings saved = host::deviceSettings();
    EAGLView* view = nullptr;
};

TEST_F(SurfaceTest, MakesTheSurfaceTheContextAttributesAskFor) {
    // The initial attributes' formats: 565 colour, 16-bit depth. The surface is the bounds
    // truncated, then scaled: 100.5 x 60.7 points at 2 pixels a point.
    host::deviceSettings().screenScale = 2.0f;
    view = EAGLView::viewWithFrame(Rect(0, 0, 100.5f, 60.7f), EAGLView::kEAGLColorFormatRGB565, GL_DEPTH_COMPONENT16);
    ASSERT_NE(view, nullptr);
    view->retain();
    EXPECT_EQ(view->getWidth(), 200);
    EXPECT_EQ(view->getHeight(), 120);
    EXPECT_TRUE(platformtest::sameSize(view->surfaceSize(), engine::Size(200, 120)));
    EXPECT_EQ(view->renderer()->pixelFormat(), static_cast<GLenum>(GL_RGB565));
    EXPECT_GE(view->context()->getBufferBits().red, 5);
    EXPECT_GE(view->context()->getBufferBits().depth, 16);
    // The bounds' far corner is the surface's.
    EXPECT_EQ(view->convertPointFromViewToSurface(engine::Vec2(100.5f, 60.7f)), engine::Vec2(200, 120));
    EXPECT_TRUE(std::regex_match(view->renderer()->description(),
                                 std::regex("<ES2Renderer = [0-9A-F]{8} \\| size = 200x120>")))
        << view->renderer()->description();
    view->release();
    view = nullptr;
    // The pool's reference goes too: one window and context at a time.
    engine::PoolManager::getInstance()->getCurrentPool()->clear();

    // The game's attributes: RGBA8 with a depth buffer that carries the stencil too.
    engine::GLContextAttrs game;
    game.redBits = game.greenBits = game.blueBits = game.alphaBits = 8;
    game.depthBits = 24;
    game.stencilBits = 8;
    engine::GLView::setGLContextAttrs(game);
    GLViewImpl::convertAttrs();
    host::deviceSettings().screenScale = 1.0f;
    view = openView(Rect(0, 0, 64, 48));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->renderer()->pixelFormat(), static_cast<GLenum>(GL_RGBA8_OES));
    EXPECT_EQ(view->depthFormat(), static_cast<GLenum>(GL_DEPTH24_STENCIL8_OES));
    const host::GLBufferBits& bits = view->context()->getBufferBits();
    EXPECT_EQ(bits.alpha, 8);
    EXPECT_GE(bits.depth, 24);
    EXPECT_GE(bits.stencil, 8);

    // A conversion never lowers a format again.
    engine::GLView::setGLContextAttrs(engine::GLContextAttrs());
    GLViewImpl::convertAttrs();
    EXPECT_EQ(GLViewImpl::getSurfacePixelFormat(), EAGLView::kEAGLColorFormatRGBA8);
    EXPECT_EQ(EAGLView::convertPixelFormat("anything else"), static_cast<GLenum>(GL_RGBA8_OES));
}

TEST_F(SurfaceTest, GLViewOnTheSurfaceFitsItsPixelsAndReadsTheScissorBackInPoints) {
    view = openView(Rect(0, 0, 1136, 640));
    ASSERT_NE(view, nullptr);
    GLViewImpl* glView = GLViewImpl::createWithEAGLView(view);
    ASSERT_NE(glView, nullptr);
    EXPECT_TRUE(platformtest::sameSize(glView->getFrameSize(), engine::Size(1136, 640)));
    EXPECT_TRUE(glView->isOpenGLReady());
    EXPECT_EQ(glView->getEAGLView(), view);
    engine::Director::getInstance()->setOpenGLView(glView);
    glView->setDesignResolutionSize(1280, 960, engine::ResolutionPolicy::FIXED_WIDTH);

    glView->setScissorInPoints(100, 50, 200, 100);
    engine::gl::glEnable(GL_SCISSOR_TEST);
    EXPECT_TRUE(glView->isScissorEnabled());
    const Rect scissor = glView->getScissorRect();
    engine::gl::glDisable(GL_SCISSOR_TEST);
    // The box GL holds is (88, 43, 177, 88) in pixels: whole pixels of the mapped rectangle.
    EXPECT_NEAR(scissor.origin.x, 88 / 0.8875f, 1e-3);
    EXPECT_NEAR(scissor.origin.y, (43 + 0.3875f) / 0.8875f, 1e-3);
    EXPECT_NEAR(scissor.size.width, 177 / 0.8875f, 1e-3);
    EXPECT_NEAR(scissor.size.height, 88 / 0.8875f, 1e-3);

    glView->setIMEKeyboardState(true);
    EXPECT_TRUE(host::isTextInputActive());
    EXPECT_TRUE(view->isFirstResponder());
    glView->setIMEKeyboardState(false);
    EXPECT_FALSE(host::isTextInputActive());

    int presents = 0;
    view->context()->setPresentHook([&] { ++presents; });
    glView->swapBuffers();
    EXPECT_EQ(presents, 1);
    view->context()->setPresentHook(nullptr);
}

TEST_F(SurfaceTest, ViewTurnsKeyboardNoticesIntoDesignPointsAndShiftsItsFrame) {
    view = openView(Rect(0, 0, 1024, 768));
    ASSERT_NE(view, nullptr);
    engine::Director::getInstance()->setOpenGLView(GLViewImpl::createWithEAGLView(view));
    engine::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
        1280, 960, engine::ResolutionPolicy::FIXED_WIDTH);  // 0.8 pixels a point
    windowtest::TextReceiver receiver;

    // A keyboard covering the bottom 300 points slides up from below the view.
    EAGLView::KeyboardNotice notice;
    notice.kind = EAGLView::KeyboardNotification::WILL_SHOW;
    notice.beginFrame = Rect(0, 768, 1024, 300);
    notice.endFrame = Rect(0, 468, 1024, 300);
    notice.durationSeconds = 0.25f;
    view->onUIKeyboardNotification(notice);
    ASSERT_EQ(receiver.notices.size(), 1u);
    EXPECT_TRUE(platformtest::sameRect(receiver.notices[0].end, Rect(0, 0, 1280, 375)));
    EXPECT_TRUE(platformtest::sameRect(receiver.notices[0].begin, Rect(0, -375, 1280, 375)));
    EXPECT_FLOAT_EQ(receiver.notices[0].duration, 0.25f);
    ASSERT_NE(view->keyboardShowNotification(), nullptr);

    notice.kind = EAGLView::KeyboardNotification::DID_SHOW;
    view->onUIKeyboardNotification(notice);
    EXPECT_TRUE(view->isKeyboardShown());
    // The caret sits a small font's height above the keyboard, counted from the view's height.
    EXPECT_TRUE(platformtest::sameRect(view->caretRect(), Rect(0, 768 - (375 + 12), 1280, 0)));

    notice.kind = EAGLView::KeyboardNotification::DID_HIDE;
    view->onUIKeyboardNotification(notice);
    EXPECT_FALSE(view->isKeyboardShown());
    EXPECT_TRUE(platformtest::sameRect(view->caretRect(), Rect::ZERO));

    // Another edit field handles the kept will-show notice again.
    view->doAnimationWhenAnotherEditBeClicked();
    EXPECT_EQ(receiver.notices.size(), 4u);

    view->doAnimationWhenKeyboardMoveWithDuration(0.3f, 100);
    EXPECT_TRUE(platformtest::sameRect(view->getFrame(), Rect(0, -80, 1024, 768)));
    view->doAnimationWhenKeyboardMoveWithDuration(0.3f, -5);
    EXPECT_TRUE(platformtest::sameRect(view->getFrame(), Rect(0, 0, 1024, 768)));

    // Composed text: an insertion drops it, an unmark commits it.
    EXPECT_FALSE(view->canBecomeFirstResponder());
    view->setMarkedText("か");
    view->insertText("日本");
    view->setMarkedText("한");
    view->unmarkText();
    view->deleteBackward();
    EXPECT_EQ(receiver.received, (std::vector<std::string>{"日本", "한", "<delete>"}));
    EXPECT_FALSE(view->hasMarkedText());
}

} // namespace
