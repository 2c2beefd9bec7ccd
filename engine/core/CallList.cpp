#include "engine/core/CallList.h"

#include "engine/core/GameObject.h"

namespace engine {

void CallList::invoke() {
    // Copy: a call may change the list (a button that rebinds itself).
    auto calls = bindings;
    for (auto& b : calls) {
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
    listeners.raise();
}

} // namespace engine
