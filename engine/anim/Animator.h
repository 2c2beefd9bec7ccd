#pragma once
// Plays an animator graph (AnimatorController) on its object: parameters set by name drive the
// transitions between states; the playing state's clip sets sprites, switches and moves children, and
// calls its events on the components of this object.
//
// Animators advance after the frame-tick hooks, delayed calls and routines of a frame, on scaled time
// (a time scale of 0 freezes them), so a parameter set in update() is acted on in the same frame.
// Each frame: the playing state (and, during a transition, the next one) advances and fires the
// events it crosses; then at most one transition is taken; then the clip keys are applied.
//
//   animator.setInteger("atk", 1);
//   if (animator.isTag("skill")) ...
//
// Queries answer for the state being left while a transition runs. A trigger stays set until a
// transition whose conditions use it is taken. Enabling the animator again after it was disabled
// (an object returning from a pool) starts it over: default state, default parameter values.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class AnimationSystem;
class SpriteRenderer;

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    // Multiplies every state's speed; 0 holds the animation (transitions and events still run).
    float speed = 1;

    void setController(std::shared_ptr<const AnimatorController> c);

    // Parameters by name. A name the graph lacks, or of another type, is a warning (once per name).
    void setBool(std::string_view name, bool value);
    void setInteger(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool getBool(std::string_view name) const; // a trigger reads true while set
    int getInteger(std::string_view name) const;
    float getFloat(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // The playing state (the one being left during a transition). Empty before a graph is set.
    const std::string& currentStateName() const;
    const std::string& currentStateTag() const;
    bool isName(std::string_view name) const { return currentStateName() == name; }
    bool isTag(std::string_view tag) const { return currentStateTag() == tag; }
    // 1.0 after one full play of the state's clip; it goes on growing (2.5: halfway through the third
    // loop, or 1.5 s after a one-second clip ended).
    float normalizedTime() const;
    // Seconds of scaled time until the playing state's clip ends at the present speeds (the end of
    // the current loop for a looping state); 0 once a clip has ended, infinity while held at speed 0.
    float timeLeft() const;
    bool isInTransition() const { return inTransition_; }
    // The state a running transition goes to; empty when none runs.
    const std::string& nextStateName() const;

    // Jumps to a state at the next advance (this frame when called before animation), cancelling
    // any transition. An unknown name is a warning.
    void play(std::string_view stateName, float normalizedTime = 0);

    void setSpeed(float s) { speed = s < 0 ? 0 : s; }
    float getSpeed() const { return speed; }

    void onEnable() override;
    void onDisable() override;

    // Called by AnimationSystem with this frame's scaled delta time.
    void advance(float dt);
    // Where this animator sits in its system's list (-1 when not there).
    int systemIndex() const { return systemIndex_; }
    void setSystemIndex(int i) { systemIndex_ = i; }

    void SetTrigger(std::string name) { setTrigger(name); }
    void ResetTrigger(std::string name) { resetTrigger(name); }
    void Play(std::string name) { play(name); }

    static void reflect(TypeBuilder<Animator>& t) {
        t.field("controller", &Animator::controller);
        t.field("speed", &Animator::speed);
        t.method("SetTrigger", &Animator::SetTrigger);
        t.method("ResetTrigger", &Animator::ResetTrigger);
        t.method("Play", &Animator::Play);
    }

private:
    struct Playback {
        int state = -1;
        double time = 0;     // seconds into the state, growing across loops
        double previous = 0; // time before this frame's advance
        bool fresh = false;  // entered this frame: events and exit times at the start time count
    };
    // An object a clip animates, found on first use.
    struct Binding {
        Handle<GameObject> object;
        Handle<SpriteRenderer> renderer;
        bool resolved = false;
        bool rendererResolved = false;
    };

    // Takes up the controller when it changed; false when there is none.
    bool bind();
    void restart();
    ParameterValue* parameter(std::string_view name, ParameterType type, const char* what);
    const ParameterValue* parameterValue(std::string_view name, ParameterType type) const;
    void warnOnce(std::string_view name, const char* problem);

    const AnimatorState* stateOf(const Playback& p) const;
    // Enters a state at a normalised time and fires its events at that time. False when the
    // animator was switched off or given another graph by an event.
    bool enter(Playback& p, int state, float normalizedOffset);
    bool step(Playback& p, double seconds);
    bool fireEvents(const AnimatorState& s, double from, double to, bool includeFrom);
    bool stillPlaying(uint32_t epoch) const;
    int chooseTransition() const;
    bool conditionsHold(const AnimatorTransition& t) const;
    bool exitTimeReached(const AnimatorTransition& t, const Playback& p) const;
    bool startTransition(int index);
    void applyKeys(const Playback& p);
    GameObject* target(int binding);
    SpriteRenderer* rendererOf(int binding);

    std::shared_ptr<const AnimatorController> bound_;
    std::vector<ParameterValue> params_;
    std::vector<Binding> bindings_;
    std::vector<std::string> warned_;
    Playback current_;
    Playback next_;
    bool inTransition_ = false;
    double transitionElapsed_ = 0;
    double transitionDuration_ = 0;
    int pendingState_ = -1;
    float pendingOffset_ = 0;
    bool restartOnEnable_ = false;
    uint32_t epoch_ = 0;
    int systemIndex_ = -1;
    AnimationSystem* system_ = nullptr;
};

} // namespace engine
