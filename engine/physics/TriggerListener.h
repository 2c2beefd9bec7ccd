#pragma once
// Collects the contacts that begin during a Box2D step. Game hooks must not run inside the step (the
// simulation is locked and a hook may add or remove colliders), so the system dispatches the list
// after the step. Internal to the physics module: it includes Box2D.

#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Handle.h"

namespace engine {

class Collider;

class TriggerListener : public b2ContactListener {
public:
    struct Began {
        Handle<Collider> a;
        Handle<Collider> b;
    };

    TriggerListener() { began_.reserve(256); }

    void BeginContact(b2Contact* contact) override;

    std::vector<Began>& began() { return began_; }

private:
    std::vector<Began> began_;
};

} // namespace engine
