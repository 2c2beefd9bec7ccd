/*
 * Feeds hand-built events to an Input object and checks the key, axis and pointer state that comes
 * out. Down and up edges last for one frame, so the edge tests call beginFrame first, then handle,
 * and query last. Axes ramp through updateAxes, which gets its own time step and needs no
 * beginFrame. Each test that needs an Input builds a new one, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

using namespace engine;

namespace {

// Sets only the type and the key; the pointer fields stay as InputEvent initialises them.
InputEvent key(InputEvent::Type t, Key k) {
    InputEvent e;
    e.type = t;
    e.key = k;
    return e;
}
InputEvent pointer(InputEvent::Type t, int id, Vec2 p) {
    InputEvent e;
    e.type = t;
    e.pointer = id;
    e.position = p;
    return e;
}

TEST(InputTest, KeyDownHeldAndUpAreFrameExact) {
    Input in;
    in.beginFrame();
    in.handle(key(InputEvent::Type::KeyDown, Key::J));
    EXPECT_TRUE(in.getKeyDown(Key::J));
    EXPECT_TRUE(in.getKey(Key::J));
    // A new frame drops the down edge but keeps the held state, which is why the repeat below can
    // be told from a first press.
    in.beginFrame();
    in.handle(key(InputEvent::Type::KeyDown, Key::J)); // key repeat is not a new press
    EXPECT_FALSE(in.getKeyDown(Key::J));
    EXPECT_TRUE(in.getKey(Key::J));
    in.beginFrame();
    in.handle(key(InputEvent::Type::KeyUp, Key::J));
    EXPECT_TRUE(in.getKeyUp(Key::J));
    EXPECT_FALSE(in.getKey(Key::J));
    in.beginFrame();
    EXPECT_FALSE(in.getKeyUp(Key::J));
}

TEST(InputTest, AxesRampTowardsThePressedDirectionReturnAndSnapOnReversal) {
    Input in;
    const float dt = 0.1f;
    in.handle(key(InputEvent::Type::KeyDown, Key::D));
    in.updateAxes(dt);
    // One 0.1 s step gives 0.3, a rate of 3 per second, while the raw value jumps straight to 1.
    EXPECT_NEAR(in.getAxis("Horizontal"), 0.3f, 1e-5f);
    EXPECT_EQ(in.getAxisRaw("Horizontal"), 1.0f);
    // Ten more steps would add 3.0 to the 0.3; the axis stops at exactly 1.
    for (int i = 0; i < 10; ++i)
        in.updateAxes(dt);
    EXPECT_EQ(in.getAxis("Horizontal"), 1.0f);

    in.handle(key(InputEvent::Type::KeyUp, Key::D));
    in.handle(key(InputEvent::Type::KeyDown, Key::Left)); // reversal: snaps through zero
    in.updateAxes(dt);
    EXPECT_NEAR(in.getAxis("Horizontal"), -0.3f, 1e-5f);

    in.handle(key(InputEvent::Type::KeyUp, Key::Left));
    // With nothing pressed the axis returns at the same rate: -0.3 + 0.3 = 0.
    in.updateAxes(dt);
    EXPECT_NEAR(in.getAxis("Horizontal"), 0.0f, 1e-5f);

    in.handle(key(InputEvent::Type::KeyDown, Key::W));
    in.updateAxes(1.0f);
    EXPECT_EQ(in.getAxis("Vertical"), 1.0f);
    EXPECT_EQ(in.getAxis("Nonsense"), 0.0f);
}

TEST(InputTest, SeveralPointersAreTrackedIndependently) {
    Input in;
    in.beginFrame();
    in.handle(pointer(InputEvent::Type::PointerDown, 1, {100, 100}));
    in.handle(pointer(InputEvent::Type::PointerDown, 2, {900, 200}));
    ASSERT_EQ(in.pointers().size(), 2u);
    EXPECT_TRUE(in.pointer(1)->down);
    in.beginFrame();
    in.handle(pointer(InputEvent::Type::PointerMove, 1, {150, 120}));
    // The released pointer stays listed for the rest of this frame so that its up flag can be
    // read; the next beginFrame removes it.
    in.handle(pointer(InputEvent::Type::PointerUp, 2, {900, 200}));
    EXPECT_EQ(in.pointer(1)->position, Vec2(150, 120));
    EXPECT_EQ(in.pointer(1)->pressPosition, Vec2(100, 100));
    EXPECT_TRUE(in.pointer(2)->up);
    in.beginFrame();
    EXPECT_EQ(in.pointer(2), nullptr) << "a released finger is gone the frame after";
    EXPECT_EQ(in.primaryPointer()->id, 1);
    in.handle(pointer(InputEvent::Type::PointerMove, 5, {1, 1}));
    EXPECT_EQ(in.pointer(5), nullptr) << "a finger that never went down does not exist";
}

TEST(InputTest, BackKeyAndReleaseAll) {
    Input in;
    in.beginFrame();
    in.handle(key(InputEvent::Type::KeyDown, Key::Escape));
    EXPECT_TRUE(in.backPressed());
    in.handle(key(InputEvent::Type::KeyDown, Key::Right));
    in.updateAxes(1);
    in.beginFrame();
    // Releasing everything counts as a key up in the current frame and zeroes the axis at once,
    // with no updateAxes call in between.
    in.releaseAll();
    EXPECT_FALSE(in.getKey(Key::Right));
    EXPECT_TRUE(in.getKeyUp(Key::Right));
    EXPECT_EQ(in.getAxis("Horizontal"), 0.0f);
}

TEST(InputTest, KeyNamesRoundTrip) {
    for (Key k : {Key::A, Key::Num1, Key::Left, Key::Escape, Key::F11, Key::Space})
        EXPECT_EQ(keyFromName(keyName(k)), k);
    // Lookup accepts another letter case and a second name for the same key; an unknown name gives
    // an empty optional.
    EXPECT_EQ(keyFromName("escape"), Key::Escape);
    EXPECT_EQ(keyFromName("Back"), Key::Escape);
    EXPECT_FALSE(keyFromName("Banana").has_value());
}

} // namespace
