// A scene file: loaded with every component type of the game, then run for a few frames.
#include "FuzzSupport.h"
#include "engine/scene/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::writeFile(fuzzing::resources() / "Scenes" / "fuzz.json", fuzzing::asText(data, size));
    auto world = fuzzing::makeWorld();
    fuzzing::expectingReaderErrors([&] {
        if (!world->scenes().loadNow("fuzz"))
            return;
        for (int i = 0; i < 3; ++i) {
            world->beginFrame();
            world->frame(1.0f / 60);
        }
    });
    world->shutdown();
    return 0;
}
