#pragma once
// The error of data that cannot be used: thrown by the JSON reader, field codecs and loaders, and
// caught by the loader, which logs it with the file and the place in it.

#include <stdexcept>

namespace engine {

struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace engine
