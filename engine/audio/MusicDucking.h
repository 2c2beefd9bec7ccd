#pragma once
// The music ducks a little under the effects: while any effect sounds, the music's gain glides down
// to kDucked, and glides back to 1 once they are over. The gain moves at a fixed rate in real
// seconds, so the change is heard as a dip and never as a step or a click.

namespace engine {

class MusicDucking {
public:
    // About 2.5 dB down: the blows stand out, the music never seems to stop.
    static constexpr float kDucked = 0.75f;
    // Seconds to go all the way down: quick, so the first blow of a flurry already has room.
    static constexpr float kDownSeconds = 0.06f;
    // Seconds to come all the way back: slower than the dip, so a flurry does not pump the music.
    static constexpr float kUpSeconds = 0.4f;

    // Advances by `realSeconds` with effects sounding or not; returns the music's gain (kDucked..1).
    float update(bool effectsSounding, float realSeconds);
    float gain() const { return gain_; }

private:
    float gain_ = 1;
};

} // namespace engine
