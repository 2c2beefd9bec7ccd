/*
 * Pins down the last stage of the mix in numbers: a limiter that doubles 16-bit stereo samples in
 * place and keeps their peaks under a ceiling, and a gain that lowers the music while effects
 * play. The limiter tests build a buffer, run it through process and measure the peak left behind.
 * Both objects carry their gain from one call to the next, so the order of calls within a test
 * matters and each test starts with fresh ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/MixLimiter.h"
#include "engine/audio/MusicDucking.h"

using namespace engine;

namespace {

constexpr int kRate = 44100;
const int kCeiling = static_cast<int>(std::lround(MixLimiter::kCeiling * 32767));

// A stereo sine of `amplitude` (in samples as the mixer hands them over, at its headroom).
std::vector<int16_t> sine(float amplitude, int frames, float hz = 220) {
    std::vector<int16_t> s(static_cast<size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        float v = amplitude * std::sin(2 * 3.14159265f * hz * static_cast<float>(f) / kRate);
        auto x = static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
        s[2 * f] = x;
        s[2 * f + 1] = x;
    }
    return s;
}

// `from` counts samples, not frames. The value is widened to int first, so -32768 gives 32768,
// which a 16-bit result could not hold. An empty range gives 0.
int peak(const std::vector<int16_t>& s, size_t from = 0) {
    int p = 0;
    for (size_t i = from; i < s.size(); ++i)
        p = std::max(p, std::abs(static_cast<int>(s[i])));
    return p;
}

struct LevelCase {
    float amplitude; // what the mixer hands over
    int expectedPeak;
    const char* why;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LevelCase.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.why;
}

class MixLimiterLevelTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(MixLimiterLevelTest, PeaksAfterTheMakeupGain) {
    auto c = GetParam();
    MixLimiter limiter(kRate, 2);
    auto s = sine(c.amplitude, kRate / 2);
    limiter.process(s.data(), kRate / 2);
    EXPECT_NEAR(peak(s), c.expectedPeak, 2);
    EXPECT_LE(peak(s), kCeiling);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, MixLimiterLevelTest,
    ::testing::Values(LevelCase{8000, 16000, "a quiet mix gets its level back, twice what came in"},
                      LevelCase{14597, 29194, "just under the ceiling after the makeup: untouched"},
                      LevelCase{20000, kCeiling, "two loud sounds: held at the ceiling"},
                      LevelCase{32767, kCeiling,
                                "a saturated sum: held at the ceiling, never at full scale"}));

TEST(MixLimiterTest, ASaturatedSquareNeverReachesFullScale) {
    // The worst the mixer can hand over: every sample at one rail or the other.
    std::vector<int16_t> s(4096);
    // Runs of 64 samples are 32 stereo frames, so both channels sit at the same rail and swap
    // together.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = (i / 64) % 2 ? int16_t{32767} : int16_t{-32768};
    MixLimiter limiter(kRate, 2);
    limiter.process(s.data(), static_cast<int>(s.size() / 2));
    EXPECT_LE(peak(s), kCeiling);
    EXPECT_GE(peak(s), kCeiling - 1) << "and still loud";
}

TEST(MixLimiterTest, AfterABlowTheGainComesBackWithinAFewReleaseTimes) {
    MixLimiter limiter(kRate, 2);
    auto loud = sine(30000, kRate / 10);
    limiter.process(loud.data(), kRate / 10);
    // 30000 doubled is 60000, so even a ceiling at full scale would need a gain under 0.55. The
    // doubling itself is not part of gain().
    EXPECT_LT(limiter.gain(), 0.6f) << "the blow was turned down";
    auto quiet = sine(4000, kRate / 2);
    limiter.process(quiet.data(), kRate / 2);
    EXPECT_GT(limiter.gain(), 0.99f) << "half a second later the music is back at its level";
    // Skipping half the samples leaves out the first quarter of a second, while the gain is still
    // rising.
    EXPECT_NEAR(peak(quiet, quiet.size() / 2), 8000, 40) << "within half a percent";
}

TEST(MixLimiterTest, BothChannelsOfAFrameTakeTheSameGain) {
    // Limited on its own, the right channel would simply double to 6000 and the ratio of 10 would
    // shrink to about 5.
    std::vector<int16_t> s = {30000, 3000, -30000, -3000};
    MixLimiter limiter(kRate, 2);
    limiter.process(s.data(), 2);
    EXPECT_LE(std::abs(s[0]), kCeiling);
    EXPECT_NEAR(static_cast<float>(s[0]) / static_cast<float>(s[1]), 10.0f, 0.01f)
        << "the stereo picture holds";
}

TEST(MixLimiterTest, NothingToProcessIsHarmless) {
    MixLimiter limiter(kRate, 2);
    limiter.process(nullptr, 100);
    int16_t one[2] = {100, 100};
    limiter.process(one, 0);
    EXPECT_EQ(one[0], 100);
    MixLimiter odd(0, 0); // a nonsense spec still makes a working limiter
    odd.process(one, 1);
    EXPECT_EQ(one[0], 200);
}

TEST(MusicDuckingTest, EffectsDuckTheMusicQuicklyAndItComesBackSlowly) {
    MusicDucking d;
    EXPECT_FLOAT_EQ(d.update(false, 1.0f / 60), 1.0f);
    d.update(true, MusicDucking::kDownSeconds / 2);
    EXPECT_NEAR(d.gain(), (1 + MusicDucking::kDucked) / 2, 1e-5f) << "halfway down, no step";
    d.update(true, 1.0f);
    EXPECT_FLOAT_EQ(d.gain(), MusicDucking::kDucked) << "down a little, never more";
    d.update(false, MusicDucking::kUpSeconds / 2);
    EXPECT_NEAR(d.gain(), (1 + MusicDucking::kDucked) / 2, 1e-5f);
    d.update(false, 1.0f);
    EXPECT_FLOAT_EQ(d.gain(), 1.0f);
    // Asked for while the gain is at 1, so any movement from a negative or NaN time would show.
    d.update(true, -1.0f);
    d.update(true, NAN);
    EXPECT_FLOAT_EQ(d.gain(), 1.0f) << "a bad frame time changes nothing";
}

} // namespace
