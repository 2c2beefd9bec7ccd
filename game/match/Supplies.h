#pragma once
// A health supply lying in the arena. The first living fighter whose feet (the collider tagged
// "HeroLeg" or "BossLeg", a direct child of the fighter's root) step on it gains addValue HP (never
// beyond its starting HP) and the supply is used up, even when the fighter was at full HP. A dead
// fighter thrown across it, or any other collider, leaves it lying; two feet touching it in the same
// step heal once.
//
// The fighter is the leg collider's parent: the hero's data (HeroData) or the boss (Boss) keeps its HP.

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"

namespace game {

class Supplies : public engine::Component {
public:
    int addValue = 100;

    void onTriggerEnter(engine::Collider& other) override;
    // True once a fighter has picked it up (it is then on its way out).
    bool usedUp() const { return used_; }

    static void reflect(engine::TypeBuilder<Supplies>& t) { t.field("addValue", &Supplies::addValue); }

private:
    bool used_ = false;
};

} // namespace game
