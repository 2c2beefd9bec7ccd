#pragma once
// A control's stand-in in the touch layout editor: a press selects it, a drag moves it (by the
// pointer's movement in the canvas units of the stand-in's parent). The editor sets the callbacks.

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace game {

class LayoutHandle : public engine::Component, public engine::PointerHandler {
public:
    std::function<void()> onPress;
    std::function<void(engine::Vec2)> onMove;

    void onPointerDown(const engine::PointerEventData& e) override;
    void onDrag(const engine::PointerEventData& e) override;
};

} // namespace game
