#pragma once
// The full-screen overlay that flashes red whenever the hero takes damage, and the fight's door to
// the floating numbers (Tips) for the fighters, which may not include this layer.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/pool/ObjectPool.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "game/fighters/FloatingTips.h"

namespace game {

// The fight's tips come from a pool on this object that takes each back when its tween ends
// (PoolOptions::keepDestroyed), so a bout builds a handful of them instead of one a blow.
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
    // A tip template and the colour its text starts with (a tip handed back has faded out).
    struct TipKind {
        std::string name;
        std::shared_ptr<const engine::Template> prefab;
        std::optional<engine::Color> color;
    };
    TipKind* tipKind(const std::string& tipName);
    engine::ObjectPool* pool();

    std::vector<TipKind> kinds_;
    engine::Handle<engine::ObjectPool> pool_;  // on this object, made on the first tip
    static constexpr float kHold = 0.1f;       // the peak holds this long, seconds
    static constexpr float kStartFade = 0.01f; // the overlay fades out at once when the fight opens
};

} // namespace game
