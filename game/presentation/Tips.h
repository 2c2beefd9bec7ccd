#pragma once
// Floating texts over the fight: a damage number drawn on the UI over a world point, sliding away
// and fading out, then destroyed. Draw makes each tip a fresh instance of the text template
// "Prefabs/Fonts/<tipName>" ("enemyCostHP", "heroCostHP"); Place shows an instance made elsewhere
// (the fight's tips come from a pool that takes them back when they end: HeroDamageTip).

#include <string>

#include "engine/base/Math.h"
#include "game/fighters/TipTween.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

namespace game {

class Tips {
public:
    Tips() = delete;

    // Puts `content` over world point `pos` under "Canvas/UI" (as its first child, behind the rest)
    // and lets it leave by `tween`. Returns the tip, or null (with a warning) when the template or
    // the "Canvas/UI" container is missing.
    static engine::GameObject* Draw(engine::World& world, const std::string& tipName,
                                    const std::string& content, engine::Vec2 pos, TipTween tween);
    // The same for an instance of a tip template already made: false (with a warning) when there is
    // no "Canvas/UI" to put it on, and the tip is left as it was.
    static bool Place(engine::World& world, engine::GameObject& tip, const std::string& content,
                      engine::Vec2 pos, TipTween tween);

    // How far a tip travels (canvas units of the 1280x720 reference) and how long it takes.
    static constexpr float kTravel = 350;
    static constexpr float kMoveSeconds = 0.6f;
    // Fully visible for the first half of the move, fading over the second.
    static constexpr float kFadeDelay = 0.3f;
    static constexpr float kFadeSeconds = 0.3f;

private:
    static void ToTween(engine::GameObject& tip, engine::Vec2 pos, TipTween tween);
};

} // namespace game
