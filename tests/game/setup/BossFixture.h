#pragma once
// The game's world (GameFixture) over the game's own assets, sound switched on, and a small fight
// built in code: the registry, the pool front, "Hero", the two status panels and the boss spawner
// for a chosen level, in the order the fight scene has them.

#include <string>

#include "tests/game/setup/GameFixture.h"

namespace game {
class Actor;
class Boss;
class BossAttack;
class HeroData;
} // namespace game

namespace testing_support {

class BossFixture : public GameFixture {
protected:
    BossFixture();

    // Builds the small fight for `level`; `extraObjects` is JSON text of more objects placed before
    // the spawner (", {...}" form, may be empty). Fails the test on a load error.
    void build(int level, const std::string& extraObjects = "", const std::string& templates = "");

    game::Boss& boss();
    game::BossAttack& attack();
    game::Actor& hero();
    game::HeroData& heroData();
    // Moves a fighter's root (and its body) to x, y.
    void place(game::Actor& a, float x, float y);
    std::string text(const std::string& panelChild);
};

} // namespace testing_support
