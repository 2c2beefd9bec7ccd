/*
 * Registers two types with a world by name, then calls TweenSystem::of() for its effect alone,
 * ignoring the result.
 */
#include "engine/tween/TweenInstall.h"

#include "engine/core/World.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/examples/TweenSequenceExample.h"

namespace engine {

void installTween(World& world) {
    world.types().add<TweenPlayer>("TweenPlayer");
    world.types().add<TweenSequenceExample>("TweenSequenceExample");
    TweenSystem::of(world);
}

} // namespace engine
