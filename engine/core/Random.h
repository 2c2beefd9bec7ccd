#pragma once
// The game's one seeded random generator. Integer ranges exclude their upper end, float ranges
// include both ends.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { setSeed(seed); }
    void setSeed(uint64_t seed) {
        seed_ = seed;
        engine_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
    }
    uint64_t seed() const { return seed_; }

    // An integer in [min, max); min when the range is empty.
    int range(int min, int max);
    // A float in [min, max], both ends included.
    float range(float min, float max);
    // A float in [0, 1].
    float value();

private:
    uint64_t seed_ = 1;
    std::mt19937 engine_;
};

} // namespace engine
