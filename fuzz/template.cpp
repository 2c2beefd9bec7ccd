// A template ("Prefabs/..."): loaded, placed twice (creation hooks run inside the call), run a frame.
#include "engine/scene/Template.h"
#include "FuzzSupport.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::writeFile(fuzzing::resources() / "Prefabs" / "fuzz.json", fuzzing::asText(data, size));
    auto world = fuzzing::makeWorld();
    fuzzing::expectingReaderErrors([&] {
        auto t = world->resources().load<engine::Template>("Prefabs/fuzz");
        if (!t)
            return;
        t->instantiate(*world, {0, 0, 0}, engine::Quat::identity());
        t->instantiate(*world, {1, 2, 0}, engine::Quat::identity());
        world->beginFrame();
        world->frame(1.0f / 60);
    });
    world->shutdown();
    return 0;
}
