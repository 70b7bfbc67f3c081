/*
 * Builds an alert's box as a node tree: a solid box sprite with four edge strips, the message
 * label, an optional spinner, and a solid rectangle plus a label for each button title. Layout is
 * worked out from the top down, as the spinner frame is given, and turned into the node's
 * bottom-up space by subtracting from the height. Button frames are kept in the panel's own space;
 * buttonAt and getButtonFrame shift them by the panel position to reach the parent's space. Any
 * part that cannot be made makes create return null.
 */
#include "engine/platform/AlertPanel.h"

#include "engine/platform/ActivitySpinner.h"
#include "engine/platform/AlertView.h"
#include "engine/rendering/FontDefinition.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <new>

namespace engine {

namespace {
// Layout in view points, as the phone sizes its alerts whatever the screen.
constexpr float kBoxWidth = 280.0f;
constexpr float kMargin = 16.0f;
constexpr float kEdgeWidth = 1.5f;
constexpr float kButtonHeight = 40.0f;
constexpr float kButtonInset = 12.0f;
constexpr float kButtonGap = 8.0f;
// The spinner's frame, measured from the box's top-left corner downwards.
const Rect kSpinnerFrame(125, 50, 30, 30);

constexpr const char* kFontName = "Helvetica";
constexpr int kFontSize = 16;
const Color3B kEdgeColour(200, 204, 216);
const Color3B kBoxColour(22, 28, 44);
constexpr std::uint8_t kBoxOpacity = 235;
const Color3B kButtonColour(62, 74, 108);
constexpr std::uint8_t kButtonOpacity = 255;

/// White system-font text, centred in lines of at most `width` points (0: one line).
Label* text(const std::string& string, float width) {
    // Label::create may return null; the null is passed back so each caller can stop its init.
    Label* label = Label::create();
    if (label != nullptr) {
        FontDefinition definition;
        definition.fontName = kFontName;
        definition.fontSize = kFontSize;
        definition.alignment = TextHAlignment::CENTER;
        definition.dimensions = Size(width, 0);
        label->setFontDefinition(definition);
        label->setString(string);
    }
    return label;
}
} // namespace

AlertPanel* AlertPanel::create(const AlertView& alert) {
    auto* panel = new (std::nothrow) AlertPanel();
    if (panel == nullptr || !panel->initWithAlert(alert)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool AlertPanel::initWithAlert(const AlertView& alert) {
    setCascadeOpacityEnabled(true);
    Label* message = text(alert.getMessage(), kBoxWidth - 2 * kMargin);
    if (message == nullptr) {
        return false;
    }
    const bool withSpinner = alert.getSpinner() == AlertView::Spinner::LARGE_WHITE;
    const std::vector<std::string>& titles = alert.getButtonTitles();

    // Heights are counted from the top of the box down, as the spinner's frame is.
    float contentBottom = kMargin + message->getContentSize().height;
    // The spinner's bottom, 50 + 30 = 80 from the top, pushes the content down when the message is
    // shorter; e.g. a 20-point message ends at 36, so contentBottom becomes 80.
    if (withSpinner) {
        contentBottom = std::max(contentBottom, kSpinnerFrame.getMaxY());
    }
    // Buttons add a row of kButtonHeight plus the bottom inset; e.g. contentBottom 80 gives 80 +
    // 16 + 40 + 12 = 148 with buttons and 96 without.
    const float height = titles.empty() ? contentBottom + kMargin
                                        : contentBottom + kMargin + kButtonHeight + kButtonInset;
    setContentSize(Size(kBoxWidth, height));

    // The light edge is four strips around the translucent box, so none of it shows through.
    const float e = kEdgeWidth;
    // The bottom and top strips reach e past each side so they also cover the corners; the side
    // strips span only the box's height.
    const Rect edges[] = {Rect(-e, -e, kBoxWidth + 2 * e, e), Rect(-e, height, kBoxWidth + 2 * e, e),
                          Rect(-e, 0, e, height), Rect(kBoxWidth, 0, e, height)};
    // The box is added before every other child of the panel.
    if (!addSolidRect(Rect(0, 0, kBoxWidth, height), kBoxColour, kBoxOpacity)) {
        return false;
    }
    for (const Rect& edge : edges) {
        if (!addSolidRect(edge, kEdgeColour, kBoxOpacity)) {
            return false;
        }
    }

    message->setAnchorPoint(Vec2(0.5f, 1.0f));
    // Anchored at its top centre, the message hangs kMargin below the box's top, matching the
    // top-down count used for contentBottom.
    message->setPosition(Vec2(kBoxWidth / 2, height - kMargin));
    addChild(message);

    if (withSpinner) {
        spinner_ = ActivitySpinner::create(kSpinnerFrame.size.width);
        if (spinner_ == nullptr) {
            return false;
        }
        // The frame's midpoint is (140, 65) from the top-left; subtracting its y from the height
        // gives bottom-up space, e.g. 148 - 65 = 83.
        spinner_->setPosition(Vec2(kSpinnerFrame.getMidX(), height - kSpinnerFrame.getMidY()));
        addChild(spinner_);
    }

    // The buttons share one row equally.
    const auto count = static_cast<float>(std::max<std::size_t>(titles.size(), 1));
    // count is at least 1, so an empty title list never divides by zero; two buttons each get (280
    // - 24 - 8) / 2 = 124 points.
    const float buttonWidth = (kBoxWidth - 2 * kButtonInset - (count - 1) * kButtonGap) / count;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // Buttons sit kButtonInset above the box's bottom; button i starts i widths-plus-gaps from
        // the left inset, e.g. at 12 and 144 for two buttons.
        const Rect frame(kButtonInset + static_cast<float>(i) * (buttonWidth + kButtonGap), kButtonInset, buttonWidth,
                         kButtonHeight);
        Label* title = text(titles[i], 0);
        if (title == nullptr || !addSolidRect(frame, kButtonColour, kButtonOpacity)) {
            return false;
        }
        title->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        title->setPosition(Vec2(frame.getMidX(), frame.getMidY()));
        addChild(title);
        // Frames are pushed in title order, so a frame's index is its button index.
        buttonFrames_.push_back(frame);
    }
    return true;
}

bool AlertPanel::addSolidRect(const Rect& rect, const Color3B& colour, std::uint8_t opacity) {
    Sprite* sprite = Sprite::create();
    if (sprite == nullptr) {
        return false;
    }
    // The sprite takes only the rect's size; anchoring at zero then makes the rect's origin its
    // bottom-left corner.
    sprite->setTextureRect(Rect(Vec2::ZERO, rect.size));
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(rect.origin);
    sprite->setColor(colour);
    sprite->setOpacity(opacity);
    addChild(sprite);
    return true;
}

void AlertPanel::advance(float deltaSeconds) {
    if (spinner_ != nullptr) {
        spinner_->advance(deltaSeconds);
    }
}

int AlertPanel::buttonAt(const Vec2& point) const {
    // The first frame that contains the point wins; with kButtonGap between them, at most one can.
    const Vec2 local = point - position_;
    for (std::size_t i = 0; i < buttonFrames_.size(); ++i) {
        if (buttonFrames_[i].containsPoint(local)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Rect AlertPanel::getFrame() const {
    return Rect(position_, contentSize_);
}

Rect AlertPanel::getButtonFrame(int buttonIndex) const {
    // Any index outside the stored frames, including buttonAt's -1, gives Rect::ZERO.
    if (buttonIndex < 0 || buttonIndex >= static_cast<int>(buttonFrames_.size())) {
        return Rect::ZERO;
    }
    const Rect& frame = buttonFrames_[buttonIndex];
    return Rect(frame.origin + position_, frame.size);
}

} // namespace engine
