/*
 * Loads the example scene into a headless world, feeds it key presses and checks the fighter's
 * animation state, sprite and spark. SetUp installs rendering and animation, loads the scene and
 * looks up the fighter and its animator. The test is one long sequence through frame(), and its
 * steps rely on the fighter being back in "idle" after the step before.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimInstall.h"
#include "engine/anim/Animator.h"
#include "engine/anim/examples/AnimatorKeyboardExample.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderInstall.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// The keyboard example scene, driven headless the way a player would drive it in the window.
class ExampleAnimSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        installRender(tw.world());
        installAnim(tw.world());
        ASSERT_TRUE(tw->scenes().loadNow("example_anim"));
        fighter = tw->find("Fighter");
        ASSERT_TRUE(fighter);
        animator = fighter->getComponent<Animator>();
        // A fatal failure in SetUp keeps the test body from running, so the body can use both
        // pointers unchecked.
        ASSERT_TRUE(animator && animator->controller);
    }
    // The events go in between beginFrame and the frame itself, so they count as input of the
    // frame being run.
    void frame(std::initializer_list<InputEvent> events = {}) {
        tw->beginFrame();
        for (auto& e : events)
            tw->input().handle(e);
        tw->frame(1.0f / 60.0f);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Gives an empty string when nothing is shown, so a prefix check fails instead of crashing.
    std::string sprite() const {
        auto* r = fighter->getComponent<SpriteRenderer>();
        return r->sprite ? r->sprite->resourcePath() : "";
    }

    TestWorld tw{testing_support::assetsDir() + "/resources"};
    GameObject* fighter = nullptr;
    Animator* animator = nullptr;
};

TEST_F(ExampleAnimSceneTest, KeysRunAndAttack) {
    frames(2);
    EXPECT_EQ(animator->currentStateName(), "idle");
    // rfind with position 0 can match only at the start, so a result of 0 means "begins with".
    EXPECT_EQ(sprite().rfind("Sprites/Hero/hero#idle_", 0), 0u) << sprite();

    frame({{InputEvent::Type::KeyDown, Key::Left}});
    frames(10);
    EXPECT_EQ(animator->currentStateName(), "run");
    EXPECT_TRUE(animator->isTag("run"));
    EXPECT_LT(fighter->transform().localScale().x, 0) << "faces left";
    EXPECT_EQ(sprite().rfind("Sprites/Hero/hero#run_", 0), 0u) << sprite();

    frame({{InputEvent::Type::KeyUp, Key::Left}});
    frames(5);
    EXPECT_EQ(animator->currentStateName(), "idle");

    GameObject* spark = fighter->find("spark");
    ASSERT_TRUE(spark);
    // Press and release arrive in the same frame, and the press must still count.
    frame({{InputEvent::Type::KeyDown, Key::Space}, {InputEvent::Type::KeyUp, Key::Space}});
    EXPECT_EQ(animator->currentStateName(), "attack");
    bool sparkShown = false;
    // The spark shows for only part of the attack, so it is looked for over 40 frames (0.67 s), by
    // which time the attack must be over too.
    for (int i = 0; i < 40; ++i) {
        frame();
        sparkShown = sparkShown || spark->activeSelf();
    }
    EXPECT_TRUE(sparkShown);
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_EQ(fighter->getComponent<AnimatorKeyboardExample>()->swings, 1);
    EXPECT_EQ(animator->currentStateName(), "idle");

    // A higher style makes the attack the heavy one.
    frame({{InputEvent::Type::KeyDown, Key::Up}, {InputEvent::Type::KeyUp, Key::Up}});
    frame({{InputEvent::Type::KeyDown, Key::Space}, {InputEvent::Type::KeyUp, Key::Space}});
    EXPECT_EQ(animator->currentStateName(), "heavy");
    // The message after << is evaluated only if the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(tw.errors().empty()) << tw.errors().front();
    EXPECT_TRUE(tw.warnings().empty()) << tw.warnings().front();
}

} // namespace
