/*
 * Passes presses and drags on to the callbacks that are set, with a drag converted to the parent's
 * units: 10 pixels at scale 2 become 5.
 */
#include "game/frontend/LayoutHandle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace game {

void LayoutHandle::onPointerDown(const engine::PointerEventData&) {
    if (onPress)
        onPress();
}

void LayoutHandle::onDrag(const engine::PointerEventData& e) {
    if (!onMove)
        return;
    engine::GameObject* parent = gameObject().parent();
    engine::Vec2 scale = parent ? engine::RectTransform::frameOf(*parent).scale : engine::Vec2{1, 1};
    // Keeps the divisions below away from zero; such a drag is dropped.
    if (scale.x <= 0 || scale.y <= 0)
        return;
    onMove({e.delta.x / scale.x, e.delta.y / scale.y});
}

} // namespace game
