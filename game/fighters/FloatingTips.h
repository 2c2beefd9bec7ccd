#pragma once
// The fight's floating numbers and damage flash as a fighter sees them. The hero's and the boss's
// damage handlers draw "heroCostHP" / "enemyCostHP" tips over the struck fighter and the hero's also
// flash the screen; the presentation layer draws them. `HeroDamageTip` implements this and
// publishes itself in `share` on creation, so fighters and opponents never include presentation.
//
//   if (FloatingTips* tips = FloatingTips::share.get())
//       tips->DrawTip("enemyCostHP", "-20", {x, y + 0.2f}, TipTween::ToUp);

#include <string>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "game/fighters/TipTween.h"

namespace game {

class FloatingTips : public engine::Component {
public:
    // The fight's tips; reads null when the scene has none or once it is gone.
    static inline engine::Handle<FloatingTips> share;

    // A short text from the template "Prefabs/Fonts/<tipName>" at world point `pos`, leaving by `tween`.
    virtual void DrawTip(const std::string& tipName, const std::string& content, engine::Vec2 pos,
                         TipTween tween) = 0;
    // One flash of the full-screen damage overlay.
    virtual void FlashDamage() = 0;

    // The text of a tip for `hp` lost: "-20".
    static std::string lossText(int hp) {
        std::string text(1, '-'); // appended to, not prefixed: GCC 12 warns falsely on "-" + text
        text += std::to_string(hp);
        return text;
    }

protected:
    void publish() { share = this; }
    void withdraw() {
        if (share == this)
            share.reset();
    }
};

} // namespace game
