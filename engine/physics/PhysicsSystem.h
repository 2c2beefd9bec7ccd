#pragma once
// The 2D simulation of a world (Box2D underneath). Each fixed step:
//   1. bodies and colliders that became ready join, colliders follow bodies that came or went;
//   2. transforms changed by code since the last step are written to the bodies (velocity kept) and
//      to the outlines of colliders (a moved or mirrored child collider, a static trigger that moved);
//   3. the simulation steps 0.02 s with gravity (0, -9.81);
//   4. body positions are written back to their transforms;
//   5. the trigger-enter hooks of the contacts that began run, on both objects' components.
// A collider whose fixture is rebuilt in step 2 (it was mirrored, resized or moved to another body)
// keeps the contacts it had: a pair that touched before the rebuild and still touches is no new
// contact.
// Components find the system with PhysicsSystem::of(world), which adds it on first use.
//
// Objects join the simulation at the first fixed step after their start hooks ran, so that a start
// hook may still switch a collider off before it touches anything.

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"

class b2World;
class b2Body;

namespace engine {

class Collider;
class Component;
class GameObject;
class Rigidbody2D;
class TriggerListener;
class World;

class PhysicsSystem : public System {
public:
    static constexpr Vec2 kDefaultGravity{0, -9.81f};

    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The world's physics system, added on first use.
    static PhysicsSystem& of(World& world);

    Vec2 gravity() const;
    void setGravity(Vec2 gravity);

    // Colliders in the simulation whose outlines overlap a box (centre, size, rotation in degrees),
    // a circle or a point. The out variants append to a caller's list and allocate nothing once it has
    // room.
    std::vector<Collider*> overlapBox(Vec2 center, Vec2 size, float angleDeg = 0) const;
    std::vector<Collider*> overlapCircle(Vec2 center, float radius) const;
    std::vector<Collider*> overlapPoint(Vec2 point) const;
    void overlapBox(Vec2 center, Vec2 size, float angleDeg, std::vector<Collider*>& out) const;
    void overlapCircle(Vec2 center, float radius, std::vector<Collider*>& out) const;

    // How many bodies the simulation holds (static bodies of bodyless colliders included).
    int simulatedBodyCount() const;

    // The nearest enabled Rigidbody2D on this object or above it.
    static Rigidbody2D* findCarrier(const GameObject& object);

    void fixedStep() override;

private:
    // The components join and leave the simulation themselves, as they are enabled and disabled.
    friend class Collider;
    friend class Rigidbody2D;
    void add(Rigidbody2D& rb);
    void remove(Rigidbody2D& rb);
    void add(Collider& c);
    void remove(Collider& c);

    // Takes `item` out of `list` by moving the last entry into its place (and telling that one its
    // new index).
    template <class T> static void swapRemove(std::vector<T*>& list, T& item);
    static bool ready(const Component& c);
    void joinBody(Rigidbody2D& rb);
    void leaveBody(Rigidbody2D& rb);
    void joinCollider(Collider& c);
    void leaveCollider(Collider& c);
    void rebuildFixture(Collider& c);
    // Notes the pairs c's fixture touches now, before the fixture is rebuilt.
    void keepContacts(Collider& c);
    // Drops from the contacts that began in the last step those that only continue kept pairs.
    void dropKeptContacts();
    void updateCollider(Collider& c);
    void syncBeforeStep();
    void syncAfterStep();
    void dispatchEnters();

    World& world_;
    std::unique_ptr<TriggerListener> listener_;
    std::unique_ptr<b2World> b2_;
    // Enabled components of active objects; each knows its index here.
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider*> colliders_;
    // Pairs touching a fixture rebuilt before this step (see keepContacts).
    std::vector<std::pair<Handle<Collider>, Handle<Collider>>> kept_;
    bool attachmentsDirty_ = false;
    bool pending_ = false;
};

} // namespace engine
