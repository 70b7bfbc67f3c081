/*
 * Implements the desktop web panel: a sprite background and a centred label showing the current
 * address, drawn through the host view's subview list. A load only records the address once the
 * delegate agrees, and finishing or failing only forwards to the delegate. A press that ends
 * inside the panel's frame hands the address to the host URL opener.
 */
#include "engine/platform/WebPanel.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "host/window/UrlOpener.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {
const Color3B kPanelColour(246, 246, 246);
const Color4B kAddressColour(40, 70, 160, 255);
constexpr float kAddressFontSize = 18.0f;  // view points
constexpr float kAddressMargin = 16.0f;    // view points on each side
} // namespace

WebPanel* WebPanel::create() {
    // Two-phase creation: a failed init releases the one reference the panel was made with, and
    // success hands that reference to the autorelease pool.
    auto* panel = new (std::nothrow) WebPanel();
    if (panel == nullptr) {
        return nullptr;
    }
    if (!panel->init()) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool WebPanel::init() {
    background_ = Sprite::create();
    addressLabel_ = Label::create();
    // Both parts are retained before the null check, so the destructor, which releases each
    // non-null part, stays balanced even when init fails partway.
    parts_ = {background_, addressLabel_};
    for (Node* part : parts_) {
        if (part != nullptr) {
            part->retain();
        }
    }
    if (background_ == nullptr || addressLabel_ == nullptr) {
        return false;
    }
    background_->setAnchorPoint(Vec2::ZERO);
    background_->setColor(kPanelColour);
    addressLabel_->setAnchorPoint(Vec2(0.5f, 0.5f));
    addressLabel_->setSystemFontSize(kAddressFontSize);
    addressLabel_->setTextColor(kAddressColour);
    return true;
}

WebPanel::~WebPanel() {
    for (Node* part : parts_) {
        if (part != nullptr) {
            part->release();
        }
    }
}

void WebPanel::loadRequest(const std::string& url) {
    if (delegate_ == nullptr || delegate_->webPanelShouldStartLoad(this, url)) {
        address_ = url;
    }
}

void WebPanel::finishLoading() {
    if (delegate_ != nullptr) {
        delegate_->webPanelDidFinishLoad(this);
    }
}

void WebPanel::failLoading(const std::optional<std::string>& failingUrl) {
    if (delegate_ != nullptr) {
        delegate_->webPanelDidFailLoad(this, failingUrl);
    }
}

void WebPanel::draw(Renderer* renderer, const Mat4& viewToWorld, const Rect& frameFromBottom) {
    background_->setTextureRect(Rect(Vec2::ZERO, frameFromBottom.size));
    background_->setPosition(frameFromBottom.origin);
    const float textWidth = std::max(frameFromBottom.size.width - 2 * kAddressMargin, 0.0f);
    // Relayout runs only when the text or the available width changed; laidOutWidth_ starts at -1,
    // so the first draw always lays out. Example: a 300-point frame leaves 268 points, and an
    // address whose natural width is 400 is then wrapped to 268.
    if (address_ != addressLabel_->getString() || textWidth != laidOutWidth_) {
        // One line when it fits; else wrapped within the margins.
        laidOutWidth_ = textWidth;
        addressLabel_->setString(address_);
        // Zero dimensions let the label take its natural single-line width, which is then compared
        // with the room left inside the margins.
        addressLabel_->setDimensions(0.0f, 0.0f);
        if (addressLabel_->getContentSize().width > textWidth) {
            addressLabel_->setDimensions(textWidth, 0.0f);
        }
    }
    addressLabel_->setPosition(Vec2(frameFromBottom.getMidX(), frameFromBottom.getMidY()));
    for (Node* part : parts_) {
        // Every part is visited with the transform flagged dirty, so the size and positions set
        // above take effect on each draw.
        part->visit(renderer, viewToWorld, Node::FLAGS_TRANSFORM_DIRTY);
    }
}

void WebPanel::touch(EventTouch::EventCode phase, const Vec2& location) {
    switch (phase) {
    case EventTouch::EventCode::BEGAN:
        pressed_ = true;
        break;
    // A move neither clears nor checks the press, so a drag that ends back inside the frame still
    // opens the address.
    case EventTouch::EventCode::MOVED:
        break;
    case EventTouch::EventCode::ENDED:
        // Only a release on the panel opens; the opener itself refuses all but http and https.
        if (pressed_ && getFrame().containsPoint(location) && !address_.empty()) {
            host::openURL(address_);
        }
        pressed_ = false;
        break;
    case EventTouch::EventCode::CANCELLED:
        pressed_ = false;
        break;
    }
}

} // namespace engine
