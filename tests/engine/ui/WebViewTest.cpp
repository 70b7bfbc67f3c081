// The web view's logic without a window: the base address of HTML loads, the page-script scheme
// tested before the load filter, the load notices, the settings lost before the panel exists,
// and clones with the same callbacks.

#include "engine/ui/WebView.h"

#include "engine/platform/PlatformFolders.h"
#include "engine/ui/WebViewImpl.h"
#include "tests/engine/ui/WidgetFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::experimental::ui::WebView;
using engine::experimental::ui::WebViewWrapper;
using widgettest::Calls;

// Builds on the widget fixture for its shared calls log, into which each callback set below
// appends one entry per call.
class WebViewTest : public widgettest::WidgetTest {
protected:
    /// A web view whose four callbacks log "<what> <url>"; its filter refuses "http://no/".
    WebView* makeWebView() {
        WebView* webView = WebView::create();
        webView->shouldStartLoadingCallback = [this](WebView*, const std::string& url) {
            calls.push_back("should " + url);
            return url != "http://no/";
        };
        webView->didFinishLoadingCallback = [this](WebView*, const std::string& url) {
            calls.push_back("finished " + url);
        };
        webView->didFailLoadingCallback = [this](WebView*, const std::string& url) {
            calls.push_back("failed " + url);
        };
        // The script callback gets the whole address, scheme included, so "game:reward?n=1" is
        // logged as "script game:reward?n=1".
        webView->jsCallback = [this](WebView*, const std::string& url) { calls.push_back("script " + url); };
        return webView;
    }

    // Reaches through the implementation to the wrapper that owns the panel, so tests can read the
    // panel's state and set the script scheme.
    static WebViewWrapper& wrapperOf(WebView* webView) { return webView->getImpl()->getWrapper(); }
};

TEST_F(WebViewTest, ResolvesBaseAddressesUnderTheResourceFolder) {
    std::string root = engine::resourceFolder();
    // Drops the folder's last character so that each expected value below adds its own trailing
    // slash.
    root.pop_back();
    std::string encodedRoot = root;
    // Each space becomes "%20", and the search resumes at the inserted '%', which holds no space.
    // For example "/my games" becomes "/my%20games".
    for (std::size_t at = encodedRoot.find(' '); at != std::string::npos; at = encodedRoot.find(' ', at)) {
        encodedRoot.replace(at, 1, "%20");
    }
    // An empty base gives the resource folder itself, a relative base lands under it, and an
    // absolute base is kept. In every case spaces are encoded and a trailing slash is ensured.
    const struct {
        const char* base;
        std::string expected;
    } kCases[] = {
        {"", encodedRoot + "/"},
        {"web pages", encodedRoot + "/web%20pages/"},
        {"/abs/dir/", "/abs/dir/"},
        {"/abs/my dir", "/abs/my%20dir/"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(engine::experimental::ui::resolveBaseUrl(c.base), c.expected) << c.base;
    }
}

TEST_F(WebViewTest, TheScriptSchemeIsACallNeverALoadAndGoesBeforeTheFilter) {
    WebView* webView = makeWebView();
    // With no script scheme set, a "game:" address is an ordinary load and goes to the filter.
    webView->loadURL("game:tap");  // no scheme set yet: offered to the filter
    // From here on, "game:" addresses go to the script callback instead of the filter, and they
    // load nothing.
    wrapperOf(webView).setJavascriptInterfaceScheme("game");
    webView->loadURL("game:reward?n=1");
    webView->loadURL("http://no/");
    webView->loadURL("https://example.org/news");
    EXPECT_EQ(calls, (Calls{"should game:tap", "script game:reward?n=1", "should http://no/",
                            "should https://example.org/news"}));
    // The panel shows the last accepted load: neither the script call nor the refused page
    // replaced it.
    EXPECT_EQ(wrapperOf(webView).getPanel()->getAddress(), "https://example.org/news");
}

TEST_F(WebViewTest, LoadNoticesReachTheCallbacksAndAFailureWithoutItsAddressIsDropped) {
    WebView* webView = makeWebView();
    webView->loadURL("https://example.org/");
    // Drops the filter entry of the first load, so only the notices below are compared.
    calls.clear();
    engine::WebPanel* panel = wrapperOf(webView).getPanel();
    panel->finishLoading();
    // A failure without an address produces no log entry at all.
    panel->failLoading(std::nullopt);
    panel->failLoading(std::string("https://example.org/missing"));
    // A navigation started by the panel itself is offered to the same filter.
    panel->navigate("http://no/");
    EXPECT_EQ(calls, (Calls{"finished https://example.org/", "failed https://example.org/missing",
                            "should http://no/"}));
    EXPECT_EQ(panel->getAddress(), "https://example.org/");  // the refused page did not replace it

    // Without callbacks every load goes ahead and the notices are dropped.
    WebView* bare = WebView::create();
    bare->loadURL("http://no/");
    wrapperOf(bare).getPanel()->finishLoading();
    EXPECT_EQ(wrapperOf(bare).getPanel()->getAddress(), "http://no/");
}

TEST_F(WebViewTest, FittingThePageIsLostBeforeThePanelExists) {
    WebView* webView = WebView::create();
    // No panel exists yet, and the setting is not stored for later.
    webView->setScalesPageToFit(true);
    // Reloading before any load creates no panel.
    webView->reload();
    EXPECT_EQ(wrapperOf(webView).getPanel(), nullptr);
    webView->loadURL("https://example.org/");
    // The panel created by the first load starts unfitted, which shows the earlier setting was
    // lost.
    EXPECT_FALSE(wrapperOf(webView).getPanel()->getScalesPageToFit());
    webView->setScalesPageToFit(true);
    EXPECT_TRUE(wrapperOf(webView).getPanel()->getScalesPageToFit());
    EXPECT_EQ(wrapperOf(webView).evaluateJS("document.title"), "");
}

TEST_F(WebViewTest, AClonedWebViewHasItsOwnPanelAndTheSameCallbacks) {
    WebView* webView = makeWebView();
    webView->loadURL("https://example.org/");
    // clone returns a base pointer, and the cast checks that the copy is a WebView.
    auto* copy = dynamic_cast<WebView*>(webView->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->getImpl(), webView->getImpl());
    // The copy does not share the original's panel and has none until its first load.
    EXPECT_EQ(wrapperOf(copy).getPanel(), nullptr);
    calls.clear();
    copy->loadURL("http://no/");
    // The copy's filter logs into the same list, so the callbacks were copied with it.
    EXPECT_EQ(calls, Calls{"should http://no/"});
    // The refused first load still created the copy's panel, but left its address empty.
    EXPECT_EQ(wrapperOf(copy).getPanel()->getAddress(), "");
}

} // namespace
