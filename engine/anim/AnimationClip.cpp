/*
 * Sorts a clip's keys and events once, at construction, because the binary search in keyAt needs
 * keys in time order, and samples position tracks between neighbouring keys.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

namespace {
template <class Key> void sortKeys(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}
} // namespace

AnimationClip::AnimationClip(AnimationClipDef def) : def_(std::move(def)) {
    for (auto& t : def_.spriteTracks)
        sortKeys(t.keys);
    for (auto& t : def_.activeTracks)
        sortKeys(t.keys);
    for (auto& t : def_.positionTracks)
        sortKeys(t.keys);
    sortKeys(def_.events);
}

Vec3 AnimationClip::samplePosition(const PositionTrack& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty())
        return {};
    size_t i = keyAt(keys, time);
    // Before the first key the factor below would be negative, so that key is returned unblended.
    if (track.interpolation == KeyInterpolation::Step || i + 1 >= keys.size() || time <= keys[i].time)
        return keys[i].position;
    float span = keys[i + 1].time - keys[i].time;
    if (span <= 0)
        return keys[i + 1].position;
    // With keys at 1 s and 3 s, a time of 1.5 s gives 0.5 / 2 = 0.25 of the way.
    return Vec3::lerp(keys[i].position, keys[i + 1].position, (time - keys[i].time) / span);
}

} // namespace engine
