#pragma once
// Puts the fight's touch controls where the player's layout (TouchLayout) has them: each pad button
// and the pause button moved by its offset and scaled by its size about its own centre (its cooldown
// mask and counter are its children and follow it), the joystick's fixed place moved and its zone and
// thumb scaled; every control's pictures at the layout's opacity; and, left-handed, the pad and the
// stick swapped between the screen's sides (anchors, places and offsets mirrored, the dynamic stick
// taking the right half of the screen). The rectangles it starts from are the pad's as shipped, so the
// default layout changes nothing.
//
// On the fight's UI, after the pad, the pause panel and the joystick:
//   { "type": "PadLayout" }

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/data/TouchLayout.h"

namespace game {

class PadLayout : public engine::Component {
public:
    void start() override { apply(); }
    // The layout changed (the settings opened from the pause panel): the controls follow at once.
    void update() override {
        if (applied_ != TouchLayout::revision())
            apply();
    }
    // Lays the controls out again from TouchLayout.
    void apply();
    void Apply() { apply(); }

    // The control's object in this fight; null when the scene has none.
    engine::GameObject* element(PadElement e) const;

    static void reflect(engine::TypeBuilder<PadLayout>& t) { t.method("Apply", &PadLayout::Apply); }

private:
    struct Shipped {
        bool taken = false;
        engine::Vec2 anchorMin{}, anchorMax{}, pivot{}, position{};
        engine::Vec3 scale{1, 1, 1};
        std::vector<std::pair<engine::Handle<engine::Graphic>, float>> alphas;
    };
    struct ShippedStick {
        bool taken = false;
        engine::Vec2 fixedPosition{};
        float zoneRadius = 0;
        float thumbSize = 0;
        std::vector<std::pair<engine::Handle<engine::Graphic>, float>> alphas;
    };

    engine::GameObject* find(PadElement e) const;
    void take(engine::GameObject& o, Shipped& s);
    void placeButton(engine::GameObject& o, const Shipped& s, const PadPlace& p, bool mirror);
    void placeStick();
    static void fade(const std::vector<std::pair<engine::Handle<engine::Graphic>, float>>& alphas,
                     float opacity);

    std::array<Shipped, TouchLayout::kElements> shipped_{};
    ShippedStick stick_;
    unsigned applied_ = 0; // the layout's revision laid out last
};

} // namespace game
