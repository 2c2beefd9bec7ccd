#pragma once
// Advances every enabled animator of a world once a frame, after the frame-tick hooks, delayed calls
// and routines (World's step 7), on scaled time: nothing moves while the time scale is 0.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/System.h"

namespace engine {

class Animator;
struct AnimatorState;
struct ClipEvent;
class World;

class AnimationSystem : public System {
public:
    explicit AnimationSystem(World& world) : world_(world) {}

    // The world's animation system, added (with the animation loaders) on first use.
    static AnimationSystem& of(World& world);

    void add(Animator& animator);
    void remove(Animator& animator);
    size_t animatorCount() const { return animators_.size() - holes_; }

    void animate() override;

    // Calls a clip event's method on every component of the animator's object that declares it
    // (disabled ones too, as messages do). A method nobody declares is a warning, once per name.
    void sendEvent(Animator& animator, const ClipEvent& event, const AnimatorState& state);

private:
    void compact();

    World& world_;
    // Animators that became enabled, in that order; null where one left.
    std::vector<Animator*> animators_;
    size_t holes_ = 0;
    std::set<std::string, std::less<>> warnedMethods_;
};

} // namespace engine
