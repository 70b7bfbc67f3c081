#pragma once
// StoreSettings: how the store stand-in answers payments, as the player chose it: whether
// payments are possible at all, and the outcome every payment gets.
//
// The settings file (in the data folder) holds lines "outcome = WORD"; '#' starts a comment.
// The words: "ask" (the default: the payment sheet lets the player choose), "approve", "fail",
// "cancel", "defer", and "off" (payments are not possible on this device). The environment
// variable TURNKICK_STORE, set to one word, wins over the file for one run.

#include "host/services/StoreTypes.h"

#include <string>

namespace host {

struct StoreSettings {
    bool paymentsAllowed = true;
    StoreOutcome outcome = StoreOutcome::ask();
};

/// The environment variable that overrides the file for one run.
constexpr const char* kStoreSettingVariable = "TURNKICK_STORE";

/// The settings from the file at `path` (a missing file gives the defaults), then from
/// TURNKICK_STORE. An unknown word or line is logged with where it stands and ignored.
StoreSettings readStoreSettings(const std::string& path);

/// Applies one outcome word to the settings; false, leaving them unchanged, for an unknown one.
bool applyStoreOutcomeWord(const std::string& word, StoreSettings& settings);

} // namespace host
