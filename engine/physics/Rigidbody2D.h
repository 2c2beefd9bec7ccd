#pragma once
// A dynamic 2D rigid body on a scene object. Rotation is frozen; gravity (0, -9.81) is scaled per body.
// Colliders on this object and on its children that have no body of their own move with it. The body
// joins the simulation at the first fixed step after its object's start hooks have run, and leaves it
// when it is disabled or its object deactivated (its velocity is kept for the next time).
//
// A kinematic body ignores gravity and moves only by its velocity. (Since every contact is a trigger,
// nothing else tells the two kinds apart.)

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"

class b2Body;

namespace engine {

class PhysicsSystem;

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    // The velocity in world units per second.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float scale);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    // Mass and linear drag, for pushes by force; nothing in a trigger-only world depends on them.
    float mass() const { return mass_; }
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag);
    void addForce(Vec2 force);

    // The body's position in the simulation (the object's position while it is not simulated).
    Vec2 position() const;
    // Whether the body takes part in the simulation now.
    bool simulated() const { return body_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<Rigidbody2D>& t) {
        t.field("gravityScale", &Rigidbody2D::gravityScale_);
        t.field("isKinematic", &Rigidbody2D::isKinematic_);
        t.field("mass", &Rigidbody2D::mass_);
        t.field("drag", &Rigidbody2D::drag_);
        t.field("velocity", &Rigidbody2D::velocity_);
    }

private:
    // The simulation's bookkeeping: only the system that keeps the body touches it.
    friend class PhysicsSystem;

    b2Body* body() const { return body_; }
    void setBody(b2Body* body) { body_ = body; }
    // The gravity scale the simulation uses (0 for kinematic bodies).
    float effectiveGravityScale() const { return isKinematic_ ? 0.0f : gravityScale_; }
    Vec2 storedVelocity() const { return velocity_; }
    void storeVelocity(Vec2 v) { velocity_ = v; }
    PhysicsSystem* system() const { return system_; }
    void setSystem(PhysicsSystem* s, int index) {
        system_ = s;
        index_ = index;
    }
    int systemIndex() const { return index_; }
    void applyMass();

    float gravityScale_ = 1;
    bool isKinematic_ = false;
    float mass_ = 1;
    float drag_ = 0;
    Vec2 velocity_{};
    b2Body* body_ = nullptr;
    PhysicsSystem* system_ = nullptr;
    int index_ = -1;
};

} // namespace engine
