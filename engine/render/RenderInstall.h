#pragma once
// The render module: registers SpriteRenderer and Camera, the sprite loaders, and adds the render
// system (drawing into a RecordingRenderer until a back end gives it its own).

namespace engine {

class World;

void installRender(World& world);

} // namespace engine
