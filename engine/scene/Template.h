#pragma once
// An object template: one object tree as data, instantiated by World::instantiate.

#include <string>

#include "engine/core/Value.h"
#include "engine/resources/Asset.h"

namespace engine {

class Template : public Asset {
public:
    Template(Value root, std::string source) : root_(std::move(root)), source_(std::move(source)) {}
    const Value& root() const { return root_; }
    // The file it came from, for messages.
    const std::string& source() const { return source_; }

private:
    Value root_;
    std::string source_;
};

} // namespace engine
