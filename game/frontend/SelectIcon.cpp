/*
 * Keeps one plate's place, size and upright rotation while the disc carries it round. awake()
 * finds the Platform two parents up and subscribes to its tween event, and onDestroy() ends that
 * subscription. In a turn the resize is chosen from the old index, before it changes, because that
 * tells whether the plate is leaving the front or about to reach it.
 */
#include "game/frontend/SelectIcon.h"

#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/frontend/Platform.h"

namespace game {

namespace {
// The front plate stands out at 1.4 times its size; growing waits a moment so that it starts as the
// turn brings the plate in, shrinking starts at once.
constexpr float kBigScale = 1.4f;
constexpr float kGrowDelay = 0.1f;
constexpr float kResizeTime = 0.5f;
} // namespace

void SelectIcon::awake() {
    orignalRotation = transform().rotation();
    engine::GameObject* disc = gameObject().parent();
    mDisc = disc;
    mPlatform = disc ? disc->parent() : nullptr;
    platform = mPlatform ? mPlatform->getComponent<Platform>() : nullptr;
    if (platform)
        platform->EventTweenComepele.add(this, &SelectIcon::OnTweenComepele);
    else
        log().warn("SelectIcon on ", gameObject().path(), " is not on a disc under a Platform");
    mLock = gameObject().find("lock");
}

void SelectIcon::start() {
    // No turn has brought this plate in, so it has to grow by itself.
    if (index == 0)
        SetBig();
}

void SelectIcon::update() {
    // Cancels, tick by tick, the rotation the plate takes over from the disc.
    transform().setRotation(orignalRotation);
}

void SelectIcon::onDestroy() {
    if (platform)
        platform->EventTweenComepele.remove(this, &SelectIcon::OnTweenComepele);
}

void SelectIcon::attachToDisc() {
    if (mDisc && gameObject().parent() != mDisc.get())
        gameObject().setParent(mDisc.get(), true);
}

int SelectIcon::CostIndex(int maxLength) {
    attachToDisc();
    if (index == 0)
        SetSmall();
    else if (index == 1)
        SetBig();
    // maxLength is the highest index, not the count: with 5, the plate at 0 goes to 5 and the one
    // at 1 becomes the front.
    --index;
    if (index < 0)
        index = maxLength;
    return index;
}

int SelectIcon::AddIndex(int maxLength) {
    attachToDisc();
    if (index == 0)
        SetSmall();
    else if (index == 5)
        SetBig();
    // The plate at 5 wraps to the front, so the test for 5 above goes with a maxLength of 5.
    ++index;
    if (index > maxLength)
        index = 0;
    return index;
}

void SelectIcon::DataBind(const LevelData& data) {
    levelData = data;
    if (mLock)
        mLock->setActive(!data.unLock);
}

void SelectIcon::SetBig() {
    resize_.kill();
    resize_ = engine::TweenSystem::of(world())
                  .scale(gameObject(), {kBigScale, kBigScale, kBigScale}, kResizeTime)
                  .setDelay(kGrowDelay);
}

void SelectIcon::SetSmall() {
    resize_.kill();
    resize_ = engine::TweenSystem::of(world()).scale(gameObject(), {1, 1, 1}, kResizeTime);
}

void SelectIcon::OnTweenComepele() {}

} // namespace game
