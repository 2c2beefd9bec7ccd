#pragma once
// Timed routines as C++20 coroutines:
//
//   engine::Routine Blink() {
//       for (int i = 0; i < 6; ++i) {
//           sprite->setEnabled(!sprite->enabled());
//           co_await engine::WaitSeconds{0.2f};   // scaled game time
//       }
//   }
//   ...
//   startRoutine(Blink());
//
// Waits: WaitSeconds (scaled time), WaitRealSeconds (unscaled time), NextFrame, WaitUntil(predicate).

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/RoutineFrames.h"

namespace engine {

using RoutineId = uint64_t;

struct WaitSeconds {
    float seconds = 0;
};
struct WaitRealSeconds {
    float seconds = 0;
};
struct NextFrame {};
// Waits until the predicate holds, checked once a frame from the next frame on.
//
// The predicate is named before the wait, or is a lambda that owns nothing (captures `this` or
// references only):
//
//   auto loaded = [load] { return load->isDone(); };
//   co_await engine::WaitUntil{loaded};
//   co_await engine::WaitUntil{[this] { return ready_; }};
//
// GCC 12 copies the temporaries of a co_await expression bit by bit into the routine's frame and
// destroys both copies: a predicate that owns something (a shared pointer, a string) and is written
// in place would be freed twice, whether the routine runs on or is destroyed while it waits. So the
// constructor takes such a predicate only by name (it is copied), and the wait itself owns nothing
// that a bitwise copy could free twice.
struct WaitUntil {
    template <class F>
    requires std::is_invocable_r_v<bool, F&> &&
        (std::is_lvalue_reference_v<F> || (std::is_trivially_copyable_v<std::remove_cvref_t<F>> &&
                                           std::is_trivially_destructible_v<std::remove_cvref_t<F>>))
            WaitUntil(F&& predicate)
        : condition(std::forward<F>(predicate)) {}

    std::function<bool()> condition;
};

enum class WaitKind { None, Scaled, Real, Frame, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    float seconds = 0; // the length asked for; the scheduler turns it into a due time
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        // Frames from a store of freed ones: starting a routine again allocates nothing.
        static void* operator new(std::size_t size) { return RoutineFrames::take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrames::give(frame, size);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitSeconds w) {
            wait = {WaitKind::Scaled, w.seconds, {}};
            return {};
        }
        Awaiter await_transform(WaitRealSeconds w) {
            wait = {WaitKind::Real, w.seconds, {}};
            return {};
        }
        Awaiter await_transform(NextFrame) {
            wait = {WaitKind::Frame, 0, {}};
            return {};
        }
        Awaiter await_transform(WaitUntil w) {
            wait = {WaitKind::Until, 0, std::move(w.condition)};
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Runs to the next wait; rethrows what the routine threw.
    void resume() {
        handle_.resume();
        if (auto e = handle_.promise().error) {
            handle_.promise().error = nullptr;
            std::rethrow_exception(e);
        }
    }
    RoutineWait& wait() { return handle_.promise().wait; }
    void reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }

private:
    Handle handle_;
};

} // namespace engine
