/*
 * Prepares a graph for playback by turning target paths and transition origins into index lists,
 * so animators need not compare path strings each frame. Lookups by name return the first match,
 * or -1.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorController::AnimatorController(AnimatorControllerDef def) : def_(std::move(def)) {
    for (auto& s : def_.states) {
        if (!s.clip)
            continue;
        // Pushed in track order, one entry per track, because the animator reads these lists with
        // the track's index.
        for (auto& t : s.clip->spriteTracks())
            s.spriteTargets.push_back(targetIndex(t.target));
        for (auto& t : s.clip->activeTracks())
            s.activeTargets.push_back(targetIndex(t.target));
        for (auto& t : s.clip->positionTracks())
            s.positionTargets.push_back(targetIndex(t.target));
    }
    for (size_t i = 0; i < def_.transitions.size(); ++i) {
        int from = def_.transitions[i].from;
        if (from == AnimatorTransition::kAnyState)
            anyState_.push_back(static_cast<int>(i));
        else
            def_.states[static_cast<size_t>(from)].transitions.push_back(static_cast<int>(i));
    }
}

// Gives each distinct path one index: two states that animate "body" share it, and so share the
// animator's binding.
int AnimatorController::targetIndex(const std::string& path) {
    for (size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i] == path)
            return static_cast<int>(i);
    targets_.push_back(path);
    return static_cast<int>(targets_.size() - 1);
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < def_.parameters.size(); ++i)
        if (def_.parameters[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < def_.states.size(); ++i)
        if (def_.states[i].name == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace engine
