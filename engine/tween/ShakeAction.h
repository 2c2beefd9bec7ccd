#pragma once
// Shakes an object's local position about where it stood: a run of random offsets, each turned
// roughly against the one before, whose size falls from the strength to nothing, ending at the start.

#include <vector>

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenAction.h"

namespace engine {

struct ShakeDef {
    float duration = 1;
    float strength = 1;    // world units of the first offset
    int vibrato = 10;      // offsets per second
    float randomness = 90; // degrees by which each offset's direction may stray from the reverse of the last
};

class ShakeAction : public TweenAction {
public:
    // random: the world's generator, which the offsets are drawn from when the shake first plays.
    void reset(GameObject& target, const ShakeDef& def, Random& random);

    bool alive() const override { return target_.get() != nullptr; }
    void capture() override;
    void apply(float t, int cycle) override;
    void release() override { target_.reset(); }

private:
    Handle<GameObject> target_;
    ShakeDef def_;
    Random* random_ = nullptr;
    Vec3 start_;
    std::vector<Vec2> offsets_; // the first and the last are zero; its room is kept for the next shake
};

} // namespace engine
