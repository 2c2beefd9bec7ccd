// Input scripts: read, then fed frame by frame into an input.
#include "FuzzSupport.h"
#include "app/InputScript.h"
#include "engine/input/Input.h"
#include "engine/resources/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::expectingReaderErrors([&] {
        app::InputScript script =
            app::InputScript::parse(engine::parseJson(fuzzing::asText(data, size), "fuzz"), 720);
        engine::Input input;
        // Frames count from 1 and stop after 399, so a script that has not finished by then cannot
        // hold up the fuzzer.
        for (int64_t frame = 1; frame < 400 && !script.finished(); ++frame) {
            input.beginFrame();
            script.feed(frame, input);
            // A fixed step, not measured time, so the same bytes replay with the same deltas.
            input.updateAxes(1.0f / 60);
        }
    });
    return 0;
}
