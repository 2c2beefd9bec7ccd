#include "engine/ui/FocusMenu.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

namespace {
// The highlight grows or shrinks by this much of a full step per second: a tenth of a second from
// one size to the other, quick enough to follow a held key.
constexpr float kGrowPerSecond = 10.0f;
} // namespace

void FocusMenu::onEnable() {
    shown_ = false;
    if (buttons.empty()) {
        if (!warned_)
            log().warn("FocusMenu on ", gameObject().path(), " has no buttons");
        warned_ = true;
        focus_ = -1;
        return;
    }
    focus_ = focus >= 0 && static_cast<size_t>(focus) < buttons.size() ? focus : 0;
    settling_ = true;
}

void FocusMenu::onDisable() {
    shown_ = false;
    for (auto& b : buttons)
        if (b)
            b->gameObject().transform().setLocalScale({1, 1, 1});
    settling_ = false;
}

bool FocusMenu::selectable(size_t i) const {
    const Button* b = buttons[i].get();
    return b && b->interactable() && b->isActiveAndEnabled();
}

void FocusMenu::press(Handle<Button>& b) {
    if (b)
        b->click();
}

void FocusMenu::update() {
    const Input& in = world().input();
    if (focus_ >= 0) {
        if (in.getKeyDown(Key::Right) || in.getKeyDown(Key::Down))
            moveFocus(1);
        else if (in.getKeyDown(Key::Left) || in.getKeyDown(Key::Up))
            moveFocus(-1);
    }
    grow(world().time().unscaledDeltaTime());
    // A press may leave the scene or hide this panel: nothing of this menu is touched after it.
    if (in.confirmPressed() && focus_ >= 0) {
        if (!selectable(static_cast<size_t>(focus_)))
            moveFocus(1); // the first button may be hidden: the press goes to the next one there is
        press(buttons[static_cast<size_t>(focus_)]);
    } else if (in.cancelPressed()) {
        press(backButton);
    } else if (in.getKeyDown(Key::GamepadStart)) {
        press(startButton);
    }
}

void FocusMenu::moveFocus(int by) {
    settling_ = true;
    if (!shown_ && selectable(static_cast<size_t>(focus_))) {
        shown_ = true; // the first key shows where the highlight is
        return;
    }
    shown_ = true;
    int n = static_cast<int>(buttons.size());
    for (int step = 0; step < n; ++step) {
        focus_ = ((focus_ + by) % n + n) % n;
        if (selectable(static_cast<size_t>(focus_)))
            return;
    }
}

void FocusMenu::grow(float realDelta) {
    if (!settling_)
        return;
    settling_ = false;
    float step = (highlightScale - 1) * kGrowPerSecond * realDelta;
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i])
            continue;
        Transform& t = buttons[i]->gameObject().transform();
        float target = shown_ && static_cast<int>(i) == focus_ ? highlightScale : 1.0f;
        Vec3 s = t.localScale();
        if (s.x == target)
            continue;
        float next = s.x < target ? std::min(target, s.x + step) : std::max(target, s.x - step);
        t.setLocalScale({next, next, s.z});
        settling_ = settling_ || next != target;
    }
}

} // namespace engine
