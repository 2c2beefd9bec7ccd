#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

Vec2 Camera::screenSize() const {
    return world().screenSize();
}

float Camera::aspect() const {
    Vec2 s = screenSize();
    return s.y > 0 ? s.x / s.y : 1.0f;
}

float Camera::unitsPerPixel() const {
    Vec2 s = screenSize();
    if (s.y <= 0 || !(orthographicSize > 0))
        return 1.0f;
    return 2 * orthographicSize / s.y;
}

Vec2 Camera::viewSize() const {
    Vec2 s = screenSize();
    float k = unitsPerPixel();
    return {s.x * k, s.y * k};
}

Vec3 Camera::worldToScreenPoint(Vec3 w) const {
    Vec3 c = transform().position();
    Vec2 s = screenSize();
    float k = unitsPerPixel();
    return {(w.x - c.x) / k + s.x / 2, (w.y - c.y) / k + s.y / 2, w.z - c.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 p) const {
    Vec3 c = transform().position();
    Vec2 s = screenSize();
    float k = unitsPerPixel();
    return {c.x + (p.x - s.x / 2) * k, c.y + (p.y - s.y / 2) * k, c.z + p.z};
}

Vec3 Camera::worldToViewportPoint(Vec3 w) const {
    Vec3 p = worldToScreenPoint(w);
    Vec2 s = screenSize();
    return {s.x > 0 ? p.x / s.x : 0, s.y > 0 ? p.y / s.y : 0, p.z};
}

Affine2 Camera::worldToPixels() const {
    Vec3 c = transform().position();
    Vec2 s = screenSize();
    float ppu = 1 / unitsPerPixel();
    // x right, y flipped: world up is screen up, output rows grow downwards.
    return {{ppu, 0}, {0, -ppu}, {s.x / 2 - c.x * ppu, s.y / 2 + c.y * ppu}};
}

Vec2 Camera::screenPointToLocalPoint(const Camera* camera, Vec2 screenPoint, const Affine2& rectToWorld) {
    Vec2 world = camera ? camera->screenToWorldPoint(Vec3(screenPoint)).xy() : screenPoint;
    return rectToWorld.inverse().apply(world);
}

Camera* Camera::main(World& world) {
    // Asked a few times a frame (the fight's camera work, the HUD's placing): the walk goes down only
    // active objects (nothing under an inactive one is active) and stops at the first tagged camera.
    struct Walk {
        Camera* first = nullptr;
        Camera* tagged = nullptr;
        // False once the tagged camera is found.
        bool run(GameObject& o) {
            if (!o.activeSelf())
                return true;
            for (auto& c : o.components()) {
                auto* cam = componentCast<Camera>(c.get());
                if (!cam || !cam->enabled() || cam->isDestroyed())
                    continue;
                if (!first)
                    first = cam;
                if (o.compareTag("MainCamera")) {
                    tagged = cam;
                    return false;
                }
            }
            for (size_t i = 0; i < o.childCount(); ++i)
                if (!run(*o.child(i)))
                    return false;
            return true;
        }
    };
    Walk walk;
    for (auto& root : world.scene().roots())
        if (!walk.run(*root))
            break;
    return walk.tagged ? walk.tagged : walk.first;
}

} // namespace engine
