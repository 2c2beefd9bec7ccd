#pragma once
// A built-in player for headless soaks, balance runs and demos. It plays the way a person does: it
// looks at the screen (where the fighters stand, the HP and MP bars, the skill buttons' cooldown
// masks, the boss's moves, the supplies, the result panels) and answers with input through the same
// path a person's takes: the arrow keys for the axes, a controller's buttons for the action pad (so
// the pad's cooldowns and refusals hold) and pointer taps on the panels' buttons. It never reaches
// into a fighter.
//
// It draws its own choices from a generator of its own, seeded from the run's seed: the game's
// generator stays untouched, so a recorded autoplayed run replays without the player.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Handle.h"
#include "engine/input/Key.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace game {

class AutoPlayer {
public:
    // What it does once a bout's result panel shows.
    enum class AfterBout { Restart, Continue, Menu, Stop };

    // What a finished bout showed on its result panel (and the longest combo the counter showed).
    struct Bout {
        int level = -1;
        bool won = false;
        float seconds = 0; // how long the bout took, by the countdown
        int heroHP = 0;    // the HP bars' texts when the panel came up
        int bossHP = 0;
        std::string grade; // "S".."D" for a win, empty for a loss
        int longestCombo = 0;
    };

    explicit AutoPlayer(uint64_t seed, AfterBout after = AfterBout::Restart);

    // Looks at this frame's screen and sends this frame's input. Call after the back end's events and
    // before the frame runs.
    void drive(engine::World& world);

    // Told of every finished bout, once, when its result panel shows.
    std::function<void(const Bout&)> onBout;
    // True once a bout ended with AfterBout::Stop.
    bool stopped() const { return stopped_; }
    int bouts() const { return bouts_; }

private:
    void fight(engine::World& world, engine::GameObject& hero, engine::GameObject& boss);
    void result(engine::World& world, engine::GameObject& panel, bool won);
    // Menu and level selection: START, as a person presses it.
    void frontEnd(engine::World& world);
    // Holds exactly these keys this frame (presses what is new, lets go of the rest).
    void hold(engine::World& world, const std::vector<engine::Key>& keys);
    // Taps a button: down at its centre now, up next frame.
    void tap(engine::World& world, engine::GameObject& button);
    engine::GameObject* look(engine::World& world, const char* path);
    float fill(engine::World& world, const char* path);
    int number(engine::World& world, const char* path);
    const std::string& textOf(engine::World& world, const char* path);
    float roll() { return std::uniform_real_distribution<float>(0, 1)(rng_); }

    std::unordered_map<const char*, engine::Handle<engine::GameObject>> seen_; // by path constant
    std::mt19937_64 rng_;
    AfterBout after_;
    std::vector<engine::Key> held_;
    bool pointerDown_ = false;
    engine::Vec2 pointerAt_{};
    int frame_ = 0;
    int attackPhase_ = 0;    // frames into the current attack press
    int nextSkillFrame_ = 0; // no skill try before this frame
    int dodgeCooldown_ = 0;  // frames before another dodge is considered
    std::string lastBossTag_;
    bool dodgedThisMove_ = false;
    int resultFrames_ = 0; // frames the result panel has shown
    bool reported_ = false;
    int longestCombo_ = 0;
    int level_ = -1;
    int bouts_ = 0;
    bool stopped_ = false;
    int screenFrames_ = 0;                           // frames on a front-end screen
    engine::Handle<engine::GameObject> screenShown_; // that screen's START
    bool turnKeyHeld_ = false;
    float heroBias_ = 0;  // how far to stand off, drawn per bout
    int startClock_ = -1; // the countdown when the bout began, in seconds
};

} // namespace game
