#pragma once
// The full-screen overlay that flashes red whenever the hero takes damage, and the fight's door to
// the floating numbers (Tips) for the fighters, which may not include this layer.

#include "engine/ui/Image.h"
#include "game/fighters/FloatingTips.h"

namespace game {

class HeroDamageTip : public FloatingTips {
public:
    static inline engine::Handle<HeroDamageTip> share;

    engine::Handle<engine::Image> blood;
    float ToFade = 0.2f;   // peak opacity of the flash
    float duration = 0.2f; // length of the fade in and of the fade out, seconds

    void awake() override;
    void onDestroy() override;

    // One flash: fade in to ToFade, hold 0.1 s, fade out. A flash during a flash runs beside it.
    void Show();

    void DrawTip(const std::string& tipName, const std::string& content, engine::Vec2 pos,
                 TipTween tween) override;
    void FlashDamage() override { Show(); }

    static void reflect(engine::TypeBuilder<HeroDamageTip>& t) {
        t.field("ToFade", &HeroDamageTip::ToFade);
        t.field("duration", &HeroDamageTip::duration);
        t.method("Show", &HeroDamageTip::Show);
    }

private:
    static constexpr float kHold = 0.1f;       // the peak holds this long, seconds
    static constexpr float kStartFade = 0.01f; // the overlay fades out at once when the fight opens
};

} // namespace game
