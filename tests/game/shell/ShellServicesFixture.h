#pragma once
// Helpers of the store and cloud backup tests: a fresh data folder with the store's outcome left
// to each test, the main run loop on a virtual clock, the alerts as a timeline, and the services'
// singletons dropped after each test.

#include "engine/platform/AlertView.h"
#include "engine/platform/PlatformOverlay.h"
#include "game/shell/CloudDataManager.h"
#include "game/shell/CloudKeyTable.h"
#include "game/shell/InAppPurchase.h"
#include "game/shell/PlatformServices.h"
#include "host/services/StoreSettings.h"
#include "tests/game/shell/SaveStoreFixture.h"
#include "tests/host/services/VirtualRunLoop.h"
#include "tests/support/ScopedEnv.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace shelltest {

/// The alerts shown and dismissed, each as "<seconds> shown <message> [<buttons>] (spinner)" or
/// "<seconds> dismissed <message>", line breaks written as "\n"; taken after every pass.
class AlertTimeline {
public:
    explicit AlertTimeline(servicestest::VirtualRunLoop& clock) : clock_(clock) {}

    void runPasses(int count) {
        collect();
        for (int i = 0; i < count; ++i) {
            clock_.pass();
            collect();
        }
    }
    void runSeconds(double seconds) { runPasses(static_cast<int>(seconds * 60 + 0.5)); }

    /// The lines so far, with what happened since the last pass at the current time.
    const std::vector<std::string>& lines() {
        collect();
        return lines_;
    }

private:
    void collect() {
        const engine::PlatformOverlay* overlay = engine::PlatformOverlay::getInstanceIfCreated();
        if (overlay == nullptr) return;
        const std::vector<engine::AlertLogEntry>& log = overlay->getAlertLog();
        for (; seen_ < log.size(); ++seen_) lines_.push_back(describe(log[seen_]));
    }

    std::string describe(const engine::AlertLogEntry& entry) const {
        char time[16];
        std::snprintf(time, sizeof time, "%.2f", clock_.seconds());
        std::string message;
        for (const char c : entry.message) message += c == '\n' ? std::string("\\n") : std::string(1, c);
        if (entry.kind == engine::AlertLogEntry::Kind::DISMISSED) return std::string(time) + " dismissed " + message;
        std::string line = std::string(time) + " shown " + message;
        if (!entry.buttonTitles.empty()) {
            line += " [";
            for (std::size_t i = 0; i < entry.buttonTitles.size(); ++i) line += (i ? "|" : "") + entry.buttonTitles[i];
            line += "]";
        }
        return entry.spinner ? line + " (spinner)" : line;
    }

    servicestest::VirtualRunLoop& clock_;
    std::size_t seen_ = 0;
    std::vector<std::string> lines_;
};

/// A fresh data folder (no store settings, TURNKICK_STORE unset), the main run loop on a virtual
/// clock, and no store client, backup, services, key table flag or alerts from another test.
class ShellServicesTest : public SaveStoreTest {
protected:
    ShellServicesTest() { dropServices(); }
    ~ShellServicesTest() override { dropServices(); }

    static void dropServices() {
        InAppPurchase::purgeSharedInAppPurchase();
        CloudDataManager::purgeSharedInstance();
        PlatformServices::close();
        CloudKeyTable::getInstance()->setDone(0);
        engine::PlatformOverlay::destroyInstance();
    }

    /// Sets the store's outcome as a player would, in the data folder's settings file.
    void chooseStoreOutcome(const std::string& word) const {
        data_.write(host::StorePaymentQueue::kSettingsFileName, "outcome = " + word + "\n");
    }

    testsupport::ScopedEnv noStoreOverride_{host::kStoreSettingVariable, std::nullopt};
    servicestest::VirtualRunLoop clock_;
    AlertTimeline alerts_{clock_};
};

} // namespace shelltest
