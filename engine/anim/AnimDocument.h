#pragma once
// A parsed animation data file (a clip library, an art manifest). Cached by Resources like any
// asset, so the many clips read from one file parse it once.

#include "engine/base/Value.h"
#include "engine/resources/Asset.h"

namespace engine {

class AnimDocument : public Asset {
public:
    explicit AnimDocument(Value root) : root_(std::move(root)) {}
    const Value& root() const { return root_; }

private:
    Value root_;
};

} // namespace engine
