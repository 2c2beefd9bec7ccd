#include "game/match/Supplies.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/data/Tags.h"
#include "game/fighters/Actor.h"
#include "game/fighters/HeroData.h"
#include "game/match/SupplyHelper.h"
#include "game/opponents/Boss.h"

namespace game {

void Supplies::onTriggerEnter(engine::Collider& other) {
    if (used_)
        return; // the other foot of the same step, or a second fighter: one heal per supply
    engine::GameObject& leg = other.gameObject();
    bool hero = leg.compareTag(Tags::HeroLeg);
    if (!hero && !leg.compareTag(Tags::BossLeg))
        return;
    engine::GameObject* fighter = leg.parent();
    if (!fighter) {
        log().warn("Supplies: the feet ", leg.path(), " belong to no fighter");
        return;
    }
    if (auto* actor = fighter->getComponent<Actor>(); actor && actor->isDead)
        return; // a dead fighter thrown across it: the supply stays for the living
    if (hero) {
        auto* data = fighter->getComponent<HeroData>();
        if (!data) {
            log().warn("Supplies: the hero's feet ", leg.path(), " belong to no hero's data");
            return;
        }
        data->AddHP(addValue);
    } else {
        auto* boss = fighter->getComponent<Boss>();
        if (!boss) {
            log().warn("Supplies: the boss's feet ", leg.path(), " belong to no boss");
            return;
        }
        boss->AddHP(addValue);
    }
    used_ = true;
    if (SupplyHelper::share)
        SupplyHelper::share->RemoveSupplies(&gameObject());
    world().destroy(&gameObject());
}

} // namespace game
