/*
 * Turns schema keys into the names actually stored. The name overloads assert the key's index
 * count and ranges, then fill the pattern. allNames walks every index combination. allEntries
 * flattens the whole schema into one cached list.
 */
#include "game/shell/SaveKeys.h"

#include "engine/foundation/StringUtils.h"

#include <cassert>

const char* SaveKey::name() const {
    assert(indexCount() == 0 && "SaveKey: a pattern key needs its indexes");
    return pattern;
}

std::string SaveKey::name(int index) const {
    assert(indexCount() == 1 && "SaveKey: this key takes another number of indexes");
    assert(firstIndexes.contains(index) && "SaveKey: index outside the key's range");
    // The extra argument is never read by a one-place pattern; it keeps a two-place one defined.
    return engine::StringUtils::format(pattern, index, 0);
}

std::string SaveKey::name(int firstIndex, int secondIndex) const {
    assert(indexCount() == 2 && "SaveKey: this key takes another number of indexes");
    assert(firstIndexes.contains(firstIndex) && secondIndexes.contains(secondIndex) &&
           "SaveKey: index outside the key's range");
    return engine::StringUtils::format(pattern, firstIndex, secondIndex);
}

std::vector<std::string> SaveKey::allNames() const {
    std::vector<std::string> names;
    // indexCount is only 0, 1 or 2, so the default case is the two-place one. kMyColor, with both
    // ranges {0, 2}, gives nine names, from MyColor00 up to MyColor22.
    switch (indexCount()) {
    case 0:
        names.push_back(name());
        break;
    case 1:
        for (int i = firstIndexes.first; i <= firstIndexes.last; ++i) names.push_back(name(i));
        break;
    default:
        for (int i = firstIndexes.first; i <= firstIndexes.last; ++i) {
            for (int j = secondIndexes.first; j <= secondIndexes.last; ++j) names.push_back(name(i, j));
        }
        break;
    }
    return names;
}

namespace SaveKeys {

const std::vector<SaveEntry>& allEntries() {
    // A function-local static, so the list is built on the first call only.
    static const std::vector<SaveEntry> entries = [] {
        std::vector<SaveEntry> all;
        for (const SaveKey* key : kSchema) {
            // The loop keeps the vector returned by allNames alive, so each name is moved out
            // rather than copied.
            for (std::string& name : key->allNames()) all.push_back({std::move(name), key->type, key->backedUp});
        }
        return all;
    }();
    return entries;
}

} // namespace SaveKeys
