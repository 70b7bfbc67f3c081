#pragma once
// PvpCodes: a registered PVP team packed into two 64-bit numbers written in decimal digits, the
// team code and the uniform code, which other players load as leaderboard scores and decode.
//
// Each code is a leading marker 1 at 10^18 followed by fixed-width decimal fields. Packing clamps
// every field to its slot first, so no value can spill into a neighbouring field; decoding
// clamps what a peer's digits give to the same ranges, so a decoded team is always playable
// (speed and stamina at least 1, since the match divides by them; stripes 0 or 1).

#include <cstdint>

/// The team code's fields, in code order.
struct PvpTeamFields {
    int32_t wins = 0;          // 0..9999, at 10^14
    int32_t shirtStripes = 0;  // 0..1, at 10^13
    int32_t trunksStripes = 0; // 0..1, at 10^12
    int32_t power = 0;         // 0..999, at 10^9
    int32_t speed = 0;         // 1..999, at 10^6
    int32_t stamina = 0;       // 1..999, at 10^3
    int32_t skin = 0;          // 0..255, the last three digits
};

/// The uniform code's fields, colour channels 0..255 in code order.
struct PvpUniformFields {
    int32_t shirtRed = 0;    // at 10^15
    int32_t shirtGreen = 0;  // at 10^12
    int32_t shirtBlue = 0;   // at 10^9
    int32_t trunksRed = 0;   // at 10^6
    int32_t trunksGreen = 0; // at 10^3
    int32_t trunksBlue = 0;  // the last three digits
};

/// The marker every code starts with; a code not above it holds no fields.
constexpr int64_t kPvpCodeMarker = 1000000000000000000;

/// Whether `code` holds fields to decode: it lies above the marker.
inline bool holdsPvpFields(int64_t code) { return code > kPvpCodeMarker; }

/// Each field clamped to its slot's range.
PvpTeamFields clampPvpTeamFields(const PvpTeamFields& fields);
PvpUniformFields clampPvpUniformFields(const PvpUniformFields& fields);

/// A stored float (a skin slider value, or a colour fraction already times 255) as a channel
/// 0..255: clamped first, then truncated toward zero; NaN gives 0.
int32_t pvpChannelFromFloat(float value);

/// The code of the fields, each clamped to its slot first.
int64_t packPvpTeamCode(const PvpTeamFields& fields);
int64_t packPvpUniformCode(const PvpUniformFields& fields);

/// Splits a code above the marker into `fields`, each clamped to its range, and returns true.
/// Any other code leaves `fields` as they were and returns false.
bool decodePvpTeamCode(int64_t code, PvpTeamFields& fields);
bool decodePvpUniformCode(int64_t code, PvpUniformFields& fields);
