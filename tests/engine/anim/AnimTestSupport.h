#pragma once
// What the animation tests share: a world with the animation module, sprites that load without
// decoding pictures, a component that records the clip events it receives, and graphs written
// inline.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "support/TestWorld.h"

namespace anim_test {

struct Received {
    std::string method;
    std::string arg;
    uint64_t frame = 0;
};

// Receives the test clips' events: Hit(), Effect(), Count(int), Amount(float), Say(string), and
// Boom(), which throws.
class EventLog : public engine::Component {
public:
    std::vector<Received> received;

    void Hit() { note("Hit", ""); }
    void Effect() { note("Effect", ""); }
    void Count(int n) { note("Count", std::to_string(n)); }
    void Amount(float f) { note("Amount", std::to_string(f)); }
    void Say(std::string s) { note("Say", s); }
    void Boom() { throw std::runtime_error("boom"); }
    int count(std::string_view method) const;
    std::vector<std::string> methods() const;

    static void reflect(engine::TypeBuilder<EventLog>& t) {
        t.method("Hit", &EventLog::Hit);
        t.method("Effect", &EventLog::Effect);
        t.method("Count", &EventLog::Count);
        t.method("Amount", &EventLog::Amount);
        t.method("Say", &EventLog::Say);
        t.method("Boom", &EventLog::Boom);
    }

private:
    void note(std::string method, std::string arg);
};

class AnimFixture {
public:
    explicit AnimFixture(std::string root = "");

    testing_support::TestWorld tw;
    // A graph from inline JSON, read as the loader reads files.
    std::shared_ptr<const engine::AnimatorController> graph(std::string_view json);
    // An object with a sprite renderer, an event log and an animator playing the graph.
    engine::Animator& animated(std::shared_ptr<const engine::AnimatorController> g,
                               const std::string& name = "Hero");
    EventLog& events(engine::Animator& a) { return *a.getComponent<EventLog>(); }
    // Steps frames of real time.
    void frames(int n, float seconds = 1.0f / 60.0f) { tw.step(n, seconds); }
    int warningsMentioning(std::string_view text) const;
};

} // namespace anim_test
