/*
 * Lets keys move a highlight through the buttons and press the chosen one. start() picks the first
 * focus, update() reads the keys, and highlight() tweens the focused button to highlightScale and
 * the others back to 1. A negative focus_ switches the keys off.
 */
#include "game/frontend/KeyboardMenu.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"

namespace game {

namespace {
// The highlight grows and shrinks quickly enough to follow a held key.
constexpr float kHighlightTime = 0.12f;
} // namespace

void KeyboardMenu::start() {
    if (buttons.empty()) {
        log().warn("KeyboardMenu on ", gameObject().path(), " has no buttons");
        return;
    }
    focus_ = focus >= 0 && static_cast<size_t>(focus) < buttons.size() ? focus : 0;
}

void KeyboardMenu::update() {
    if (focus_ < 0)
        return;
    const engine::Input& in = world().input();
    using engine::Key;
    if (in.getKeyDown(Key::Right) || in.getKeyDown(Key::Down))
        moveFocus(1);
    else if (in.getKeyDown(Key::Left) || in.getKeyDown(Key::Up))
        moveFocus(-1);
    if (in.getKeyDown(Key::Return) || in.getKeyDown(Key::Space)) {
        // This works before the highlight has been shown, too; an empty handle presses nothing.
        if (auto& b = buttons[static_cast<size_t>(focus_)])
            b->click();
    }
}

void KeyboardMenu::moveFocus(int by) {
    if (!shown_) {
        shown_ = true; // the first key shows where the highlight is
    } else {
        int n = static_cast<int>(buttons.size());
        // A C++ remainder keeps its sign, hence the added n: with three buttons, a step back from
        // 0 gives -1, then 2.
        focus_ = ((focus_ + by) % n + n) % n;
    }
    highlight();
}

void KeyboardMenu::highlight() {
    auto& tweens = engine::TweenSystem::of(world());
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i])
            continue;
        float s = static_cast<int>(i) == focus_ ? highlightScale : 1.0f;
        tweens.scale(buttons[i]->gameObject(), {s, s, 1}, kHighlightTime).setIndependent(true);
    }
}

} // namespace game
