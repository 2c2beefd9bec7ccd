#pragma once
// The fight's hit-stop: every blow that lands holds the game clock for a few frames, so the contact
// frame stays on screen long enough to be seen and felt. Heavier blows hold longer. The hold is the
// engine's (Time::hold): it runs down in scaled time, so the pause menu keeps it and a slow motion
// stretches it, and it reads no wall clock, so a replay holds on the same frames.

#include "engine/core/Component.h"

namespace game {

class Actor;
class CharacterHelper;

class HitStop : public engine::Component {
public:
    // Scaled seconds of hold per kind of blow; at 60 frames a second, 0.05 s is three frames.
    // A plain hit: three frames show the contact, yet a mash of five presses a second still flows.
    static constexpr float kPlainHold = 0.05f;
    // A heavy blow or a throw: six frames, twice a plain hit, so the blow reads as heavier.
    static constexpr float kHeavyHold = 0.1f;
    // The blow that ends the bout: nine frames before the flight (and its slow motion) begins.
    static constexpr float kKillingHold = 0.15f;

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    // Called on creation and on start: the registry may come before or after this in the scene.
    void connectRegistry();
    void onStagger(Actor*);
    void onThrown(Actor*);
    void onKilled(Actor*);
    engine::Handle<CharacterHelper> registry_;
};

} // namespace game
