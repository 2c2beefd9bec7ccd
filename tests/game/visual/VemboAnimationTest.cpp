#include <gtest/gtest.h>

#include "engine/render/RenderInstall.h"
#include "engine/ui/UiInstall.h"
#include "game/visual/UIVemboAnimation.h"
#include "game/visual/VemboAnimation.h"
#include "game/visual/VisualInstall.h"
#include "support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;

namespace {

// Frames are stepped 0.02 s at a time, one physics tick each. At 25 frames a second a frame lasts
// exactly two ticks of accumulated time, and a frame only advances when the timer is strictly past
// it, so each frame shows for three ticks when the timer starts empty, then two.
constexpr float kTick = 0.02f;
constexpr float kRate = 25;

class VemboAnimationTest : public ::testing::Test {
protected:
    TestWorld tw{testing_support::assetsDir() + "/resources"};

    VemboAnimationTest() {
        engine::installRender(tw.world());
        engine::installUi(tw.world());
        installVisual(tw.world());
    }
    ~VemboAnimationTest() override { tw->shutdown(); }

    VemboAnimation::Frames frames(int n) {
        VemboAnimation::Frames out;
        for (int i = 0; i < n; ++i)
            out.push_back(tw->resources().load<engine::Sprite>("Sprites/Effects/hero_hit#hero_hit_0" +
                                                               std::to_string(i)));
        return out;
    }
    VemboAnimation& animation(int sprites, int loop = 1, bool useDestroy = true) {
        engine::GameObject& o = tw->createObject("spark");
        o.setActive(false);
        o.addComponent<engine::SpriteRenderer>();
        auto& a = o.addComponent<VemboAnimation>();
        a.sprites = frames(sprites);
        a.speed = kRate;
        a.loop = loop;
        a.useDestroy = useDestroy;
        a.OnComepele.addListener([this] { ++completions; });
        o.setActive(true);
        tw.step(1, kTick); // starts it: physics ticks reach started components only
        return a;
    }
    // Ticks until the object is gone; the tick count, or -1 when it outlives `limit` ticks.
    int ticksUntilGone(engine::Handle<engine::GameObject> o, int limit = 100) {
        for (int t = 1; t <= limit; ++t) {
            tw.step(1, kTick);
            if (!o)
                return t;
        }
        return -1;
    }
    int completions = 0;
};

TEST_F(VemboAnimationTest, AFrameAdvancesOnlyWhenItsTimeIsStrictlyPast) {
    VemboAnimation& a = animation(4, 1, false);
    std::vector<int> shown;
    for (int t = 0; t < 7; ++t) {
        tw.step(1, kTick);
        shown.push_back(a.index);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(a.sr->sprite, a.sprites[3]);
}

TEST_F(VemboAnimationTest, TheLoopCountsTicksOnTheLastFrameAcrossPasses) {
    struct Case {
        int sprites, loop, goneAtTick, completions;
    };
    // Four frames, loop 1: gone on the first tick that shows frame 3 (tick 7), raised once.
    // Two frames, loop 3: frame 1 shows on ticks 3-4 (two counts), then 7: gone there.
    // One frame: always the last, gone at once.
    for (auto c : {Case{4, 1, 7, 1}, Case{2, 3, 7, 3}, Case{1, 1, 1, 1}}) {
        completions = 0;
        VemboAnimation& a = animation(c.sprites, c.loop);
        EXPECT_EQ(ticksUntilGone(&a.gameObject()), c.goneAtTick) << c.sprites << " sprites, loop " << c.loop;
        EXPECT_EQ(completions, c.completions) << c.sprites << " sprites, loop " << c.loop;
    }
}

TEST_F(VemboAnimationTest, AStoppedAnimationOnItsLastFrameKeepsAnnouncingIt) {
    VemboAnimation& a = animation(2, 1, false);
    tw.step(3, kTick);
    ASSERT_EQ(a.index, 1);
    a.Stop();
    completions = 0;
    tw.step(10, kTick);
    EXPECT_EQ(a.index, 1);
    EXPECT_EQ(completions, 10);
    a.OnStart();
    tw.step(1, kTick);
    EXPECT_EQ(a.index, 1) << "resumes with the timer it had (0.02 of 0.04)";
    tw.step(1, kTick);
    EXPECT_EQ(a.index, 0);
}

TEST_F(VemboAnimationTest, TheParentGoesAtTheLastFrame) {
    engine::GameObject& parent = tw->createObject("holder");
    VemboAnimation& a = animation(2, 1, false);
    a.useDeatroyParent = true;
    a.gameObject().setParent(&parent);
    engine::Handle<engine::GameObject> held(&parent);
    EXPECT_EQ(ticksUntilGone(held), 3);
}

TEST_F(VemboAnimationTest, NoSpritesPlaysNothingWithOneWarning) {
    VemboAnimation& a = animation(0);
    engine::Handle<engine::GameObject> o(&a.gameObject());
    EXPECT_EQ(ticksUntilGone(o, 50), -1) << "nothing to show, nothing to end";
    EXPECT_EQ(completions, 0);
    int warnings = 0;
    for (auto& w : tw.warnings())
        warnings += w.find("spark has no sprites") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(VemboAnimationTest, AnIndependentUIAnimationAdvancesWhilePaused) {
    for (bool independent : {true, false}) {
        engine::GameObject& o = tw->createObject("ui");
        o.setActive(false);
        o.addComponent<engine::Image>();
        auto& a = o.addComponent<UIVemboAnimation>();
        a.sprites = frames(3);
        a.speed = kRate;
        a.isUpdate = independent;
        o.setActive(true);
        tw->time().setTimeScale(0);
        tw.step(3, 1.0f / 60.0f);
        EXPECT_EQ(a.index, independent ? 1 : 0) << (independent ? "independent" : "scaled");
        EXPECT_EQ(a.UIAniamtionImage->sprite, a.sprites[static_cast<size_t>(a.index)]);
        tw->time().setTimeScale(1);
    }
}

} // namespace
