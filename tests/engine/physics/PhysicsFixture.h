#pragma once
// Small scenes for physics tests: bodies and colliders built in code, a probe that records trigger
// enters, and stepping in whole fixed steps (one 0.02 s frame is one step).

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

namespace physics_test {

// Records the objects its colliders were entered by; an optional action runs inside the hook.
class TriggerProbe : public engine::Component {
public:
    std::vector<std::string> entered;
    std::function<void(TriggerProbe&, engine::Collider&)> onEnter;

    void onTriggerEnter(engine::Collider& other) override {
        entered.push_back(other.gameObject().name());
        if (onEnter)
            onEnter(*this, other);
    }
};

// Switches its object's collider off in its start hook, as an effect that arms itself later does.
class DisarmOnStart : public engine::Component {
public:
    void start() override { getComponent<engine::Collider>()->setEnabled(false); }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    engine::World& world() { return tw.world(); }
    engine::PhysicsSystem& physics() { return engine::PhysicsSystem::of(world()); }

    engine::GameObject& object(const std::string& name, engine::Vec2 position,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject& o = tw->createObject(name, parent);
        o.transform().setLocalPosition(position);
        return o;
    }
    engine::Rigidbody2D& body(engine::GameObject& o, float gravityScale = 0, engine::Vec2 velocity = {}) {
        auto& rb = o.addComponent<engine::Rigidbody2D>();
        rb.setGravityScale(gravityScale);
        rb.setVelocity(velocity);
        return rb;
    }
    engine::BoxCollider2D& box(engine::GameObject& o, engine::Vec2 size = {1, 1}, bool trigger = true,
                               engine::Vec2 offset = {}) {
        auto& c = o.addComponent<engine::BoxCollider2D>();
        c.setSize(size);
        c.setOffset(offset);
        c.setIsTrigger(trigger);
        return c;
    }
    engine::CircleCollider2D& circle(engine::GameObject& o, float radius = 0.5f, bool trigger = true) {
        auto& c = o.addComponent<engine::CircleCollider2D>();
        c.setRadius(radius);
        c.setIsTrigger(trigger);
        return c;
    }
    TriggerProbe& probe(engine::GameObject& o) { return o.addComponent<TriggerProbe>(); }

    // Frames of exactly one fixed step each.
    void steps(int n = 1) { tw.step(n, kStep); }
    // The first frame starts the new objects; they join the simulation at the step after it.
    void settle() { steps(1); }

    testing_support::TestWorld tw;
};

} // namespace physics_test
