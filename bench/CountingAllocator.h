#pragma once
// Counts heap allocations of the whole program: include this header in exactly one source of a
// benchmark or test program; it replaces the global operator new and, with glibc, malloc, calloc and
// realloc themselves, so what SDL and the other C libraries allocate counts too.
//
// With glibc an AllocationRecorder also keeps the call stack of every allocation of a stretch
// (in room made up front, so recording allocates nothing) and names the functions afterwards.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#ifdef __GLIBC__
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>
#endif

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
namespace bench {

// One allocation's call stack: return addresses, innermost first.
struct AllocationStack {
    static constexpr int kDepth = 32;
    int depth = 0;
    void* frames[kDepth] = {};
};

// A named stack frame: "function at file:line" (addr2line's words), or the object file when no
// line is known.
struct AllocationFrame {
    std::string function;
    std::string where;
};

// Records where the allocations between start() and stop() came from. Holds `room` stacks; past
// that it still counts.
class AllocationRecorder {
public:
    explicit AllocationRecorder(size_t room) : stacks_(room) {
        // The first backtrace loads the unwinder (which allocates): done here, not while recording.
        void* warm[2];
        backtrace(warm, 2);
    }
    ~AllocationRecorder() { stop(); }
    AllocationRecorder(const AllocationRecorder&) = delete;
    AllocationRecorder& operator=(const AllocationRecorder&) = delete;

    // Recording adds to what was recorded before; rewind(n) forgets all but the first n.
    void start();
    void stop();
    void rewind(size_t n) { count_ = std::min(n, count_.load()); }
    void clear() { count_ = 0; }
    // Allocations counted while recording (also those past the room).
    size_t count() const { return count_.load(); }
    size_t recorded() const { return std::min(count(), stacks_.size()); }

    // Each recorded allocation's frames, outside the allocator, named with addr2line (inlined calls
    // as frames of their own); call after stop().
    std::vector<std::vector<AllocationFrame>> named() const;

    // Called by the allocator on every allocation.
    void note();

private:
    std::vector<AllocationStack> stacks_;
    std::atomic<size_t> count_{0};
};

inline std::atomic<AllocationRecorder*> recorder{nullptr};
inline thread_local bool inRecorder = false;

inline void AllocationRecorder::start() {
    recorder.store(this);
}

inline void AllocationRecorder::stop() {
    AllocationRecorder* self = this;
    recorder.compare_exchange_strong(self, nullptr);
}

inline void AllocationRecorder::note() {
    size_t i = count_.fetch_add(1);
    if (i >= stacks_.size())
        return;
    AllocationStack& s = stacks_[i];
    s.depth = backtrace(s.frames, AllocationStack::kDepth);
}

inline std::vector<std::vector<AllocationFrame>> AllocationRecorder::named() const {
    // Addresses by object file, as offsets into it (what addr2line reads), each named once.
    std::map<void*, std::vector<AllocationFrame>> names;
    std::map<std::string, std::vector<std::pair<void*, uintptr_t>>> byFile;
    for (size_t i = 0; i < recorded(); ++i)
        for (int f = 0; f < stacks_[i].depth; ++f) {
            void* pc = stacks_[i].frames[f];
            if (names.count(pc))
                continue;
            names[pc] = {};
            Dl_info info{};
            if (dladdr(pc, &info) == 0 || !info.dli_fname) {
                names[pc] = {{"?", "?"}};
                continue;
            }
            // A return address is the instruction after the call: one byte back is the call.
            uintptr_t offset =
                reinterpret_cast<uintptr_t>(pc) - reinterpret_cast<uintptr_t>(info.dli_fbase) - 1;
            byFile[info.dli_fname].push_back({pc, offset});
        }
    for (auto& [file, pcs] : byFile) {
        std::string cmd = "addr2line -C -f -i -a -e '" + file + "'";
        for (auto& [pc, offset] : pcs) {
            char hex[32];
            std::snprintf(hex, sizeof hex, " 0x%zx", static_cast<size_t>(offset));
            cmd += hex;
        }
        FILE* out = popen(cmd.c_str(), "r");
        if (!out)
            continue;
        // -a prints each address, then pairs of lines (function, file:line), more pairs for inlining.
        std::vector<AllocationFrame>* current = nullptr;
        size_t next = 0;
        char line[4096];
        std::string function;
        bool haveFunction = false;
        while (std::fgets(line, sizeof line, out)) {
            std::string l(line);
            if (!l.empty() && l.back() == '\n')
                l.pop_back();
            if (l.rfind("0x", 0) == 0 && !haveFunction && next < pcs.size()) {
                current = &names[pcs[next++].first];
                continue;
            }
            if (!current)
                continue;
            if (!haveFunction) {
                function = l;
                haveFunction = true;
            } else {
                current->push_back({function, l.rfind("??", 0) == 0 ? file : l});
                haveFunction = false;
            }
        }
        pclose(out);
    }
    std::vector<std::vector<AllocationFrame>> stacks;
    for (size_t i = 0; i < recorded(); ++i) {
        std::vector<AllocationFrame> frames;
        for (int f = 0; f < stacks_[i].depth; ++f)
            for (const auto& frame : names[stacks_[i].frames[f]])
                frames.push_back(frame);
        // The recorder's and the allocator's own frames first: not where the allocation came from.
        size_t skip = 0;
        while (skip < frames.size() &&
               (frames[skip].where.find("CountingAllocator.h") != std::string::npos ||
                frames[skip].function.find("operator new") == 0 || frames[skip].function == "malloc" ||
                frames[skip].function == "calloc" || frames[skip].function == "realloc"))
            ++skip;
        frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(skip));
        stacks.push_back(std::move(frames));
    }
    return stacks;
}

// Counts one allocation, and records it when a recorder runs (never its own).
inline void countAllocation() {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (AllocationRecorder* r = recorder.load(std::memory_order_relaxed); r && !inRecorder) {
        inRecorder = true;
        r->note();
        inRecorder = false;
    }
}

} // namespace bench

// glibc's own allocator under its internal names: the program's malloc below counts, then calls it.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* p, std::size_t size);

extern "C" void* malloc(std::size_t size) {
    bench::countAllocation();
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    bench::countAllocation();
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
    bench::countAllocation();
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
