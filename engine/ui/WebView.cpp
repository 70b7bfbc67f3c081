/*
 * Forwards the web view widget's calls to its implementation, which the constructor makes and the
 * destructor deletes. Visibility and drawing first run the node's own behaviour and then the
 * platform side's, and cloning copies only the callbacks.
 */
#include "engine/ui/WebView.h"

#include "engine/ui/WebViewImpl.h"

#include <new>

namespace engine::experimental::ui {

WebView::WebView() : impl_(new (std::nothrow) WebViewImpl(this)) {}

WebView* WebView::create() {
    auto* webView = new (std::nothrow) WebView();
    // The nothrow-made implementation may be null, so creation fails rather than return a widget
    // whose calls would reach a null implementation.
    if (webView != nullptr && webView->impl_ != nullptr && webView->init()) {
        webView->autorelease();
        return webView;
    }
    delete webView;
    return nullptr;
}

WebView::~WebView() {
    delete impl_;
}

void WebView::loadURL(const std::string& url) {
    impl_->loadURL(url);
}

void WebView::reload() {
    impl_->reload();
}

void WebView::setScalesPageToFit(bool scales) {
    impl_->setScalesPageToFit(scales);
}

void WebView::setVisible(bool visible) {
    Node::setVisible(visible);
    impl_->setVisible(visible);
}

void WebView::draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) {
    Node::draw(renderer, transform, flags);
    impl_->draw(renderer, transform, flags);
}

engine::ui::Widget* WebView::createCloneInstance() {
    return WebView::create();
}

void WebView::copySpecialProperties(Widget* model) {
    // A model that is not a web view copies nothing.
    auto* webView = dynamic_cast<WebView*>(model);
    if (webView == nullptr) {
        return;
    }
    shouldStartLoadingCallback = webView->shouldStartLoadingCallback;
    didFinishLoadingCallback = webView->didFinishLoadingCallback;
    didFailLoadingCallback = webView->didFailLoadingCallback;
    jsCallback = webView->jsCallback;
}

} // namespace engine::experimental::ui
