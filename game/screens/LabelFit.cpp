#include "game/screens/LabelFit.h"

#include "engine/foundation/Geometry.h"
#include "engine/scene/Label.h"

namespace {

// Smaller than this a text can no longer be read; it stays at this size even when it still
// runs over its box.
constexpr int kSmallestFontSize = 8;

bool fitsIn(const engine::Label* label, const engine::Size& box) {
    const engine::Size& size = label->getContentSize();
    return size.width <= box.width && (box.height <= 0 || size.height <= box.height);
}

} // namespace

void fitLabel(engine::Label* label, const engine::Size& box) {
    if (label == nullptr || label->getLabelType() != engine::LabelType::TTF || fitsIn(label, box)) {
        return;
    }
    // One line's height tells whether the box has room for a second one.
    if (box.height >= 2 * label->getContentSize().height) {
        label->setDimensions(box.width, 0);
    }
    engine::TTFConfig config = label->getTTFConfig();
    while (!fitsIn(label, box) && config.fontSize > kSmallestFontSize) {
        --config.fontSize;
        if (!label->setTTFConfig(config)) {
            return;
        }
    }
}
