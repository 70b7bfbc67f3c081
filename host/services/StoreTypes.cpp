/*
 * Maps transaction states to the names that files and log lines use, and back, through the single
 * kStateNames table so that both directions stay in step.
 */
#include "host/services/StoreTypes.h"

namespace host {

namespace {
struct StateName {
    TransactionState state;
    const char* name;
};
constexpr StateName kStateNames[] = {
    {TransactionState::PURCHASING, "purchasing"}, {TransactionState::PURCHASED, "purchased"},
    {TransactionState::FAILED, "failed"},         {TransactionState::RESTORED, "restored"},
    {TransactionState::DEFERRED, "deferred"},
};
} // namespace

const char* transactionStateName(TransactionState state) {
    for (const StateName& entry : kStateNames) {
        if (entry.state == state) return entry.name;
    }
    // A value not in the table prints as "unknown"; transactionStateFromName never accepts that
    // name.
    return "unknown";
}

bool transactionStateFromName(const std::string& name, TransactionState& state) {
    for (const StateName& entry : kStateNames) {
        // Exact, case-sensitive match; on false `state` is left untouched.
        if (name == entry.name) {
            state = entry.state;
            return true;
        }
    }
    return false;
}

} // namespace host
