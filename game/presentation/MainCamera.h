#pragma once
// The fight's camera: follows the hero across with a dead zone and a lag between a left and a right
// limit, which keep the whole view on the backdrop and a fighter at an end of the arena whole in it
// (the arena's two ends, with a fighter's room beyond them where the backdrop goes on, brought in by
// half the view's width, worked out afresh for every screen shape, window size and zoom). It eases
// its size back towards its target and gives the hits their feel: a position shake, a zoom punch in
// two strengths, and slow motion. Also answers what is on screen and converts world and screen
// points to UI positions.

#include <optional>

#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/Canvas.h"

namespace engine {
class Camera;
} // namespace engine

namespace game {

class Actor;
class CharacterHelper;

class MainCamera : public engine::Component {
public:
    static constexpr float kNearSize = 1.9f;
    // Zoom punch steps, in orthographic size (half the view's height, world units). Against the far
    // size 2.4, a plain hit zooms in 5 % and a heavy one 10 %: enough to see, where 2 % was not.
    static constexpr float kPunchStep = 0.12f;
    static constexpr float kBigPunchStep = 0.24f;
    // A punch never takes more than this share of the size, whatever size the camera eases to.
    static constexpr float kMaxPunchShare = 0.15f;

    // The shared instance; null once the scene is gone.
    static inline engine::Handle<MainCamera> share;

    float offsetPosX = 1;
    float followSpeed = 3;
    engine::Transform* hero = nullptr;
    engine::Transform* mTransform = nullptr;
    bool canBack = true;
    // Fixed limits a scene may add: past one, the camera is put exactly there. Unset, only the
    // arena's limits hold; set, the arena's still do, so the view never leaves the backdrop.
    std::optional<engine::Vec3> leftPoint;
    std::optional<engine::Vec3> rightPoint;
    engine::Handle<engine::Canvas> MainCanvas;
    engine::Camera* mCamera = nullptr;
    float _zoomSize = 0;
    bool isFar = true;
    float timer_near = 0;
    float timer_far = 0;
    float sizeSpeed = 5;
    bool isShakeZoom = false;

    void awake() override;
    void onDestroy() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;
    void lateUpdate() override;

    void Shake();
    // The short shake of a heavy blow or a knock-down (Shake is a boss's ground slam).
    void ShakeHeavy();
    void ShakeZoom() { punch(kPunchStep); }
    void ShakeBigZoom() { punch(kBigPunchStep); }
    // The orthographic size without the zoom punch that runs: the size the view comes back to.
    // Limits taken from the view's width should use it, so that they hold when a punch ends.
    float baseSize() const;
    void SlowMotion(float speed, float time);
    void SetNearSize(float wait);
    void SetFarSize(float wait);

    bool isCameraShot(const engine::Transform& t) const;
    engine::Vec2 currentPos() const;
    float currentPosLeftPointX() const;
    float currentPosRightPointX() const;
    engine::Vec2 currentPosLeftPoint() const { return {currentPosLeftPointX(), currentPos().y}; }
    engine::Vec2 currentPosRightPoint() const { return {currentPosRightPointX(), currentPos().y}; }
    float currentPosBottomPointY() const;
    // The x range the camera's centre keeps to with the view as it is now (world units).
    float leftLimitX() const { return limits().left; }
    float rightLimitX() const { return limits().right; }

    // World and screen points to UI positions (the one-argument forms use share's MainCanvas).
    static engine::Vec3 WorldToUIPoint(engine::Canvas& canvas, engine::Vec3 worldGoPos);
    static engine::Vec3 WorldToUIPoint(engine::Vec3 worldGoPos);
    static engine::Vec2 WorldToUIPoint2(engine::Vec3 worldPos);
    static engine::Vec3 ScreenToUIPoint(engine::Canvas& canvas, engine::Vec2 pos);
    static engine::Vec3 ScreenToUIPoint(engine::Vec2 pos);

    static void reflect(engine::TypeBuilder<MainCamera>& t) {
        t.field("offsetPosX", &MainCamera::offsetPosX);
        t.field("followSpeed", &MainCamera::followSpeed);
        t.field("canBack", &MainCamera::canBack);
        t.field("leftPoint", &MainCamera::leftPoint);
        t.field("rightPoint", &MainCamera::rightPoint);
        t.field("MainCanvas", &MainCamera::MainCanvas);
        t.field("isFar", &MainCamera::isFar);
        t.field("sizeSpeed", &MainCamera::sizeSpeed);
        t.field("isShakeZoom", &MainCamera::isShakeZoom);
        t.method("Shake", &MainCamera::Shake);
        t.method("ShakeZoom", &MainCamera::ShakeZoom);
        t.method("ShakeBigZoom", &MainCamera::ShakeBigZoom);
    }

private:
    struct Limits {
        float left;
        float right;
    };
    Limits limits() const;
    // Puts the camera back inside its limits (also after a shake tween has moved it this frame); a
    // scene's fixed point is taken whole, as it stands.
    void keepInsideLimits();
    void punch(float step);
    // Sets how far the punch zooms in over the eased size (0: none), within kMaxPunchShare.
    void setPunch(float offset);
    engine::Routine punchRoutine(float step);
    engine::Routine slowMotionRoutine(float time);
    float edgeX(float screenX) const;
    float edgeX(const engine::Camera* cam, float screenX) const;

    // The fighters' reactions that call for a punch or a slow motion reach the camera through the
    // registry's events.
    void connectRegistry();
    void onActorStagger(Actor*) { ShakeZoom(); }
    void onActorThrown(Actor*) {
        ShakeBigZoom();
        ShakeHeavy();
    }
    void onKillingThrowTop(Actor*) { SlowMotion(0.2f, 0.2f); }
    void onScreenShake(Actor*) { Shake(); }
    engine::Handle<CharacterHelper> registry_;
    float punchOffset_ = 0;
};

} // namespace game
