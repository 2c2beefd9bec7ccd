#pragma once
// What a running-away boss asks of the field's health supplies: whether any lie on the field, and the
// oldest one. The supply spawner of the match layer implements it and publishes itself in `share`
// when it is created (the boss's layer cannot reach the match layer, so the match layer reaches down).
// While nobody is published, the field has no supplies.

#include "engine/core/Component.h"

namespace game {

class SupplySource : public engine::Component {
public:
    // The fight's supply spawner, seen from below; reads null once its scene is gone.
    static inline engine::Handle<SupplySource> share;

    // True while no supply lies on the field.
    virtual bool SuppliesNull() = 0;
    // The oldest supply on the field, or null when there is none.
    virtual engine::GameObject* GetFirstSupplies() = 0;
};

} // namespace game
