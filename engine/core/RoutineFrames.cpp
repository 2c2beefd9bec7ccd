#include "engine/core/RoutineFrames.h"

#include <new>

namespace engine {

namespace {
// The class of a size, or kClasses and above for sizes no class holds.
constexpr std::size_t classOf(std::size_t size, std::size_t classBytes) {
    return size == 0 ? 0 : (size - 1) / classBytes;
}
} // namespace

std::array<RoutineFrames::Free*, RoutineFrames::kClasses>& RoutineFrames::mine() {
    // Trivially destructible: nothing to tear down at a thread's exit.
    thread_local std::array<Free*, kClasses> free{};
    return free;
}

void* RoutineFrames::take(std::size_t size) {
    std::size_t c = classOf(size, kClassBytes);
    if (c >= kClasses)
        return ::operator new(size);
    auto& free = mine();
    if (Free* block = free[c]) {
        free[c] = block->next;
        return block;
    }
    // The whole class's size, so any frame of the class can reuse the block.
    return ::operator new((c + 1) * kClassBytes);
}

void RoutineFrames::give(void* block, std::size_t size) noexcept {
    if (!block)
        return;
    std::size_t c = classOf(size, kClassBytes);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    auto& free = mine();
    free[c] = new (block) Free{free[c]};
}

} // namespace engine
