#include "game/shell/PvpCodes.h"

#include <algorithm>
#include <cmath>

namespace {

// One decimal field of a code: where it sits and the values it may hold.
template <typename Fields>
struct Slot {
    int32_t Fields::*field;
    int64_t scale; // the power of ten of the field's lowest digit
    int32_t min;
    int32_t max;
};

constexpr int kMaxChannel = 255;

// Highest field first, so that decoding can peel them off from the top.
constexpr Slot<PvpTeamFields> kTeamSlots[] = {
    {&PvpTeamFields::wins, 100000000000000, 0, 9999},
    {&PvpTeamFields::shirtStripes, 10000000000000, 0, 1},
    {&PvpTeamFields::trunksStripes, 1000000000000, 0, 1},
    {&PvpTeamFields::power, 1000000000, 0, 999},
    {&PvpTeamFields::speed, 1000000, 1, 999},
    {&PvpTeamFields::stamina, 1000, 1, 999},
    {&PvpTeamFields::skin, 1, 0, kMaxChannel},
};

constexpr Slot<PvpUniformFields> kUniformSlots[] = {
    {&PvpUniformFields::shirtRed, 1000000000000000, 0, kMaxChannel},
    {&PvpUniformFields::shirtGreen, 1000000000000, 0, kMaxChannel},
    {&PvpUniformFields::shirtBlue, 1000000000, 0, kMaxChannel},
    {&PvpUniformFields::trunksRed, 1000000, 0, kMaxChannel},
    {&PvpUniformFields::trunksGreen, 1000, 0, kMaxChannel},
    {&PvpUniformFields::trunksBlue, 1, 0, kMaxChannel},
};

template <typename Fields, std::size_t N>
Fields clampFields(const Fields& fields, const Slot<Fields> (&slots)[N]) {
    Fields clamped = fields;
    for (const Slot<Fields>& slot : slots) clamped.*slot.field = std::clamp(fields.*slot.field, slot.min, slot.max);
    return clamped;
}

template <typename Fields, std::size_t N>
int64_t pack(const Fields& fields, const Slot<Fields> (&slots)[N]) {
    const Fields clamped = clampFields(fields, slots);
    int64_t code = kPvpCodeMarker;
    for (const Slot<Fields>& slot : slots) code += static_cast<int64_t>(clamped.*slot.field) * slot.scale;
    return code;
}

template <typename Fields, std::size_t N>
bool decode(int64_t code, Fields& fields, const Slot<Fields> (&slots)[N]) {
    if (!holdsPvpFields(code)) return false;
    // The top field takes every digit above its slot, so an oversized one is clamped, not wrapped.
    int64_t rest = code - kPvpCodeMarker;
    for (const Slot<Fields>& slot : slots) {
        const int64_t value = rest / slot.scale;
        rest %= slot.scale;
        fields.*slot.field = static_cast<int32_t>(std::clamp<int64_t>(value, slot.min, slot.max));
    }
    return true;
}

} // namespace

PvpTeamFields clampPvpTeamFields(const PvpTeamFields& fields) { return clampFields(fields, kTeamSlots); }

PvpUniformFields clampPvpUniformFields(const PvpUniformFields& fields) { return clampFields(fields, kUniformSlots); }

int32_t pvpChannelFromFloat(float value) {
    if (std::isnan(value)) return 0;
    // Clamped while still a float: truncating one beyond the int range is undefined.
    return static_cast<int32_t>(std::clamp(value, 0.0f, static_cast<float>(kMaxChannel)));
}

int64_t packPvpTeamCode(const PvpTeamFields& fields) { return pack(fields, kTeamSlots); }

int64_t packPvpUniformCode(const PvpUniformFields& fields) { return pack(fields, kUniformSlots); }

bool decodePvpTeamCode(int64_t code, PvpTeamFields& fields) { return decode(code, fields, kTeamSlots); }

bool decodePvpUniformCode(int64_t code, PvpUniformFields& fields) { return decode(code, fields, kUniformSlots); }
