/*
 * Queues a pair of collider handles for each beginning contact, provided both fixtures carry a
 * collider pointer in their user data.
 */
#include "engine/physics/TriggerListener.h"

#include "engine/physics/Collider.h"

namespace engine {

void TriggerListener::BeginContact(b2Contact* contact) {
    auto* a = reinterpret_cast<Collider*>(contact->GetFixtureA()->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider*>(contact->GetFixtureB()->GetUserData().pointer);
    if (a && b)
        began_.push_back({Handle<Collider>(a), Handle<Collider>(b)});
}

} // namespace engine
