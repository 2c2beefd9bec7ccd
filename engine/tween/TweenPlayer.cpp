/*
 * Builds a tween from the component's data fields when something first asks for it, keeps the
 * handle, and passes the named controls on to it. Starting, playing, restarting and playing
 * forward go through ensureTween(), which builds a new tween when the old one has been killed;
 * pausing, killing and playing backwards act only on the handle as it stands.
 */
#include "engine/tween/TweenPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Settings are copied into the tween here, so a field changed later has no effect until the tween
// is killed and built again.
bool TweenPlayer::ensureTween() {
    if (tween_.isActive())
        return true;
    if (broken_) // reported once already
        return false;
    GameObject* obj = target ? target.get() : &gameObject();
    if (!obj) {
        log().warn("TweenPlayer on \"", gameObject().path(), "\": its target is gone; nothing to play");
        broken_ = true;
        return false;
    }
    auto& tweens = TweenSystem::of(world());
    Tween t;
    switch (kind) {
    case TweenKind::Move:
        t = tweens.move(*obj, endValue, duration);
        break;
    case TweenKind::LocalMove:
        t = tweens.localMove(*obj, endValue, duration);
        break;
    case TweenKind::Rotate:
        t = tweens.rotate(*obj, endValue, duration);
        break;
    case TweenKind::LocalRotate:
        t = tweens.localRotate(*obj, endValue, duration);
        break;
    case TweenKind::Scale:
        t = tweens.scale(*obj, endValue, duration);
        break;
    case TweenKind::Shake:
        t = tweens.shake(*obj, duration, strength, vibrato, randomness);
        break;
    case TweenKind::AnchorMove: {
        auto* rect = obj->getComponent<RectTransform>();
        if (!rect) {
            log().warn("TweenPlayer on \"", gameObject().path(), "\": \"", obj->path(),
                       "\" has no RectTransform to move");
            broken_ = true;
            return false;
        }
        t = tweens.anchorMove(*rect, endValue.xy(), duration);
        break;
    }
    case TweenKind::Color:
    case TweenKind::Fade: {
        Component* c = tweens.colorComponent(*obj);
        if (!c) {
            log().warn("TweenPlayer on \"", gameObject().path(), "\": \"", obj->path(),
                       "\" has no component with a colour to tween");
            broken_ = true;
            return false;
        }
        // Through the component type's registered colour access.
        t = kind == TweenKind::Color ? tweens.color(*c, endColor, duration)
                                     : tweens.fade(*c, endAlpha, duration);
        break;
    }
    }
    // A shake keeps the ease it was made with; the ease field does not apply to it.
    if (kind != TweenKind::Shake)
        t.setEase(ease);
    t.setDelay(delay).setLoops(loops, loopType).setAutoKill(autoKill).setIndependent(independent);
    t.setRelative(relative).setLink(*this);
    // The callback holds a handle instead of this, so a completion that comes after the component
    // is gone calls nothing.
    Handle<TweenPlayer> self(this);
    t.onComplete([self] {
        if (self)
            self->onComplete.invoke();
    });
    // A new tween counts as playing from the moment it is made. Pausing it leaves the start to the
    // caller, which is what lets autoPlay = false hold it still.
    t.pause();
    tween_ = t;
    return true;
}

void TweenPlayer::start() {
    if (autoPlay && ensureTween())
        tween_.play();
}

void TweenPlayer::onDestroy() {
    tween_.kill();
}

void TweenPlayer::PlayForward() {
    if (ensureTween())
        tween_.playForward();
}

void TweenPlayer::PlayBackwards() {
    // Never played: it already stands at its start.
    tween_.playBackwards();
}

void TweenPlayer::Restart() {
    if (ensureTween())
        tween_.restart();
}

void TweenPlayer::Pause() {
    tween_.pause();
}

void TweenPlayer::Play() {
    if (ensureTween())
        tween_.play();
}

void TweenPlayer::Kill() {
    tween_.kill();
}

} // namespace engine
