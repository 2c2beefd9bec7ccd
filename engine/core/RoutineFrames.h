#pragma once
// Where the frames of routines live: freed frames are kept, by size class, and handed to the next
// routine of that size, so a component that starts the same routine again and again (a camera
// punch, a boss's wait) allocates nothing once its first frames exist. Frames above the largest
// class come from the heap each time. One store a thread, never torn down (so a routine destroyed
// late in the program's exit still has it): what it keeps is at most the most frames of each class
// that were alive at once.

#include <array>
#include <cstddef>

namespace engine {

class RoutineFrames {
public:
    // A block of at least `size` bytes, aligned as operator new aligns.
    static void* take(std::size_t size);
    // Gives back a block from take(size) (the same size).
    static void give(void* block, std::size_t size) noexcept;

private:
    // Classes of 64 bytes up to 4 KiB: the game's routines take from about 100 bytes to 1 KiB.
    static constexpr std::size_t kClassBytes = 64;
    static constexpr std::size_t kClasses = 64;
    struct Free {
        Free* next;
    };
    // This thread's free blocks, by class.
    static std::array<Free*, kClasses>& mine();
};

} // namespace engine
