// Animator graphs and clip files (with the clips' manifests): the first byte picks what the rest is.
// A graph that loads drives an animator for a few frames with its parameters poked.
#include "engine/anim/Animator.h"
#include "FuzzSupport.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const int mode = data[0] % 3;
    std::string_view body = fuzzing::asText(data + 1, size - 1);
    // The graph's clips may name the shipped example sheet: give it one to find.
    static bool copied = [] {
        std::error_code ec;
        fuzzing::fs::create_directories(fuzzing::resources() / "Examples", ec);
        fuzzing::fs::copy(
            fuzzing::shippedResources() / "Examples" / "anim", fuzzing::resources() / "Examples" / "anim",
            fuzzing::fs::copy_options::recursive | fuzzing::fs::copy_options::overwrite_existing, ec);
        return true;
    }();
    (void)copied;
    fuzzing::writeFile(fuzzing::resources() / "Anim" / "fuzz.json", body);
    auto world = fuzzing::makeWorld();
    fuzzing::expectingReaderErrors([&] {
        if (mode == 0) {
            auto controller = world->resources().load<engine::AnimatorController>("Anim/fuzz");
            if (!controller)
                return;
            engine::GameObject& o = world->createObject("animated");
            o.addComponent<engine::SpriteRenderer>();
            auto& animator = o.addComponent<engine::Animator>();
            animator.setController(controller);
            for (int i = 0; i < 4; ++i) {
                world->beginFrame();
                animator.setTrigger("attack");
                animator.setBool("run", i % 2 == 0);
                animator.setInteger("style", i);
                animator.setFloat("speed", static_cast<float>(i));
                world->frame(1.0f / 30);
            }
        } else {
            // A clip file alone, or one entry of a library of clips.
            world->resources().load<engine::AnimationClip>(mode == 1 ? "Anim/fuzz" : "Anim/fuzz#idle");
        }
    });
    world->shutdown();
    return 0;
}
