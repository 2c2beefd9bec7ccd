// Floating numbers over the fight and the hero's damage flash.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderInstall.h"
#include "engine/tween/TweenInstall.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInstall.h"
#include "game/fighters/FloatingTips.h"
#include "game/presentation/HeroDamageTip.h"
#include "game/presentation/PresentationInstall.h"
#include "game/presentation/Tips.h"
#include "support/TestWorld.h"

using namespace game;
using engine::Vec2;
using engine::Vec3;

namespace {

// A camera at the origin and a screen-space canvas with its "UI" container, over the game's assets.
class TipsTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw{testing_support::assetsDir() + "/resources"};
    engine::Canvas* canvas = nullptr;
    engine::GameObject* ui = nullptr;

    // Builds the least a tip needs: a camera that Camera::main can find, to turn the fight's
    // coordinates into screen ones, and the container at Canvas/UI that becomes its parent.
    TipsTest() {
        engine::installRender(tw.world());
        engine::installUi(tw.world());
        engine::installTween(tw.world());
        installPresentation(tw.world());
        engine::GameObject& cam = tw->createObject("MainCamera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.addComponent<engine::Camera>().orthographicSize = 2.4f;
        engine::GameObject& c = tw->createObject("Canvas");
        canvas = &c.addComponent<engine::Canvas>();
        ui = &tw->createObject("UI", &c);
        // A sibling that is there first. Without it a new tip would be the container's front child
        // wherever it was inserted, and the drawing-order checks would prove nothing.
        tw->createObject("other", ui);
    }
    ~TipsTest() override { tw->shutdown(); }

    engine::Text* textOf(engine::GameObject* o) { return o ? o->getComponent<engine::Text>() : nullptr; }
    Vec2 local(engine::GameObject* o) {
        Vec3 p = o->transform().localPosition();
        return {p.x, p.y};
    }
    // Works out where a tip should begin by the camera and the canvas: world point at depth 0,
    // then screen point, then the canvas's local coordinates.
    Vec2 expectedStart(Vec2 world) {
        Vec3 s = engine::Camera::main(tw.world())->worldToScreenPoint({world.x, world.y, 0});
        return canvas->screenToLocal({s.x, s.y});
    }
};

TEST_F(TipsTest, ATipRisesFadesAndGoesOnSchedule) {
    // The handle turns false once its object is destroyed, so the end of the tip can be tested
    // without touching a dead pointer.
    engine::Handle<engine::GameObject> tip =
        Tips::Draw(tw.world(), "enemyCostHP", "-20", {1, 0.5f}, TipTween::ToUp);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->parent(), ui);
    EXPECT_EQ(ui->children().front().get(), tip.get()) << "drawn behind the rest of the container";
    EXPECT_EQ(textOf(tip.get())->text, "-20");
    Vec2 start = expectedStart({1, 0.5f});
    EXPECT_NEAR(local(tip.get()).x, start.x, 1e-3);
    EXPECT_NEAR(local(tip.get()).y, start.y, 1e-3);

    // 0.25 s is just short of half the 0.6 s move, so the alpha must still be full although the
    // tip has already risen by more than 100.
    tw.run(0.25f);
    EXPECT_FLOAT_EQ(textOf(tip.get())->color.a, 1.0f) << "fully visible for the first half";
    EXPECT_GT(local(tip.get()).y, start.y + 100);
    // Now 0.55 s in. A straight fade from 0.3 s to 0.6 s would leave about 0.17, under the 0.3
    // allowed.
    tw.run(0.3f);
    ASSERT_TRUE(tip);
    EXPECT_LT(textOf(tip.get())->color.a, 0.3f);
    tw.run(0.1f);
    EXPECT_FALSE(tip) << "destroyed once the move ends (0.6 s)";
}

TEST_F(TipsTest, EachLeavingStyleHasItsDirection) {
    struct Case {
        TipTween tween;
        Vec2 offset;
    };
    for (const Case& c : {Case{TipTween::ToUp, {0, 350}}, Case{TipTween::ToRight, {350, 0}},
                          Case{TipTween::ToLeft, {-350, 0}}, Case{TipTween::ToJump, {0, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.tween));
        engine::Handle<engine::GameObject> tip = Tips::Draw(tw.world(), "heroCostHP", "-5", {0, 0}, c.tween);
        ASSERT_TRUE(tip);
        // Read before any frame has passed, so this is the untouched starting point that the
        // offsets are measured from.
        Vec2 start = local(tip.get());
        // Stops shortly before the 0.6 s end, while the tip still exists. A move at constant speed
        // would have covered 350 * 0.55 / 0.6, about 321, and missed the tolerance of 10, so the
        // tip has to slow down towards its goal.
        tw.run(0.55f);
        ASSERT_TRUE(tip);
        Vec2 end = local(tip.get());
        EXPECT_NEAR(end.x - start.x, c.offset.x, 10);
        EXPECT_NEAR(end.y - start.y, c.offset.y, 10);
        tw.run(0.2f);
        // At 0.75 s in all, the three moving styles must have destroyed their tips, and only the
        // jump's is left.
        EXPECT_EQ(static_cast<bool>(tip), c.tween == TipTween::ToJump)
            << "a jump tip has no animation to end it";
    }
}

TEST_F(TipsTest, TwoHitsInAFrameDrawTwoTipsRisingTogether) {
    engine::Handle<engine::GameObject> a =
        Tips::Draw(tw.world(), "enemyCostHP", "-1", {2, 0}, TipTween::ToUp);
    engine::Handle<engine::GameObject> b =
        Tips::Draw(tw.world(), "enemyCostHP", "-2", {2, 0}, TipTween::ToUp);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    tw.run(0.3f);
    // The heights are compared exactly: both tips start at the same point and advance by the same
    // frame times, so any difference would mean that one disturbed the other.
    EXPECT_EQ(local(a.get()).y, local(b.get()).y);
}

TEST_F(TipsTest, APauseFreezesTipsAndTheyFinishAfterwards) {
    engine::Handle<engine::GameObject> tip =
        Tips::Draw(tw.world(), "enemyCostHP", "-1", {0, 0}, TipTween::ToUp);
    tw.run(0.2f);
    // Frames go on running at scale 0, but scaled time stands still. The 2 s that follow are more
    // than three times a tip's life, so a tip driven by real time would be gone.
    tw->time().setTimeScale(0);
    Vec2 frozen = local(tip.get());
    tw.run(2.0f);
    ASSERT_TRUE(tip);
    EXPECT_EQ(local(tip.get()).y, frozen.y);
    tw->time().setTimeScale(1);
    // 0.2 s before the pause and 0.5 s after it make 0.7 s, past the 0.6 s move.
    tw.run(0.5f);
    EXPECT_FALSE(tip);
}

TEST_F(TipsTest, AMissingTemplateOrContainerIsAWarningNotACrash) {
    EXPECT_FALSE(Tips::Draw(tw.world(), "noSuchTip", "-1", {0, 0}, TipTween::ToUp));
    EXPECT_TRUE(tw.logged("Prefabs/Fonts/noSuchTip"));
    // Removes the container itself. The template exists this time, so the empty handle can only
    // come from the missing parent, which the warning names by its path.
    tw->destroy(ui);
    tw.step();
    EXPECT_FALSE(Tips::Draw(tw.world(), "enemyCostHP", "-1", {0, 0}, TipTween::ToUp));
    EXPECT_TRUE(tw.logged("Canvas/UI"));
}

TEST_F(TipsTest, TheDamageFlashPeaksAtItsFadeAndClearsAgain) {
    engine::GameObject& o = tw->createObject("HeroDamageTip", ui);
    auto& image = o.addComponent<engine::Image>();
    auto& flash = o.addComponent<HeroDamageTip>();
    EXPECT_EQ(HeroDamageTip::share.get(), &flash);
    // One component answers both pointers: the test calls Show on the component itself and DrawTip
    // through the base type's pointer.
    EXPECT_EQ(FloatingTips::share.get(), &flash) << "the fighters' door to the tips";
    tw.run(0.05f);
    EXPECT_FLOAT_EQ(image.color.a, 0.0f) << "invisible until the first hit";

    flash.Show();
    // The flash is sampled at 0.2 s, 0.3 s and 0.55 s after Show: risen to an alpha of 0.2, still
    // there, and back to nothing. The tolerances leave room for the frame on which each phase
    // ends.
    tw.run(0.2f);
    EXPECT_NEAR(image.color.a, 0.2f, 0.02f);
    tw.run(0.1f);
    EXPECT_NEAR(image.color.a, 0.2f, 0.02f) << "held at the peak";
    tw.run(0.25f);
    EXPECT_NEAR(image.color.a, 0.0f, 0.01f);

    FloatingTips::share->DrawTip("heroCostHP", "-50", {0, 0}, TipTween::ToUp);
    // The path holds only if the tip is a child of the container and carries its template's name.
    EXPECT_TRUE(tw->find("Canvas/UI/heroCostHP"));
    tw->destroy(&o);
    tw.step();
    EXPECT_FALSE(FloatingTips::share);
}

TEST_F(TipsTest, TheFightsTipsAreHandedBackWhenTheyEndAndComeBackLikeNew) {
    engine::GameObject& o = tw->createObject("HeroDamageTip", ui);
    o.addComponent<engine::Image>();
    o.addComponent<HeroDamageTip>();
    // Finds the tip that is on screen. A tip handed back still exists, so the name alone is not
    // enough and it must be active too.
    auto shown = [&]() -> engine::GameObject* {
        for (auto& c : ui->children())
            if (c->name() == "enemyCostHP" && c->activeInHierarchy())
                return c.get();
        return nullptr;
    };
    FloatingTips::share->DrawTip("enemyCostHP", "-20", {1, 0.5f}, TipTween::ToUp);
    engine::GameObject* first = shown();
    ASSERT_TRUE(first);
    engine::Handle<engine::GameObject> kept(first);
    // The colour is noted before any frame has passed. The fade then wears the alpha down on this
    // same object, and the next use has to start from the noted colour again.
    engine::Color color = textOf(first)->color;
    tw.run(0.7f);
    ASSERT_TRUE(kept) << "kept by the pool, not destroyed";
    EXPECT_FALSE(shown()) << "gone from the screen once its move ended";

    // The next hit's tip is the same object, faded in again, with its own text and start.
    FloatingTips::share->DrawTip("enemyCostHP", "-7", {-1, 0}, TipTween::ToRight);
    engine::GameObject* second = shown();
    // The same address, with the handle still valid, shows that the object was reused and not made
    // anew. What follows checks that place, text, colour and start were all set again.
    ASSERT_EQ(second, first);
    EXPECT_EQ(ui->children().front().get(), second) << "drawn behind the rest of the container";
    EXPECT_EQ(textOf(second)->text, "-7");
    EXPECT_EQ(textOf(second)->color.a, color.a);
    EXPECT_EQ(textOf(second)->color.r, color.r);
    Vec2 start = expectedStart({-1, 0});
    EXPECT_NEAR(local(second).x, start.x, 1e-3);
    EXPECT_NEAR(local(second).y, start.y, 1e-3);
    tw.run(0.55f);
    EXPECT_NEAR(local(second).x - start.x, 350, 10) << "it leaves by its own tween";
    EXPECT_TRUE(tw.warnings().empty());
}

} // namespace
