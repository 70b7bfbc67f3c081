/*
 * Bridges the widget and its platform wrapper. The constructor routes the wrapper's load questions
 * and notices to the widget's callbacks, and draw converts the widget's on-screen rectangle into
 * the platform view's frame.
 */
#include "engine/ui/WebViewImpl.h"

#include "engine/foundation/Director.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Node.h"
#include "engine/ui/WebView.h"

namespace engine::experimental::ui {

WebViewImpl::WebViewImpl(WebView* webView) : webView_(webView) {
    // Each lambda reads the widget's callback at call time, so callbacks set after construction
    // still take effect; with no start callback set, the load proceeds.
    wrapper_.shouldStartLoading = [webView](const std::string& url) {
        return webView->shouldStartLoadingCallback ? webView->shouldStartLoadingCallback(webView, url) : true;
    };
    wrapper_.didFinishLoading = [webView](const std::string& url) {
        if (webView->didFinishLoadingCallback) {
            webView->didFinishLoadingCallback(webView, url);
        }
    };
    wrapper_.didFailLoading = [webView](const std::string& url) {
        if (webView->didFailLoadingCallback) {
            webView->didFailLoadingCallback(webView, url);
        }
    };
    wrapper_.onJsCallback = [webView](const std::string& url) {
        if (webView->jsCallback) {
            webView->jsCallback(webView, url);
        }
    };
}

void WebViewImpl::draw(Renderer* /*renderer*/, const Mat4& /*transform*/, std::uint32_t flags) {
    // Only draws in which the transform changed recompute the frame.
    if ((flags & Node::FLAGS_TRANSFORM_DIRTY) == 0) {
        return;
    }
    Director* director = Director::getInstance();
    const GLView* glView = director->getOpenGLView();
    const EAGLView* eaglView = glView != nullptr ? glView->getEAGLView() : nullptr;
    if (eaglView == nullptr) {
        return;
    }
    const Size& frameSize = glView->getFrameSize();  // pixels
    const Size& winSize = director->getWinSize();     // design points
    const float k = eaglView->getContentScaleFactor();
    const float scaleX = glView->getScaleX();
    const float scaleY = glView->getScaleY();
    const Size& size = webView_->getContentSize();
    const Vec2 leftBottom = webView_->convertToWorldSpace(Vec2::ZERO);
    const Vec2 rightTop = webView_->convertToWorldSpace(Vec2(size.width, size.height));
    // Design points become frame pixels about the screen centre, with top measured down from the
    // frame's top, and dividing by k gives platform points. Example: a 1136 x 640 frame, a 568 x
    // 320 design size, GL scale 2, k of 2 and a widget from (100, 50) to (300, 150) give left 200
    // px, top 340 px and a frame of (100, 170, 200, 100).
    const float left = frameSize.width / 2 + (leftBottom.x - winSize.width / 2) * scaleX;
    const float top = frameSize.height / 2 - (rightTop.y - winSize.height / 2) * scaleY;
    wrapper_.setFrame(left / k, top / k, (rightTop.x - leftBottom.x) * scaleX / k,
                      (rightTop.y - leftBottom.y) * scaleY / k);
}

void WebViewImpl::setVisible(bool visible) {
    wrapper_.setVisible(visible);
}

} // namespace engine::experimental::ui
