#pragma once
// Reads clips and animator graphs from their JSON (docs/animation.md). Faults that spoil the whole
// file throw LoadError "<file>: <place>: <reason>"; a faulty state, transition, condition, track or
// event is logged the same way and left out, and the rest loads.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/base/Value.h"

namespace engine {

class Resources;

class AnimReader {
public:
    AnimReader(Resources& resources, std::string file) : resources_(resources), file_(std::move(file)) {}

    // A clip file holds one clip, or a library of clips under "clips" of which `entry` picks one.
    AnimationClipDef readClipFile(const Value& doc, std::string_view entry);
    AnimatorControllerDef readController(const Value& doc);

private:
    // Where a clip's settings come from, most important first: the clip's own definition, the
    // manifest entry it is based on, the library's defaults, the manifest's defaults.
    struct ClipSources {
        const Value* own = nullptr;
        const Value* base = nullptr;
        const Value* library = nullptr;
        const Value* manifest = nullptr;
        const Value* find(std::string_view key, bool inherited) const;
    };

    AnimationClipDef readClip(const ClipSources& src);
    void readTrack(const Value& v, AnimationClipDef& clip);
    void readEvent(const Value& v, float fps, AnimationClipDef& clip);
    std::shared_ptr<const AnimationClip> readStateClip(const Value& v, const std::string& library,
                                                       const std::string& stateName);
    AnimatorParameter readParameter(const Value& v);
    TransitionCondition readCondition(const Value& v, const AnimatorControllerDef& def);
    AnimatorTransition readTransition(const Value& v, const AnimatorControllerDef& def);

    float number(const Value& v, const char* what);
    float number(const Value& object, std::string_view key, float fallback);
    bool boolean(const Value& object, std::string_view key, bool fallback);
    std::string string(const Value& object, std::string_view key, const std::string& fallback);
    const Value& array(const Value& object, std::string_view key);

    [[noreturn]] void fail(const std::string& reason) const;
    // Runs one item's reading; a LoadError is logged with the place and the item is skipped.
    void item(const std::string& segment, const std::function<void()>& read);
    std::string where() const;

    struct Scope {
        Scope(AnimReader& r, std::string segment) : reader(r) { reader.place_.push_back(std::move(segment)); }
        ~Scope() { reader.place_.pop_back(); }
        AnimReader& reader;
    };

    Resources& resources_;
    std::string file_;
    std::vector<std::string> place_;
};

} // namespace engine
