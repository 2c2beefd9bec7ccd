#include "game/presentation/MainCamera.h"

#include <algorithm>
#include <limits>

#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "game/data/GameSetting.h"
#include "game/fighters/CharacterHelper.h"
#include "game/presentation/Map.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void MainCamera::connectRegistry() {
    // Called on creation and on start, so the camera hears the fighters whichever comes first in the
    // scene, it or the registry; once connected it stays with that registry.
    if (registry_ || !CharacterHelper::share)
        return;
    registry_ = CharacterHelper::share;
    registry_->OnActorStagger.add(this, &MainCamera::onActorStagger);
    registry_->OnActorThrown.add(this, &MainCamera::onActorThrown);
    registry_->OnKillingThrowTop.add(this, &MainCamera::onKillingThrowTop);
    registry_->OnScreenShake.add(this, &MainCamera::onScreenShake);
    registry_->view = &gameObject();
}

void MainCamera::awake() {
    share = this;
    connectRegistry();
    if (engine::GameObject* h = world().find("Hero"))
        hero = &h->transform();
    else
        log().warn("MainCamera: no object named Hero to follow");
}

void MainCamera::start() {
    connectRegistry();
    mTransform = &transform();
    mTransform->setPosition({0, 0, -10});
    mCamera = getComponent<engine::Camera>();
    if (!mCamera) {
        log().error("MainCamera on ", gameObject().path(), " has no camera");
        return;
    }
    _zoomSize = mCamera->orthographicSize;
    // On a screen wider than 16:9 the view from x = 0 reaches past the backdrop's left end: keep to
    // the limits from the first frame on.
    keepInsideLimits();
}

void MainCamera::fixedUpdate() {
    if (!hero || !mTransform)
        return;
    float h = hero->position().x;
    Vec3 c = mTransform->position();
    bool follow = h > c.x + offsetPosX || (canBack && h < c.x - offsetPosX);
    if (follow) {
        Vec3 target{h + offsetPosX, c.y, -10};
        mTransform->setPosition(Vec3::lerp(c, target, followSpeed * world().time().deltaTime()));
    }
    keepInsideLimits();
}

void MainCamera::lateUpdate() {
    // The view may have widened since the last tick (a new window size, fullscreen, the size easing
    // back after a punch), and a shake tween may have moved the camera this frame: the tweens have
    // run by now, so check again before the frame is drawn.
    keepInsideLimits();
}

MainCamera::Limits MainCamera::limits() const {
    constexpr float kFar = std::numeric_limits<float>::max();
    // How far past an end of the arena the view may reach, where the backdrop goes on: a fighter
    // standing at the end (its feet on it) then shows whole, its body and blade included.
    constexpr float kFighterRoom = 1.5f;
    Limits l{-kFar, kFar};
    if (const Map* map = Map::share.get(); map && mCamera) {
        float half = mCamera->viewSize().x * 0.5f;
        float start = std::max(map->mapStartPos.x - kFighterRoom, map->backdropStartX());
        float end = std::min(map->mapEndPos.x + kFighterRoom, map->backdropEndX());
        l = {start + half, end - half};
        // A view wider than that cannot fit: stand in the middle, blank on both sides alike.
        if (l.left > l.right)
            l.left = l.right = (start + end) * 0.5f;
    }
    if (leftPoint)
        l.left = std::max(l.left, leftPoint->x);
    if (rightPoint)
        l.right = std::min(l.right, rightPoint->x);
    return l;
}

void MainCamera::keepInsideLimits() {
    if (!mTransform)
        return;
    // The camera's resting height and depth, where a scene's fixed point does not say otherwise.
    constexpr float kRestY = 0;
    constexpr float kDepth = -10;
    Limits l = limits();
    float x = mTransform->position().x;
    if (x < l.left)
        mTransform->setLocalPosition(leftPoint && leftPoint->x == l.left ? *leftPoint
                                                                         : Vec3{l.left, kRestY, kDepth});
    else if (x > l.right)
        mTransform->setLocalPosition(rightPoint && rightPoint->x == l.right ? *rightPoint
                                                                            : Vec3{l.right, kRestY, kDepth});
}

void MainCamera::update() {
    if (!hero || !mCamera)
        return;
    Vec3 h = hero->position();
    if (h.y <= GameSetting::BottomPosY)
        isFar = true;
    Limits l = limits();
    if (h.x >= l.right)
        isFar = true;
    float target;
    if (h.x <= l.left) {
        isFar = true;
        target = _zoomSize;
    } else {
        target = isFar ? _zoomSize : kNearSize;
    }
    // The main camera looked up once for both edges (a walk of the scene).
    const engine::Camera* cam = engine::Camera::main(world());
    if (edgeX(cam, 0) < h.x && h.x < edgeX(cam, world().screenSize().x)) {
        // The easing moves the size under the punch; the punch stays as deep as it was.
        float t = world().time().deltaTime() * sizeSpeed;
        mCamera->setOrthographicSize(engine::math::lerp(baseSize(), target, t) - punchOffset_);
    }
}

float MainCamera::baseSize() const {
    return mCamera ? mCamera->orthographicSize + punchOffset_ : 0;
}

void MainCamera::SetNearSize(float wait) {
    timer_near += world().time().deltaTime();
    if (timer_near > wait) {
        isFar = false;
        timer_far = 0;
        sizeSpeed = 2;
    }
}

void MainCamera::SetFarSize(float wait) {
    timer_far += world().time().deltaTime();
    if (timer_far > wait) {
        isFar = true;
        sizeSpeed = 2;
        timer_near = 0;
    }
}

void MainCamera::Shake() {
    engine::ShakeDef def;
    def.duration = 0.5f;
    def.strength = 0.2f;
    def.vibrato = 10;
    def.randomness = 90;
    engine::TweenSystem::of(world()).shake(gameObject(), def);
}

void MainCamera::ShakeHeavy() {
    engine::ShakeDef def;
    def.duration = 0.25f; // a jolt, over before the thrown fighter lands
    def.strength = 0.08f; // 12 pixels of the 1280x720 view: felt, not a blur
    def.vibrato = 16;     // four reversals in the quarter second
    def.randomness = 90;
    engine::TweenSystem::of(world()).shake(gameObject(), def);
}

void MainCamera::setPunch(float offset) {
    if (!mCamera)
        return;
    float base = baseSize();
    float clamped = std::clamp(offset, 0.0f, base * kMaxPunchShare);
    mCamera->setOrthographicSize(base - clamped);
    punchOffset_ = clamped;
}

void MainCamera::punch(float step) {
    if (isShakeZoom || !mCamera)
        return;
    isShakeZoom = true;
    startRoutine(punchRoutine(step));
}

engine::Routine MainCamera::punchRoutine(float step) {
    // Two quick zoom-ins over the eased size, then a tail during which further punches are ignored.
    // The waits are scaled time: a hit-stop holds the first zoom-in on screen, a pause freezes it.
    setPunch(step);
    co_await engine::WaitSeconds{0.08f}; // five frames in
    setPunch(0);
    co_await engine::WaitSeconds{0.08f}; // five frames out
    setPunch(step);
    co_await engine::WaitSeconds{0.08f}; // and in again: the double beat of a blow
    setPunch(0);
    co_await engine::WaitSeconds{0.3f}; // the tail: stacked hits do not turn into a flicker
    isShakeZoom = false;
}

void MainCamera::SlowMotion(float speed, float time) {
    world().time().setTimeScale(speed);
    startRoutine(slowMotionRoutine(time));
}

engine::Routine MainCamera::slowMotionRoutine(float time) {
    co_await engine::WaitSeconds{time};
    world().time().setTimeScale(1);
}

// --- the visible area ---

float MainCamera::edgeX(float screenX) const {
    return edgeX(engine::Camera::main(world()), screenX);
}

float MainCamera::edgeX(const engine::Camera* cam, float screenX) const {
    if (!cam)
        return mTransform ? mTransform->position().x : 0;
    return cam->screenToWorldPoint({screenX, 0, 0}).x;
}

float MainCamera::currentPosLeftPointX() const {
    return edgeX(0);
}
float MainCamera::currentPosRightPointX() const {
    return edgeX(world().screenSize().x);
}

float MainCamera::currentPosBottomPointY() const {
    engine::Camera* cam = engine::Camera::main(world());
    return cam ? cam->screenToWorldPoint({0, 0, 0}).y : 0;
}

bool MainCamera::isCameraShot(const engine::Transform& t) const {
    float x = t.position().x;
    return currentPosLeftPointX() <= x && x <= currentPosRightPointX();
}

Vec2 MainCamera::currentPos() const {
    Vec3 p = mTransform ? mTransform->position() : transform().position();
    return {p.x, p.y};
}

// --- UI conversions. The canvases are screen-space: their plane is the screen, in pixels. ---

static float anchoredZ(engine::Canvas& canvas) {
    return canvas.transform().localPosition().z;
}

Vec3 MainCamera::WorldToUIPoint(engine::Canvas& canvas, Vec3 worldGoPos) {
    engine::Camera* cam = engine::Camera::main(canvas.world());
    Vec3 screen = cam ? cam->worldToScreenPoint(worldGoPos) : worldGoPos;
    return {screen.x, screen.y, anchoredZ(canvas)};
}

Vec3 MainCamera::WorldToUIPoint(Vec3 worldGoPos) {
    if (!share || !share->MainCanvas)
        return worldGoPos;
    return WorldToUIPoint(*share->MainCanvas, worldGoPos);
}

Vec3 MainCamera::ScreenToUIPoint(engine::Canvas& canvas, Vec2 pos) {
    return {pos.x, pos.y, anchoredZ(canvas)};
}

Vec3 MainCamera::ScreenToUIPoint(Vec2 pos) {
    if (!share || !share->MainCanvas)
        return {pos.x, pos.y, 0};
    return ScreenToUIPoint(*share->MainCanvas, pos);
}

Vec2 MainCamera::WorldToUIPoint2(Vec3 worldPos) {
    if (!share || !share->MainCanvas)
        return {worldPos.x, worldPos.y};
    engine::Canvas& canvas = *share->MainCanvas;
    engine::Camera* cam = engine::Camera::main(canvas.world());
    Vec3 screen = cam ? cam->worldToScreenPoint(worldPos) : worldPos;
    return canvas.screenToLocal({screen.x, screen.y});
}

void MainCamera::onDestroy() {
    if (CharacterHelper* registry = registry_.get()) {
        registry->OnActorStagger.remove(this, &MainCamera::onActorStagger);
        registry->OnActorThrown.remove(this, &MainCamera::onActorThrown);
        registry->OnKillingThrowTop.remove(this, &MainCamera::onKillingThrowTop);
        registry->OnScreenShake.remove(this, &MainCamera::onScreenShake);
    }
    // The shared handle would outlive the world that issued it: let go with the scene.
    if (share == this)
        share.reset();
}

} // namespace game
