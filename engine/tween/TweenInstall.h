#pragma once
// The tween module: its component type and its system.

namespace engine {

class World;

// Registers TweenPlayer and adds the tween system (with the colour access of the UI's images and
// texts, so data can tween them).
void installTween(World& world);

} // namespace engine
