/*
 * Builds a text label under each pad button and the pause button, then keeps its text equal to the
 * bound key's hint. The arrays kActions and hints_ run in parallel: one index means an action in
 * the first and its label in the second. On Android start returns before building anything, so the
 * handles stay null and update has nothing to write.
 */
#include "game/controls/PadHints.h"

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/ButtonControl.h"
#include "game/match/PauseHelper.h"

namespace game {

namespace {

// Pause has no name here because its button hangs under the pause helper, not the pad; start
// handles it before asking for a name.
const char* buttonName(GameAction a) {
    switch (a) {
    case GameAction::Attack:
        return "btn_attack";
    case GameAction::Dodge:
        return "btn_dodge";
    case GameAction::Skill1:
        return "btn_skill1";
    case GameAction::Skill2:
        return "btn_skill2";
    case GameAction::Skill3:
        return "btn_skill3";
    default:
        return nullptr;
    }
}

} // namespace

void PadHints::start() {
    if (world().platform().isAndroid())
        return;
    for (size_t i = 0; i < kActions.size(); ++i) {
        GameAction a = kActions[i];
        engine::GameObject* button = nullptr;
        if (a == GameAction::Pause)
            button = PauseHelper::share ? PauseHelper::share->gameObject().find("PauseButton") : nullptr;
        else if (ButtonControl::share)
            button = ButtonControl::share->gameObject().find(buttonName(a));
        // The slot stays null, which update skips and hint reports as no label.
        if (!button)
            continue;
        // A tag in the button's lower-right corner, where a thumb does not cover it on a desktop.
        engine::GameObject& o = world().createObject("keyHint", button);
        auto& rt = engine::RectTransform::require(o);
        // Anchor and pivot share the corner (1, 0), so the tag's own lower-right corner sits on
        // the button's, whatever the button's size.
        rt.anchorMin = rt.anchorMax = {1, 0};
        rt.pivot = {1, 0};
        rt.anchoredPosition = {0, 0};
        rt.sizeDelta = {56, 26};
        auto& text = o.addComponent<engine::Text>();
        text.fontSize = 20;
        text.alignment = engine::TextAnchor::LowerRight;
        text.color = {1, 0.95f, 0.8f, 0.95f};
        text.outlineColor = {0, 0, 0, 0.9f};
        text.outlineWidth = 2;
        hints_[i] = &text;
    }
    // Fills the new labels at once, so they do not start out empty.
    update();
}

void PadHints::update() {
    for (size_t i = 0; i < kActions.size(); ++i)
        if (auto& h = hints_[i])
            h->setText(KeyBindings::KeyHint(kActions[i]));
}

engine::Text* PadHints::hint(GameAction action) const {
    for (size_t i = 0; i < kActions.size(); ++i)
        if (kActions[i] == action)
            return hints_[i].get();
    return nullptr;
}

} // namespace game
