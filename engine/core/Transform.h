#pragma once
// Position, rotation and scale of a scene object relative to its parent. A negative x scale mirrors
// the object and everything under it. World values are computed on demand and cached until this
// transform or one above it changes.

#include "engine/base/Math.h"
#include "engine/core/Affine.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Vec3 localEulerAngles() const { return localRotation_.toEuler(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::euler(deg)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const { return world().t; }
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().toEuler(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    // The scale as seen in the world (exact without rotations and shears).
    Vec3 lossyScale() const;
    void translate(Vec3 delta) { setPosition(position() + delta); }

    const Affine& world() const;
    Vec3 transformPoint(Vec3 local) const { return world().apply(local); }
    Vec3 inverseTransformPoint(Vec3 worldPoint) const { return world().inverse().apply(worldPoint); }
    Vec3 transformVector(Vec3 v) const { return world().applyVector(v); }

    // Set whenever this transform or one above it changes; cleared by whoever consumes it (physics).
    bool hasChanged() const { return changed_; }
    void clearChanged() { changed_ = false; }

    // Called by the hierarchy when the parent changes.
    void markDirty();

private:
    GameObject& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Affine world_{};
    mutable bool dirty_ = true;
    bool changed_ = true;
};

} // namespace engine
