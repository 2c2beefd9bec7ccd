/*
 * Puts the fighters' component types into the world's type table, each under a fixed name.
 */
#include "game/fighters/FightersInstall.h"

#include "engine/core/World.h"
#include "game/fighters/Actor.h"
#include "game/fighters/CharacterHelper.h"
#include "game/fighters/CheckOrder.h"
#include "game/fighters/Hero.h"
#include "game/fighters/HeroAttack.h"
#include "game/fighters/HeroData.h"
#include "game/fighters/HeroSound.h"
#include "game/fighters/MyShadow.h"

namespace game {

// Call it before loading a scene that uses these types: the strings are the keys scene data looks
// them up by.
void installFighters(engine::World& world) {
    auto& types = world.types();
    types.add<Actor>("Actor");
    types.add<MyShadow>("MyShadow");
    types.add<CharacterHelper>("CharacterHelper");
    types.add<CheckOrder>("CheckOrder");
    types.add<Hero>("Hero");
    types.add<HeroData>("HeroData");
    types.add<HeroSound>("HeroSound");
    types.add<HeroAttack>("HeroAttack");
}

} // namespace game
