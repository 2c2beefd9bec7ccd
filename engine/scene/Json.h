#pragma once
// JSON text to and from engine values.

#include <string>
#include <string_view>

#include "engine/core/Value.h"

namespace engine {

// Throws LoadError "<source>:<line>:<column>: <reason>" for malformed text.
Value parseJson(std::string_view text, const std::string& source);
std::string toJson(const Value& value, int indent = 2);

} // namespace engine
