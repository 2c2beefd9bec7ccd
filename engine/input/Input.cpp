/*
 * Turns a stream of events into the state one frame reads. beginFrame wipes the last frame's down
 * and up flags, handle sets new ones beside the lasting held state, and updateAxes ramps the axes
 * from the held keys. beginFrame therefore has to run before a frame's events, or it would erase
 * their flags.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Input::anyKeyDown() const {
    return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; });
}

float Input::rawHorizontal() const {
    float v = 0;
    // Two keys for one direction still count once, and opposite directions cancel: Left with D
    // gives 0.
    if (getKey(Key::Right) || getKey(Key::D))
        v += 1;
    if (getKey(Key::Left) || getKey(Key::A))
        v -= 1;
    return v;
}

float Input::rawVertical() const {
    float v = 0;
    if (getKey(Key::Up) || getKey(Key::W))
        v += 1;
    if (getKey(Key::Down) || getKey(Key::S))
        v -= 1;
    return v;
}

float Input::getAxis(std::string_view name) const {
    if (name == "Horizontal")
        return horizontal_;
    if (name == "Vertical")
        return vertical_;
    return 0;
}

float Input::getAxisRaw(std::string_view name) const {
    if (name == "Horizontal")
        return rawHorizontal();
    if (name == "Vertical")
        return rawVertical();
    return 0;
}

// Steps by rate times dt. With current -0.5, target 1 and dt 0.1, the value snaps to 0 and then
// reaches 0.3. Cancelled or released keys give target 0 and take the gravity path.
static float rampAxis(float current, float target, float dt) {
    if (target != 0) {
        // Reversing snaps through zero first so a turn is immediate.
        if (current != 0 && std::signbit(current) != std::signbit(target))
            current = 0;
        return math::moveTowards(current, target, Input::kAxisSensitivity * dt);
    }
    return math::moveTowards(current, 0, Input::kAxisGravity * dt);
}

void Input::updateAxes(float realDelta) {
    horizontal_ = rampAxis(horizontal_, rawHorizontal(), realDelta);
    vertical_ = rampAxis(vertical_, rawVertical(), realDelta);
}

void Input::beginFrame() {
    down_.fill(false);
    up_.fill(false);
    // A pointer that went up stays readable for the rest of that frame and goes here. An unpressed
    // mouse goes too, until its next event.
    std::erase_if(pointers_, [](const PointerState& p) { return !p.held; });
    for (auto& p : pointers_)
        p.down = p.up = false;
}

PointerState& Input::pointerSlot(int id) {
    for (auto& p : pointers_)
        if (p.id == id)
            return p;
    pointers_.push_back(PointerState{id});
    // Lowest id first is what primaryPointer relies on to put the mouse, 0, ahead of fingers.
    // Sorting moves the elements, so the new slot is searched for again. Adding one may also
    // invalidate references obtained earlier.
    std::sort(pointers_.begin(), pointers_.end(), [](auto& a, auto& b) { return a.id < b.id; });
    for (auto& p : pointers_)
        if (p.id == id)
            return p;
    return pointers_.back();
}

void Input::handle(const InputEvent& e) {
    if (filter_ && !filter_->pass(e))
        return;
    switch (e.type) {
    case InputEvent::Type::KeyDown:
        // Key repeat sends KeyDown for a key already held; that must not count as a new press.
        if (!held_[index(e.key)])
            down_[index(e.key)] = true;
        held_[index(e.key)] = true;
        break;
    case InputEvent::Type::KeyUp:
        // down_ is left alone, so a key pressed and released within one frame reports both down
        // and up while getKey is already false.
        if (held_[index(e.key)])
            up_[index(e.key)] = true;
        held_[index(e.key)] = false;
        break;
    case InputEvent::Type::PointerDown: {
        PointerState& p = pointerSlot(e.pointer);
        p.position = p.pressPosition = e.position;
        p.held = true;
        p.down = true;
        break;
    }
    case InputEvent::Type::PointerMove: {
        // The mouse may get a slot by moving alone, since it has a position without being pressed.
        if (e.pointer != 0 && !pointer(e.pointer))
            break; // a finger that is not down does not exist
        PointerState& p = pointerSlot(e.pointer);
        p.position = e.position;
        break;
    }
    case InputEvent::Type::PointerUp: {
        if (!pointer(e.pointer))
            break;
        PointerState& p = pointerSlot(e.pointer);
        p.position = e.position;
        // The slot stays with `up` set, and `down` too if the press came in this same frame, so a
        // quick tap is not lost.
        if (p.held)
            p.up = true;
        p.held = false;
        break;
    }
    case InputEvent::Type::Quit:
        quit_ = true;
        break;
    }
}

const PointerState* Input::pointer(int id) const {
    for (auto& p : pointers_)
        if (p.id == id)
            return &p;
    return nullptr;
}

const PointerState* Input::primaryPointer() const {
    return pointers_.empty() ? nullptr : &pointers_.front();
}

void Input::releaseAll() {
    if (filter_ && !filter_->passReleaseAll())
        return;
    for (size_t i = 0; i < kKeys; ++i)
        if (held_[i]) {
            held_[i] = false;
            up_[i] = true;
        }
    for (auto& p : pointers_)
        if (p.held) {
            p.held = false;
            p.up = true;
        }
    // The axes drop to 0 at once instead of ramping down.
    horizontal_ = vertical_ = 0;
}

} // namespace engine
