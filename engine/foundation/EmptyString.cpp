#include "engine/foundation/EmptyString.h"

namespace engine {

// std::string cannot be constant-initialised here, so it is built at the earliest priority a
// program may use: before any other file's static initialisers that might return it.
__attribute__((init_priority(101))) const std::string EMPTY_STRING;

} // namespace engine
