/*
 * Both PVP field structs get free inline operators that gtest's EXPECT_EQ and its << messages pick
 * up by overload. Equality needs every field to match. The printed form labels each field and
 * shows the two stripe flags as one pair.
 */
#pragma once
// Field-wise comparison and printing of the PVP code fields, so that a failing case names them.

#include "game/shell/PvpCodes.h"

#include <ostream>

inline bool operator==(const PvpTeamFields& a, const PvpTeamFields& b) {
    return a.wins == b.wins && a.shirtStripes == b.shirtStripes && a.trunksStripes == b.trunksStripes &&
           a.power == b.power && a.speed == b.speed && a.stamina == b.stamina && a.skin == b.skin;
}

inline bool operator==(const PvpUniformFields& a, const PvpUniformFields& b) {
    return a.shirtRed == b.shirtRed && a.shirtGreen == b.shirtGreen && a.shirtBlue == b.shirtBlue &&
           a.trunksRed == b.trunksRed && a.trunksGreen == b.trunksGreen && a.trunksBlue == b.trunksBlue;
}

// Stripes print as shirt/trunks, for example "stripes 1/0".
inline std::ostream& operator<<(std::ostream& out, const PvpTeamFields& f) {
    return out << "{wins " << f.wins << ", stripes " << f.shirtStripes << "/" << f.trunksStripes << ", power "
               << f.power << ", speed " << f.speed << ", stamina " << f.stamina << ", skin " << f.skin << "}";
}

inline std::ostream& operator<<(std::ostream& out, const PvpUniformFields& f) {
    return out << "{shirt " << f.shirtRed << " " << f.shirtGreen << " " << f.shirtBlue << ", trunks " << f.trunksRed
               << " " << f.trunksGreen << " " << f.trunksBlue << "}";
}
