#include "engine/core/CallList.h"

#include "engine/core/GameObject.h"

namespace engine {

void CallList::invoke() {
    if (calling_.busy) {
        // Called again from one of its own calls: that call's copy is still being walked.
        std::vector<CallBinding> calls = bindings;
        call(calls);
    } else {
        calling_.busy = true;
        calling_.calls.assign(bindings.begin(), bindings.end()); // strings reuse their room
        call(calling_.calls);
        calling_.busy = false;
    }
    listeners.raise();
}

void CallList::call(const std::vector<CallBinding>& calls) {
    for (const auto& b : calls) {
        GameObject* target = b.target.get();
        if (!target)
            continue; // the object is gone: nothing to call
        if (b.component.empty()) {
            target->sendMessage(b.method, b.arg);
            continue;
        }
        Component* c = target->getComponent(b.component);
        if (!c) {
            target->world().log().warn("no component ", b.component, " on ", target->path(), " for the call ",
                                       b.method);
            continue;
        }
        c->call(b.method, b.arg);
    }
}

} // namespace engine
