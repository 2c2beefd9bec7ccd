// A sprite's side file (pivot, pixels per unit, border, named frames of a sheet) beside a real
// picture: the sheet, its first and a named frame load, and each frame is drawn once, sliced too, at odd
// scales.
#include "engine/render/Sprite.h"
#include "FuzzSupport.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool copied = [] {
        std::error_code ec;
        fuzzing::fs::create_directories(fuzzing::resources() / "Sprites", ec);
        fuzzing::fs::copy_file(fuzzing::shippedResources() / "Showcase" / "frames.png",
                               fuzzing::resources() / "Sprites" / "fuzz.png",
                               fuzzing::fs::copy_options::overwrite_existing, ec);
        return true;
    }();
    (void)copied;
    fuzzing::writeFile(fuzzing::resources() / "Sprites" / "fuzz.json", fuzzing::asText(data, size));
    auto world = fuzzing::makeWorld();
    fuzzing::expectingReaderErrors([&] {
        auto sheet = world->resources().load<engine::SpriteSheet>("Sprites/fuzz");
        if (!sheet)
            return;
        world->resources().load<engine::Sprite>("Sprites/fuzz");
        world->resources().load<engine::Sprite>("Sprites/fuzz#frame_1");
        int n = 0;
        for (const engine::SpriteDef& def : sheet->frames()) {
            if (++n > 64)
                break;
            engine::GameObject& o = world->createObject("frame");
            auto& sr = o.addComponent<engine::SpriteRenderer>();
            sr.sprite = std::make_shared<engine::Sprite>(def);
            if (n % 2 == 0)
                sr.shader = "Tarn/Sprites-Sliced"; // the border drawn by geometry
            o.transform().setLocalScale({static_cast<float>(n % 5) * 0.7f, 1.3f, 1});
        }
        world->beginFrame();
        world->frame(1.0f / 60);
    });
    world->shutdown();
    return 0;
}
