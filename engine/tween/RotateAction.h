#pragma once
// Turns an object to a rotation the shortest way round (350 to 10 degrees goes +20 through 0). The
// turn is kept as an axis and an angle, so overshooting curves and incremental loops stay exact.

#include "engine/base/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenAction.h"

namespace engine {

class RotateAction : public TweenAction {
public:
    // local: the rotation relative to the parent instead of in the world. end: Euler degrees.
    void reset(GameObject& target, Vec3 endEuler, bool local);

    bool alive() const override { return target_.get() != nullptr; }
    void capture() override;
    void apply(float t, int cycle) override;
    void setRelative(bool relative) override { relative_ = relative; }
    void release() override { target_.reset(); }

private:
    Handle<GameObject> target_;
    Quat end_;
    Vec3 endEuler_;
    bool local_ = false;
    bool relative_ = false;
    Quat start_;
    Vec3 axis_{0, 0, 1};
    float angle_ = 0; // degrees, the signed turn of one loop
};

} // namespace engine
