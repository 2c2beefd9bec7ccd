/*
 * Fades a logo in and out with a tween sequence, then loads the next scene. LoadMenu() is reached
 * from the sequence's end, from a press seen in update(), or straight from start() when there is
 * no image; leaving_ lets only the first of them load.
 */
#include "game/frontend/SplashHelper.h"

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenSystem.h"
#include "game/data/GameSetting.h"

namespace game {

namespace {
// The logo's timing, in seconds: in, held, out. Two seconds in all.
constexpr float kFadeIn = 0.5f;
constexpr float kHold = 1.0f;
constexpr float kFadeOut = 0.5f;
} // namespace

void SplashHelper::start() {
    splash = getComponent<engine::Image>();
    if (!splash) {
        log().warn("SplashHelper on ", gameObject().path(), " has no image: straight to the menu");
        LoadMenu();
        return;
    }
    // Made transparent first, so the fade to 1 starts from nothing.
    splash->setColor({1, 1, 1, 0});
    auto& tweens = engine::TweenSystem::of(world());
    sequence_ = tweens.sequence();
    sequence_.append(tweens.fade(*splash, 1, kFadeIn))
        .appendInterval(kHold)
        .append(tweens.fade(*splash, 0, kFadeOut))
        .appendCallback([this] { LoadMenu(); });
}

void SplashHelper::update() {
    const engine::Input& in = world().input();
    const engine::PointerState* p = in.primaryPointer();
    if (in.anyKeyDown() || (p && p->down))
        LoadMenu();
}

// A press leaves the sequence running, so its callback may still come here afterwards.
void SplashHelper::LoadMenu() {
    if (leaving_)
        return;
    leaving_ = true;
    world().scenes().load(GameSetting::level_splash);
}

} // namespace game
