#pragma once
// The scene module in a world: templates load as assets ("Prefabs/..." JSON files), the
// LoadSceneAfter component type is known, and the SceneManager (World::scenes()) is one of the
// world's systems. Calling it again changes nothing.

namespace engine {

class World;

void installScene(World& world);

} // namespace engine
