// The tween system's pool: a steady run of tweens allocates nothing once warmed up, a tween that
// ends (completed, killed, its target gone) hands its parts back, and a part handed out again starts
// as new, keeping nothing of the tween before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

// Every block comes from malloc, so free is the matching release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Heap allocations made by this thread through operator new (what containers, std::function and
// make_unique use); counted for the whole test program, read as a difference.
thread_local long long allocationsHere = 0;
} // namespace

void* operator new(std::size_t size) {
    ++allocationsHere;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

// Any UI element that draws has a colour a tween can reach (a damage number's text).
struct Swatch : Graphic {
    void draw(UiPainter&) override {}
};

// The tweens of a fight: a damage number (moved, faded after a delay, handed back to its pool with a
// kill of its tweens), a hurt flash (a sequence of two fades), a fighter's tint, the camera's shake,
// and the rest of what the game starts (turns, scales, UI moves, timers, colours by registered access,
// plain values).
class TweenPoolTest : public ::testing::Test {
public: // the table of endings below reaches in
    TweenSystem& tweens() { return TweenSystem::of(tw.world()); }

    void makeTargets() {
        number = &tw->createObject("number");
        numberText = &number->addComponent<Swatch>();
        rect = &number->addComponent<RectTransform>();
        fighter = &tw->createObject("fighter");
        sprite = &fighter->addComponent<SpriteRenderer>();
    }

    // Starts one round of every kind of tween.
    void startRound() {
        Handle<GameObject> h(number);
        tweens().localMove(*number, {0, 1, 0}, 0.5f).onComplete([h] {
            if (GameObject* o = h.get())
                o->setActive(false);
        });
        tweens().fade(*numberText, 0, 0.3f).setDelay(0.3f);
        Sequence flash = tweens().sequence();
        flash.append(tweens().fade(*sprite, 0.6f, 0.1f))
            .appendInterval(0.1f)
            .append(tweens().fade(*sprite, 0, 0.1f));
        tweens().color(*sprite, Color(1, 0, 0, 1), 0.2f);
        tweens().shake(camera, 0.5f, 0.2f, 10, 90);
        tweens().localRotate(*fighter, {0, 0, 30}, 0.2f);
        tweens().scale(*fighter, {1.2f, 1.2f, 1}, 0.2f);
        tweens().anchorMove(*rect, {10, 20}, 0.2f);
        tweens().delay(0.25f).onComplete([this] { ++timersDone; });
        tweens().color(static_cast<Component&>(*sprite), Color(0, 1, 0, 1), 0.2f);
        tweens().to([this] { return value; }, [this](float x) { value = x; }, 1, 0.4f, fighter);
    }
    // Steps frames until every tween has ended.
    void finish() {
        for (int i = 0; i < 120 && tweens().count() > 0; ++i)
            tw.step();
        ASSERT_EQ(tweens().count(), 0u);
    }
    void round() {
        startRound();
        tw.step(6);
        tweens().killTweensOf(*number); // a number handed back to its pool mid-flight
        finish();
    }

    testing_support::TestWorld tw;
    GameObject& camera = tw->createObject("camera");
    GameObject* number = nullptr;
    Swatch* numberText = nullptr;
    RectTransform* rect = nullptr;
    GameObject* fighter = nullptr;
    SpriteRenderer* sprite = nullptr;
    float value = 0;
    int timersDone = 0;
};

TEST_F(TweenPoolTest, ARoundOfTweensAfterAWarmUpAllocatesNothing) {
    makeTargets();
    round(); // the pool fills
    round();
    const long long before = allocationsHere;
    round();
    EXPECT_EQ(allocationsHere - before, 0);
    EXPECT_EQ(timersDone, 3); // the rounds really ran
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenPoolTest, TweensEndedByTheirTargetsDeathAreHandedBack) {
    makeTargets();
    round();
    round();
    // A round whose targets die mid-flight: their tweens end quietly, their parts go back.
    startRound();
    tw.step(3);
    tw->destroy(number);
    tw->destroy(fighter);
    tw.step();
    finish();
    makeTargets();
    tw.step(); // the new objects' own first frame
    const long long before = allocationsHere;
    round();
    EXPECT_EQ(allocationsHere - before, 0); // had the dead round's parts been lost, new ones were made
}

TEST_F(TweenPoolTest, AnEndedTweenLetsGoOfWhatItsCallbacksAndAccessorsHold) {
    struct Case {
        const char* how;
        void (*end)(TweenPoolTest&, Tween&);
    };
    const Case cases[] = {
        {"completes", [](TweenPoolTest& t, Tween&) { t.tw.step(40); }},
        {"killed",
         [](TweenPoolTest& t, Tween& tween) {
             tween.kill();
             t.tw.step();
         }},
        {"its link destroyed",
         [](TweenPoolTest& t, Tween&) {
             t.tw->destroy(t.fighter);
             t.tw.step(2);
         }},
        {"the scene's tweens all killed", [](TweenPoolTest& t, Tween&) { t.tweens().killAll(); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        makeTargets();
        auto token = std::make_shared<int>(0);
        Tween t = tweens()
                      .to([token] { return static_cast<float>(*token); },
                          [token](float x) { *token = int(x); }, 1, 0.5f, fighter)
                      .onComplete([token] { ++*token; });
        Sequence s = tweens().sequence();
        s.append(tweens().fade(*sprite, 0, 0.2f)).appendCallback([token] { ++*token; });
        if (std::string(c.how) == "killed")
            s.kill();
        tw.step();
        c.end(*this, t);
        if (std::string(c.how) != "completes")
            tweens().killAll();
        EXPECT_EQ(token.use_count(), 1) << "a spare part still holds a capture";
    }
}

TEST_F(TweenPoolTest, APartHandedOutAgainStartsAsNew) {
    makeTargets();
    // Every setting away from its default, on each kind the pool keeps.
    tweens()
        .localMove(*fighter, {1, 0, 0}, 0.2f)
        .setRelative(true)
        .setEase(Ease::Linear)
        .setLoops(2, LoopType::Yoyo);
    tweens().fade(*numberText, 0.5f, 0.2f).setAutoKill(false).setIndependent(true).setDelay(0.1f).kill();
    tweens().shake(camera, 1, 0.5f, 30, 0);
    Sequence s = tweens().sequence();
    s.append(tweens().delay(0.1f)).setLoops(3);
    finish();
    tweens().killAll();

    fighter->transform().setLocalPosition({5, 0, 0});
    Tween move = tweens().localMove(*fighter, {4, 0, 0}, 1); // absolute, out-quad, once, auto-killed
    numberText->color = Color(1, 1, 1, 1);
    Tween fade = tweens().fade(*numberText, 0, 1);
    camera.transform().setLocalPosition({0, 0, 0});
    Tween shake = tweens().shake(camera, 0.5f, 0.2f, 10, 90);
    Sequence again = tweens().sequence();
    int steps = 0;
    again.append(tweens().delay(0.1f)).onStepComplete([&] { ++steps; });
    tw.run(0.5f);
    EXPECT_NEAR(fighter->transform().localPosition().x, 5 - 0.75f, 1e-3f); // 5 → 4, out-quad(0.5)
    EXPECT_NEAR(numberText->color.a, 0.25f, 1e-3f);                        // scaled time, no delay
    EXPECT_EQ(steps, 1);
    EXPECT_FALSE(again.isActive());
    tw.run(0.6f);
    EXPECT_EQ(fighter->transform().localPosition(), Vec3(4, 0, 0));
    EXPECT_EQ(camera.transform().localPosition(), Vec3(0, 0, 0));
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(fade.isActive());
    EXPECT_FALSE(shake.isActive());
    EXPECT_TRUE(tw.errors().empty());
}

} // namespace
