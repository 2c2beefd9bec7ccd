#pragma once
// A projectile that flies along its own x axis, may stand tilted and may fall, and switches its
// collider on 0.2 s after it starts. On touching an object tagged "Enemy" it sends that object the
// message "TakeDamage" (or "TakeBigDamage") with its damage as the one argument; whatever component
// there takes that message decides what it means.

#include "engine/core/Component.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/FieldCodec.h"

namespace game {

class SkillEffect01 : public engine::Component {
public:
    // Seconds of game time before the collider may touch anything: the projectile leaves its
    // thrower first.
    static constexpr float kArmDelay = 0.2f;
    // Degrees per second of the tilt; set anew each frame (not added), so at 60 frames a second
    // the projectile stands about 15 degrees tilted rather than spinning.
    static constexpr float kTiltRate = 900;

    float speed = 4;
    engine::Transform* mTransform = nullptr;
    bool canMove = true;
    bool canRotate = false;
    bool canDown = false;
    bool isBigTakeDamage = false;
    int atkPoint = 0;
    bool isLeftDrict = false;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    engine::Handle<engine::BoxCollider2D> _collider;

    void SetDriction();
    void EnableCollider();

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;

    static void reflect(engine::TypeBuilder<SkillEffect01>& t) {
        t.field("speed", &SkillEffect01::speed);
        t.field("canMove", &SkillEffect01::canMove);
        t.field("canRotate", &SkillEffect01::canRotate);
        t.field("canDown", &SkillEffect01::canDown);
        t.field("isBigTakeDamage", &SkillEffect01::isBigTakeDamage);
        t.field("atkPoint", &SkillEffect01::atkPoint);
        t.field("isLeftDrict", &SkillEffect01::isLeftDrict);
        t.method("EnableCollider", &SkillEffect01::EnableCollider);
    }
};

} // namespace game
