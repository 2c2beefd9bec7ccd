/*
 * Draws a path of shrinking random offsets once in capture(), then apply() slides along it from
 * the captured position. Since the path is fixed, the same t gives the same place, also when
 * played backwards.
 */
#include "engine/tween/ShakeAction.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ShakeAction::reset(GameObject& target, const ShakeDef& def, Random& random) {
    target_ = Handle<GameObject>(&target);
    def_ = def;
    random_ = &random;
    start_ = Vec3{};
    offsets_.clear();
}

void ShakeAction::capture() {
    start_ = target_->transform().localPosition();
    // Vibrato 10 over 1 s gives 10 points and 11 entries. The minimum of 2 leaves one non-zero
    // offset between the resting ends.
    int points = std::max(2, static_cast<int>(std::lround(def_.vibrato * def_.duration)));
    float randomness = std::clamp(def_.randomness, 0.0f, 180.0f);
    offsets_.assign(points + 1, Vec2{});
    float angle = random_->range(0.0f, 360.0f);
    for (int i = 1; i < points; ++i) {
        if (i > 1)
            angle += 180.0f + random_->range(-randomness, randomness);
        // With 10 points the size falls from full strength at i = 1 to a ninth at i = 9.
        float size = def_.strength * (1.0f - static_cast<float>(i - 1) / static_cast<float>(points - 1));
        offsets_[i] = {std::cos(angle * kDegToRad) * size, std::sin(angle * kDegToRad) * size};
    }
}

void ShakeAction::apply(float t, int) {
    float s = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(offsets_.size() - 1);
    // At t = 1 this stays on the last segment, so i + 1 is still a valid entry.
    size_t i = std::min(static_cast<size_t>(s), offsets_.size() - 2);
    Vec2 o = Vec2::lerp(offsets_[i], offsets_[i + 1], s - static_cast<float>(i));
    target_->transform().setLocalPosition(start_ + Vec3(o));
}

} // namespace engine
