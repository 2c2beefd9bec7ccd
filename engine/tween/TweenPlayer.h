#pragma once
// A tween set up in data on a scene object: what it moves (a target object, by default its own), how
// (kind, end value, duration, delay, ease, loops), whether it plays on its own at start, and calls to
// make when it completes. Played forwards and backwards by name ("PlayForward", "PlayBackwards"), so a
// panel that shows on a forward play hides again on a backward one.
//
//   { "type": "TweenPlayer", "fields": { "kind": "LocalMove", "endValue": [0, -200, 0], "duration": 0.3,
//     "ease": "OutBack", "autoPlay": false, "independent": true } }
//
// The tween is made when first needed and kept (autoKill off by default), reading its start values
// when it first plays.

#include <array>

#include "engine/base/Math.h"
#include "engine/core/CallList.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldCodec.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

// AnchorMove: a UI element's anchored position (endValue's x and y, canvas units).
enum class TweenKind { Move, LocalMove, Rotate, LocalRotate, Scale, Color, Fade, Shake, AnchorMove };

constexpr auto enumNames(TweenKind) {
    using K = TweenKind;
    return std::array{EnumName<K>{"Move", K::Move},
                      EnumName<K>{"LocalMove", K::LocalMove},
                      EnumName<K>{"Rotate", K::Rotate},
                      EnumName<K>{"LocalRotate", K::LocalRotate},
                      EnumName<K>{"Scale", K::Scale},
                      EnumName<K>{"Color", K::Color},
                      EnumName<K>{"Fade", K::Fade},
                      EnumName<K>{"Shake", K::Shake},
                      EnumName<K>{"AnchorMove", K::AnchorMove}};
}

class TweenPlayer : public Component {
public:
    Handle<GameObject> target; // null: this object
    TweenKind kind = TweenKind::LocalMove;
    Vec3 endValue{}; // position, Euler degrees or scale
    Color endColor = Color::white();
    float endAlpha = 0;
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;
    bool autoKill = false;
    bool independent = false; // real time: plays while the time scale is 0
    bool relative = false;    // endValue is an offset from the start
    float strength = 1;       // shake
    int vibrato = 10;
    float randomness = 90;
    CallList onComplete;

    void PlayForward();
    void PlayBackwards();
    void Restart();
    void Pause();
    void Play();
    void Kill();

    // The tween as it stands (inactive before it is first needed, or after a kill).
    Tween tween() const { return tween_; }

    void start() override;
    void onDestroy() override;

    static void reflect(TypeBuilder<TweenPlayer>& t) {
        t.field("target", &TweenPlayer::target);
        t.field("kind", &TweenPlayer::kind);
        t.field("endValue", &TweenPlayer::endValue);
        t.field("endColor", &TweenPlayer::endColor);
        t.field("endAlpha", &TweenPlayer::endAlpha);
        t.field("duration", &TweenPlayer::duration);
        t.field("delay", &TweenPlayer::delay);
        t.field("ease", &TweenPlayer::ease);
        t.field("loops", &TweenPlayer::loops);
        t.field("loopType", &TweenPlayer::loopType);
        t.field("autoPlay", &TweenPlayer::autoPlay);
        t.field("autoKill", &TweenPlayer::autoKill);
        t.field("independent", &TweenPlayer::independent);
        t.field("relative", &TweenPlayer::relative);
        t.field("strength", &TweenPlayer::strength);
        t.field("vibrato", &TweenPlayer::vibrato);
        t.field("randomness", &TweenPlayer::randomness);
        t.field("onComplete", &TweenPlayer::onComplete);
        t.method("PlayForward", &TweenPlayer::PlayForward);
        t.method("PlayBackwards", &TweenPlayer::PlayBackwards);
        t.method("Restart", &TweenPlayer::Restart);
        t.method("Pause", &TweenPlayer::Pause);
        t.method("Play", &TweenPlayer::Play);
        t.method("Kill", &TweenPlayer::Kill);
    }

private:
    // Makes the tween (paused) unless it exists; false when it cannot (no colour on the target).
    bool ensureTween();

    Tween tween_;
    bool broken_ = false; // its target cannot be tweened (logged once)
};

} // namespace engine
