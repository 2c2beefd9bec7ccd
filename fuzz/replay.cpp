// Replays: read, written out and read back the same, and their input fed frame by frame.
#include "app/Replay.h"
#include "FuzzSupport.h"
#include "app/InputScript.h"
#include "engine/input/Input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::expectingReaderErrors([&] {
        app::Replay r = app::Replay::parse(std::string(fuzzing::asText(data, size)), "fuzz");
        std::string text = r.toText();
        if (app::Replay::parse(text, "again").toText() != text)
            __builtin_trap(); // what was written does not read back
        app::InputScript script = app::InputScript::fromEvents(r.events);
        engine::Input input;
        for (int64_t frame = 1; frame < 400 && !script.finished(); ++frame) {
            input.beginFrame();
            script.feed(frame, input);
            input.updateAxes(frame <= static_cast<int64_t>(r.deltas.size())
                                 ? r.deltas[static_cast<size_t>(frame - 1)]
                                 : 1.0f / 60);
        }
    });
    return 0;
}
