#pragma once
// Short pulses the player feels: on a phone through the host activity (its method "vibrate", called
// with the pulse's length in milliseconds), on a held game controller through its rumble; none at all
// while vibration is off in the settings.
//
//   Vibration::Pulse(world, Vibration::kHeavyBlow);

namespace engine {
class World;
} // namespace engine

namespace game {

class Vibration {
public:
    Vibration() = delete;

    // Lengths in milliseconds: long enough to feel through a phone's case, short enough that a
    // combo's pulses stay apart (a heavy blow lands at most every ~0.3 s).
    static constexpr int kHeavyBlow = 40;
    static constexpr int kKnockedDown = 90;
    // The bout's end: one long pulse under the result panel.
    static constexpr int kResult = 250;

    // Sends one pulse of `milliseconds`; nothing with vibration off or a length of 0 or less.
    static void Pulse(engine::World& world, int milliseconds);
};

} // namespace game
