/*
 * Turns screen x positions into world x through the main camera, so callers can compare them with
 * places in the arena; both functions leave x untouched when they return false.
 */
#include "game/match/PadClearance.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game {

bool PadClearance::PadLeftX(engine::World& world, float& x) {
    engine::GameObject* pad = world.find(kPadPath);
    engine::Camera* camera = engine::Camera::main(world);
    if (!pad || !camera || !pad->activeInHierarchy())
        return false;
    // Infinity stands for no button found: an active pad whose buttons are all switched off, or
    // have no RectTransform, ends as false below.
    float left = std::numeric_limits<float>::infinity();
    for (const auto& button : pad->children()) {
        if (!button->activeSelf())
            continue;
        if (auto* rect = button->getComponent<engine::RectTransform>())
            left = std::min(left, rect->screenRect().xMin());
    }
    if (left == std::numeric_limits<float>::infinity())
        return false;
    x = camera->screenToWorldPoint({left, 0, 0}).x;
    return true;
}

bool PadClearance::ViewLeftX(engine::World& world, float& x) {
    engine::Camera* camera = engine::Camera::main(world);
    if (!camera)
        return false;
    x = camera->screenToWorldPoint({0, 0, 0}).x;
    return true;
}

} // namespace game
