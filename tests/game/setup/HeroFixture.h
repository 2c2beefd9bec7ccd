#pragma once
// The hero in a small fight, in the game's world (GameFixture: everything the app boots, as the hero's
// template holds an opponents' effect): the registry, the shipped hero template (its graph, clips and
// sounds), a target fighter one unit in front of it facing it, the status panel and a fixed joystick,
// over a resource root whose hero table each test may choose (HeroRoot). Stand-ins for the pool front
// and the action pad record what the hero asks of them.

#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "game/fighters/ActionButtons.h"
#include "game/fighters/ObjectSpawner.h"
#include "tests/game/setup/GameFixture.h"
#include "tests/game/setup/HeroRoot.h"

namespace game {
class Actor;
class Hero;
class HeroAttack;
class HeroData;
class HeroSound;
} // namespace game

namespace hero_testing {

// One row as the game ships it; tests that need other numbers pass their own table.
inline const char* kHeroTable = R"(<Infos>
  <Info hp="500" mp="100" atk="20" dis_atk_min="1.5" dis_atk_min_y="0.3"
        skill1Id="1" skill1CD="6" skill1CostMp="20" skill1Point="60"
        skill2Id="2" skill2CD="10" skill2CostMp="30" skill2Point="90"
        skill3Id="3" skill3CD="18" skill3CostMp="50" skill3Point="160"/>
</Infos>)";

// Records every spawn instead of keeping a pool.
class RecordingSpawner : public game::ObjectSpawner {
public:
    struct Spawn {
        std::string prefab;
        engine::Vec3 position;
        engine::Quat rotation;
    };
    std::vector<Spawn> spawns;
    std::vector<std::string> registered;

    void awake() override { publish(); }
    void onDestroy() override { withdraw(); }
    void Init(const TemplateRef& o) override { registered.push_back(o ? o->resourcePath() : "null"); }
    engine::GameObject* SpawnOne(const TemplateRef& prefab, engine::Vec3 pos, engine::Quat rot) override {
        spawns.push_back({prefab ? prefab->resourcePath() : "null", pos, rot});
        return nullptr;
    }
    engine::GameObject* SpawnOne(const TemplateRef& prefab) override {
        return SpawnOne(prefab, {}, engine::Quat::identity());
    }
    static void reflect(engine::TypeBuilder<RecordingSpawner>&) {}
};

// An action pad with no buttons drawn: its events are raised by the test.
class TestPad : public game::ActionButtons {
public:
    void awake() override { publish(); }
    void onDestroy() override { withdraw(); }
    static void reflect(engine::TypeBuilder<TestPad>&) {}
};

// HeroRoot comes first: its folder is made before the world and removed after it.
class HeroFixture : private HeroRoot, public testing_support::GameFixture {
protected:
    explicit HeroFixture(const std::string& heroTable = kHeroTable);

    // Loads the scene; with `withPool`/`withPad` the stand-ins are made first, as the fight scene does.
    // `clean`: the load must log no error.
    void load(bool withPool = true, bool withPad = false, bool clean = true);

    // One frame of 1/60 s with these input events first.
    void frame(std::vector<engine::InputEvent> input = {});
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // A key pressed in one frame and released in the next.
    void tap(engine::Key key);
    // Frames until the hero's animator is in `state` (at most `limit`); false if it never gets there.
    bool runUntilState(const std::string& state, int limit = 120);

    game::Hero& hero();
    game::HeroData& data();
    game::HeroAttack& attack();
    game::HeroSound& sound();
    game::Actor& target();
    std::string currentState();
    std::string text(const std::string& path);
    float fill(const std::string& path);

    static engine::InputEvent key(engine::InputEvent::Type type, engine::Key k) { return {type, k, 0, {}}; }
    static engine::InputEvent pointer(engine::InputEvent::Type type, int id, engine::Vec2 p) {
        return {type, engine::Key::Unknown, id, p};
    }

    RecordingSpawner* spawner = nullptr;
    TestPad* pad = nullptr;
};

} // namespace hero_testing
