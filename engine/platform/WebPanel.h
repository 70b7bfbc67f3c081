#pragma once
// WebPanel: the web view's platform view on this desktop: an opaque panel over its frame that
// shows the address it was asked to load; a tap on it opens an http or https address in the
// user's browser.
//
// What it does not do on Linux: no page is fetched, rendered or run here (the game's one page
// lives on a server that cannot be reached), so no load finishes or fails by itself, scripts
// answer nothing and there is no history. Other schemes are only shown. Keys are not taken.

#include "engine/platform/PlatformSubview.h"

#include <array>
#include <optional>
#include <string>

namespace engine {

class Label;
class Node;
class Sprite;
class WebPanel;

/// What the panel asks and tells about its loads, in the phone's web view's order.
class WebPanelDelegate {
public:
    virtual ~WebPanelDelegate() = default;
    /// Asked before the panel takes `url` as its page; false leaves the page as it was.
    virtual bool webPanelShouldStartLoad(WebPanel* panel, const std::string& url) = 0;
    virtual void webPanelDidFinishLoad(WebPanel* panel) = 0;
    /// `failingUrl` is absent when the failure did not name the address.
    virtual void webPanelDidFailLoad(WebPanel* panel, const std::optional<std::string>& failingUrl) = 0;
};

/// The frame is in view points. The delegate is not retained. Main thread only.
class WebPanel : public PlatformSubview {
public:
    /// Autoreleased; null when it cannot be made.
    static WebPanel* create();
    ~WebPanel() override;

    void setDelegate(WebPanelDelegate* delegate) { delegate_ = delegate; }

    /// Offers the address to the delegate; when it agrees, the panel shows it as its page.
    void loadRequest(const std::string& url);
    /// The address shown; "" before the first load.
    const std::string& getAddress() const { return address_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }
    bool getScalesPageToFit() const { return scalesPageToFit_; }

    // Test hooks: what a page or the network would have done.

    /// The page finished loading.
    void finishLoading();
    /// The load failed, naming the address it failed on or not.
    void failLoading(const std::optional<std::string>& failingUrl);
    /// The page asked for another address (a link followed): offered to the delegate as a load.
    void navigate(const std::string& url) { loadRequest(url); }

    // From the view's subview list.

    void draw(Renderer* renderer, const Mat4& viewToWorld, const Rect& frameFromBottom) override;
    /// A finger that goes down and up on the panel opens its address in the browser.
    void touch(EventTouch::EventCode phase, const Vec2& location) override;

private:
    WebPanel() = default;
    bool init();

    WebPanelDelegate* delegate_ = nullptr;
    std::string address_;
    bool scalesPageToFit_ = false;
    bool pressed_ = false;

    // The drawing; `parts_` retains the two.
    std::array<Node*, 2> parts_{};
    Sprite* background_ = nullptr;
    Label* addressLabel_ = nullptr;
    float laidOutWidth_ = -1.0f;  // the text width the label was last laid out for
};

} // namespace engine
