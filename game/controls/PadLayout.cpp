/*
 * Lays out the touch controls from TouchLayout. On first meeting a control, apply stores its
 * original geometry and picture alphas; each later pass computes from that stored state, never
 * from the current one, so repeated changes do not add up. Buttons are placed through their
 * rectangles, while the stick goes through placeStick, because its place, zone and thumb are set
 * on the joystick itself.
 */
#include "game/controls/PadLayout.h"

#include "engine/core/World.h"
#include "engine/joystick/VirtualJoystick.h"
#include "game/controls/ButtonControl.h"
#include "game/fighters/CharacterHelper.h"
#include "game/match/PauseHelper.h"

namespace game {

using engine::GameObject;
using engine::Vec2;

GameObject* PadLayout::find(PadElement e) const {
    if (e == PadElement::Stick)
        return CharacterHelper::share && CharacterHelper::share->joystick
                   ? &CharacterHelper::share->joystick->gameObject()
                   : nullptr;
    if (e == PadElement::Pause)
        return PauseHelper::share ? PauseHelper::share->gameObject().find("PauseButton") : nullptr;
    return ButtonControl::share
               ? ButtonControl::share->gameObject().find(std::string(TouchLayout::ElementName(e)))
               : nullptr;
}

GameObject* PadLayout::element(PadElement e) const {
    return find(e);
}

// Must run before placeButton or fade first touches the control, or altered values would be stored
// as the originals.
void PadLayout::take(GameObject& o, Shipped& s) {
    auto& rt = engine::RectTransform::require(o);
    s.anchorMin = rt.anchorMin;
    s.anchorMax = rt.anchorMax;
    s.pivot = rt.pivot;
    s.position = rt.anchoredPosition;
    s.scale = o.transform().localScale();
    for (auto* g : o.getComponentsInChildren<engine::Graphic>(true))
        s.alphas.emplace_back(g, g->color.a);
    s.taken = true;
}

// Scales the stored alpha, not the current one: 0.8 at opacity 0.5 shows 0.4, and opacity 1 brings
// 0.8 back. Pictures destroyed since are skipped.
void PadLayout::fade(const std::vector<std::pair<engine::Handle<engine::Graphic>, float>>& alphas,
                     float opacity) {
    for (const auto& [g, alpha] : alphas)
        if (g)
            g->color.a = alpha * opacity;
}

void PadLayout::placeButton(GameObject& o, const Shipped& s, const PadPlace& p, bool mirror) {
    auto& rt = engine::RectTransform::require(o);
    // Anchors and pivot are fractions of a width, so mirroring takes them from 1: a right edge at
    // 1 becomes a left edge at 0.
    auto flip = [mirror](Vec2 v) { return mirror ? Vec2{1 - v.x, v.y} : v; };
    rt.anchorMin = flip(s.anchorMin);
    rt.anchorMax = flip(s.anchorMax);
    rt.pivot = flip(s.pivot);
    // The offset is added before mirroring, so it keeps its unmirrored meaning: -120 with an
    // offset of 20 gives -100, or 100 when mirrored.
    Vec2 at = s.position + p.offset;
    rt.anchoredPosition = mirror ? Vec2{-at.x, at.y} : at;
    o.transform().setLocalScale({s.scale.x * p.size, s.scale.y * p.size, s.scale.z});
}

void PadLayout::placeStick() {
    GameObject* o = find(PadElement::Stick);
    auto* stick = o ? o->getComponent<engine::VirtualJoystick>() : nullptr;
    if (!stick)
        return;
    // Taken once, before the setters below change these same values.
    if (!stick_.taken) {
        stick_.fixedPosition = stick->fixedPosition();
        stick_.zoneRadius = stick->zoneRadius();
        stick_.thumbSize = stick->thumbSize();
        for (auto* g : o->getComponentsInChildren<engine::Graphic>(true))
            stick_.alphas.emplace_back(g, g->color.a);
        stick_.taken = true;
    }
    const PadPlace& p = TouchLayout::place(PadElement::Stick);
    Vec2 at = stick_.fixedPosition + p.offset;
    if (TouchLayout::mirrored()) {
        // The fixed place is from the screen's lower-left corner: mirrored about the canvas's width.
        float width = engine::RectTransform::frameOf(*o).rect.width;
        // On a canvas 1280 wide, a stick at 200 moves to 1080.
        at.x = width - at.x;
    }
    stick->setFixedPosition(at);
    stick->setZoneRadius(stick_.zoneRadius * p.size);
    stick->setThumbSize(stick_.thumbSize * p.size);
    stick->setRightHalf(TouchLayout::mirrored());
    fade(stick_.alphas, TouchLayout::opacity());
}

void PadLayout::apply() {
    // Recorded up front, even if a control turns out to be missing: update then waits for the next
    // revision instead of laying out and warning every frame.
    applied_ = TouchLayout::revision();
    for (int i = 0; i < TouchLayout::kElements; ++i) {
        auto e = static_cast<PadElement>(i);
        if (e == PadElement::Stick)
            continue;
        GameObject* o = find(e);
        if (!o) {
            log().warn("PadLayout on ", gameObject().path(), ": the fight has no ",
                       TouchLayout::ElementLabel(e), " control to place");
            continue;
        }
        // The store is indexed by the element's number; the stick's entry stays unused, as it has
        // stick_.
        Shipped& s = shipped_[static_cast<size_t>(i)];
        if (!s.taken)
            take(*o, s);
        placeButton(*o, s, TouchLayout::place(e), TouchLayout::mirrored());
        fade(s.alphas, TouchLayout::opacity());
    }
    placeStick();
}

} // namespace game
