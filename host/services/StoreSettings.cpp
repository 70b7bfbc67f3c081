/*
 * Builds the store's payment settings from a settings file and then an environment variable, and
 * both go through the same word table. readStoreSettings starts from the StoreSettings defaults
 * and applies each "outcome" line of the file in order, so a later line overrides an earlier one.
 * It applies the environment word last, so that word wins over the file. A line with another key
 * or an unknown word is logged with its line number and leaves the settings as they were.
 */
#include "host/services/StoreSettings.h"

#include "engine/foundation/Log.h"
#include "host/services/StoreFile.h"

#include <cstdlib>

namespace host {

namespace {

constexpr const char* kOutcomeKey = "outcome";

} // namespace

bool applyStoreOutcomeWord(const std::string& word, StoreSettings& settings) {
    struct Choice {
        const char* word;
        bool paymentsAllowed;
        StoreOutcome outcome;
    };
    // Each word sets both fields together: "off" clears paymentsAllowed and resets the outcome to
    // ask, and any other word sets paymentsAllowed back to true.
    const Choice choices[] = {
        {"ask", true, StoreOutcome::ask()},
        {"approve", true, StoreOutcome::approve()},
        {"fail", true, StoreOutcome::fail(kStoreErrorUnknown, kStorePaymentFailedText)},
        {"cancel", true, StoreOutcome::cancel()},
        {"defer", true, StoreOutcome::defer()},
        {"off", false, StoreOutcome::ask()},
    };
    // The comparison is exact and case-sensitive, so "Approve" matches nothing and returns false.
    for (const Choice& choice : choices) {
        if (word == choice.word) {
            settings.paymentsAllowed = choice.paymentsAllowed;
            settings.outcome = choice.outcome;
            return true;
        }
    }
    return false;
}

StoreSettings readStoreSettings(const std::string& path) {
    StoreSettings settings;
    std::string contents;
    std::string error;
    if (readWholeFile(path, contents, error)) {
        for (const SettingLine& line : settingLines(contents)) {
            // Short-circuit: the word is only applied for the outcome key, and a wrong key and an
            // unknown word end in the same log line.
            if (line.key != kOutcomeKey || !applyStoreOutcomeWord(line.value, settings)) {
                engine::logError("Store: %s line %d is not \"outcome = ask|approve|fail|cancel|defer|off\"; ignored",
                                 path.c_str(), line.lineNumber);
            }
        }
    } else if (!error.empty()) {
        // A failed read with an empty error text is silent, and the defaults stand.
        engine::logError("Store: cannot read %s (%s); asking at each payment", path.c_str(), error.c_str());
    }
    if (const char* word = std::getenv(kStoreSettingVariable)) {
        // The value is passed through trimmed before the lookup, while the log shows the value as
        // it was set.
        if (!applyStoreOutcomeWord(trimmed(word), settings)) {
            engine::logError("Store: %s=%s is none of ask, approve, fail, cancel, defer, off; ignored",
                             kStoreSettingVariable, word);
        }
    }
    return settings;
}

} // namespace host
