#pragma once
// WebViewImpl: the web view widget's platform side: it keeps the platform panel over the
// widget's rectangle on screen and relays the panel's load questions and notices to the
// widget's callbacks.

#include "engine/foundation/Mat4.h"
#include "engine/ui/WebViewWrapper.h"

#include <cstdint>
#include <string>

namespace engine {
class Renderer;
}

namespace engine::experimental::ui {

class WebView;

/// Owned by its widget, which it does not retain. Main thread only.
class WebViewImpl {
public:
    explicit WebViewImpl(WebView* webView);
    virtual ~WebViewImpl() = default;
    WebViewImpl(const WebViewImpl&) = delete;
    WebViewImpl& operator=(const WebViewImpl&) = delete;

    /// In draws where the widget's transform changed, lays the panel over the widget's
    /// axis-aligned rectangle (rotation is not followed), setting it only when it moved.
    virtual void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags);
    virtual void setVisible(bool visible);

    void loadURL(const std::string& url) { wrapper_.loadUrl(url); }
    void reload() { wrapper_.reload(); }
    void setScalesPageToFit(bool scales) { wrapper_.setScalesPageToFit(scales); }

    /// The platform object: the page-script scheme, the other loads, and the panel for tests.
    WebViewWrapper& getWrapper() { return wrapper_; }

private:
    WebViewWrapper wrapper_;
    WebView* webView_;  // the owner
};

} // namespace engine::experimental::ui
