#pragma once
// The base of 2D colliders (BoxCollider2D, CircleCollider2D). A collider attaches to the nearest
// enabled Rigidbody2D on its object or above it and moves with that body; a collider with no body
// above it is a static body of its own that follows its transform. Its outline is its offset and size
// under its object's transform: scale, rotation and mirroring (a negative x scale flips the offset)
// included.
//
// Every collider is a trigger to the simulation: bodies never push each other. When two colliders
// begin to overlap and at least one of them is marked isTrigger, the components of both objects get
// onTriggerEnter with the other collider, after the fixed step. Two colliders of the same body, and two
// colliders without bodies, never touch; disabled colliders and inactive objects touch nothing.

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/FieldCodec.h"

class b2Body;
class b2Fixture;

namespace engine {

struct Affine;
class GameObject;
class PhysicsSystem;
class Rigidbody2D;

class Collider : public Component {
public:
    ~Collider() override;

    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on) { isTrigger_ = on; }

    // The body this collider moves with: the nearest enabled Rigidbody2D on its object or above it
    // (null for a bodyless collider).
    Rigidbody2D* attachedRigidbody() const;
    // The world-space box around the outline.
    Rect bounds() const;
    // Whether it takes part in the simulation now.
    bool simulated() const { return fixture_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

    static void reflect(TypeBuilder<Collider>& t) {
        t.field("offset", &Collider::offset_);
        t.field("isTrigger", &Collider::isTrigger_);
    }

protected:
    // The outline in world axes relative to `origin`, for an object whose world matrix is `world`.
    virtual ColliderShape computeShape(const Affine& world, Vec2 origin) const = 0;
    // Setters of the outline call this; the fixture is rebuilt at the next fixed step.
    void markShapeDirty() { shapeDirty_ = true; }

private:
    // The simulation's bookkeeping: only the system that keeps the collider touches it.
    friend class PhysicsSystem;

    const ColliderShape& shape() const { return shape_; }
    void setShape(const ColliderShape& s) { shape_ = s; }
    bool shapeDirty() const { return shapeDirty_; }
    void clearShapeDirty() { shapeDirty_ = false; }
    b2Fixture* fixture() const { return fixture_; }
    void setFixture(b2Fixture* f) { fixture_ = f; }
    // The static body of a collider that has no Rigidbody2D above it.
    b2Body* ownBody() const { return ownBody_; }
    void setOwnBody(b2Body* b) { ownBody_ = b; }
    Rigidbody2D* carrier() const { return carrier_; }
    void setCarrier(Rigidbody2D* rb) { carrier_ = rb; }
    // Whether the collider was placed in the simulation (with or without a fixture).
    bool joined() const { return joined_; }
    void setJoined(bool on) { joined_ = on; }
    GameObject* parentAtJoin() const { return parentAtJoin_; }
    void setParentAtJoin(GameObject* p) { parentAtJoin_ = p; }
    PhysicsSystem* system() const { return system_; }
    void setSystem(PhysicsSystem* s, int index) {
        system_ = s;
        index_ = index;
    }
    int systemIndex() const { return index_; }

    Vec2 offset_{};
    bool isTrigger_ = false;

    ColliderShape shape_;
    bool shapeDirty_ = true;
    bool joined_ = false;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;
    Rigidbody2D* carrier_ = nullptr;
    GameObject* parentAtJoin_ = nullptr;
    PhysicsSystem* system_ = nullptr;
    int index_ = -1;
};

} // namespace engine
