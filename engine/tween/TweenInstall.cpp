#include "engine/tween/TweenInstall.h"

#include "engine/core/World.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

void installTween(World& world) {
    world.types().add<TweenPlayer>("TweenPlayer");
    TweenSystem::of(world);
}

} // namespace engine
