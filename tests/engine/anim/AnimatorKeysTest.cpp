/*
 * Checks what clip keys do to objects: sprites, active flags and positions, on the animator's own
 * object or on named children. Each test steps a graph to chosen times and compares the objects
 * with the keys due then. Entering a state takes the first frame and shows time 0, so after n
 * equal frames the clip has played n - 1 of them. The last test calls the key lookup directly,
 * without a world.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using anim_test::AnimFixture;

namespace {

// A missing renderer and a renderer without a sprite give the same "(none)", so a comparison fails
// readably instead of dereferencing null.
std::string spriteOf(const GameObject& o) {
    auto* r = o.getComponent<SpriteRenderer>();
    return r && r->sprite ? r->sprite->name() : "(none)";
}

TEST(AnimatorKeysTest, FramesSetTheSpriteAndHoldTheLastOne) {
    AnimFixture f;
    Animator& a = f.animated(f.graph(R"({ "states": [ { "name": "s", "clip": {
        "sheet": "Sprites/sheet", "frames": ["f0", "f1", "f2"], "fps": 10 } } ] })"));
    // The frame's length doesn't count here, as it only enters the state. At 10 frames a second
    // the keys are at 0, 0.1 and 0.2 s.
    f.frames(1, 0.05f);
    EXPECT_EQ(spriteOf(a.gameObject()), "Sprites/sheet#f0");
    f.frames(2, 0.05f); // 0.1 s
    EXPECT_EQ(spriteOf(a.gameObject()), "Sprites/sheet#f1");
    f.frames(2, 0.05f); // 0.2 s
    EXPECT_EQ(spriteOf(a.gameObject()), "Sprites/sheet#f2");
    // Another second, well past the end. The clip doesn't loop, so the sprite must not go back to
    // "f0".
    f.frames(20, 0.05f);
    EXPECT_EQ(spriteOf(a.gameObject()), "Sprites/sheet#f2");
}

TEST(AnimatorKeysTest, SpriteKeysCanDriveAChildNamedInTheClip) {
    AnimFixture f;
    GameObject& hero = f.tw->createObject("Hero");
    GameObject& body = f.tw->createObject("body", &hero);
    body.addComponent<SpriteRenderer>();
    // The parent gets a renderer as well, so that keys applied to the wrong object would show in
    // its sprite.
    hero.addComponent<SpriteRenderer>();
    auto& a = hero.addComponent<Animator>();
    a.setController(f.graph(R"({ "states": [ { "name": "swing", "clip": "Anim/clips#swing_body" } ] })"));
    f.frames(1);
    EXPECT_EQ(spriteOf(body), "Sprites/sheet#f0");
    EXPECT_EQ(spriteOf(hero), "(none)");
    // Twelve frames of 1/60 s would end right on the key at 0.2 s; the thirteenth goes clearly
    // past it, so rounding can't decide the result.
    f.frames(13); // 0.2 s at 10 frames a second
    EXPECT_EQ(spriteOf(body), "Sprites/sheet#f2");
}

TEST(AnimatorKeysTest, ActiveAndPositionKeysOnChildren) {
    AnimFixture f;
    GameObject& hero = f.tw->createObject("Hero");
    GameObject& fx = f.tw->createObject("fx", &hero);
    GameObject& inner = f.tw->createObject("inner", &fx);
    hero.addComponent<Animator>().setController(
        f.graph(R"({ "states": [ { "name": "s", "clip": "Anim/clips#keys" } ] })"));
    struct Sample {
        int frames; // of 0.05 s; after frame n the clip has played (n - 1) * 0.05 s
        bool active;
        Vec3 fx;
        Vec3 inner;
    };
    // The frame counts add up, since all samples step one world. The last row is reached after 1 +
    // 3 + 2 + 2 + 2 = 10 frames, so at 9 * 0.05 = 0.45 s.
    const Sample samples[] = {
        {1, false, {0, 0}, {0, 0}},        // 0
        {3, true, {0.75f, 1.5f}, {0, 0}},  // 0.15 s: on since 0.1, halfway along the linear keys
        {2, true, {1, 2}, {5, 0, 1}},      // 0.25 s: past the last keys; the stepped key jumped at 0.2
        {2, false, {1, 2}, {5, 0, 1}},     // 0.35 s: off again at 0.3
        {2, false, {0.25f, 0.5f}, {0, 0}}, // 0.45 s: the loop came round
    };
    for (auto& s : samples) {
        f.frames(s.frames, 0.05f);
        SCOPED_TRACE(f.tw->time().frameCount());
        EXPECT_EQ(fx.activeSelf(), s.active);
        EXPECT_NEAR(fx.transform().localPosition().x, s.fx.x, 1e-4f);
        EXPECT_NEAR(fx.transform().localPosition().y, s.fx.y, 1e-4f);
        // Compared exactly because a stepped key's position is taken as it is, while the linear
        // one above is calculated and needs a tolerance.
        EXPECT_EQ(inner.transform().localPosition(), s.inner);
    }
    EXPECT_TRUE(f.tw.warnings().empty());
    EXPECT_TRUE(f.tw.errors().empty());
}

TEST(AnimatorKeysTest, DuringATransitionTheLeavingStateShowsForTheFirstHalf) {
    AnimFixture f;
    // Each clip has a single sprite key at 0, so the sprite on show tells which of the two states
    // is applied.
    Animator& a = f.animated(f.graph(R"({
        "parameters": [ { "name": "go", "type": "bool" } ],
        "states": [ { "name": "a", "clip": { "tracks": [ { "sprite": [[0, "Sprites/sheet#f0"]] } ] } },
                    { "name": "b", "clip": { "tracks": [ { "sprite": [[0, "Sprites/sheet#f3"]] } ] } } ],
        "transitions": [ { "from": "a", "to": "b", "duration": 0.2, "conditions": [ { "param": "go" } ] } ] })"));
    f.frames(1, 0.05f);
    a.setBool("go", true);
    // The first of these frames starts the transition and the second moves it on by 0.05 s. The
    // change of sides comes at 0.1 s, half of the 0.2 s duration.
    f.frames(2, 0.05f); // 0.05 s into the transition
    EXPECT_EQ(spriteOf(a.gameObject()), "Sprites/sheet#f0");
    f.frames(2, 0.05f); // 0.15 s
    EXPECT_TRUE(a.isInTransition());
    EXPECT_EQ(spriteOf(a.gameObject()), "Sprites/sheet#f3");
}

TEST(AnimatorKeysTest, MissingTargetsAreWarnedOnceAndSkipped) {
    AnimFixture f;
    // Built by hand because the fixture's helper would add the sprite renderer that this test
    // needs to be absent.
    GameObject& hero = f.tw->createObject("Hero");
    auto& a = hero.addComponent<Animator>();
    a.setController(f.graph(R"({ "states": [ { "name": "s", "clip": { "length": 0.2, "loop": true, "tracks": [
        { "target": "ghost", "active": [[0, true]] },
        { "sprite": [[0, "Sprites/sheet#f1"]] } ] } } ] })"));
    // About 0.48 s, more than two loops of 0.2 s, so both tracks meet their missing target again
    // and again.
    f.frames(30);
    EXPECT_EQ(f.warningsMentioning("\"ghost\""), 1);
    EXPECT_EQ(f.warningsMentioning("sprite renderer"), 1) << "the animator's own object has none";
    EXPECT_TRUE(f.tw.errors().empty());
}

TEST(AnimatorKeysTest, KeyLookupHoldsTheFirstKeyBeforeItAndTheLastAfter) {
    // The keys are in ascending time, with two at 0.2. The lookup gives the index of the last key
    // at or before the time, so 0.15 gives 0 and 0.2 gives 2, and it falls back to 0 when the time
    // is before them all.
    std::vector<ActiveKey> keys = {{0.1f, true}, {0.2f, false}, {0.2f, true}, {0.5f, false}};
    EXPECT_EQ(AnimationClip::keyAt(keys, 0.0f), 0u);
    EXPECT_EQ(AnimationClip::keyAt(keys, 0.15f), 0u);
    EXPECT_EQ(AnimationClip::keyAt(keys, 0.2f), 2u) << "of two keys at one time the later wins";
    EXPECT_EQ(AnimationClip::keyAt(keys, 9.0f), 3u);
}

} // namespace
