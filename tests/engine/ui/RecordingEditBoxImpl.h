#pragma once
// An edit box implementation that records what its box forwards, installed as the factory's
// product for the life of a test.

#include "engine/foundation/StringUtils.h"
#include "engine/ui/EditBoxImpl.h"

#include <string>
#include <vector>

namespace editboxtest {

using Calls = std::vector<std::string>;

/// Logs "setFont <name> <size>", "setInputMode <n>", "move <distance>", "openKeyboard"... into
/// the calls the test hands it.
class RecordingEditBoxImpl : public engine::ui::EditBoxImpl {
public:
    RecordingEditBoxImpl(engine::ui::EditBox* box, Calls* calls) : EditBoxImpl(box), calls_(calls) {}

    bool initWithSize(const engine::Size&) override { return true; }
    void setFont(const char* name, int size) override {
        log(engine::StringUtils::format("setFont %s %d", name, size));
    }
    void setFontColor(const engine::Color4B&) override {}
    void setPlaceholderFont(const char*, int) override {}
    void setPlaceholderFontColor(const engine::Color4B&) override {}
    void setInputMode(engine::ui::EditBox::InputMode mode) override {
        log("setInputMode " + std::to_string(static_cast<int>(mode)));
    }
    void setInputFlag(engine::ui::EditBox::InputFlag) override {}
    void setMaxLength(int) override {}
    int getMaxLength() override { return -1; }
    void setReturnType(engine::ui::EditBox::KeyboardReturnType) override {}
    bool isEditing() override { return false; }
    void setText(const char*) override {}
    const char* getText() override { return nullptr; }
    void setPlaceHolder(const char*) override {}
    void doAnimationWhenKeyboardMove(float, float distance) override {
        log(engine::StringUtils::format("move %g", distance));
    }
    void openKeyboard() override { log("openKeyboard"); }
    void closeKeyboard() override { log("closeKeyboard"); }
    void setPosition(const engine::Vec2&) override {}
    void setVisible(bool) override {}
    void setContentSize(const engine::Size&) override {}
    void setAnchorPoint(const engine::Vec2&) override {}
    void updatePosition(float) override {}
    void visit() override {}
    void onEnter() override {}
    void refreshInactiveText() override {}
    void onEndEditing() override {}

private:
    void log(const std::string& call) { calls_->push_back(call); }

    Calls* calls_;
};

/// Boxes made while it lives get a recording implementation logging into `calls`.
class RecordingFactory {
public:
    explicit RecordingFactory(Calls* calls) {
        engine::ui::setEditBoxImplFactory(
            [calls](engine::ui::EditBox* box) { return new RecordingEditBoxImpl(box, calls); });
    }
    ~RecordingFactory() { engine::ui::setEditBoxImplFactory(nullptr); }
    RecordingFactory(const RecordingFactory&) = delete;
    RecordingFactory& operator=(const RecordingFactory&) = delete;
};

} // namespace editboxtest
