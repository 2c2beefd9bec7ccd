#pragma once
// Draws a prop or an effect in front of or behind the fighter that touches it: one step above the
// fighter's body when the fighter's collider is further back, one step below otherwise. Decided once
// per contact.

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class CheckOrder : public engine::Component {
public:
    engine::SpriteRenderer* _spriteRenderer = nullptr;
    engine::Transform* mTransform = nullptr;

    void awake() override;
    void onTriggerEnter(engine::Collider& col) override;
};

} // namespace game
