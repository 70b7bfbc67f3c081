#pragma once
// WebView: a widget that shows a web page in a platform view laid over the GL view exactly over
// the widget's rectangle on screen. It draws nothing itself; four optional callbacks hear of
// the page's loads.

#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine::experimental::ui {

class WebViewImpl;

/// Owns its implementation, made by the constructor. The platform view is made at the first
/// load or the first draw and stays until the widget goes; leaving the stage does not hide it,
/// and a hidden web view keeps its last frame. Main thread only.
class WebView : public engine::ui::Widget {
public:
    /// Autoreleased; null when the widget's initialisation fails.
    static WebView* create();
    ~WebView() override;

    /// Asked before a page loads; false cancels the load. Unset: every load goes ahead.
    std::function<bool(WebView* sender, const std::string& url)> shouldStartLoadingCallback;
    std::function<void(WebView* sender, const std::string& url)> didFinishLoadingCallback;
    /// Told only when the failure names the address it failed on.
    std::function<void(WebView* sender, const std::string& url)> didFailLoadingCallback;
    /// Receives the addresses of the page-script scheme, which are never loaded.
    std::function<void(WebView* sender, const std::string& url)> jsCallback;

    void loadURL(const std::string& url);
    void reload();
    /// Lost when sent before the platform view exists (the first load or draw).
    void setScalesPageToFit(bool scales);

    /// Also shows or hides the platform view.
    void setVisible(bool visible) override;
    /// Lays the platform view over the widget (see WebViewImpl::draw).
    void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
    using Node::draw;

    WebViewImpl* getImpl() const { return impl_; }

protected:
    WebView();

    Widget* createCloneInstance() override;
    /// The four callbacks of a model web view; its own implementation stays.
    void copySpecialProperties(Widget* model) override;

private:
    WebViewImpl* impl_;  // owned
};

} // namespace engine::experimental::ui
