#pragma once
// An animator graph: parameters, one layer of states and the transitions between them. Shared by
// every animator that uses it; the per-object playback lives in Animator. The data form is in
// docs/animation.md.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/resources/Asset.h"

namespace engine {

enum class ParameterType { Float, Int, Bool, Trigger };

// One parameter's value; the field that counts depends on the parameter's type (triggers use flag).
struct ParameterValue {
    float number = 0;
    int integer = 0;
    bool flag = false;
};

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    ParameterValue defaultValue{};
};

enum class ConditionMode { True, False, Set, Equals, NotEquals, Greater, Less };

struct TransitionCondition {
    int parameter = 0;
    ConditionMode mode = ConditionMode::True;
    float number = 0; // float thresholds
    int integer = 0;  // int thresholds
};

// A transition from one state (or, with from == kAnyState, from whichever state is playing).
struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1; // normalised time of the state being left
    float duration = 0; // seconds, or a fraction of the left state's length without fixedDuration
    bool fixedDuration = true;
    float offset = 0;                 // normalised time the next state starts at
    bool canTransitionToSelf = false; // transitions from any state only
};

struct AnimatorState {
    std::string name;
    std::string tag;
    std::shared_ptr<const AnimationClip> clip; // may be null: a state without keys or events
    float speed = 1;
    bool loop = false; // the clip's own flag unless the state overrides it

    // Filled by the controller: where this state's clip tracks point in targets(), and the
    // transitions leaving this state, in the order they were written.
    std::vector<int> spriteTargets;
    std::vector<int> activeTargets;
    std::vector<int> positionTargets;
    std::vector<int> transitions;

    // A state without a clip (or with an empty one) lasts one second, so its normalised time moves.
    float length() const { return clip && clip->length() > 0 ? clip->length() : 1.0f; }
};

struct AnimatorControllerDef {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
};

class AnimatorController : public Asset {
public:
    // The states and transitions must refer to parameters and states that exist (the loader
    // checks); the constructor only precomputes the lookup tables.
    explicit AnimatorController(AnimatorControllerDef def);

    const std::vector<AnimatorParameter>& parameters() const { return def_.parameters; }
    const std::vector<AnimatorState>& states() const { return def_.states; }
    const std::vector<AnimatorTransition>& transitions() const { return def_.transitions; }
    const AnimatorState& state(int i) const { return def_.states[static_cast<size_t>(i)]; }
    const AnimatorTransition& transition(int i) const { return def_.transitions[static_cast<size_t>(i)]; }
    int defaultState() const { return def_.defaultState; }
    // Transitions from any state, in the order they were written.
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    // Every object path that a clip of this graph animates, each once.
    const std::vector<std::string>& targets() const { return targets_; }

    // -1 when there is none by that name.
    int parameterIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;

private:
    int targetIndex(const std::string& path);

    AnimatorControllerDef def_;
    std::vector<int> anyState_;
    std::vector<std::string> targets_;
};

} // namespace engine
