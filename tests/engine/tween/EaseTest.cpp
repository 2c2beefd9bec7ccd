/*
 * Checks the function that turns normalised time into eased progress. It covers the two ends and
 * the clamping outside them for each named curve, hand-computed values for a selection, the
 * midpoint of the in-out curves, and the overshoot of two others. No world or frame stepping is
 * involved.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::Ease;
using engine::evaluateEase;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (auto& n : enumNames(Ease{})) {
        SCOPED_TRACE(std::string(n.name));
        // The ends are compared exactly, with no tolerance, because a small error at 1 would leave
        // a finished tween beside its target.
        EXPECT_EQ(evaluateEase(n.value, 0), 0.0f);
        EXPECT_EQ(evaluateEase(n.value, 1), 1.0f);
        EXPECT_EQ(evaluateEase(n.value, -0.5f), 0.0f);
        EXPECT_EQ(evaluateEase(n.value, 1.5f), 1.0f);
    }
}

TEST(EaseTest, CurvesAtKeyPoints) {
    const float pi = 3.14159265f;
    struct Case {
        Ease ease;
        float t, expected;
    };
    // In-out quad needs a point in each half: 2 × 0.25² = 0.125 before the middle, 1 − 2 × 0.25² =
    // 0.875 after it.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 1 - 0.03125f},
        {Ease::InSine, 0.5f, 1 - std::cos(pi / 4)},
        {Ease::OutSine, 0.5f, std::sin(pi / 4)},
        {Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::OutBounce, 1 / 2.75f, 1.0f}, // the first landing
        {Ease::InBounce, 1 - 1 / 2.75f, 0.0f},
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)}, // dips below zero
    };
    for (auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-4f);
    }
    for (Ease symmetric : {Ease::InOutQuad, Ease::InOutCubic, Ease::InOutSine, Ease::InOutExpo,
                           Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce})
        EXPECT_NEAR(evaluateEase(symmetric, 0.5f), 0.5f, 1e-4f) << static_cast<int>(symmetric);
}

TEST(EaseTest, BackAndElasticOvershootTheEnd) {
    float maxBack = 0, maxElastic = 0;
    // Samples 0.01 to 0.99, leaving out the ends, which are fixed at 0 and 1.
    for (int i = 1; i < 100; ++i) {
        maxBack = std::max(maxBack, evaluateEase(Ease::OutBack, i / 100.0f));
        maxElastic = std::max(maxElastic, evaluateEase(Ease::OutElastic, i / 100.0f));
    }
    EXPECT_GT(maxBack, 1.05f);
    EXPECT_GT(maxElastic, 1.05f);
}
