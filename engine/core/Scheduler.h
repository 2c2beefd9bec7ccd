#pragma once
// Delayed and repeating calls by name, and timed routines, for the components of one world. Both run
// at one place in the frame (after the frame-tick hooks), on scaled time unless a routine waits real
// seconds.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;
class Log;

class Scheduler {
public:
    static constexpr size_t kCallRoom = 64;
    explicit Scheduler(const Time& time) : time_(time) {
        calls_.reserve(kCallRoom); // a busy frame's delayed calls fit without growing the list
    }

    // rate < 0: once.
    void invoke(Component& target, std::string method, float delay, float rate = -1);
    void cancel(const Component& target);
    void cancel(const Component& target, const std::string& method);
    bool isInvoking(const Component& target, const std::string& method) const;

    RoutineId start(Component& owner, Routine routine, Log& log);
    void stop(RoutineId id);
    void stopAll(const Component& owner);
    size_t runningRoutines() const;

    // Runs the calls that are due and resumes the routines whose waits are over.
    void run(Log& log);

private:
    struct Call {
        Handle<Component> target;
        const Component* owner = nullptr; // identity for cancelling, never dereferenced
        std::string method;
        double due = 0;
        float rate = -1;
        bool cancelled = false;
    };
    struct Running {
        RoutineId id = 0;
        Handle<Component> owner;
        const Component* ownerKey = nullptr;
        Routine routine;
        double due = 0;
        uint64_t frame = 0;
        bool stopped = false;
    };

    // Sets the due time of a routine's current wait; false when the routine has finished.
    void arm(Running& r);
    bool ready(Running& r) const;
    void resumeOne(Running& r, Log& log);

    const Time& time_;
    std::vector<Call> calls_;
    std::vector<Running> routines_;
    RoutineId nextId_ = 1;
};

} // namespace engine
