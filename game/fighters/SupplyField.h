#pragma once
// The health supplies lying in the arena, as a fighter's behaviour sees them: a boss running away
// heads for the oldest one. The match layer's SupplyHelper implements it and publishes itself here as
// well as under its own shared handle, so the fighters' and opponents' layers can read the supplies
// without including the match.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace game {

class SupplyField : public engine::Component {
public:
    // The fight's supplies; null when the scene has none (or once it is gone).
    static inline engine::Handle<SupplyField> share;

    // True while no supply lies in the arena.
    virtual bool SuppliesNull() const = 0;
    // The oldest supply still lying in the arena; null when there is none.
    virtual engine::GameObject* GetFirstSupplies() const = 0;
};

} // namespace game
