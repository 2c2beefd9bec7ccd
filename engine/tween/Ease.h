#pragma once
// Easing curves: how a tween's progress (0 to 1 in time) maps to the share of the change applied.
// The curves come from the tweeny library; out-quad is the default of every tween.

#include <array>
#include <string_view>

#include "engine/scene/FieldCodec.h"

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased share of the change at time share t (0..1). 0 gives 0 and 1 gives 1 for every curve;
// back and elastic overshoot in between.
float evaluateEase(Ease ease, float t);

// The names data uses ("OutQuad", "InOutBack", ...).
constexpr auto enumNames(Ease) {
    using E = Ease;
    return std::array{
        EnumName<E>{"Linear", E::Linear},           EnumName<E>{"InQuad", E::InQuad},
        EnumName<E>{"OutQuad", E::OutQuad},         EnumName<E>{"InOutQuad", E::InOutQuad},
        EnumName<E>{"InCubic", E::InCubic},         EnumName<E>{"OutCubic", E::OutCubic},
        EnumName<E>{"InOutCubic", E::InOutCubic},   EnumName<E>{"InQuart", E::InQuart},
        EnumName<E>{"OutQuart", E::OutQuart},       EnumName<E>{"InOutQuart", E::InOutQuart},
        EnumName<E>{"InQuint", E::InQuint},         EnumName<E>{"OutQuint", E::OutQuint},
        EnumName<E>{"InOutQuint", E::InOutQuint},   EnumName<E>{"InSine", E::InSine},
        EnumName<E>{"OutSine", E::OutSine},         EnumName<E>{"InOutSine", E::InOutSine},
        EnumName<E>{"InExpo", E::InExpo},           EnumName<E>{"OutExpo", E::OutExpo},
        EnumName<E>{"InOutExpo", E::InOutExpo},     EnumName<E>{"InCirc", E::InCirc},
        EnumName<E>{"OutCirc", E::OutCirc},         EnumName<E>{"InOutCirc", E::InOutCirc},
        EnumName<E>{"InBack", E::InBack},           EnumName<E>{"OutBack", E::OutBack},
        EnumName<E>{"InOutBack", E::InOutBack},     EnumName<E>{"InElastic", E::InElastic},
        EnumName<E>{"OutElastic", E::OutElastic},   EnumName<E>{"InOutElastic", E::InOutElastic},
        EnumName<E>{"InBounce", E::InBounce},       EnumName<E>{"OutBounce", E::OutBounce},
        EnumName<E>{"InOutBounce", E::InOutBounce},
    };
}

// How a tween with several loops plays each one after the first.
enum class LoopType {
    Restart,     // from the start again
    Yoyo,        // forwards, then backwards, then forwards...
    Incremental, // each loop continues from where the last ended (a tweener's change is added again)
};

constexpr auto enumNames(LoopType) {
    return std::array{EnumName<LoopType>{"Restart", LoopType::Restart},
                      EnumName<LoopType>{"Yoyo", LoopType::Yoyo},
                      EnumName<LoopType>{"Incremental", LoopType::Incremental}};
}

} // namespace engine
