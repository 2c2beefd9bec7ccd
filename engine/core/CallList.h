#pragma once
// A list of calls set in data (a button's click list, an animation's completion event): each names
// an object, optionally a component type, a method and an optional argument. Code can add listeners
// too. Invoking calls them all, in order.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflection.h"

namespace engine {

class GameObject;

struct CallBinding {
    Handle<GameObject> target;
    std::string targetPath; // as written, for messages and dumps
    std::string component;  // empty: every component of the target that declares the method
    std::string method;
    Arg arg;
};

class CallList {
public:
    std::vector<CallBinding> bindings;
    Event<> listeners;

    int addListener(std::function<void()> f) { return listeners.add(std::move(f)); }
    void removeListener(int id) { listeners.remove(id); }
    void invoke();
    bool empty() const { return bindings.empty() && listeners.empty(); }

private:
    static void call(const std::vector<CallBinding>& calls);

    // The calls being made, copied from `bindings` as a call starts, since a call may change the
    // list (a button that rebinds itself). The copy is kept between calls so it reuses its room: a
    // list called every few frames (a tween's completion) allocates nothing once it has been called.
    // A list's copy is its own: copying a list copies none of it.
    struct Calling {
        std::vector<CallBinding> calls;
        bool busy = false; // a call calling the same list again makes a copy of its own
        Calling() = default;
        Calling(const Calling&) {}
        Calling& operator=(const Calling&) { return *this; }
    };
    Calling calling_;
};

} // namespace engine
