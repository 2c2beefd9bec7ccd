#pragma once
// Input as the game sees it in one frame: keys down, held and released this frame, the keyboard axes
// "Horizontal" and "Vertical", several pointers, the back key. Back ends and input scripts feed it
// events through handle(); nothing else writes it.

#include <array>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputFilter.h"
#include "engine/input/Key.h"

namespace engine {

struct PointerState {
    int id = 0;
    Vec2 position{};
    Vec2 pressPosition{};
    bool held = false;
    bool down = false; // went down this frame
    bool up = false;   // went up this frame
};

class Input {
public:
    // How fast a keyboard axis moves towards its pressed direction, and back to 0, per second.
    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kAxisGravity = 3.0f;

    bool getKey(Key k) const { return held_[index(k)]; }
    bool getKeyDown(Key k) const { return down_[index(k)]; }
    bool getKeyUp(Key k) const { return up_[index(k)]; }
    bool anyKeyDown() const;
    // The back key (Escape on desktop, the system back button on a phone) went down this frame.
    bool backPressed() const { return getKeyDown(Key::Escape); }
    // A menu's confirm (Enter, Space or a controller's A) and its way back (Escape or a controller's
    // B) went down this frame. The fight leaves B to the pad, so only panels and screens ask these.
    bool confirmPressed() const {
        return getKeyDown(Key::Return) || getKeyDown(Key::Space) || getKeyDown(Key::GamepadA);
    }
    bool cancelPressed() const { return backPressed() || getKeyDown(Key::GamepadB); }

    // "Horizontal" (Left/A to Right/D) and "Vertical" (Down/S to Up/W), ramped, in -1..1.
    float getAxis(std::string_view name) const;
    // The same without ramping: -1, 0 or 1.
    float getAxisRaw(std::string_view name) const;

    // Pointers that are held, or went up this frame.
    const std::vector<PointerState>& pointers() const { return pointers_; }
    const PointerState* pointer(int id) const;
    // The mouse, or the first finger when there is no mouse pointer.
    const PointerState* primaryPointer() const;
    bool quitRequested() const { return quit_; }

    // --- used by the frame loop and back ends ---
    // Clears this frame's down/up flags and drops released pointers.
    void beginFrame();
    void handle(const InputEvent& event);
    // Moves the ramped axes; real (unscaled) time.
    void updateAxes(float realDelta);
    void clearQuit() { quit_ = false; }
    // Releases everything held (focus lost, app sent to the background).
    void releaseAll();
    // Every event and release passes through `filter` first (null: none). Not owned; it must outlive
    // its time here.
    void setFilter(InputFilter* filter) { filter_ = filter; }

private:
    static size_t index(Key k) { return static_cast<size_t>(k); }
    float rawHorizontal() const;
    float rawVertical() const;
    PointerState& pointerSlot(int id);

    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    float horizontal_ = 0;
    float vertical_ = 0;
    std::vector<PointerState> pointers_;
    bool quit_ = false;
    InputFilter* filter_ = nullptr;
};

} // namespace engine
