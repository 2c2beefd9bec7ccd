#include "engine/audio/AudioInstall.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace engine {

void registerAudioLoaders(Resources& resources) {
    // Clips no scene holds leave the cache with the scene, and the output frees their sound.
    resources.releaseWhenUnused<AudioClip>();
    if (resources.hasLoader<AudioClip>())
        return;
    resources.registerLoader<AudioClip>({".ogg", ".wav"},
                                        [](const Resources::Request& request, Resources& res) {
                                            return AudioClip::load(request.file, res.fileReader());
                                        });
}

void installAudio(World& world) {
    registerAudioLoaders(world.resources());
    world.types().add<AudioSource>("AudioSource");
    AudioSystem::of(world);
}

} // namespace engine
