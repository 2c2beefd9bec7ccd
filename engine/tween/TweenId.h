#pragma once
// The id of a tween: a slot and its generation. Killing a tween bumps the generation, so an id kept
// after that reads as stale instead of reaching a reused slot.

#include <cstdint>

namespace engine {

struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a tween
    constexpr bool operator==(const TweenId&) const = default;
};

} // namespace engine
