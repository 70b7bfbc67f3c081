#pragma once
// WebViewWrapper: the web view's platform object: it owns the web panel laid over the GL view
// (made on first need), keeps its frame and visibility, and turns the panel's load questions and
// notices into the four functions its implementation sets: the page-script scheme first, then
// the load filter.
//
// What it does not do on Linux: see WebPanel; nothing is fetched, so HTML and data are not shown
// (the panel shows their base address) and scripts answer "".

#include "engine/platform/WebPanel.h"

#include <functional>
#include <optional>
#include <string>

namespace engine::experimental::ui {

/// The base address of HTML and data loads: an absolute path as it is, any other base under
/// the resource folder; spaces written as "%20" and a final "/" added.
std::string resolveBaseUrl(const std::string& base);

/// Frames are view points. Operations that need no panel of their own are lost when sent before
/// the first load, script or frame made one. Retains the panel; going, it takes the panel off the
/// view. Main thread only.
class WebViewWrapper : private WebPanelDelegate {
public:
    WebViewWrapper() = default;
    ~WebViewWrapper() override;
    WebViewWrapper(const WebViewWrapper&) = delete;
    WebViewWrapper& operator=(const WebViewWrapper&) = delete;

    /// Asked before a load (true when unset). The notices are dropped while unset.
    std::function<bool(const std::string& url)> shouldStartLoading;
    std::function<void(const std::string& url)> didFinishLoading;
    std::function<void(const std::string& url)> didFailLoading;
    std::function<void(const std::string& url)> onJsCallback;

    void setVisible(bool visible);
    /// Nothing more when the frame is the panel's already.
    void setFrame(float x, float y, float width, float height);
    void setJavascriptInterfaceScheme(const std::string& scheme) { jsScheme_ = scheme; }

    void loadUrl(const std::string& url);
    /// A file path, as a file address.
    void loadFile(const std::string& path);
    void loadHTMLString(const std::string& html, const std::string& baseUrl);
    void loadData(const std::string& data, const std::string& mimeType, const std::string& encoding,
                  const std::string& baseUrl);
    void stopLoading() {}
    void reload();
    bool canGoBack() const { return false; }
    bool canGoForward() const { return false; }
    void goBack() {}
    void goForward() {}
    /// Makes the panel; the answer is always "".
    std::string evaluateJS(const std::string& script);
    void setScalesPageToFit(bool scales);

    /// Null until first needed.
    WebPanel* getPanel() const { return panel_; }

private:
    /// Makes the panel when there is none and puts it on the GL view when it is on none.
    void setupWebView();

    bool webPanelShouldStartLoad(WebPanel* panel, const std::string& url) override;
    void webPanelDidFinishLoad(WebPanel* panel) override;
    void webPanelDidFailLoad(WebPanel* panel, const std::optional<std::string>& failingUrl) override;

    WebPanel* panel_ = nullptr;  // retained
    std::optional<std::string> jsScheme_;
};

} // namespace engine::experimental::ui
