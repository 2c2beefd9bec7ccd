/*
 * Checks how long a landed blow holds the game clock and what still moves meanwhile. The fixture
 * puts a HitStop on the main camera, land() deals one of three kinds of blow from hero to boss,
 * and framesHeld() counts the frames until the clock moves. One suite runs the same test over the
 * three kinds; the other tests pauses, slow motion, the camera punch and the cases without a hold.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/fighters/Actor.h"
#include "game/presentation/HitStop.h"
#include "game/presentation/MainCamera.h"
#include "tests/game/setup/GameFixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

enum class Blow { Plain, Heavy, Killing };

struct HoldCase {
    Blow blow;
    int heldFrames; // frames of 1/60 s with the game clock still
    const char* why;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of HoldCase; it makes a
// failure show the reason.
void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << c.why;
}

class HitStopTest : public GameFixture, public ::testing::WithParamInterface<HoldCase> {
protected:
    void SetUp() override {
        loadScene();
        tw->find("MainCamera")->addComponent<HitStop>();
        tw.step();
        hero = &actor("Hero");
        boss = &actor("Boss");
    }
    // A killing blow is a heavy one on a boss already marked dead. The mark has to come before the
    // damage call, so that it is set when the blow is reported.
    void land(Blow blow) {
        if (blow == Blow::Killing)
            boss->isDead = true;
        if (blow == Blow::Plain)
            boss->TakeDamage(&hero->gameObject(), 10, false);
        else
            boss->TakeBigDamage(&hero->gameObject(), 10, false);
    }
    // Frames, from now, until the game clock moves again.
    int framesHeld() {
        int frames = 0;
        double before = tw->time().time();
        // The cap ends the count if the clock never moves. The frame in which it does move is not
        // counted.
        while (frames < 120) {
            tw.step();
            if (tw->time().time() != before)
                break;
            ++frames;
        }
        return frames;
    }
    Actor* hero = nullptr;
    Actor* boss = nullptr;
};

TEST_P(HitStopTest, ALandingBlowHoldsTheGameForAFewFrames) {
    auto c = GetParam();
    engine::Vec3 hitAt = boss->transform().position();
    land(c.blow);
    EXPECT_EQ(framesHeld(), c.heldFrames);
    tw.step(3);
    EXPECT_NE(boss->transform().position(), hitAt) << "the knock-back starts once the hold ends";
}

INSTANTIATE_TEST_SUITE_P(Blows, HitStopTest,
                         ::testing::Values(HoldCase{Blow::Plain, 3, "a plain hit: three frames"},
                                           HoldCase{Blow::Heavy, 6, "a heavy blow or a throw: six frames"},
                                           HoldCase{Blow::Killing, 9, "the killing blow: nine frames"}));

// A separate suite name lets these tests run once each, without a parameter, so GetParam must not
// be called in them.
class HitStopSceneTest : public HitStopTest {};

TEST_F(HitStopSceneTest, TheFighterHitStandsStillThroughTheHold) {
    engine::Vec3 hitAt = boss->transform().position();
    land(Blow::Heavy);
    // Five frames stay inside the heavy hold of six.
    tw.step(5);
    EXPECT_EQ(boss->transform().position(), hitAt);
}

TEST_F(HitStopSceneTest, APauseDuringTheHoldKeepsItAndASlowMotionStretchesIt) {
    land(Blow::Plain);
    tw->time().setTimeScale(0);
    tw.step(60);
    EXPECT_FLOAT_EQ(tw->time().heldFor(), HitStop::kPlainHold) << "paused: the hold waits";
    tw->time().setTimeScale(0.2f);
    // The hold is used up in scaled time: three frames at full speed become 3 / 0.2 = 15. The 60
    // paused frames before took nothing from it.
    EXPECT_EQ(framesHeld(), 15) << "at a fifth of the speed the same hold is five times as many frames";
}

TEST_F(HitStopSceneTest, TheZoomPunchShowsThroughTheHold) {
    auto* camera = MainCamera::share->getComponent<engine::Camera>();
    float far = camera->orthographicSize;
    land(Blow::Heavy);
    // Six frames are the whole heavy hold, so the punched size must be there from the first frame
    // and stay until the last.
    for (int i = 0; i < 6; ++i) {
        tw.step();
        EXPECT_FLOAT_EQ(camera->orthographicSize, far - MainCamera::kBigPunchStep) << "frame " << i;
    }
}

TEST_F(HitStopSceneTest, ABlowOnAnInvincibleFighterDoesNotHold) {
    boss->isInvicible = true;
    land(Blow::Plain);
    EXPECT_EQ(tw->time().heldFor(), 0);
}

TEST_F(HitStopSceneTest, ADisabledHitStopHoldsNothing) {
    MainCamera::share->getComponent<HitStop>()->setEnabled(false);
    land(Blow::Heavy);
    EXPECT_EQ(tw->time().heldFor(), 0);
}

} // namespace
