#include "game/frontend/TouchLayoutEditor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/LayoutHandle.h"
#include "game/frontend/SettingsWidgets.h"

namespace game {

using engine::GameObject;
using engine::Vec2;

// Indexed by the PadElement value, so the rows must stay in that enum's order.
const std::array<TouchLayoutEditor::Shipped, TouchLayout::kElements> TouchLayoutEditor::kShipped{{
    {{1, 0}, {-150, 145}, {200, 200}, "Sprites/UI/btn_attack"},
    {{1, 0}, {-352, 71}, {124, 124}, "Sprites/UI/btn_dodge"},
    {{1, 0}, {-336, 252}, {116, 116}, "Sprites/UI/btn_skill1"},
    {{1, 0}, {-230, 375}, {116, 116}, "Sprites/UI/btn_skill2"},
    {{1, 0}, {-105, 355}, {116, 116}, "Sprites/UI/btn_skill3"},
    {{0.5f, 1}, {0, -112}, {72, 72}, "Sprites/UI/btn_pause"},
    // The stick's fixed place (from the lower-left corner) and its zone's diameter.
    {{0, 0}, {200, 190}, {220, 220}, "Sprites/UI/joystick_base"},
}};

namespace {
// The selected control is tinted so the player sees which one the rows change.
constexpr engine::Color kSelected{1, 0.85f, 0.45f, 1};
} // namespace

TouchLayoutEditor::TouchLayoutEditor(engine::World& world, GameObject& parent) : world_(world) {
    GameObject& root = SettingsWidgets::fill(parent, "Layout");
    root_ = &root;
    // A still of the arena under the controls.
    auto& still = SettingsWidgets::box(SettingsWidgets::fill(root, "arena"), {0.7f, 0.7f, 0.75f, 1});
    still.sprite = world.resources().load<engine::Sprite>("Sprites/Background/bg0");
    for (int i = 0; i < TouchLayout::kElements; ++i) {
        auto e = static_cast<PadElement>(i);
        const Shipped& s = kShipped[static_cast<size_t>(i)];
        GameObject& o =
            SettingsWidgets::place(root, std::string(TouchLayout::ElementName(e)), s.position, s.size);
        auto& image = SettingsWidgets::box(o, engine::Color::white());
        image.sprite = world.resources().load<engine::Sprite>(s.sprite);
        auto& handle = o.addComponent<LayoutHandle>();
        // Both handlers capture this, so the editor must stay alive at the same address while the
        // handles can call them.
        handle.onPress = [this, e] { select(e); };
        handle.onMove = [this, e](Vec2 by) {
            if (pinchDistance_ > 0)
                return; // two fingers resize; they do not also drag
            // Selecting comes first because move works on the selected control, not on the one
            // that was dragged.
            select(e);
            move(by);
        };
        standIns_[static_cast<size_t>(i)] = &o;
        images_[static_cast<size_t>(i)] = &image;
    }
    refresh();
}

void TouchLayoutEditor::select(PadElement e) {
    selected_ = e;
    refresh();
}

void TouchLayoutEditor::selectNext(int by) {
    int n = TouchLayout::kElements;
    // Adding n keeps a step back from the first control positive: with 7 controls, (0 - 1 + 7) % 7
    // gives 6, the last. A step below -n could still give a negative index.
    select(static_cast<PadElement>((static_cast<int>(selected_) + by + n) % n));
}

void TouchLayoutEditor::move(Vec2 by) {
    const PadPlace& p = TouchLayout::place(selected_);
    const Shipped& s = kShipped[static_cast<size_t>(selected_)];
    // Kept on the screen: the control's centre stays inside the canvas by half its size.
    Vec2 offset = p.offset + (TouchLayout::mirrored() ? Vec2{-by.x, by.y} : by);
    if (root_) {
        engine::Rect area = engine::RectTransform::frameOf(*root_).rect;
        Vec2 half = s.size * (p.size * 0.5f);
        // The anchor point in the canvas, from its lower-left corner.
        Vec2 anchor{s.anchor.x * area.width, s.anchor.y * area.height};
        // The range of offsets that keeps the centre half a control from each edge. For the attack
        // button at size 1 on a canvas 1920 wide, the anchor is 1920 and half is 100, so lowX is
        // 100 - 1920 + 150 = -1670 and highX is 50.
        float lowX = half.x - anchor.x - s.position.x, highX = area.width - half.x - anchor.x - s.position.x;
        float lowY = half.y - anchor.y - s.position.y, highY = area.height - half.y - anchor.y - s.position.y;
        // A control larger than the canvas makes low exceed high, and std::clamp is undefined for
        // such bounds, so that axis is left unclamped.
        if (lowX <= highX)
            offset.x = std::clamp(offset.x, TouchLayout::mirrored() ? -highX : lowX,
                                  TouchLayout::mirrored() ? -lowX : highX);
        if (lowY <= highY)
            offset.y = std::clamp(offset.y, lowY, highY);
    }
    TouchLayout::SetPlace(world_, selected_, offset, p.size);
    refresh();
}

void TouchLayoutEditor::setSize(float size) {
    TouchLayout::SetPlace(world_, selected_, TouchLayout::place(selected_).offset, size);
    refresh();
}

void TouchLayoutEditor::pinch(const engine::Input& input) {
    const engine::PointerState* fingers[2] = {};
    int held = 0;
    for (const auto& p : input.pointers())
        if (p.held && p.id != 0 && held < 2)
            fingers[held++] = &p;
    // Zero lets drags through again and makes the next pinch start from its own first distance.
    if (held < 2) {
        pinchDistance_ = 0;
        return;
    }
    float distance = Vec2::distance(fingers[0]->position, fingers[1]->position);
    // Fingers closer than this are one thumb's width apart: no ratio to trust.
    constexpr float kMinDistance = 20;
    // The first frame of a pinch finds 0 here and just records the distance. After that the size
    // follows the ratio between frames: 200 to 220 turns size 1 into 1.1.
    if (pinchDistance_ >= kMinDistance && distance >= kMinDistance)
        setSize(TouchLayout::place(selected_).size * distance / pinchDistance_);
    pinchDistance_ = distance;
}

void TouchLayoutEditor::refresh() {
    bool mirror = TouchLayout::mirrored();
    for (int i = 0; i < TouchLayout::kElements; ++i) {
        auto& o = standIns_[static_cast<size_t>(i)];
        if (!o)
            continue;
        const Shipped& s = kShipped[static_cast<size_t>(i)];
        const PadPlace& p = TouchLayout::place(static_cast<PadElement>(i));
        auto& rt = engine::RectTransform::require(*o);
        // Offsets are stored unmirrored and flipped just for display: the attack button at anchor
        // x 1, position -150 is shown at anchor x 0, position 150.
        Vec2 anchor = mirror ? Vec2{1 - s.anchor.x, s.anchor.y} : s.anchor;
        rt.anchorMin = rt.anchorMax = anchor;
        rt.pivot = {0.5f, 0.5f};
        Vec2 at = s.position + p.offset;
        rt.anchoredPosition = mirror ? Vec2{-at.x, at.y} : at;
        rt.sizeDelta = s.size * p.size;
        if (auto& image = images_[static_cast<size_t>(i)]) {
            engine::Color c = static_cast<int>(selected_) == i ? kSelected : engine::Color::white();
            image->color = c.withAlpha(TouchLayout::opacity());
        }
    }
}

} // namespace game
