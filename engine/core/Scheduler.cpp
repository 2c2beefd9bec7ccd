/*
 * Holds delayed calls and routines in two vectors and works through both in run, calls first.
 * Cancelling and stopping set a flag, and run erases flagged entries after each of its loops, so
 * indexes stay valid while user code runs. A routine's cycle is resumeOne, which runs it to its
 * next co_await, then arm, which records when that wait began or ends, then ready, asked on later
 * runs. Owners are reached through handles, which are checked first.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/time/Time.h"

namespace engine {

void Scheduler::invoke(Component& target, std::string method, float delay, float rate) {
    // A negative delay counts as zero, so the call is due at the next run.
    calls_.push_back({Handle<Component>(&target), &target, std::move(method),
                      time_.time() + std::max(0.0f, delay), rate, false});
}

void Scheduler::cancel(const Component& target) {
    for (auto& c : calls_)
        if (c.owner == &target)
            c.cancelled = true;
}

void Scheduler::cancel(const Component& target, const std::string& method) {
    for (auto& c : calls_)
        if (c.owner == &target && c.method == method)
            c.cancelled = true;
}

bool Scheduler::isInvoking(const Component& target, const std::string& method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == &target && c.method == method && c.target.get();
    });
}

void Scheduler::arm(Running& r) {
    RoutineWait& w = r.routine.wait();
    switch (w.kind) {
    case WaitKind::Scaled:
        r.due = time_.time() + w.seconds;
        break;
    case WaitKind::Real:
        r.due = time_.unscaledTime() + w.seconds;
        break;
    // Frame and condition waits have no due time; ready compares the frame number recorded below.
    default:
        r.due = 0;
        break;
    }
    r.frame = time_.frameCount();
}

bool Scheduler::ready(Running& r) const {
    RoutineWait& w = r.routine.wait();
    switch (w.kind) {
    case WaitKind::Scaled:
        return time_.time() >= r.due;
    case WaitKind::Real:
        return time_.unscaledTime() >= r.due;
    case WaitKind::Frame:
        return time_.frameCount() > r.frame;
    case WaitKind::Until:
        // The frame test comes first, so the predicate is not called in the frame the wait began.
        // An empty predicate counts as true.
        return time_.frameCount() > r.frame && (!w.condition || w.condition());
    default:
        return true;
    }
}

void Scheduler::resumeOne(Running& r, Log& log) {
    try {
        // Drops the finished wait and its predicate; the routine's next co_await fills it in
        // again, which is why arm runs after the resume.
        r.routine.wait() = {};
        r.routine.resume();
    } catch (const std::exception& e) {
        // The owner may have gone during the step, hence the fallback names.
        Component* c = r.owner.get();
        log.error("exception in a routine of ", c ? c->typeName() : std::string("?"), " on ",
                  c ? c->gameObject().path() : std::string("?"), ": ", e.what());
        r.stopped = true;
        return;
    } catch (...) {
        log.error("unknown exception in a routine");
        r.stopped = true;
        return;
    }
    if (r.routine.done())
        r.stopped = true;
    else
        arm(r);
}

RoutineId Scheduler::start(Component& owner, Routine routine, Log& log) {
    if (!routine.valid())
        return 0;
    Running r;
    r.id = nextId_++;
    r.owner = Handle<Component>(&owner);
    r.ownerKey = &owner;
    r.routine = std::move(routine);
    RoutineId id = r.id;
    // The first step runs at once, inside the call.
    resumeOne(r, log);
    // A routine that finishes or throws in its first step is never stored; its id is still
    // returned but matches nothing.
    if (!r.stopped)
        routines_.push_back(std::move(r));
    return id;
}

void Scheduler::stop(RoutineId id) {
    for (auto& r : routines_)
        if (r.id == id)
            r.stopped = true;
}

void Scheduler::stopAll(const Component& owner) {
    for (auto& r : routines_)
        if (r.ownerKey == &owner)
            r.stopped = true;
}

size_t Scheduler::runningRoutines() const {
    return std::count_if(routines_.begin(), routines_.end(), [](const Running& r) { return !r.stopped; });
}

void Scheduler::run(Log& log) {
    // Delayed calls, oldest first; calls added while running wait for the next frame.
    size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || time_.time() < calls_[i].due)
            continue;
        Component* target = calls_[i].target.get();
        if (!target) {
            calls_[i].cancelled = true;
            continue;
        }
        if (calls_[i].rate < 0)
            calls_[i].cancelled = true;
        else
            calls_[i].due += std::max(calls_[i].rate, 0.0f);
        std::string method = calls_[i].method; // the vector may grow during the call
        target->call(method);
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });

    // Routines whose waits are over; routines started now took their first step already.
    count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        Running& r = routines_[i];
        if (r.stopped)
            continue;
        if (!r.owner.get()) {
            r.stopped = true;
            continue;
        }
        if (!ready(r))
            continue;
        // Resuming may start routines (growing the vector) or stop this one: work on a copy
        // taken out of the slot and honour a stop recorded in the slot meanwhile.
        Running moved = std::move(r);
        routines_[i].stopped = false;
        resumeOne(moved, log);
        // The move left id and ownerKey in the slot, so stop and stopAll still find it during the
        // step. The slot is indexed afresh because r dangles if the vector grew.
        if (routines_[i].stopped)
            moved.stopped = true;
        routines_[i] = std::move(moved);
    }
    // Stopped routines' frames are destroyed here, after the loop, so a routine that stops itself
    // is not destroyed while it is executing.
    std::erase_if(routines_, [](const Running& r) { return r.stopped; });
}

} // namespace engine
