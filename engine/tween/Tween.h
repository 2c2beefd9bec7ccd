#pragma once
// A handle to a tween in a world's tween system: settings are chained on it, controls called through
// it. It is a small value; once its tween is killed (or completed with auto-kill on) every call is a
// quiet no-op and isActive() reads false.
//
//   auto& tweens = engine::TweenSystem::of(world);
//   tweens.move(hero, {3, 0, 0}, 0.5f).setEase(engine::Ease::OutBack).onComplete([] { ... });

#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace engine {

class Object;
class TweenSystem;

class Tween {
public:
    Tween() = default;
    Tween(TweenSystem* system, TweenId id) : system_(system), id_(id) {}

    TweenId id() const { return id_; }
    TweenSystem* system() const { return system_; }
    // The tween still exists (not killed, not auto-killed after completing).
    bool isActive() const;
    explicit operator bool() const { return isActive(); }

    // --- settings (before it plays; a tween put in a sequence follows the sequence's time) ---
    Tween& setEase(Ease ease);
    // count: loops in all (1 plays once), -1 loops forever.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    Tween& setDelay(float seconds);
    // On (the default): the tween is killed when it completes. Off: it stays to be replayed.
    Tween& setAutoKill(bool on);
    // Runs on real time, ignoring the time scale (a pause menu that plays at time scale 0).
    Tween& setIndependent(bool on);
    // The end value is added to the start value instead of being one itself.
    Tween& setRelative(bool on);
    // The tween ends quietly once this object (or component) is destroyed.
    Tween& setLink(Object& object);
    // Callbacks: once when it first plays after its delay; each time a loop ends; when it completes
    // playing forward; when it arrives back at its start playing backwards; when it is killed.
    Tween& onStart(std::function<void()> f);
    Tween& onStepComplete(std::function<void()> f);
    Tween& onComplete(std::function<void()> f);
    Tween& onRewind(std::function<void()> f);
    Tween& onKill(std::function<void()> f);

    // --- controls ---
    void play(); // resumes in the direction it had
    void pause();
    // Back to the start (values too) and playing forward again, delay included.
    void restart(bool includeDelay = true);
    // Plays forward, or backwards, from where it stands; a completed tween that was not killed too.
    void playForward();
    void playBackwards();
    // Jumps to the end: end values written, completion callbacks called.
    void complete();
    // Back to the start and paused.
    void rewind();
    // Gone at once; with complete = true its end values are written and onComplete called first.
    void kill(bool complete = false);

    // --- state ---
    bool isPlaying() const;
    bool isComplete() const;
    bool isBackwards() const;
    // Seconds played, delay excluded, earlier loops included (goes down while playing backwards).
    float elapsed() const;
    // One loop, or with includeLoops all of them (infinity when endless). Delay excluded.
    float duration(bool includeLoops = true) const;
    int completedLoops() const;

protected:
    TweenSystem* system_ = nullptr;
    TweenId id_;
};

} // namespace engine
