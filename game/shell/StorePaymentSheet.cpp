#include "game/shell/StorePaymentSheet.h"

#include "engine/foundation/Log.h"
#include "engine/platform/AlertView.h"
#include "engine/platform/PlatformOverlay.h"

#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The buttons, in the order the choices are numbered.
const std::vector<std::string> kButtonTitles = {"Buy", "Cancel", "Fail"};
constexpr StorePaymentSheet::Choice kChoices[] = {StorePaymentSheet::Choice::BUY, StorePaymentSheet::Choice::CANCEL,
                                                  StorePaymentSheet::Choice::FAIL};
constexpr const char* kNotice = "Test store: no money changes hands.";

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
    : PanelScreen(content, Placement::BOTTOM), answer_(std::move(answer)) {}

void StorePaymentSheet::ask(const host::StoreProduct& product, Answer answer) {
    const std::string message = product.title + "\n" + product.description + "\n\n" + product.priceText + "\n\n" + kNotice;
    engine::AlertView* content = engine::AlertView::create(message, kButtonTitles);
    if (content == nullptr) {
        answer(Choice::CANCEL);
        return;
    }
    sheets().push_back(std::unique_ptr<StorePaymentSheet>(new StorePaymentSheet(content, std::move(answer))));
    showNext();
}

void StorePaymentSheet::showNext() {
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
    const Answer answer = std::move(answer_);
    self.reset();  // may be this
    if (answer) answer(choice);
    showNext();
}

engine::Rect StorePaymentSheet::getButtonFrame(Choice choice) const {
    return PanelScreen::getButtonFrame(buttonIndexOf(choice));
}

void StorePaymentSheet::buttonPressed(int buttonIndex) { choose(kChoices[buttonIndex]); }

void StorePaymentSheet::backKey() { choose(Choice::CANCEL); }
