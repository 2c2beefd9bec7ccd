/*
 * Sets the sprite's sorting order on trigger entry, from the body sprite of the fighter that came
 * in.
 */
#include "game/fighters/CheckOrder.h"

#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/Tags.h"

namespace game {

void CheckOrder::awake() {
    _spriteRenderer = getComponent<engine::SpriteRenderer>();
    mTransform = &transform();
}

void CheckOrder::onTriggerEnter(engine::Collider& col) {
    engine::GameObject& other = col.gameObject();
    if (!other.compareTag(Tags::HeroLeg) && !other.compareTag(Tags::BossLeg) &&
        !other.compareTag(Tags::Hero) && !other.compareTag(Tags::Boss))
        return;
    // The tagged collider has to sit on a child of the fighter's root, because the body is looked
    // up from its parent.
    engine::GameObject* fighter = other.parent();
    engine::GameObject* body = fighter ? fighter->find("body") : nullptr;
    auto* bodyRenderer = body ? body->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!bodyRenderer || !_spriteRenderer) {
        log().warn("CheckOrder on ", gameObject().path(),
                   ": the touching fighter has no body to order against");
        return;
    }
    int a = bodyRenderer->sortingOrder;
    // A larger y is further back: over a body order of 10 the sprite gets 11, otherwise 9, also
    // when both y are equal.
    bool fighterFurtherBack = other.transform().position().y > mTransform->position().y;
    _spriteRenderer->setSortingOrder(fighterFurtherBack ? a + 1 : a - 1);
}

} // namespace game
