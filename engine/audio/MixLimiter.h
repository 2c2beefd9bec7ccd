#pragma once
// The limiter on the final mix. The mixer adds its voices at a headroom below unity (so the sum of a
// few loud sounds does not saturate while it is added up); the limiter gives the mix its level back
// (the makeup gain) and, where a stack of sounds would then pass the ceiling, turns the gain down at
// once and lets it come back slowly. No sample it writes is ever past the ceiling, so the mix never
// reaches full scale and never crackles. Pure arithmetic on interleaved 16-bit samples: the audio
// thread calls it, tests call it directly.

#include <cstdint>

namespace engine {

class MixLimiter {
public:
    // The voices are added at half gain (6 dB of headroom): four loud effects at once before the sum
    // itself can saturate, which a fight never reaches.
    static constexpr float kHeadroom = 0.5f;
    // The peak the mix may reach, 1 dB under full scale (32767 * 0.891): a player hears the stack
    // as loud, never as clipped, and converters that overshoot between samples stay clear too.
    static constexpr float kCeiling = 0.891f;
    // Seconds for the gain to make up 63 % of a cut: short enough that the music comes back between
    // blows, long enough that the gain does not follow each wave of a low note (a buzz).
    static constexpr float kRelease = 0.08f;

    // sampleRate in frames a second, channels interleaved (1 or more).
    MixLimiter(int sampleRate, int channels);

    // Limits `frames` frames in place.
    void process(int16_t* samples, int frames);

    // The gain applied last, on top of the makeup (1: untouched).
    float gain() const { return gain_; }
    int channels() const { return channels_; }

private:
    int channels_;
    float releaseStep_; // share of the distance back to unity made up per frame
    float gain_ = 1;
};

} // namespace engine
