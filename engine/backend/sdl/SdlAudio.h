#pragma once
// The SDL_mixer output of the audio module: it makes the audio sources heard. The sources' logical
// state (what plays, for how long) stays the engine's own, so a machine without a sound device runs
// the same game, silent.

namespace engine {

class SdlAudioCloser;
class World;

// Opens the sound device and gives the world's audio system an SDL_mixer output. Without a sound
// device, or without the SDL_mixer library (opened here if no one opened it ahead, see
// SdlLibrary.h), it logs one warning, leaves the silent output in place and returns false; the game
// runs on. Looping sounds already going (the menu's music) are heard from their beginning.
// Call after SDL_Init (the back end's attach); SDL's audio subsystem is initialised here if needed.
// When the device fails to open, the subsystem is closed through `closer` (off the main thread) if
// one is given, else at once (which may block about 100 ms).
bool installSdlAudio(World& world, SdlAudioCloser* closer = nullptr);

// The app went to the background (or was minimised): every voice pauses where it stands.
void pauseSdlAudio(World& world);
// The app is back: paused voices resume.
void resumeSdlAudio(World& world);

// Closes the sound device; the audio system falls back to the silent output. Safe to call twice.
void shutdownSdlAudio(World& world);

} // namespace engine
