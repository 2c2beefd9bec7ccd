#include "game/match/Supplies.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/data/Tags.h"
#include "game/fighters/Actor.h"
#include "game/match/SupplyHelper.h"

namespace game {

void Supplies::onTriggerEnter(engine::Collider& other) {
    if (used_)
        return; // the other foot of the same step, or a second fighter: one heal per supply
    engine::GameObject& leg = other.gameObject();
    if (!leg.compareTag(Tags::HeroLeg) && !leg.compareTag(Tags::BossLeg))
        return;
    engine::GameObject* fighter = leg.parent();
    if (!fighter) {
        log().warn("Supplies: the feet ", leg.path(), " belong to no fighter");
        return;
    }
    if (auto* actor = fighter->getComponent<Actor>(); actor && actor->isDead)
        return; // a dead fighter thrown across it: the supply stays for the living
    if (fighter->sendMessage("AddHP", addValue) == 0)
        return; // nobody there keeps HP (warned by the call): leave the supply for someone who does
    used_ = true;
    if (SupplyHelper::share)
        SupplyHelper::share->RemoveSupplies(&gameObject());
    world().destroy(&gameObject());
}

} // namespace game
