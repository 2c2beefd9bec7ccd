#pragma once
// Whole bouts of the fight scene, headless: a level loaded as the game loads it, stepped at 60 frames
// a second with keys fed through the same input path a person's take, and a simple player who walks
// up to the boss and mashes attack, as a new player does. Used to judge the bosses' balance.

#include <string>

#include "tests/game/setup/GameFixture.h"

namespace game {
class Boss;
class HeroData;
} // namespace game

namespace testing_support {

class BossBout : public GameFixture {
protected:
    BossBout();

    struct Outcome {
        bool heroWon = false;
        bool heroLost = false;
        float seconds = 0;
        int heroHP = 0;
        int bossHP = 0;
    };

    // Loads the fight of `level` with the world's generator seeded `seed`.
    void enter(int level, uint64_t seed);
    // One frame with these keys held (pressed on their first frame of a hold).
    void frame(std::initializer_list<engine::Key> held);
    // Plays until a result or `seconds` of game time: the hero walks to the boss's lane and side and
    // mashes attack; with `skills`, it fires a skill (key U, I or O) when its MP allows.
    Outcome play(float seconds, bool skills);

    game::Boss& boss();
    game::HeroData& heroData();
    std::string text(const std::string& path);

private:
    std::vector<engine::Key> held_;
    int tick_ = 0;
};

} // namespace testing_support
