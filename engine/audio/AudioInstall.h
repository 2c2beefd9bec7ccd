#pragma once
// The audio module: clip loading, the AudioSource component and the audio system.

namespace engine {

class Resources;
class World;

// Lets Resources load AudioClip from .ogg and .wav files (a folder loads every clip in it).
void registerAudioLoaders(Resources& resources);
// Registers AudioSource and the clip loaders, and adds the audio system (with the silent output).
void installAudio(World& world);

} // namespace engine
