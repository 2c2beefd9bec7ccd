#pragma once
// A 2D affine map (2x2 linear part and a translation): sprite-local units to output pixels. The
// render module composes an object's world matrix with the camera's view into one of these, so a
// quad's corners come out exact under rotation, non-uniform scale and mirroring.

#include "engine/base/Math.h"
#include "engine/core/Affine.h"

namespace engine {

struct Affine2 {
    // Columns of the linear part: the images of the x and y axes.
    Vec2 cx{1, 0}, cy{0, 1};
    Vec2 t{};

    constexpr Vec2 apply(Vec2 p) const { return cx * p.x + cy * p.y + t; }
    constexpr Vec2 applyVector(Vec2 v) const { return cx * v.x + cy * v.y; }
    constexpr Affine2 operator*(const Affine2& o) const {
        return {applyVector(o.cx), applyVector(o.cy), apply(o.t)};
    }
    constexpr float determinant() const { return cx.x * cy.y - cy.x * cx.y; }
    // The inverse map; a singular one (a zero scale) keeps only the translation undone.
    Affine2 inverse() const {
        float det = determinant();
        if (std::fabs(det) < 1e-12f)
            return {{1, 0}, {0, 1}, -t};
        Affine2 r{{cy.y / det, -cx.y / det}, {-cy.x / det, cx.x / det}, {}};
        r.t = -r.applyVector(t);
        return r;
    }

    static constexpr Affine2 translation(Vec2 t) { return {{1, 0}, {0, 1}, t}; }
    static constexpr Affine2 scaling(Vec2 s) { return {{s.x, 0}, {0, s.y}, {}}; }
    // The part of a 3D world matrix that an orthographic view along -z sees.
    static constexpr Affine2 fromAffine(const Affine& a) { return {a.cx.xy(), a.cy.xy(), a.t.xy()}; }
};

} // namespace engine
