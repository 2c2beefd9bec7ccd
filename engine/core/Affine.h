#pragma once
// A 3D affine map (3x3 linear part and a translation): the world matrix of a transform.

#include "engine/base/Math.h"

namespace engine {

struct Affine {
    // Columns of the linear part: the images of the x, y and z axes.
    Vec3 cx{1, 0, 0}, cy{0, 1, 0}, cz{0, 0, 1};
    Vec3 t{};

    static Affine trs(Vec3 position, Quat rotation, Vec3 scale) {
        Affine a;
        a.cx = rotation.rotate({scale.x, 0, 0});
        a.cy = rotation.rotate({0, scale.y, 0});
        a.cz = rotation.rotate({0, 0, scale.z});
        a.t = position;
        return a;
    }
    Vec3 applyVector(Vec3 v) const { return cx * v.x + cy * v.y + cz * v.z; }
    Vec3 apply(Vec3 p) const { return applyVector(p) + t; }
    Affine operator*(const Affine& o) const {
        Affine r;
        r.cx = applyVector(o.cx);
        r.cy = applyVector(o.cy);
        r.cz = applyVector(o.cz);
        r.t = apply(o.t);
        return r;
    }
    float determinant() const { return Vec3::dot(cx, Vec3::cross(cy, cz)); }
    // The inverse map; a singular matrix (a zero scale) gives the identity's linear part.
    Affine inverse() const {
        float det = determinant();
        Affine r;
        if (std::fabs(det) < 1e-12f) {
            r.t = -t;
            return r;
        }
        // Rows of the inverse are the cross products of the columns over the determinant.
        Vec3 r0 = Vec3::cross(cy, cz) / det;
        Vec3 r1 = Vec3::cross(cz, cx) / det;
        Vec3 r2 = Vec3::cross(cx, cy) / det;
        r.cx = {r0.x, r1.x, r2.x};
        r.cy = {r0.y, r1.y, r2.y};
        r.cz = {r0.z, r1.z, r2.z};
        r.t = -r.applyVector(t);
        return r;
    }
};

} // namespace engine
