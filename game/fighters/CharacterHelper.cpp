/*
 * Lists a fighter once overall and once on its side, so a null or already listed one changes
 * nothing and repeated calls add no duplicates.
 */
#include "game/fighters/CharacterHelper.h"

#include <algorithm>

#include "game/data/Tags.h"

namespace game {

void CharacterHelper::AddCharacter(Actor* actor) {
    if (!actor)
        return;
    engine::Handle<Actor> handle(actor);
    if (std::find(charaterList.begin(), charaterList.end(), handle) != charaterList.end())
        return;
    charaterList.push_back(handle);
    if (actor->gameObject().compareTag(Tags::Hero))
        heroList.push_back(handle);
    else
        bossList.push_back(handle);
}

} // namespace game
