#pragma once
// Timed input for replays, bug reports and black-box tests: a JSON list of events by frame, fed
// through the same input path as a person's.
//
//   [ { "frame": 10, "type": "keyDown", "key": "J" },
//     { "frame": 14, "type": "keyUp", "key": "J" },
//     { "frame": 20, "type": "key", "key": "Right", "frames": 30 },       (held for 30 frames)
//     { "frame": 30, "type": "pointerDown", "pointer": 1, "x": 200, "y": 600 },
//     { "frame": 40, "type": "pointerMove", "pointer": 1, "x": 260, "y": 600 },
//     { "frame": 50, "type": "pointerUp", "pointer": 1, "x": 260, "y": 600 },
//     { "frame": 60, "type": "back" } ]
//
// Frames count from 1 (the first frame). Positions are window pixels from the top-left corner, as a
// screenshot shows them. Pointer 0 is the mouse; touches are 1 and up.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/input/InputEvent.h"
#include "engine/resources/Json.h"

namespace engine {
class Input;
}

namespace app {

struct TimedInput {
    int64_t frame = 1;
    engine::InputEvent event;
    bool releaseAll = false; // instead of the event: let go of everything held (focus was lost)
};

class InputScript {
public:
    // 16 MiB: a recorded hour of play with an event every frame is about 9 MB.
    static constexpr engine::JsonLimits kScriptLimits{size_t{16} << 20, engine::JsonLimits::kDefaultMaxDepth};

    // Throws engine::LoadError naming the place of a bad entry: frames, hold counts and pointers
    // must be whole numbers in range, positions finite numbers of pixels.
    static InputScript parse(const engine::Value& doc, float screenHeight);
    // Reads at most kScriptLimits.maxBytes of the file (a device that never ends stops there);
    // throws engine::LoadError or engine::ResourceError naming the file.
    static InputScript load(const std::string& file, float screenHeight);
    // Events already made (a replay's); kept in frame order, equal frames in the order given.
    static InputScript fromEvents(std::vector<TimedInput> events);

    // Delivers the events of this frame.
    void feed(int64_t frame, engine::Input& input);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<TimedInput>& events() const { return events_; }

private:
    std::vector<TimedInput> events_;
    size_t next_ = 0;
};

} // namespace app
