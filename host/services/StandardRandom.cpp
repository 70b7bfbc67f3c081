/*
 * Sends each draw through one replaceable function kept in a function-local static, falling back
 * to rand() while it is empty.
 */
#include "host/services/StandardRandom.h"

#include <cstdlib>
#include <utility>

namespace host {

namespace {
std::function<int()>& replacement() {
    static std::function<int()> function;
    return function;
}
} // namespace

int standardRandom() { return replacement() ? replacement()() : std::rand(); }

void setStandardRandom(std::function<int()> function) { replacement() = std::move(function); }

} // namespace host
