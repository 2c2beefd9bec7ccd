#pragma once
// A component that writes every hook it receives into a journal, for lifecycle tests.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Template.h"

namespace testing_support {

struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    bool contains(const std::string& s) const {
        for (auto& l : lines)
            if (l == s)
                return true;
        return false;
    }
    int indexOf(const std::string& s) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == s)
                return static_cast<int>(i);
        return -1;
    }
};

// The journal scene-loaded recorders write to (tests reset it).
Journal& sharedJournal();

class HookRecorder : public engine::Component {
public:
    std::string label;
    // When set, awake() instantiates this template (as a boss helper does with its boss).
    std::shared_ptr<const engine::Template> spawnOnAwake;
    bool throwInUpdate = false;
    int updates = 0;
    int fixedUpdates = 0;
    int pings = 0;
    int lastArg = 0;

    void awake() override;
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override;
    void fixedUpdate() override { ++fixedUpdates; }
    void lateUpdate() override {}
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    void Ping() { ++pings; }
    void PingWith(int value) {
        ++pings;
        lastArg = value;
    }

    static void reflect(engine::TypeBuilder<HookRecorder>& t) {
        t.field("label", &HookRecorder::label);
        t.field("spawnOnAwake", &HookRecorder::spawnOnAwake);
        t.field("throwInUpdate", &HookRecorder::throwInUpdate);
        t.method("Ping", &HookRecorder::Ping);
        t.method("PingWith", &HookRecorder::PingWith);
    }

private:
    void note(const char* hook) { sharedJournal().add(label + ":" + hook); }
};

} // namespace testing_support
