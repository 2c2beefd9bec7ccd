/*
 * Runs a Box2D world for the engine's components and turns contacts that begin into onTriggerEnter
 * calls. Enabling a component only puts it in a list; syncBeforeStep later creates its Box2D side,
 * repairs attachments and rebuilds changed outlines, in that order. The flags pending_ and
 * attachmentsDirty_ let steps without such changes skip the first two passes. Box2D objects and
 * components hold raw pointers to each other, so whenever a body or fixture is destroyed, the
 * component's pointer to it must be cleared as well.
 */
#include "engine/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/OverlapQuery.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerListener.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// All fixtures are sensors, so there are no collision constraints for these iterations to work on.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 toB2(Vec2 v) {
    return {v.x, v.y};
}
} // namespace

PhysicsSystem::PhysicsSystem(World& world)
    : world_(world), listener_(std::make_unique<TriggerListener>()),
      b2_(std::make_unique<b2World>(toB2(kDefaultGravity))) {
    b2_->SetContactListener(listener_.get());
    // A resting body would fall asleep, and Box2D then stops updating its contacts: a static trigger
    // moved onto a fighter standing still would never be noticed. Nothing here is costly enough for
    // sleep to pay off.
    b2_->SetAllowSleeping(false);
    // Every fixture is a sensor, and sensors take no part in time-of-impact solving.
    b2_->SetContinuousPhysics(false);
    bodies_.reserve(64);
    colliders_.reserve(256);
    kept_.reserve(64);
}

PhysicsSystem::~PhysicsSystem() {
    // The components outlive us only when the world goes down; they must not reach back.
    for (Rigidbody2D* rb : bodies_) {
        rb->setBody(nullptr);
        rb->setSystem(nullptr, -1);
    }
    for (Collider* c : colliders_) {
        c->setFixture(nullptr);
        c->setOwnBody(nullptr);
        c->setCarrier(nullptr);
        c->setJoined(false);
        c->setSystem(nullptr, -1);
    }
}

PhysicsSystem& PhysicsSystem::of(World& world) {
    if (auto* s = world.system<PhysicsSystem>())
        return *s;
    return world.addSystem<PhysicsSystem>(world);
}

Vec2 PhysicsSystem::gravity() const {
    b2Vec2 g = b2_->GetGravity();
    return {g.x, g.y};
}

void PhysicsSystem::setGravity(Vec2 gravity) {
    b2_->SetGravity(toB2(gravity));
}

int PhysicsSystem::simulatedBodyCount() const {
    return b2_->GetBodyCount();
}

// Walks from the object itself upwards, so a body on the same object wins over one on a parent.
// The body found need not be in the simulation yet; joinCollider creates it when needed.
Rigidbody2D* PhysicsSystem::findCarrier(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto& comp : o->components())
            if (auto* rb = componentCast<Rigidbody2D>(comp.get()); rb && !rb->isDestroyed() && rb->live())
                return rb;
    return nullptr;
}

// While this is false, pending_ stays set and syncBeforeStep asks again at the next step.
bool PhysicsSystem::ready(const Component& c) {
    if (c.started())
        return true;
    // A collider switched on later on an object that is already running joins at once.
    for (auto& other : c.gameObject().components())
        if (other->started())
            return true;
    return false;
}

// --- registration ---

template <class T> void PhysicsSystem::swapRemove(std::vector<T*>& list, T& item) {
    // Removing A from [A, B, C] puts C at index 0, tells C so and drops the tail, leaving [C, B].
    // The last entry simply replaces itself. The item must still carry its system and index here,
    // so callers reset them afterwards. An index of -1 or one that points at another entry changes
    // nothing.
    int i = item.systemIndex();
    if (i < 0 || i >= static_cast<int>(list.size()) || list[i] != &item)
        return;
    list[i] = list.back();
    list[i]->setSystem(item.system(), i);
    list.pop_back();
}

void PhysicsSystem::add(Rigidbody2D& rb) {
    if (rb.system())
        return;
    rb.setSystem(this, static_cast<int>(bodies_.size()));
    bodies_.push_back(&rb);
    pending_ = true;
}

void PhysicsSystem::remove(Rigidbody2D& rb) {
    if (rb.system() != this)
        return;
    if (rb.body())
        leaveBody(rb);
    swapRemove(bodies_, rb);
    rb.setSystem(nullptr, -1);
}

void PhysicsSystem::add(Collider& c) {
    if (c.system())
        return;
    c.setSystem(this, static_cast<int>(colliders_.size()));
    colliders_.push_back(&c);
    pending_ = true;
}

void PhysicsSystem::remove(Collider& c) {
    if (c.system() != this)
        return;
    leaveCollider(c);
    swapRemove(colliders_, c);
    c.setSystem(nullptr, -1);
}

// --- joining and leaving the simulation ---

void PhysicsSystem::joinBody(Rigidbody2D& rb) {
    b2BodyDef def;
    // Kinematic bodies are dynamic here too: Box2D makes contacts only where at least one body is
    // dynamic, so a truly kinematic one would never touch a static trigger.
    def.type = b2_dynamicBody;
    // The body's angle stays 0; an object's rotation reaches the simulation through the corners
    // that computeShape returns.
    def.fixedRotation = true;
    def.allowSleep = false;
    Vec3 p = rb.transform().position();
    def.position = {p.x, p.y};
    def.linearVelocity = toB2(rb.storedVelocity());
    def.gravityScale = rb.effectiveGravityScale();
    def.linearDamping = rb.drag();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.setBody(b2_->CreateBody(&def));
    // Must follow setBody, since applyMass does nothing without a body.
    rb.applyMass();
    // Colliders below it that joined earlier now move with it.
    attachmentsDirty_ = true;
}

void PhysicsSystem::leaveBody(Rigidbody2D& rb) {
    // Read before the body is destroyed, because velocity() takes the live value from it.
    rb.storeVelocity(rb.velocity());
    // Its fixtures go with the Box2D body; its colliders find their new carrier at the next step.
    for (Collider* c : colliders_) {
        if (c->carrier() != &rb)
            continue;
        c->setFixture(nullptr);
        c->setCarrier(nullptr);
        c->setJoined(false);
        pending_ = true;
    }
    b2_->DestroyBody(rb.body());
    rb.setBody(nullptr);
}

void PhysicsSystem::joinCollider(Collider& c) {
    Rigidbody2D* carrier = findCarrier(c.gameObject());
    // A body not registered here yet counts as none. When it joins later, attachmentsDirty_ brings
    // this collider over to it.
    if (carrier && carrier->system() != this)
        carrier = nullptr;
    // A collider can be ready before its body; the body then joins early so that the fixture has
    // something to sit on.
    if (carrier && !carrier->body())
        joinBody(*carrier);
    c.setCarrier(carrier);
    c.setJoined(true);
    c.setParentAtJoin(c.gameObject().parent());
    rebuildFixture(c);
}

void PhysicsSystem::leaveCollider(Collider& c) {
    if (c.ownBody()) {
        b2_->DestroyBody(c.ownBody()); // its fixture goes with it
    } else if (c.fixture() && c.carrier() && c.carrier()->body()) {
        c.carrier()->body()->DestroyFixture(c.fixture());
        // DestroyFixture makes Box2D recompute the mass from the fixtures' densities, which are 0
        // here, so the chosen mass is written again.
        c.carrier()->applyMass();
    }
    c.setOwnBody(nullptr);
    c.setFixture(nullptr);
    c.setCarrier(nullptr);
    c.setJoined(false);
}

void PhysicsSystem::rebuildFixture(Collider& c) {
    b2Body* body = nullptr;
    Vec2 origin;
    if (Rigidbody2D* carrier = c.carrier()) {
        body = carrier->body();
        b2Vec2 p = body->GetPosition();
        origin = {p.x, p.y};
    } else {
        origin = c.transform().position().xy();
        if (!c.ownBody()) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = toB2(origin);
            c.setOwnBody(b2_->CreateBody(&def));
        } else if (b2Vec2 p = c.ownBody()->GetPosition(); p.x != origin.x || p.y != origin.y) {
            // Moving the static body along keeps the outline relative to it unchanged, so the
            // fixture and its contacts survive the comparison below. An unscaled circle with
            // offset (1, 0), moved from x = 2 to x = 5, still has its centre at (1, 0).
            c.ownBody()->SetTransform(toB2(origin), 0);
        }
        body = c.ownBody();
    }

    ColliderShape shape = c.computeShape(c.transform().world(), origin);
    c.clearShapeDirty();
    // Without a fixture the outline is either new or was degenerate before, so the build goes on
    // even if the shape is equal.
    if (c.fixture() && shape.nearlyEquals(c.shape()))
        return;
    if (c.fixture()) {
        // Contacts die with the fixture, so the touching pairs must be noted first.
        keepContacts(c);
        body->DestroyFixture(c.fixture());
        c.setFixture(nullptr);
        if (c.carrier())
            c.carrier()->applyMass();
    }
    // Stored even when degenerate: the collider then stays joined without a fixture, and
    // simulated() is false until a rebuild finds a usable size.
    c.setShape(shape);
    if (shape.degenerate())
        return;

    // Both shapes are declared outside the branches because def.shape points at one of them until
    // CreateFixture clones it.
    b2PolygonShape polygon;
    b2CircleShape circle;
    b2FixtureDef def;
    if (shape.kind == ColliderShape::Kind::Circle) {
        circle.m_p = toB2(shape.center);
        circle.m_radius = shape.radius;
        def.shape = &circle;
    } else {
        b2Vec2 points[4];
        for (int i = 0; i < 4; ++i)
            points[i] = toB2(shape.points[i]);
        // Set builds the convex hull itself, so corners whose order was reversed by mirroring need
        // no sorting.
        polygon.Set(points, 4);
        def.shape = &polygon;
    }
    // No collision response: every fixture is a sensor, and the trigger flag is the engine's business.
    def.isSensor = true;
    // With zero density, CreateFixture leaves the mass set by applyMass alone.
    def.density = 0;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.setFixture(body->CreateFixture(&def));
}

void PhysicsSystem::keepContacts(Collider& c) {
    b2Fixture* mine = c.fixture();
    if (!mine)
        return;
    // The list belongs to the whole body, so contacts of its other fixtures have to be filtered
    // out. It also holds pairs whose bounding boxes merely overlap, hence the touching test.
    for (b2ContactEdge* e = mine->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* contact = e->contact;
        if (!contact->IsTouching())
            continue;
        b2Fixture* other = contact->GetFixtureA() == mine   ? contact->GetFixtureB()
                           : contact->GetFixtureB() == mine ? contact->GetFixtureA()
                                                            : nullptr;
        if (!other)
            continue;
        if (auto* o = reinterpret_cast<Collider*>(other->GetUserData().pointer))
            kept_.emplace_back(Handle<Collider>(&c), Handle<Collider>(o));
    }
}

void PhysicsSystem::dropKeptContacts() {
    if (kept_.empty())
        return;
    auto isKept = [this](const TriggerListener::Began& b) {
        Collider* a = b.a.get();
        Collider* o = b.b.get();
        for (auto& [x, y] : kept_) {
            Collider* kx = x.get();
            Collider* ky = y.get();
            // Box2D may report the rebuilt pair with its sides swapped, so either order matches.
            if ((kx == a && ky == o) || (kx == o && ky == a))
                return true;
        }
        return false;
    };
    std::erase_if(listener_->began(), isKept);
    // Kept pairs count for one step only: one that did not begin again has separated, and a later
    // overlap must be reported as new.
    kept_.clear();
}

void PhysicsSystem::updateCollider(Collider& c) {
    GameObject& o = c.gameObject();
    Rigidbody2D* carrier = c.carrier();
    // An object's own parent can stay the same while an ancestor is moved elsewhere; the second
    // test notices that the carrier is no longer above it.
    bool moved = o.parent() != c.parentAtJoin() ||
                 (carrier && &carrier->gameObject() != &o && !o.isChildOf(carrier->gameObject()));
    if (moved) {
        c.setParentAtJoin(o.parent());
        // If the nearest body is still the same after the move, the fixture stays with it and only
        // the outline is checked.
        if (findCarrier(o) != carrier) {
            keepContacts(c);
            leaveCollider(c);
            joinCollider(c);
            return;
        }
    }
    rebuildFixture(c);
}

// --- the step ---

void PhysicsSystem::syncBeforeStep() {
    // Bodies are placed before any collider is handled, because rebuildFixture measures outlines
    // from the body's position.
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body() || !rb->transform().hasChanged())
            continue;
        // Moved by code: the body jumps there and keeps its velocity.
        Vec3 p = rb->transform().position();
        rb->body()->SetTransform({p.x, p.y}, 0);
    }
    if (pending_) {
        // Cleared before the loops, which set it again for members that are not ready.
        pending_ = false;
        for (Rigidbody2D* rb : bodies_) {
            if (rb->body())
                continue;
            if (ready(*rb))
                joinBody(*rb);
            else
                pending_ = true;
        }
        for (Collider* c : colliders_) {
            if (c->joined())
                continue;
            if (ready(*c))
                joinCollider(*c);
            else
                pending_ = true;
        }
    }
    // Covers a body that joined between colliders and their old carrier. With body A on the root
    // and B newly enabled on a child, the colliders under B move from A to B.
    if (attachmentsDirty_) {
        attachmentsDirty_ = false;
        for (Collider* c : colliders_) {
            if (c->joined() && findCarrier(c->gameObject()) != c->carrier()) {
                keepContacts(*c);
                leaveCollider(*c);
                joinCollider(*c);
            }
        }
    }
    for (Collider* c : colliders_)
        if (c->joined() && (c->transform().hasChanged() || c->shapeDirty()))
            updateCollider(*c);
}

void PhysicsSystem::syncAfterStep() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body())
            continue;
        b2Vec2 p = rb->body()->GetPosition();
        b2Vec2 v = rb->body()->GetLinearVelocity();
        rb->storeVelocity({v.x, v.y}); // what scene dumps show
        Transform& t = rb->transform();
        Vec3 current = t.position();
        // Writing only real differences leaves the transforms of resting objects untouched. Box2D
        // has no z, so the current one is kept.
        if (p.x != current.x || p.y != current.y)
            t.setPosition({p.x, p.y, current.z});
    }
    // Everything moved so far is known to the simulation; only later changes by code are news.
    for (Rigidbody2D* rb : bodies_)
        rb->transform().clearChanged();
    for (Collider* c : colliders_)
        c->transform().clearChanged();
}

void PhysicsSystem::dispatchEnters() {
    // Evaluated at delivery, not when the contact began, so pairs with a destroyed, disabled or
    // fixtureless side drop out. Setting isTrigger on a pair that already touches does not raise
    // an enter by itself.
    auto eligible = [](const Handle<Collider>& ha, const Handle<Collider>& hb) {
        Collider* a = ha.get();
        Collider* b = hb.get();
        return a && b && a->simulated() && b->simulated() && a->isActiveAndEnabled() &&
               b->isActiveAndEnabled() && (a->isTrigger() || b->isTrigger());
    };
    auto deliver = [&](const Handle<Collider>& self, const Handle<Collider>& other) {
        GameObject& o = self->gameObject();
        // Indexed, with the size read again each round, because a hook may add components to this
        // object and upset an iterator.
        for (size_t k = 0; k < o.components().size(); ++k) {
            Component* comp = o.components()[k].get();
            if (comp->isDestroyed() || !comp->isActiveAndEnabled())
                continue;
            Collider& with = *other;
            world_.guard(*comp, "onTriggerEnter", [&] { comp->onTriggerEnter(with); });
            // A hook may switch either side off (or end the scene): the rest of this contact is void.
            if (!eligible(self, other))
                return;
        }
    };
    auto& began = listener_->began();
    for (size_t i = 0; i < began.size(); ++i) {
        // These are handles rather than pointers because the hooks of an earlier pair may destroy
        // a collider of this one.
        auto [a, b] = began[i];
        if (!eligible(a, b))
            continue;
        // The first side's components hear of the contact first; the other side is told only if
        // those hooks left the pair eligible.
        deliver(a, b);
        if (eligible(a, b))
            deliver(b, a);
    }
    began.clear();
}

void PhysicsSystem::fixedStep() {
    syncBeforeStep();
    // Leaves only contacts that begin in the two steps below.
    listener_->began().clear();
    b2_->Step(Time::kFixedStep, kVelocityIterations, kPositionIterations);
    // The timed step's contacts were found where everything stood when fixtures were rebuilt: a
    // rebuilt fixture's pair that begins there continues a contact. Overlaps the move then makes
    // (the step below) are new.
    dropKeptContacts();
    // A step without time only updates contacts: overlaps the move just made are reported in this
    // step rather than the next one.
    b2_->Step(0, kVelocityIterations, kPositionIterations);
    // Must precede the hooks: it clears the changed flags, so a move made by a hook stays flagged
    // and reaches the simulation at the next step.
    syncAfterStep();
    dispatchEnters();
}

// --- queries ---

void PhysicsSystem::overlapBox(Vec2 center, Vec2 size, float angleDeg, std::vector<Collider*>& out) const {
    // The negated test refuses NaN sizes along with zero and negative ones.
    if (!(size.x > 0 && size.y > 0))
        return;
    b2PolygonShape box;
    // SetAsBox takes half extents: size (2, 1) is passed as 1 and 0.5.
    box.SetAsBox(size.x / 2, size.y / 2);
    b2Transform where(toB2(center), b2Rot(angleDeg * kDegToRad));
    b2AABB aabb;
    box.ComputeAABB(&aabb, where, 0);
    OverlapQuery query(box, where, out);
    b2_->QueryAABB(&query, aabb);
}

void PhysicsSystem::overlapCircle(Vec2 center, float radius, std::vector<Collider*>& out) const {
    // Zero is allowed because overlapPoint asks for a circle of radius 0.
    if (!(radius >= 0))
        return;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform where(toB2(center), b2Rot(0));
    b2AABB aabb;
    circle.ComputeAABB(&aabb, where, 0);
    OverlapQuery query(circle, where, out);
    b2_->QueryAABB(&query, aabb);
}

std::vector<Collider*> PhysicsSystem::overlapBox(Vec2 center, Vec2 size, float angleDeg) const {
    std::vector<Collider*> out;
    overlapBox(center, size, angleDeg, out);
    return out;
}

std::vector<Collider*> PhysicsSystem::overlapCircle(Vec2 center, float radius) const {
    std::vector<Collider*> out;
    overlapCircle(center, radius, out);
    return out;
}

std::vector<Collider*> PhysicsSystem::overlapPoint(Vec2 point) const {
    return overlapCircle(point, 0);
}

} // namespace engine
