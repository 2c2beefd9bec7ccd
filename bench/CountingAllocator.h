#pragma once
// Counts heap allocations of the whole benchmark program: include this header in exactly one
// benchmark source; it replaces the global operator new and, with glibc, malloc, calloc and realloc
// themselves, so what SDL and the other C libraries allocate counts too.

#include <atomic>
#include <cstdlib>
#include <new>

// Every block comes from malloc, so free is the matching release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace bench {
inline std::atomic<long long> allocations{0};

// Runs `step` once per benchmark iteration and reports the heap allocations per iteration under
// `counter` (for example "allocs/frame").
template <class State, class Step> void measureAllocations(State& state, const char* counter, Step&& step) {
    long long before = allocations.load();
    long long iterations = 0;
    for (auto _ : state) {
        step();
        ++iterations;
    }
    state.counters[counter] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(iterations ? iterations : 1);
}
} // namespace bench

#ifdef __GLIBC__
// glibc's own allocator under its internal names: the program's malloc below counts, then calls it.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* p, std::size_t size);

extern "C" void* malloc(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}

// Counted once, by malloc.
void* operator new(std::size_t size) {
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
#else
void* operator new(std::size_t size) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
#endif
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
