#pragma once
// An orthographic camera looking down -z at the xy plane. orthographicSize is half the height of the
// view in world units; the width follows the screen's aspect. Screen points are in pixels with the
// origin at the bottom-left corner, y up (as input reports them); their z is the distance in front of
// the camera, as world z minus the camera's z.
//
// The main camera of a scene is the first enabled camera of an active object tagged "MainCamera",
// else the first enabled camera, in scene order.

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/render/Affine2.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.1f, 0.12f, 0.16f, 1};

    float getOrthographicSize() const { return orthographicSize; }
    void setOrthographicSize(float size) { orthographicSize = size; }
    // Width over height of the screen this camera draws to.
    float aspect() const;
    Vec2 screenSize() const;
    // World units of the visible area.
    Vec2 viewSize() const;

    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // 0..1 across the view, bottom-left origin.
    Vec3 worldToViewportPoint(Vec3 world) const;
    // World units to output pixels with a top-left origin (what Renderer vertices use).
    Affine2 worldToPixels() const;

    // A screen point as a local point of a rectangle whose transform maps local units to world
    // units (`rectToWorld`). With no camera the rectangle lives in screen space (a screen-space
    // canvas: its world units are screen pixels); with one, the point goes through the camera first.
    static Vec2 screenPointToLocalPoint(const Camera* camera, Vec2 screenPoint, const Affine2& rectToWorld);

    // The scene's main camera, or null when it has none.
    static Camera* main(World& world);

    static void reflect(TypeBuilder<Camera>& t) {
        t.field("orthographicSize", &Camera::orthographicSize);
        t.field("backgroundColor", &Camera::backgroundColor);
    }

private:
    // World units a pixel; a bad size reads as 1 so conversions stay finite.
    float unitsPerPixel() const;
};

} // namespace engine
