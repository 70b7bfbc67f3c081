/*
 * Maps a horizontal and a vertical text alignment to the system-font renderer's one-byte alignment
 * code.
 */
#include "engine/rendering/FontDefinition.h"

namespace engine {

int textAlignmentCode(TextHAlignment horizontal, TextVAlignment vertical) {
    int verticalCode = 0;
    switch (vertical) {
    case TextVAlignment::TOP: verticalCode = 0x10; break;
    case TextVAlignment::CENTER: verticalCode = 0x30; break;
    case TextVAlignment::BOTTOM: verticalCode = 0x20; break;
    default: return -1;
    }
    switch (horizontal) {
    case TextHAlignment::LEFT: return verticalCode | 0x1;
    case TextHAlignment::CENTER: return verticalCode | 0x3;
    // RIGHT and any other value give 2, so for example RIGHT with BOTTOM gives 0x22.
    default: return verticalCode | 0x2;
    }
}

} // namespace engine
