#pragma once
// Range checks of saved values that index a table or a picture, or become a tint. A cloud
// restore or an edited save can hold anything, and such a value must not reach an array, a
// picture name or a float-to-int conversion as it stands. Every screen reads those values
// through these helpers: every read of a value out of range logs one line naming the key, and
// the nearest end of the range is used. Nothing stored is rewritten.

#include "game/screens/SaveStore.h"

#include <string>

/// A closed range of whole numbers a saved value may take.
struct SaveRange {
    int low;
    int high;
};

namespace SaveRanges {

inline constexpr SaveRange kHairType{1, 70};      ///< hair pictures "char/hair1.png" .. "char/hair70.png"
inline constexpr SaveRange kLeague{0, 8};         ///< "selectLeague"
inline constexpr SaveRange kTeamIndex{0, 63};     ///< a team of the content table
inline constexpr SaveRange kFormation{0, 15};     ///< one of the 16 formations
inline constexpr SaveRange kStadium{1, 8};        ///< "BGType": "test/stadium1.png" .. "test/stadium8.png"
inline constexpr SaveRange kSlotCount{0, 28};     ///< "EnemyNum" as the bound of a loop over the slots
/// "EnemyNum" where slots N and N - 1 are both read: both must name slots 1..28.
inline constexpr SaveRange kFinalSlotCount{2, 28};

} // namespace SaveRanges

/// `value` when it lies in the range; otherwise logs the key and the value, and returns the end
/// of the range it passed.
int checkedSaveInt(const std::string& key, int value, SaveRange range);

/// A colour fraction ("MyColor02", "MyColor10".."MyColor22" and their PVP copies): 0..1, with
/// not-a-number counting as 0; out of range is logged as above.
float checkedColorFraction(const std::string& key, float value);

/// A colour value on the 0..255 scale ("MyColor00", "MyColor01", "SkinColor_B%d" and their PVP
/// copies), checked like a fraction.
float checkedColorValue(const std::string& key, float value);

/// The int stored under `key`, checked as checkedSaveInt does.
int readCheckedInt(const SaveStore& save, const std::string& key, SaveRange range);

/// The 0..255 colour value stored under `key`, checked as checkedColorValue does.
float readCheckedColorValue(const SaveStore& save, const std::string& key);
