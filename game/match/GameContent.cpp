/*
 * Language selection for texts and the bounds check behind every content accessor, which logs a
 * bad row and falls back to row 0.
 */
#include "game/match/GameContent.h"

#include "engine/foundation/Log.h"

const char* LocalizedText::in(int languageIndex) const {
    switch (languageIndex) {
    case 0: return korean;
    case 1: return japanese;
    default: return english;
    }
}

int GameContent::checkedRow(const char* table, int row, int rowCount) {
    if (row >= 0 && row < rowCount) {
        return row;
    }
    engine::logError("GameContent: %s has no row %d (rows 0..%d), reading row 0", table, row, rowCount - 1);
    return 0;
}
