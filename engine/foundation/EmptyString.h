#pragma once
// The shared empty string that accessors return by reference when they have no text to give.

#include <string>

namespace engine {

extern const std::string EMPTY_STRING;

} // namespace engine
