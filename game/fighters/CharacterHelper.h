#pragma once
// The registry of the fight's fighters: every fighter registers itself on creation, into the hero
// list when its object is tagged "Hero" and into the opponents' list otherwise. Nothing is removed
// during a fight; attacks look their targets up here.
//
// The registry is also where the fighters meet the fight around them without reaching up to it:
// a fighter raises the events below at the moments its reactions call for a camera punch, a slow
// motion or a result, and the camera, the arena and the match manager (layers above) listen. The
// arena publishes its horizontal extent here and the match manager its joystick, so fighters and
// opponents read both without including the layers that own them.

#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/joystick/VirtualJoystick.h"
#include "game/fighters/Actor.h"

namespace game {

class CharacterHelper : public engine::Component {
public:
    // The fight's registry; reads null once its scene is gone.
    static inline engine::Handle<CharacterHelper> share;

    // Weak handles: a fighter destroyed with its scene reads null instead of dangling.
    using List = std::vector<engine::Handle<Actor>>;
    List charaterList;
    List heroList;
    List bossList;

    // A plain hit made a fighter stagger (raised where its knock-back starts).
    engine::Event<Actor*> OnActorStagger;
    // A heavy hit threw a fighter (raised where its flight starts).
    engine::Event<Actor*> OnActorThrown;
    // A heavy hit landed on a dead fighter: the bout has an outcome (raised after OnActorThrown).
    engine::Event<Actor*> OnActorKilled;
    // The throw that killed reached its top (once per killing throw): the camera's slow motion.
    engine::Event<Actor*> OnKillingThrowTop;
    // The arena's backdrop is to take a colour for a while (a blackout): the arena listens.
    engine::Event<engine::Color, float> OnArenaTint;
    void TintArena(engine::Color color, float duration) { OnArenaTint.raise(color, duration); }

    // A blow that shakes the screen (a boss's ground slam), whoever it hits.
    engine::Event<Actor*> OnScreenShake;
    // A hit on an opponent that feeds the combo counter.
    engine::Event<Actor*> OnComboHit;

    // The camera's object, published by the battle camera: its position is the centre of the view.
    engine::Handle<engine::GameObject> view;
    // The centre of the view in world x/y; false while no camera is published.
    bool ViewCentre(engine::Vec2& centre) const {
        engine::GameObject* v = view.get();
        if (!v)
            return false;
        engine::Vec3 p = v->transform().position();
        centre = {p.x, p.y};
        return true;
    }

    // The joystick the hero walks with, published by the match manager.
    engine::Handle<engine::VirtualJoystick> joystick;

    // The arena's horizontal extent (world x), published by the arena when it lays out its tiles.
    // Until then fighters are held to the ground band only.
    void SetArenaLimits(float startX, float endX) {
        arenaStartX = startX;
        arenaEndX = endX;
        hasArenaLimits = true;
    }
    bool HasArenaLimits() const { return hasArenaLimits; }
    float ArenaStartX() const { return arenaStartX; }
    float ArenaEndX() const { return arenaEndX; }

    void awake() override { share = this; }
    // The handle would outlive the world that issued it: let go with the scene.
    void onDestroy() override {
        if (share == this)
            share.reset();
    }

    void AddCharacter(Actor* actor);
    List& GetCharacterList() { return charaterList; }
    List& GetHeroList() { return heroList; }
    List& GetBossList() { return bossList; }

    // A copy of `from` to walk while blows may change the lists, made in `room` (kept by the
    // caller): once the room is large enough a copy allocates nothing. `room` is taken, so a walk
    // inside the walk gets a list of its own; keepRoom hands it back after the walk.
    static List copyInto(const List& from, List& room) {
        List copy = std::move(room);
        copy.assign(from.begin(), from.end());
        return copy;
    }
    static void keepRoom(List copy, List& room) {
        copy.clear();
        if (copy.capacity() > room.capacity())
            room = std::move(copy);
    }

private:
    bool hasArenaLimits = false;
    float arenaStartX = 0;
    float arenaEndX = 0;
};

} // namespace game
