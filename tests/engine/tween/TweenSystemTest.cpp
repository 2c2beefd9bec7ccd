/*
 * Exercises the tween system through its public handles: single tweens, sequences, callbacks,
 * killing, target lifetime and colour access. Each test creates tweens, steps the world for a set
 * time and compares the tweened value with one worked out by hand, usually with linear easing so
 * that elapsed time maps directly to progress. Tweens start by themselves and are removed when
 * they complete, so tests that inspect or replay a finished one turn auto-kill off first. Start
 * values are read when a tween begins to play, not when it is created, and several tests depend on
 * that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// A headless world stepping 1/60 s frames, a float to tween and an object to move.
class TweenTest : public ::testing::Test {
protected:
    TweenSystem& tweens() { return TweenSystem::of(tw.world()); }
    // The tween has no target object, so only its handle, a sequence or the system as a whole can
    // end it. It starts from whatever v holds when it begins.
    Tween value(float to, float duration) {
        return tweens()
            .to([this] { return v; }, [this](float x) { v = x; }, to, duration)
            .setEase(Ease::Linear);
    }
    void run(float seconds) { tw.run(seconds); }

    // Must stay declared before obj, whose initialiser creates an object in this world.
    testing_support::TestWorld tw;
    float v = 0;
    GameObject& obj = tw->createObject("thing");
};

TEST_F(TweenTest, DefaultsToOutQuadPlaysAtOnceAndIsKilledWhenDone) {
    bool done = false;
    Tween t = tweens().move(obj, {4, 0, 0}, 1).onComplete([&] { done = true; });
    EXPECT_TRUE(t.isPlaying());
    run(0.5f);
    EXPECT_NEAR(obj.transform().position().x, 3.0f, 1e-3f); // 4 × out-quad(0.5)
    run(0.5f);
    EXPECT_EQ(obj.transform().position(), Vec3(4, 0, 0));
    EXPECT_TRUE(done);
    EXPECT_FALSE(t.isActive());
    // The tween was removed on completion, so the handle no longer refers to anything and the
    // count stays at zero.
    t.restart(); // a stale handle does nothing
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrementalAndCallbacksCount) {
    struct Case {
        LoopType type;
        float at15, atEnd;
    };
    // At 1.5 s the second loop is half done: Restart gives 0.5, Yoyo is coming back at 1 − 0.5,
    // and Incremental adds to the first loop for 1 + 0.5. After three loops Yoyo ends on a forward
    // pass at 1, and Incremental has added up to 3.
    const Case cases[] = {
        {LoopType::Restart, 0.5f, 1.0f}, {LoopType::Yoyo, 0.5f, 1.0f}, {LoopType::Incremental, 1.5f, 3.0f}};
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Each case needs a fresh start value, since v still holds the end of the previous one.
        v = 0;
        int steps = 0, completes = 0;
        Tween t =
            value(1, 1).setLoops(3, c.type).onStepComplete([&] { ++steps; }).onComplete([&] { ++completes; });
        run(1.5f);
        EXPECT_NEAR(v, c.at15, 1e-3f);
        EXPECT_EQ(steps, 1);
        EXPECT_EQ(t.completedLoops(), 1);
        run(2.0f);
        EXPECT_NEAR(v, c.atEnd, 1e-4f);
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, YoyoWithAnEvenCountEndsAtTheStartAndEndlessLoopsNeverComplete) {
    // Auto-kill is off so that the handle can still answer isComplete after the end.
    Tween yoyo = value(1, 0.5f).setLoops(2, LoopType::Yoyo).setAutoKill(false);
    run(0.75f);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    run(0.5f);
    EXPECT_NEAR(v, 0.0f, 1e-4f);
    EXPECT_TRUE(yoyo.isComplete());

    float w = 0;
    int steps = 0;
    Tween endless = tweens().to([&] { return w; }, [&](float x) { w = x; }, 1, 0.25f).setLoops(-1);
    endless.onStepComplete([&] { ++steps; }).onComplete([] { FAIL() << "an endless tween never completes"; });
    run(2.05f);
    // 2.05 s holds eight whole loops of 0.25 s, with the spare 0.05 s keeping the check away from
    // a loop boundary.
    EXPECT_EQ(steps, 8);
    EXPECT_TRUE(endless.isPlaying());
    EXPECT_TRUE(std::isinf(endless.duration()));
}

TEST_F(TweenTest, ADelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    Tween t = tweens().localMove(obj, {2, 0, 0}, 1).setEase(Ease::Linear).setDelay(0.5f);
    run(0.25f);
    obj.transform().setLocalPosition({1, 0, 0}); // moved during the delay: the tween starts from here
    run(0.25f);
    EXPECT_NEAR(obj.transform().localPosition().x, 1.0f, 1e-3f);
    run(0.5f);
    EXPECT_NEAR(obj.transform().localPosition().x, 1.5f, 1e-3f);
    // Elapsed time leaves out the delay: one second has passed, but only 0.5 s of play.
    EXPECT_NEAR(t.elapsed(), 0.5f, 1e-3f);
}

// The timeline is a fade from 0 to 0.5 s, a gap to 1.5 s, the callback there, and a fade back to 2
// s. Had the second fade read its start when created, it would have taken alpha 0 and gone
// nowhere.
TEST_F(TweenTest, SequenceWithAnIntervalPlacesItsTweensAndCallsEachCallbackOnce) {
    auto& sprite = obj.addComponent<SpriteRenderer>();
    sprite.color = Color::white().withAlpha(0);
    int middle = 0, done = 0;
    Sequence s = tweens().sequence();
    s.append(tweens().fade(sprite, 1, 0.5f).setEase(Ease::Linear))
        .appendInterval(1)
        .appendCallback([&] { ++middle; })
        .append(tweens().fade(sprite, 0, 0.5f).setEase(Ease::Linear));
    s.onComplete([&] { ++done; });
    EXPECT_FLOAT_EQ(s.duration(), 2.0f);
    run(0.25f);
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-3f);
    run(1.0f); // 1.25 s: in the interval
    EXPECT_NEAR(sprite.color.a, 1.0f, 1e-5f);
    EXPECT_EQ(middle, 0);
    run(0.5f); // 1.75 s: the second fade started from 1, read when it began
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-3f);
    EXPECT_EQ(middle, 1);
    run(1.0f);
    EXPECT_NEAR(sprite.color.a, 0.0f, 1e-5f);
    EXPECT_EQ(middle, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(s.isActive());
}

TEST_F(TweenTest, JoinInsertAndPrependPlaceTweensInTime) {
    float a = 0, b = 0, c = 0;
    auto make = [&](float& x, float d) {
        return tweens().to([&x] { return x; }, [&x](float y) { x = y; }, 1, d).setEase(Ease::Linear);
    };
    Sequence s = tweens().sequence();
    // Join starts b together with a, so a covers 0 to 1, b 0 to 0.5 and c 1.5 to 2. The prepended
    // second then shifts them all: at 1.25 s a has run 0.25 s and b is half done, and c waits
    // until 2.5 s.
    s.append(make(a, 1)).join(make(b, 0.5f)).insert(1.5f, make(c, 0.5f));
    EXPECT_FLOAT_EQ(s.duration(), 2.0f);
    s.prependInterval(1);
    EXPECT_FLOAT_EQ(s.duration(), 3.0f);
    run(1.25f);
    EXPECT_NEAR(a, 0.25f, 1e-3f);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    EXPECT_EQ(c, 0.0f);
    run(1.5f); // 2.75 s
    EXPECT_NEAR(c, 0.5f, 1e-3f);
}

TEST_F(TweenTest, ASequenceInsideASequencePlaysItsLoopsInItsPlace) {
    float a = 0, b = 0;
    int innerLoops = 0;
    Sequence inner = tweens().sequence();
    inner.append(tweens().to([&] { return a; }, [&](float y) { a = y; }, 1, 0.5f).setEase(Ease::Linear));
    // Two loops make the inner sequence 1 s long, and the outer one reserves that whole time
    // before its second tween. At 0.75 s the inner one is half way through its return.
    inner.setLoops(2, LoopType::Yoyo).onStepComplete([&] { ++innerLoops; });
    Sequence outer = tweens().sequence();
    outer.append(inner).append(
        tweens().to([&] { return b; }, [&](float y) { b = y; }, 1, 0.5f).setEase(Ease::Linear));
    EXPECT_FLOAT_EQ(outer.duration(), 1.5f);
    run(0.75f);
    EXPECT_NEAR(a, 0.5f, 1e-3f); // on the way back
    EXPECT_EQ(innerLoops, 1);
    EXPECT_EQ(b, 0.0f);
    run(0.5f);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(innerLoops, 2);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
}

TEST_F(TweenTest, PlayBackwardsFromTheMiddleReturnsToTheStartAndStops) {
    int rewinds = 0, completes = 0;
    // Auto-kill is off because the tween must outlive both of its ends to be turned round.
    Tween t = value(10, 1).setAutoKill(false).onRewind([&] { ++rewinds; }).onComplete([&] { ++completes; });
    run(0.6f);
    t.playBackwards();
    EXPECT_TRUE(t.isBackwards());
    run(0.3f);
    // It had reached 6 after 0.6 s, and 0.3 s backwards takes off 3.
    EXPECT_NEAR(v, 3.0f, 1e-3f);
    run(0.5f);
    EXPECT_EQ(v, 0.0f);
    EXPECT_FALSE(t.isPlaying());
    EXPECT_EQ(rewinds, 1);
    t.playBackwards(); // already at the start
    EXPECT_FALSE(t.isPlaying());
    t.playForward();
    run(1.1f);
    EXPECT_EQ(v, 10.0f);
    // The first run turned back before its end, so only this pass counts as a completion.
    EXPECT_EQ(completes, 1);
}

// The callback sits at 1 s between the two tweens. Going back from 1.5 to 0.75 s crosses it and
// the start of b, so b must be reset to 0 and not left at its last value.
TEST_F(TweenTest, ASequencePlayedBackwardsFromTheMiddleRestoresItsTweensOnTheWay) {
    float a = 0, b = 0;
    auto make = [&](float& x) {
        return tweens().to([&x] { return x; }, [&x](float y) { x = y; }, 1, 1).setEase(Ease::Linear);
    };
    int passes = 0, rewinds = 0;
    Sequence s = tweens().sequence();
    s.append(make(a)).appendCallback([&] { ++passes; }).append(make(b));
    s.setAutoKill(false).onRewind([&] { ++rewinds; });
    run(1.5f);
    EXPECT_EQ(passes, 1);
    EXPECT_NEAR(b, 0.5f, 1e-3f);
    s.playBackwards();
    run(0.75f); // back to 0.75 s
    EXPECT_NEAR(a, 0.75f, 1e-3f);
    EXPECT_EQ(b, 0.0f);   // put back to its start value as the timeline passed its start
    EXPECT_EQ(passes, 2); // the callback is passed again, going back
    run(1);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(rewinds, 1);
    EXPECT_FALSE(s.isPlaying());
    s.playForward();
    run(2.1f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(s.isComplete());
}

TEST_F(TweenTest, ACompletedKeptTweenPlaysBackAndForthFromWhereItStands) {
    // The combo display: backwards then at once forwards leaves a shown display shown.
    Tween t = value(1, 0.5f).setAutoKill(false);
    run(1);
    ASSERT_TRUE(t.isComplete());
    // Both calls come before any step, so no time passes between them and the value stays at its
    // end.
    t.playBackwards();
    t.playForward();
    run(0.1f);
    EXPECT_EQ(v, 1.0f);
    t.playBackwards();
    run(0.2f);
    // Each 0.1 s moves the value by 0.2: back from 1 to 0.6 here, then forward to 0.8 below.
    EXPECT_NEAR(v, 0.6f, 1e-3f);
    EXPECT_FALSE(t.isComplete());
    t.playBackwards();
    t.playForward(); // on its way out: it turns and comes back in from there
    run(0.1f);
    EXPECT_NEAR(v, 0.8f, 1e-3f);
}

TEST_F(TweenTest, RestartingAFinishedKeptSequenceReplaysItFromItsStart) {
    // The invincibility blink: two colour steps, six loops, paused at first, kept when done.
    auto& sprite = obj.addComponent<SpriteRenderer>();
    const Color original(0.2f, 0.4f, 0.6f, 1);
    sprite.color = original;
    int done = 0;
    Sequence blink = tweens().sequence();
    blink.append(tweens().color(sprite, {1, 0, 0, 1}, 0.2f)).append(tweens().color(sprite, original, 0.2f));
    blink.setLoops(6).setAutoKill(false).onComplete([&] { ++done; });
    // Paused before the first step, so the second that follows must leave the colour untouched.
    blink.pause();
    run(1);
    EXPECT_EQ(sprite.color, original);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        blink.restart();
        run(0.2f);
        EXPECT_NEAR(sprite.color.r, 1.0f, 1e-4f);
        EXPECT_NEAR(sprite.color.g, 0.0f, 1e-4f);
        // Brings the round to 2.3 s, just short of six loops of 0.4 s. The next 0.2 s crosses the
        // end at 2.4 s.
        run(2.1f);
        EXPECT_EQ(done, round - 1);
        EXPECT_TRUE(blink.isPlaying());
        run(0.2f);
        EXPECT_EQ(done, round);
        EXPECT_TRUE(blink.isComplete());
        EXPECT_EQ(sprite.color, original);
    }
    // A restart while it runs counts the 2.4 s from the restart.
    blink.restart();
    run(1.5f);
    blink.restart();
    run(2.3f);
    // Counted from the earlier restart, 3.8 s would have passed and a third completion been
    // reported.
    EXPECT_EQ(done, 2);
    run(0.2f);
    EXPECT_EQ(done, 3);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotIndependentOnes) {
    float w = 0;
    // The handle is dropped, but the system keeps the tween playing.
    value(1, 1);
    tweens().to([&] { return w; }, [&](float x) { w = x; }, 1, 1).setEase(Ease::Linear).setIndependent(true);
    run(0.25f);
    tw->time().setTimeScale(0);
    run(0.5f);
    EXPECT_NEAR(v, 0.25f, 1e-3f);
    EXPECT_NEAR(w, 0.75f, 1e-3f);
    tw->time().setTimeScale(0.5f);
    run(0.5f);
    // At half speed 0.5 s adds only 0.25 to v, while w gets the full 0.5 s and stops at its end.
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    EXPECT_EQ(w, 1.0f);
}

TEST_F(TweenTest, KillWithAndWithoutCompletingAndStaleHandlesAfterSlotReuse) {
    int completes = 0, kills = 0;
    Tween a = value(1, 1).onComplete([&] { ++completes; }).onKill([&] { ++kills; });
    run(0.5f);
    a.kill();
    EXPECT_FALSE(a.isActive());
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(kills, 1);
    run(0.5f);
    EXPECT_NEAR(v, 0.5f, 1e-3f); // left where it stood

    Tween b = value(4, 1).onComplete([&] { ++completes; });
    // With the index the same, the handle must tell the two tweens apart by more than its slot, or
    // the kill through a below would end b.
    EXPECT_EQ(b.id().index, a.id().index); // the slot is reused...
    EXPECT_FALSE(a.isActive());            // ...and the old handle still reads as stale
    a.kill(true);
    EXPECT_TRUE(b.isActive());
    // Killing with completion jumps to the end value and fires onComplete, unlike the plain kill
    // above.
    b.kill(true);
    EXPECT_EQ(v, 4.0f);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillTweensOfATargetTakesItsComponentsTweensAndTheSequencesHoldingThem) {
    auto& sprite = obj.addComponent<SpriteRenderer>();
    GameObject& other = tw->createObject("other");
    tweens().move(obj, {1, 1, 0}, 1);
    Sequence s = tweens().sequence();
    s.append(tweens().fade(sprite, 0, 1));
    Tween kept = tweens().move(other, {1, 1, 0}, 1);
    // The count is the move plus the sequence, with the fade inside it not counted separately. The
    // fade targets a component of obj, yet it takes its whole sequence with it.
    EXPECT_EQ(tweens().killTweensOf(obj), 2);
    EXPECT_FALSE(s.isActive());
    EXPECT_TRUE(kept.isActive());
}

TEST_F(TweenTest, ShakeMovesAboutAndReturnsToItsStart) {
    obj.transform().setLocalPosition({1, 2, 3});
    Tween t = tweens().shake(obj, 0.5f, 0.2f, 10, 90);
    float furthest = 0;
    // Half a second is 30 frames, so 29 steps stay inside the shake. Each offset must keep within
    // the strength of 0.2 and leave z alone.
    for (int i = 0; i < 29; ++i) {
        tw.step();
        Vec3 off = obj.transform().localPosition() - Vec3(1, 2, 3);
        EXPECT_EQ(off.z, 0.0f);
        EXPECT_LE(off.xy().length(), 0.2f + 1e-5f);
        furthest = std::max(furthest, off.xy().length());
    }
    EXPECT_GT(furthest, 0.1f);
    tw.step(2);
    EXPECT_EQ(obj.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, RotationTakesTheShortestWay) {
    struct Case {
        float from, to, midway;
    };
    // For 30 to 300 the short way is 90 degrees backwards, so the midpoint is 30 − 45 = −15, which
    // reads as 345.
    const Case cases[] = {{350, 10, 0}, {10, 350, 0}, {0, 90, 45}, {170, -170, 180}, {30, 300, 345}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.from);
        obj.transform().setLocalEulerAngles({0, 0, c.from});
        tweens().localRotate(obj, {0, 0, c.to}, 1).setEase(Ease::Linear);
        run(0.5f);
        float z = obj.transform().localEulerAngles().z;
        // Compares angles across the wrap: 359.99 against 0 gives 539.99, then 179.99 after the
        // modulo, and so −0.01 instead of nearly 360.
        float diff = std::fmod(std::fabs(z - c.midway) + 180.0f, 360.0f) - 180.0f;
        EXPECT_NEAR(diff, 0.0f, 0.05f) << z;
        // Runs past the end so that this rotation is gone before the next case sets its own start
        // angle.
        run(0.6f);
    }
    // An incremental endless spin keeps turning the same way.
    obj.transform().setLocalEulerAngles({0, 0, 0});
    tweens().localRotate(obj, {0, 0, -50}, 0.3f).setEase(Ease::Linear).setLoops(-1, LoopType::Incremental);
    run(0.75f);
    // 0.75 s is two and a half loops of −50 degrees.
    EXPECT_NEAR(obj.transform().localEulerAngles().z, 235.0f, 0.1f); // −125°
}

// Quietly means that not even onKill runs, in contrast to an explicit kill. The three cases are a
// tween on the object, a sequence holding a tween on its component, and a timer tied to an owner
// only by setLink.
TEST_F(TweenTest, ADestroyedTargetEndsItsTweensQuietly) {
    auto& sprite = obj.addComponent<SpriteRenderer>();
    bool called = false;
    Tween move =
        tweens().move(obj, {1, 0, 0}, 1).onComplete([&] { called = true; }).onKill([&] { called = true; });
    Sequence s = tweens().sequence();
    s.append(tweens().fade(sprite, 0, 0.5f)).appendCallback([&] { called = true; });
    GameObject& linked = tw->createObject("owner");
    Tween timer = tweens().delay(0.3f).setLink(linked).onComplete([&] { called = true; });
    run(0.1f);
    tw->destroy(&obj);
    tw->destroy(&linked);
    run(1);
    EXPECT_FALSE(called);
    EXPECT_FALSE(move.isActive());
    EXPECT_FALSE(s.isActive());
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(tweens().count(), 0u);
    EXPECT_TRUE(tw.errors().empty());
}

TEST_F(TweenTest, AnEndlessTweenInASequencePlaysOnceThere) {
    auto& sprite = obj.addComponent<SpriteRenderer>();
    bool done = false;
    Sequence ring = tweens().sequence();
    ring.append(tweens().localRotate(obj, {0, 0, -50}, 0.3f).setLoops(-1, LoopType::Incremental))
        .append(tweens().fade(sprite, 0, 0.3f))
        .onComplete([&] { done = true; });
    // The endless spin counts as a single 0.3 s pass. An infinite length would keep the fade and
    // the completion from ever being reached.
    EXPECT_FLOAT_EQ(ring.duration(), 0.6f);
    run(0.7f);
    EXPECT_TRUE(done);
    // One pass of −50 degrees, read back as 310.
    EXPECT_NEAR(obj.transform().localEulerAngles().z, 310.0f, 0.1f);
}

TEST_F(TweenTest, SequencesRefuseChangesOnceTheyPlayAndControlsOnInnerTweensAreIgnored) {
    Tween inner = value(1, 1);
    Sequence s = tweens().sequence();
    s.append(inner);
    inner.pause(); // the sequence drives it
    EXPECT_TRUE(tw.logged("inside a sequence"));
    run(0.1f);
    s.append(value(2, 1));
    EXPECT_TRUE(tw.logged("has played"));
    // The refused append leaves the length as it was.
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    Tween played = value(1, 1);
    // A tween that has already advanced on its own cannot be placed in a sequence either.
    run(0.1f);
    tweens().sequence().append(played);
    EXPECT_TRUE(tw.logged("cannot join"));
}

TEST_F(TweenTest, CallbacksMayKillRestartOrMakeTweensAndExceptionsAreLogged) {
    int steps = 0;
    Tween t = value(1, 0.1f).setLoops(-1);
    // The tween ends itself from inside its own callback. Left alone, it would loop about five
    // times in the 0.5 s below.
    t.onStepComplete([&] {
        if (++steps == 2)
            t.kill();
    });
    int made = 0;
    float w = 0;
    Sequence s = tweens().sequence();
    // The sequence has no length, only a callback, and must still run it exactly once. The throw
    // comes after the new tween is made, so that tween has to survive the exception.
    s.appendCallback([&] {
        ++made;
        tweens().to([&] { return w; }, [&](float x) { w = x; }, 5, 0.1f);
        throw std::runtime_error("boom");
    });
    run(0.5f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(tw.logged("boom"));
    EXPECT_EQ(w, 5.0f); // the tween the callback made played on
}

// A component of the game's own with a colour (a material, say), and one without.
struct Tinted : Component {
    Color tint = Color(1, 1, 1, 1);
};
struct Plain : Component {};

TEST_F(TweenTest, AColourThroughARegisteredAccessReachesItsTypeAndRefusesOthers) {
    tweens().registerColorAccess<Tinted>([](Tinted& t) { return t.tint; },
                                         [](Tinted& t, Color c) { t.tint = c; });
    auto& tinted = obj.addComponent<Tinted>();
    auto& plain = obj.addComponent<Plain>();
    EXPECT_EQ(tweens().colorComponent(obj), &tinted);
    // Through a plain Component reference the accessor must be found by the object's actual type.
    Component& asComponent = tinted;
    tweens().color(asComponent, Color(1, 0, 0, 1), 1).setEase(Ease::Linear);
    // The delay lets the colour tween, whose target also has alpha 1, finish before the fade takes
    // over. At 1.5 s the fade is half done.
    tweens().fade(asComponent, 0, 1).setEase(Ease::Linear).setDelay(1);
    run(0.5f);
    EXPECT_NEAR(tinted.tint.g, 0.5f, 1e-3f);
    run(1.0f);
    EXPECT_EQ(tinted.tint.g, 0.0f);
    EXPECT_NEAR(tinted.tint.a, 0.5f, 1e-3f);

    Tween none = tweens().color(plain, Color(1, 0, 0, 1), 1);
    // A refused request still returns a handle, but an inactive one.
    EXPECT_FALSE(none.isActive());
    EXPECT_TRUE(tw.logged("without colour access"));
    tw->destroy(&obj); // the tween ends with its component
    run(0.1f);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, ASceneSwitchTakesEveryTweenWithIt) {
    value(1, 1);
    tweens().move(obj, {1, 0, 0}, 1);
    tw->shutdown();
    // Both the tween with no target and the one bound to an object are gone straight after the
    // shutdown, with no step in between.
    EXPECT_EQ(tweens().count(), 0u);
}

} // namespace
