/*
 * Keeps local position, rotation and scale as the source values and derives world values from them
 * through the parent chain. Setters go through markDirty, which flags the whole subtree, and
 * world() rebuilds a flagged matrix at the next read. World-space setters convert into the
 * parent's space and then use the local setters.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::markDirty() {
    dirty_ = true;
    // The walk does not stop at children that are already dirty, since their changed_ may have
    // been cleared in the meantime.
    changed_ = true;
    for (size_t i = 0; i < owner_.childCount(); ++i)
        owner_.child(i)->transform().markDirty();
}

void Transform::setLocalPosition(Vec3 p) {
    if (p == localPosition_)
        return;
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(Quat q) {
    // Normalized before comparing, because the stored value is normalized too.
    q = q.normalized();
    if (q == localRotation_)
        return;
    localRotation_ = q;
    markDirty();
}

void Transform::setLocalScale(Vec3 s) {
    if (s == localScale_)
        return;
    localScale_ = s;
    markDirty();
}

const Affine& Transform::world() const {
    if (dirty_) {
        Affine local = Affine::trs(localPosition_, localRotation_, localScale_);
        Transform* p = parent();
        world_ = p ? p->world() * local : local;
        dirty_ = false;
    }
    return world_;
}

void Transform::setPosition(Vec3 p) {
    Transform* par = parent();
    // With an unrotated, unscaled parent at (10, 0, 0), a world point (12, 0, 0) becomes local (2,
    // 0, 0).
    setLocalPosition(par ? par->world().inverse().apply(p) : p);
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (Transform* p = parent(); p; p = p->parent())
        q = p->localRotation_ * q;
    return q;
}

void Transform::setRotation(Quat q) {
    Transform* par = parent();
    setLocalRotation(par ? par->rotation().inverse() * q : q);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent())
        s = Vec3::scale(s, p->localScale_);
    return s;
}

} // namespace engine
