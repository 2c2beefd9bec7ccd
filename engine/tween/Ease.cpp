/*
 * Maps a tween's share of time to the share of its change by picking one tweeny curve for each
 * Ease value. evaluateEase() settles both ends itself, returns linear time unchanged and hands the
 * other curves to run(), which plays them from 0 to 1. No state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

namespace engine {

namespace {
// The float ends make the library work in float, where integer ends would lose the fraction. From
// 0 to 1 the result is the share itself: at t = 0.5, InQuad gives 0.25 and OutQuad 0.75.
template <class Curve> float run(const Curve& curve, float t) {
    return curve.run(t, 0.0f, 1.0f);
}
} // namespace

float evaluateEase(Ease ease, float t) {
    // The ends are exact whatever the curve's arithmetic does there, so a finished tween lands on
    // its end value.
    if (t <= 0)
        return 0;
    // With the test above this also clamps: 1.2 gives 1 and -0.3 gives 0.
    if (t >= 1)
        return 1;
    using tweeny::easing;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return run(easing::quadraticIn, t);
    case Ease::OutQuad:
        return run(easing::quadraticOut, t);
    case Ease::InOutQuad:
        return run(easing::quadraticInOut, t);
    case Ease::InCubic:
        return run(easing::cubicIn, t);
    case Ease::OutCubic:
        return run(easing::cubicOut, t);
    case Ease::InOutCubic:
        return run(easing::cubicInOut, t);
    case Ease::InQuart:
        return run(easing::quarticIn, t);
    case Ease::OutQuart:
        return run(easing::quarticOut, t);
    case Ease::InOutQuart:
        return run(easing::quarticInOut, t);
    case Ease::InQuint:
        return run(easing::quinticIn, t);
    case Ease::OutQuint:
        return run(easing::quinticOut, t);
    case Ease::InOutQuint:
        return run(easing::quinticInOut, t);
    case Ease::InSine:
        return run(easing::sinusoidalIn, t);
    case Ease::OutSine:
        return run(easing::sinusoidalOut, t);
    case Ease::InOutSine:
        return run(easing::sinusoidalInOut, t);
    case Ease::InExpo:
        return run(easing::exponentialIn, t);
    case Ease::OutExpo:
        return run(easing::exponentialOut, t);
    case Ease::InOutExpo:
        return run(easing::exponentialInOut, t);
    case Ease::InCirc:
        return run(easing::circularIn, t);
    case Ease::OutCirc:
        return run(easing::circularOut, t);
    case Ease::InOutCirc:
        return run(easing::circularInOut, t);
    // Back and elastic results are passed on unclamped, so callers must cope with shares below 0
    // or above 1.
    case Ease::InBack:
        return run(easing::backIn, t);
    case Ease::OutBack:
        return run(easing::backOut, t);
    case Ease::InOutBack:
        return run(easing::backInOut, t);
    case Ease::InElastic:
        return run(easing::elasticIn, t);
    case Ease::OutElastic:
        return run(easing::elasticOut, t);
    case Ease::InOutElastic:
        return run(easing::elasticInOut, t);
    case Ease::InBounce:
        return run(easing::bounceIn, t);
    case Ease::OutBounce:
        return run(easing::bounceOut, t);
    case Ease::InOutBounce:
        return run(easing::bounceInOut, t);
    }
    // Reached only by a value outside the enumerators, such as a cast integer, which then eases
    // linearly.
    return t;
}

} // namespace engine
