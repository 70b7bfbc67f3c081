// A purchase an earlier run left waiting, met at the next start of the game: paid but killed
// before its credit was saved, or deferred and approved since. Either is credited at that start,
// for its own pack, once, with no purchase made and the shop never opened; a later start credits
// nothing more.

#include "engine/platform/PlatformFolders.h"
#include "engine/platform/PlatformOverlay.h"
#include "host/services/StorePaymentQueue.h"
#include "host/services/StoreSettings.h"
#include "tests/game/shell/AppDelegateFixture.h"
#include "tests/host/services/VirtualRunLoop.h"
#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using host::StoreOutcome;
using shelltest::AppDelegateTest;

/// The thank-you alerts shown since the overlay was made.
std::vector<std::string> thanksShown() {
    std::vector<std::string> shown;
    for (const engine::AlertLogEntry& entry : engine::PlatformOverlay::getInstance()->getAlertLog()) {
        if (entry.kind == engine::AlertLogEntry::Kind::SHOWN && entry.message.rfind("Thank you!", 0) == 0) {
            shown.push_back(entry.message);
        }
    }
    return shown;
}

/// The end of an earlier run: one payment for the product, given the outcome, with nobody
/// listening to the store before the program ended.
void leaveWaiting(const std::string& product, const StoreOutcome& outcome) {
    host::RunLoop loop;
    servicestest::VirtualRunLoop clock(loop);
    host::StorePaymentQueue earlier({engine::dataFolder(), {{product, "", "", ""}}, &loop});
    earlier.queueOutcome(outcome);
    earlier.addPayment(product);
    clock.runSeconds(2);
    ASSERT_EQ(earlier.getTransactions().size(), 1u);
}

TEST_F(AppDelegateTest, APurchaseAnEarlierRunLeftWaitingIsCreditedOnceAtTheNextStartWithoutAPurchase) {
    struct Case {
        const char* wayIn;
        StoreOutcome earlierOutcome;
        const char* product;
        std::optional<std::string> storeAtTheNextStart;
        int credit;
        const char* thanks;
    };
    const Case cases[] = {
        {"paid, the credit never saved", StoreOutcome::approve(), "com.tolvenark.pellquist.zell2", std::nullopt, 80,
         "Thank you!\n\n80 zells Purchaged"},
        {"deferred, then approved", StoreOutcome::defer(), "com.tolvenark.pellquist.zell3", "approve", 200,
         "Thank you!\n\n200 zells Purchaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wayIn);
        const testsupport::ScopedDataFolder folder;
        const testsupport::ScopedEnv store(host::kStoreSettingVariable, c.storeAtTheNextStart);
        leaveWaiting(c.product, c.earlierOutcome);

        for (const int start : {1, 2}) {
            SCOPED_TRACE("start " + std::to_string(start));
            launch();
            runUntil(3);
            EXPECT_EQ(folder.onDisk("Zell").asInt(), c.credit);
            EXPECT_EQ(thanksShown(), start == 1 ? std::vector<std::string>{c.thanks} : std::vector<std::string>{});
            window.close();
            closeServices();
            const host::StorePaymentQueue after({engine::dataFolder(), {}, nullptr});
            EXPECT_TRUE(after.getTransactions().empty());
            EXPECT_EQ(after.readLedger().size(), 1u);
        }
    }
}

} // namespace
