/*
 * Shows a test-store payment choice as a sheet over the game and its alerts, and reports Buy,
 * Cancel or Fail to a callback. ask builds the sheet and queues it in one static deque that owns
 * every sheet. showNext presents the front one through the platform overlay. choose removes a
 * sheet, dismisses it, answers, and moves on to the next. The overlay then calls draw, touch and
 * backKey on the shown sheet, and draw builds the panel and dimming sprite lazily.
 */
#include "game/shell/StorePaymentSheet.h"

#include "engine/foundation/Log.h"
#include "engine/platform/AlertPanel.h"
#include "engine/platform/AlertView.h"
#include "engine/platform/PlatformOverlay.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The buttons, in the order the choices are numbered.
const std::vector<std::string> kButtonTitles = {"Buy", "Cancel", "Fail"};
// Same order as kButtonTitles, so a button index from the panel maps straight to its choice.
constexpr StorePaymentSheet::Choice kChoices[] = {StorePaymentSheet::Choice::BUY, StorePaymentSheet::Choice::CANCEL,
                                                  StorePaymentSheet::Choice::FAIL};
constexpr const char* kNotice = "Test store: no money changes hands.";
// How dark the game and its alerts get behind the sheet: the opacity of black over them.
constexpr std::uint8_t kDimmingOpacity = 128;
// The sheet stands on the window's bottom edge at this height, in view points.
constexpr float kBottomMargin = 24.0f;

// Returns -1 for a choice not in the table.
int buttonIndexOf(StorePaymentSheet::Choice choice) {
    for (int i = 0; i < 3; ++i) {
        if (kChoices[i] == choice) return i;
    }
    return -1;
}

/// The sheets waiting, the one shown first.
std::deque<std::unique_ptr<StorePaymentSheet>>& sheets() {
    static std::deque<std::unique_ptr<StorePaymentSheet>> waiting;
    return waiting;
}

bool isShown(const StorePaymentSheet* sheet) {
    const engine::PlatformOverlay* overlay = engine::PlatformOverlay::getInstanceIfCreated();
    return overlay != nullptr && sheet != nullptr && overlay->getPresentedScreen() == sheet;
}

} // namespace

StorePaymentSheet::StorePaymentSheet(engine::AlertView* content, Answer answer)
    : content_(content), answer_(std::move(answer)) {
    // Retained here and released in the destructor, along with the panel and dimming sprite once
    // draw has retained them.
    content_->retain();
}

StorePaymentSheet::~StorePaymentSheet() {
    if (panel_ != nullptr) panel_->release();
    if (dimming_ != nullptr) dimming_->release();
    content_->release();
}

void StorePaymentSheet::ask(const host::StoreProduct& product, Answer answer) {
    const std::string message = product.title + "\n" + product.description + "\n\n" + product.priceText + "\n\n" + kNotice;
    engine::AlertView* content = engine::AlertView::create(message, kButtonTitles);
    if (content == nullptr) {
        // With no content there is no sheet to queue, so the payment is answered as cancelled at
        // once.
        answer(Choice::CANCEL);
        return;
    }
    sheets().push_back(std::unique_ptr<StorePaymentSheet>(new StorePaymentSheet(content, std::move(answer))));
    showNext();
}

void StorePaymentSheet::showNext() {
    // Stops once the front sheet is on screen. A refused presentation cancels the front sheet
    // through choose, which drops it from the queue. The loop then moves to the next sheet instead
    // of retrying the same one.
    while (!sheets().empty() && !isShown(sheets().front().get())) {
        if (engine::PlatformOverlay::getInstance()->presentScreen(sheets().front().get(),
                                                                  engine::PlatformOverlay::ScreenLevel::OVER_ALERTS)) {
            return;
        }
        engine::logError("Store: the payment sheet cannot be shown while another screen is up; the payment is "
                         "cancelled");
        sheets().front()->choose(Choice::CANCEL);
    }
}

StorePaymentSheet* StorePaymentSheet::getShown() {
    return !sheets().empty() && isShown(sheets().front().get()) ? sheets().front().get() : nullptr;
}

void StorePaymentSheet::choose(Choice choice) {
    // The sheet goes before the payment hears of it, which may ask for the next.
    std::unique_ptr<StorePaymentSheet> self;
    for (auto it = sheets().begin(); it != sheets().end(); ++it) {
        if (it->get() == this) {
            self = std::move(*it);
            sheets().erase(it);
            break;
        }
    }
    if (engine::PlatformOverlay* overlay = engine::PlatformOverlay::getInstanceIfCreated()) {
        overlay->dismissScreen(this);
    }
    // The callback is moved into a local before reset, which may destroy this sheet. Nothing after
    // it touches members.
    const Answer answer = std::move(answer_);
    self.reset();  // may be this
    if (answer) answer(choice);
    showNext();
}

const std::string& StorePaymentSheet::getMessage() const { return content_->getMessage(); }

engine::Rect StorePaymentSheet::getButtonFrame(Choice choice) const {
    return panel_ != nullptr ? panel_->getButtonFrame(buttonIndexOf(choice)) : engine::Rect::ZERO;
}

void StorePaymentSheet::draw(engine::Renderer* renderer, const engine::Mat4& viewToWorld) {
    // On failure both pointers are cleared without release, since neither was retained yet, and
    // the next draw tries again.
    if (panel_ == nullptr) {
        panel_ = engine::AlertPanel::create(*content_);
        dimming_ = engine::Sprite::create();
        if (panel_ == nullptr || dimming_ == nullptr) {
            engine::logError("Store: the payment sheet cannot be drawn");
            panel_ = nullptr;
            dimming_ = nullptr;
            return;
        }
        panel_->retain();
        dimming_->retain();
        dimming_->setAnchorPoint(engine::Vec2::ZERO);
        dimming_->setColor(engine::Color3B::BLACK);
        dimming_->setOpacity(kDimmingOpacity);
    }
    const engine::Size window = engine::PlatformOverlay::getInstance()->getWindowSize();
    dimming_->setTextureRect(engine::Rect(engine::Vec2::ZERO, window));
    dimming_->visit(renderer, viewToWorld, engine::Node::FLAGS_TRANSFORM_DIRTY);
    // Whole points keep the text's texels on whole pixels.
    panel_->setPosition(engine::Vec2(std::floor((window.width - panel_->getContentSize().width) / 2), kBottomMargin));
    panel_->visit(renderer, viewToWorld, engine::Node::FLAGS_TRANSFORM_DIRTY);
}

void StorePaymentSheet::touch(engine::EventTouch::EventCode phase, const engine::Vec2& location) {
    // Before the first draw there is no panel, so every location reports -1 and no choice is made.
    const int button = buttonPress_.follow(phase, panel_ != nullptr ? panel_->buttonAt(location) : -1);
    if (button >= 0) choose(kChoices[button]);
}

void StorePaymentSheet::backKey() { choose(Choice::CANCEL); }
