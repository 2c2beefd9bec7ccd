#pragma once
// One animation: a length in seconds, whether it loops, keyed tracks and named events.
//
// Tracks address objects by a path from the animator's object ("" is the object itself, "body" a
// child). A sprite track sets the sprite of the target's SpriteRenderer, an active track switches the
// target on and off, a position track moves the target's local position (stepped or linear). Keys
// hold from their time until the next key; before the first key the first key holds.
//
// Events call a method by name (no argument, or one int, float or string) on every component of the
// animator's object whenever playback crosses their time. The data form is in docs/animation.md.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Reflection.h"
#include "engine/resources/Asset.h"

namespace engine {

class Sprite;

enum class KeyInterpolation { Step, Linear };

struct SpriteKey {
    float time = 0;
    // Null when the sprite could not be loaded (the load error is logged): the key changes nothing.
    std::shared_ptr<const Sprite> sprite;
};

struct ActiveKey {
    float time = 0;
    bool active = true;
};

struct PositionKey {
    float time = 0;
    Vec3 position{};
};

struct SpriteTrack {
    std::string target;
    std::vector<SpriteKey> keys;
};

struct ActiveTrack {
    std::string target;
    std::vector<ActiveKey> keys;
};

struct PositionTrack {
    std::string target;
    KeyInterpolation interpolation = KeyInterpolation::Step;
    std::vector<PositionKey> keys;
};

struct ClipEvent {
    float time = 0;
    std::string method;
    // Built once at load, so firing an event copies nothing.
    Arg arg;
};

struct AnimationClipDef {
    float length = 0;
    bool loop = false;
    std::vector<SpriteTrack> spriteTracks;
    std::vector<ActiveTrack> activeTracks;
    std::vector<PositionTrack> positionTracks;
    std::vector<ClipEvent> events;
};

class AnimationClip : public Asset {
public:
    // Keys and events are sorted by time (stable, so events of one time keep their written order).
    explicit AnimationClip(AnimationClipDef def);

    float length() const { return def_.length; }
    bool loop() const { return def_.loop; }
    const std::vector<SpriteTrack>& spriteTracks() const { return def_.spriteTracks; }
    const std::vector<ActiveTrack>& activeTracks() const { return def_.activeTracks; }
    const std::vector<PositionTrack>& positionTracks() const { return def_.positionTracks; }
    const std::vector<ClipEvent>& events() const { return def_.events; }

    // The key in force at a time of the clip: the last one at or before it, or the first key.
    template <class Key> static size_t keyAt(const std::vector<Key>& keys, float time) {
        size_t lo = 0, hi = keys.size();
        while (lo < hi) {
            size_t mid = (lo + hi) / 2;
            if (keys[mid].time <= time)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo == 0 ? 0 : lo - 1;
    }
    static Vec3 samplePosition(const PositionTrack& track, float time);

private:
    AnimationClipDef def_;
};

} // namespace engine
