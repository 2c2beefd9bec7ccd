#pragma once
// The animation module: the Animator component, its system, and the loaders of animator graphs and
// clips.

namespace engine {

class Resources;
class World;

// Registers Animator (and SpriteRenderer, which clips drive), the loaders and the system.
void installAnim(World& world);
// The loaders of AnimatorController, AnimationClip and their JSON files; skips those already there.
void registerAnimLoaders(Resources& resources);

} // namespace engine
