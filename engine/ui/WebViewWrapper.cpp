/*
 * Drives a retained web panel for the wrapper: setupWebView creates it on first need, makes the
 * wrapper its delegate, and attaches it to the director's EAGL view whenever it has no superview.
 * Load calls either pass through setupWebView or are dropped while no panel exists. HTML and data
 * loads request only the address that resolveBaseUrl builds. The panel's delegate questions come
 * back here, where addresses in the page-script scheme go to onJsCallback before any load filter
 * sees them.
 */
#include "engine/ui/WebViewWrapper.h"

#include "engine/foundation/Director.h"
#include "engine/platform/EAGLView.h"
#include "engine/platform/GLView.h"
#include "engine/platform/PlatformFolders.h"

#include <cctype>
#include <filesystem>

namespace engine::experimental::ui {

namespace {
// A missing director, GL view or EAGL view gives null, so callers attach the panel only when a
// view exists.
EAGLView* eaglView() {
    Director* director = Director::getInstanceIfCreated();
    GLView* view = director != nullptr ? director->getOpenGLView() : nullptr;
    return view != nullptr ? view->getEAGLView() : nullptr;
}

void replaceSpaces(std::string& text) {
    // Searching again from the replaced position is enough because the inserted '%' is not a
    // space, so "a b" becomes "a%20b" in one pass.
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at)) {
        text.replace(at, 1, "%20");
    }
}

/// The scheme of an address ("" for a plain path): the letters before its first ':'.
std::string schemeOf(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) {
        return "";
    }
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        // Only letters, digits, '+', '-' and '.' may come before the colon, so "C:/dir" gives "C"
        // while "my app:x" gives "" because of the space.
        const bool schemeCharacter = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        if (!schemeCharacter) {
            return "";
        }
    }
    return url.substr(0, colon);
}
} // namespace

std::string resolveBaseUrl(const std::string& base) {
    std::string resolved;
    if (!base.empty() && base[0] == '/') {
        resolved = base;
    } else {
        std::string root = resourceFolder();
        // Dropping one trailing slash first avoids a doubled separator: a root of "/res/" with
        // base "web" gives "/res/web/".
        if (!root.empty() && root.back() == '/') {
            root.pop_back();
        }
        resolved = root + "/" + base;
    }
    replaceSpaces(resolved);
    if (resolved.empty() || resolved.back() != '/') {
        resolved += '/';
    }
    return resolved;
}

WebViewWrapper::~WebViewWrapper() {
    // Clearing the delegate first leaves the panel with no pointer to the wrapper, and the release
    // balances the retain in setupWebView.
    if (panel_ != nullptr) {
        panel_->setDelegate(nullptr);
        panel_->removeFromSuperview();
        panel_->release();
    }
}

void WebViewWrapper::setupWebView() {
    if (panel_ == nullptr) {
        panel_ = WebPanel::create();
        if (panel_ == nullptr) {
            return;
        }
        panel_->retain();
        panel_->setDelegate(this);
    }
    // This step also runs for an existing panel, so a panel made before any GL view existed is
    // attached on a later call.
    if (panel_->getSuperview() == nullptr) {
        if (EAGLView* view = eaglView()) {
            view->addSubview(panel_);
        }
    }
}

void WebViewWrapper::setVisible(bool visible) {
    if (panel_ != nullptr) {
        panel_->setHidden(!visible);
    }
}

void WebViewWrapper::setFrame(float x, float y, float width, float height) {
    if (panel_ == nullptr) {
        setupWebView();
    }
    const Rect frame(x, y, width, height);
    if (panel_ != nullptr && !panel_->getFrame().equals(frame)) {
        panel_->setFrame(frame);
    }
}

void WebViewWrapper::loadUrl(const std::string& url) {
    setupWebView();
    if (panel_ != nullptr) {
        panel_->loadRequest(url);
    }
}

void WebViewWrapper::loadFile(const std::string& path) {
    std::string url = "file://" + std::filesystem::absolute(path).lexically_normal().string();
    replaceSpaces(url);
    loadUrl(url);
}

void WebViewWrapper::loadHTMLString(const std::string& /*html*/, const std::string& baseUrl) {
    if (panel_ != nullptr) {
        panel_->loadRequest(resolveBaseUrl(baseUrl));
    }
}

void WebViewWrapper::loadData(const std::string& /*data*/, const std::string& /*mimeType*/,
                              const std::string& /*encoding*/, const std::string& baseUrl) {
    if (panel_ != nullptr) {
        panel_->loadRequest(resolveBaseUrl(baseUrl));
    }
}

void WebViewWrapper::reload() {
    if (panel_ != nullptr && !panel_->getAddress().empty()) {
        panel_->loadRequest(panel_->getAddress());
    }
}

std::string WebViewWrapper::evaluateJS(const std::string& /*script*/) {
    setupWebView();
    return "";
}

void WebViewWrapper::setScalesPageToFit(bool scales) {
    if (panel_ != nullptr) {
        panel_->setScalesPageToFit(scales);
    }
}

bool WebViewWrapper::webPanelShouldStartLoad(WebPanel* /*panel*/, const std::string& url) {
    // The page-script scheme is the application's own: such an address is a call, never a page.
    if (jsScheme_.has_value() && schemeOf(url) == *jsScheme_) {
        if (onJsCallback) {
            onJsCallback(url);
        }
        return false;
    }
    return shouldStartLoading ? shouldStartLoading(url) : true;
}

void WebViewWrapper::webPanelDidFinishLoad(WebPanel* panel) {
    if (didFinishLoading) {
        didFinishLoading(panel->getAddress());
    }
}

void WebViewWrapper::webPanelDidFailLoad(WebPanel* /*panel*/, const std::optional<std::string>& failingUrl) {
    // A failure without an address is never reported, even when the callback is set.
    if (didFailLoading && failingUrl.has_value()) {
        didFailLoading(*failingUrl);
    }
}

} // namespace engine::experimental::ui
