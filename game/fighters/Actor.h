#pragma once
// The base fighter, shared by the hero and the boss: references to the fighter's parts, movement by
// velocity, facing, the two damage entry points with their events, the invincibility blink, the
// knock-back flight, and the per-frame depth ordering and position limits.
//
// A fighter is a root object (this component, a rigid body, the fighter's tag) with the children
// "body" (sprite renderer and animator), "shadow" (MyShadow) and its colliders. The HP arithmetic
// lives in the subclasses, which subscribe to OnTakeDamage / OnTakeBigDamage and set isDead.

#include <array>
#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"
#include "game/fighters/ActorDriction.h"

namespace engine {
class Animator;
class Rigidbody2D;
class SpriteRenderer;
} // namespace engine

namespace game {

class MyShadow;

class Actor : public engine::Component {
public:
    enum class ActorType { Human = 0, Monster = 1 };
    enum class FlyState { Start = 0, Fly = 1, Fall = 2, End = 3 };

    engine::Transform* mTransform = nullptr;
    engine::Rigidbody2D* _rigidbody2D = nullptr;
    engine::Animator* _animator = nullptr;
    MyShadow* myShadow = nullptr;
    engine::SpriteRenderer* _spriteRenderer = nullptr;

    engine::Event<int> OnTakeDamage;
    engine::Event<int> OnTakeBigDamage;

    ActorDriction driction = ActorDriction::Right;
    engine::Vec2 startPos{};
    bool canControl = true;
    bool canDriction = true;
    bool canDamage = true;
    float moveSpeed_h = 3.5f;
    float moveSpeed_v = 2.0f;
    bool isBigDamage = false;
    bool isInvicible = false;
    bool isDead = false;
    ActorType actorType = ActorType::Human;
    engine::Color orignalColor = engine::Color::white();
    engine::Sequence sequence_Invincible;
    FlyState flyState = FlyState::End;
    engine::Vec2 orignalPos{};
    float h = 0;
    float v = 0;
    float maxHeight = 0;
    float gravity = 0;
    int _fallCount = 0;

    // Hooks; Hero and Boss call these from their own.
    void awake() override;
    void update() override;
    void onDestroy() override;

    // A plain hit and a heavy hit from `atker`.
    void TakeDamage(engine::GameObject* atker, int val, bool isBreakInvicible);
    void TakeBigDamage(engine::GameObject* atker, int val, bool isBreakInvicible);

    void MoveForward(float h);
    void MoveBackward(float h);
    void StopMove();
    void SetDriction(ActorDriction d);

    bool IsCurrentAnimaName(const std::string& name) const;
    bool IsCurrentAnimaTag(const std::string& tag) const;
    float GetCurrentAnimaNormaliziedTime() const;

    // The knock-back flight.
    void FlyBackWard(float _h, float _v, float _gravity, float _maxHeight);
    void UnGround();
    virtual void GetUp();

    void SetOrder(int order);
    // Restarts the blink without touching the invincibility flag (for animation events).
    void PlayInvincibleSequence();

    static void reflect(engine::TypeBuilder<Actor>& t);

protected:
    void LookAtTarget(engine::Vec3 pos);

private:
    void SetupInvincibleSequence();
    void InvicibleCallBack() { isInvicible = false; }
    void CheckOrder();
    void CheckPos();
    void setVelocity(engine::Vec2 v);
    void throwBack();
};

constexpr auto enumNames(Actor::ActorType) {
    return std::array{engine::EnumName<Actor::ActorType>{"Human", Actor::ActorType::Human},
                      engine::EnumName<Actor::ActorType>{"Monster", Actor::ActorType::Monster}};
}
constexpr auto enumNames(Actor::FlyState) {
    return std::array{engine::EnumName<Actor::FlyState>{"Start", Actor::FlyState::Start},
                      engine::EnumName<Actor::FlyState>{"Fly", Actor::FlyState::Fly},
                      engine::EnumName<Actor::FlyState>{"Fall", Actor::FlyState::Fall},
                      engine::EnumName<Actor::FlyState>{"End", Actor::FlyState::End}};
}

} // namespace game
