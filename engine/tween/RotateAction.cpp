/*
 * Turns an object by a fixed axis and angle worked out once. reset() stores the goal, capture()
 * reads the start rotation and derives the turn, and apply() rebuilds the rotation from that start
 * each time, so errors don't build up over frames. capture() and apply() use the target unchecked,
 * so alive() must hold first.
 */
#include "engine/tween/RotateAction.h"

#include <cmath>

namespace engine {

void RotateAction::reset(GameObject& target, Vec3 endEuler, bool local) {
    target_ = Handle<GameObject>(&target);
    end_ = Quat::euler(endEuler);
    endEuler_ = endEuler;
    local_ = local;
    relative_ = false;
    start_ = Quat{};
    axis_ = {0, 0, 1};
    angle_ = 0;
}

void RotateAction::capture() {
    Transform& tr = target_->transform();
    start_ = local_ ? tr.localRotation() : tr.rotation();
    if (relative_) {
        // A relative turn is taken as written (720 degrees about z spins twice), not the short way.
        Vec3 e = endEuler_;
        // Only a turn about z alone keeps its full angle; with x or y in it, the turn goes through
        // a quaternion and comes out at 180 degrees at most.
        if (std::fabs(e.x) < 1e-6f && std::fabs(e.y) < 1e-6f) {
            axis_ = {0, 0, 1};
            angle_ = e.z;
            return;
        }
        end_ = start_ * Quat::euler(e);
    }
    Quat delta = (end_ * start_.inverse()).normalized();
    if (delta.w < 0) // the other way round is shorter
        delta = {-delta.x, -delta.y, -delta.z, -delta.w};
    // This is the sine of half the angle. From 10 to 350 degrees about z, the flipped delta gives
    // axis -z and angle 20.
    float s = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    if (s < 1e-7f) {
        axis_ = {0, 0, 1};
        angle_ = 0;
        return;
    }
    axis_ = {delta.x / s, delta.y / s, delta.z / s};
    angle_ = 2.0f * std::atan2(s, delta.w) * kRadToDeg;
}

void RotateAction::apply(float t, int cycle) {
    // The turn goes on the left of start_, matching how delta was formed. With angle_ 90, t 0.5
    // and cycle 2 it is 225 degrees.
    Quat q = (Quat::axisAngle(axis_, angle_ * (t + static_cast<float>(cycle))) * start_).normalized();
    Transform& tr = target_->transform();
    if (local_)
        tr.setLocalRotation(q);
    else
        tr.setRotation(q);
}

} // namespace engine
