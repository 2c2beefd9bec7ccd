#pragma once
// The registry of the fight's fighters: every fighter registers itself on creation, into the hero
// list when its object is tagged "Hero" and into the opponents' list otherwise. Nothing is removed
// during a fight; attacks look their targets up here.

#include <vector>

#include "engine/core/Component.h"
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
};

} // namespace game
