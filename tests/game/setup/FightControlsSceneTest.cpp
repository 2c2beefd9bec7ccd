#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/input/InputEvent.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/ButtonControl.h"
#include "game/data/GameSetting.h"
#include "game/fighters/Actor.h"
#include "game/opponents/SpawnManager.h"
#include "tests/game/setup/GameFixture.h"

using namespace game;
using engine::InputEvent;
using engine::Key;
using engine::Vec2;

namespace {

// The shipped fight scene, driven through the same input path as a person's.
class FightControlsSceneTest : public testing_support::GameFixture {
protected:
    FightControlsSceneTest() : GameFixture(testing_support::assetsDir() + "/resources") {}

    void SetUp() override {
        ASSERT_TRUE(tw->scenes().loadNow("fight"));
        frame();
        // Past the ready-go opening: these tests are about the controls, not the opening.
        GameSetting::gameState = GameState::Game;
        ASSERT_TRUE(ButtonControl::share);
        ASSERT_TRUE(SpawnManager::share);
    }
    void frame(std::vector<InputEvent> input = {}) {
        tw->beginFrame();
        for (auto& e : input)
            tw->input().handle(e);
        tw->frame(1.0f / 60.0f);
    }
    Vec2 centreOf(const std::string& button) {
        auto r = ButtonControl::share->gameObject()
                     .find(button)
                     ->getComponent<engine::RectTransform>()
                     ->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    engine::Animator& heroAnimator() { return *tw->find("Hero/body")->getComponent<engine::Animator>(); }
    int sparksAlive() {
        int n = 0;
        for (auto& o : tw->scene().roots())
            n += o->name() == "hit00" && o->activeInHierarchy();
        return n;
    }
    static InputEvent down(int id, Vec2 p) { return {InputEvent::Type::PointerDown, Key::Unknown, id, p}; }
    static InputEvent up(int id, Vec2 p) { return {InputEvent::Type::PointerUp, Key::Unknown, id, p}; }
    static InputEvent move(int id, Vec2 p) { return {InputEvent::Type::PointerMove, Key::Unknown, id, p}; }
    static InputEvent key(Key k, bool pressed) {
        return {pressed ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, k, 0, {}};
    }
    engine::GameObject* spark() {
        for (auto& o : tw->scene().roots())
            if (o->name() == "hit00" && o->activeInHierarchy())
                return o.get();
        return nullptr;
    }
    float heroX() { return tw->find("Hero")->transform().position().x; }
};

TEST_F(FightControlsSceneTest, ATapOnThePadsAttackButtonStartsTheFirstBlow) {
    Vec2 attack = centreOf("btn_attack");
    frame({down(2, attack)});
    frame({up(2, attack)});
    EXPECT_EQ(heroAnimator().getInteger("atk"), 1);
}

// The hero stands within reach of the boss; a tap on the pad's attack button lands the first blow
// on its hit frame, and the spark plays above the boss and ends, handed back to the fight's pool.
TEST_F(FightControlsSceneTest, ATappedBlowThatLandsPlaysASparkAboveTheStruckFighter) {
    engine::GameObject* hero = tw->find("Hero");
    engine::GameObject* boss = tw->find("Boss");
    engine::Vec3 b = boss->transform().position();
    hero->transform().setPosition({b.x - 0.8f, b.y, hero->transform().position().z});
    frame();
    Vec2 attack = centreOf("btn_attack");
    frame({down(2, attack)});
    frame({up(2, attack)});
    engine::Handle<engine::GameObject> s;
    for (int i = 0; i < 60 && !s; ++i) {
        frame();
        s = spark();
    }
    ASSERT_TRUE(s) << "no spark within a second of the tap";
    EXPECT_NEAR(s->transform().position().x, b.x, 0.3f);
    EXPECT_NEAR(s->transform().position().y, b.y + 1, 0.05f);
    for (int i = 0; i < 30 && s && s->activeInHierarchy(); ++i)
        frame();
    ASSERT_TRUE(s) << "the fight's pool keeps its sparks for the next blow";
    EXPECT_FALSE(s->activeInHierarchy()) << "the spark ended once its frames had played";
}

// The stick leads while a finger holds it off centre; back at (0, 0) it hands over to the keyboard.
TEST_F(FightControlsSceneTest, TheStickAtRestHandsTheHeroToTheKeyboard) {
    frame({down(1, {300, 200})});
    frame({move(1, {400, 200})});
    float x0 = heroX();
    for (int i = 0; i < 20; ++i)
        frame(i == 0 ? std::vector<InputEvent>{key(Key::Left, true)} : std::vector<InputEvent>{});
    EXPECT_GT(heroX(), x0 + 0.2f) << "the stick pushed right wins over the held Left key";
    frame({up(1, {400, 200})});
    float x1 = heroX();
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_LT(heroX(), x1 - 0.2f) << "with the stick at rest, the held Left key walks the hero";
    frame({key(Key::Left, false)});
}

// Every way of acting shows on the screen at once: an action on the frame its press arrives (frame 0
// below), a walk on the next (the run pose shows first, the steps follow), a stop on the frame of
// the release. A pad button acts as it is touched, not when the finger lifts.
TEST_F(FightControlsSceneTest, EveryInputShowsItsEffectOnTheNextFrame) {
    engine::GameObject* hero = tw->find("Hero");
    tw->find("Boss")->setActive(false); // no blows from the boss to cut a row short
    auto state = [&](const char* name) { return [this, name] { return heroAnimator().isName(name); }; };
    engine::Vec3 at{};
    auto moved = [&](int axis, bool moving) {
        return [&, axis, moving] {
            engine::Vec3 now = hero->transform().position();
            bool changed = (axis == 0 ? now.x - at.x : now.y - at.y) != 0;
            at = now;
            return changed == moving;
        };
    };
    struct Case {
        const char* label;
        std::vector<InputEvent> hold;  // held for half a second first (a walk to stop)
        std::vector<InputEvent> input; // frame 0
        std::function<bool()> shows;
        int frame; // the frame it first shows
    };
    const Case cases[] = {
        {"a touch on the pad's attack", {}, {down(2, centreOf("btn_attack"))}, state("atk1"), 0},
        {"a touch on the pad's dodge", {}, {down(2, centreOf("btn_dodge"))}, state("dodge"), 0},
        {"a touch on skill 1", {}, {down(2, centreOf("btn_skill1"))}, state("skill1"), 0},
        {"the attack key", {}, {key(Key::J, true)}, state("atk1"), 0},
        {"a controller's A", {}, {key(Key::GamepadA, true)}, state("atk1"), 0},
        {"a controller's B", {}, {key(Key::GamepadB, true)}, state("dodge"), 0},
        {"a controller's skill 2", {}, {key(Key::GamepadY, true)}, state("skill2"), 0},
        {"Right starts a walk", {}, {key(Key::Right, true)}, moved(0, true), 1},
        {"Up starts a walk in depth", {}, {key(Key::Up, true)}, moved(1, true), 1},
        {"letting go of Right stops it",
         {key(Key::Right, true)},
         {key(Key::Right, false)},
         moved(0, false),
         0},
        {"letting go of Down stops it", {key(Key::Down, true)}, {key(Key::Down, false)}, moved(1, false), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (int i = 0; i < 200 && !heroAnimator().isName("idle"); ++i)
            frame();
        ASSERT_TRUE(heroAnimator().isName("idle"));
        hero->transform().setPosition({-1, -1.3f, 0});
        frame(c.hold);
        for (int i = 0; i < 15; ++i)
            frame();
        at = hero->transform().position();
        int shown = -1;
        for (int f = 0; f < 10 && shown < 0; ++f) {
            frame(f == 0 ? c.input : std::vector<InputEvent>{});
            if (c.shows())
                shown = f;
        }
        EXPECT_EQ(shown, c.frame);
        // Let go of everything this row pressed.
        std::vector<InputEvent> release;
        for (const InputEvent& e : c.input) {
            if (e.type == InputEvent::Type::KeyDown)
                release.push_back(key(e.key, false));
            if (e.type == InputEvent::Type::PointerDown)
                release.push_back(up(e.pointer, e.position));
        }
        frame(release);
    }
}

} // namespace
