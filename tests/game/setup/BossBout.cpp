/*
 * Drives a fight level frame by frame with synthetic key events and a scripted player. A bout
 * begins with enter, which loads the level and clears the key state; play then picks keys from the
 * positions of hero and boss and passes them to frame. There, held_ carries the previous frame's
 * keys, so that only changes become events. The outcome is read from the two fighters' hit points
 * once play stops.
 */
#include "tests/game/setup/BossBout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Text.h"
#include "game/data/GameSetting.h"
#include "game/fighters/HeroData.h"
#include "game/opponents/Boss.h"
#include "game/opponents/BossHelper.h"
#include "game/setup/GameTypes.h"

namespace testing_support {

BossBout::BossBout() : GameFixture(assetsDir() + "/resources") {}

void BossBout::enter(int level, uint64_t seed) {
    // Seeded before the level loads, so that random draws made while loading repeat with the seed
    // too.
    tw->random().setSeed(seed);
    ASSERT_TRUE(game::startLevel(tw.world(), level));
    ASSERT_TRUE(tw.errors().empty()) << tw.errors().front();
    // The opening that starts the bout is not part of this scene yet: the bout runs at once.
    game::GameSetting::gameState = game::GameState::Game;
    // Keys held when the last bout ended are let go, as a player's fingers would be.
    tw->input().releaseAll();
    // Cleared together with the input state: a key left in here would count as still held, and
    // frame would send no KeyDown for it.
    held_.clear();
    tick_ = 0;
}

void BossBout::frame(std::initializer_list<engine::Key> held) {
    tw->beginFrame();
    auto send = [&](engine::InputEvent::Type type, engine::Key k) {
        engine::InputEvent e;
        e.type = type;
        e.key = k;
        tw->input().handle(e);
    };
    // A key in both lists sends nothing, so a hold gives one KeyDown and, later, one KeyUp.
    for (engine::Key k : held_)
        if (std::find(held.begin(), held.end(), k) == held.end())
            send(engine::InputEvent::Type::KeyUp, k);
    for (engine::Key k : held)
        if (std::find(held_.begin(), held_.end(), k) == held_.end())
            send(engine::InputEvent::Type::KeyDown, k);
    held_.assign(held.begin(), held.end());
    tw->frame(1.0f / 60);
    ++tick_;
}

BossBout::Outcome BossBout::play(float seconds, bool skills) {
    Outcome out;
    int frames = static_cast<int>(seconds * 60);
    int nextSkill = 0;
    // Frames count from zero on each call, so a second play carries on the same bout with a fresh
    // time limit.
    for (int i = 0; i < frames && game::GameSetting::gameState == game::GameState::Game; ++i) {
        engine::Vec3 h = tw->find("Hero")->transform().position();
        engine::Vec3 b = boss().transform().position();
        float dx = b.x - h.x;
        float dy = b.y - h.y;
        std::vector<engine::Key> keys;
        // Into the boss's lane first, then to arm's length on its near side.
        if (dy > 0.12f)
            keys.push_back(engine::Key::Up);
        else if (dy < -0.12f)
            keys.push_back(engine::Key::Down);
        if (std::fabs(dx) > 1.0f)
            keys.push_back(dx > 0 ? engine::Key::Right : engine::Key::Left);
        bool close = keys.empty();
        if (close && (i / 6) % 2 == 0)
            keys.push_back(engine::Key::J); // a press every 12 frames, five a second
        if (close && skills && i >= nextSkill) {
            static const engine::Key kSkills[] = {engine::Key::U, engine::Key::I, engine::Key::O};
            // The key follows the frame's ten-second slot: a try at frame 650 uses slot 1, which
            // is I, and the next comes at 1250 or later.
            keys.push_back(kSkills[(i / 600) % 3]);
            nextSkill = i + 600; // one skill try every ten seconds
        }
        switch (keys.size()) {
        case 0:
            frame({});
            break;
        case 1:
            frame({keys[0]});
            break;
        case 2:
            frame({keys[0], keys[1]});
            break;
        default:
            frame({keys[0], keys[1], keys[2]});
            break;
        }
        out.seconds = static_cast<float>(i + 1) / 60;
    }
    out.heroHP = heroData().GetHP();
    out.bossHP = boss().bossDate->HP;
    // Both flags stay false when time runs out with both fighters standing.
    out.heroWon = out.bossHP <= 0;
    out.heroLost = out.heroHP <= 0;
    return out;
}

game::Boss& BossBout::boss() {
    game::Boss* b = game::BossHelper::share ? game::BossHelper::share->boss() : nullptr;
    EXPECT_TRUE(b);
    return *b;
}

game::HeroData& BossBout::heroData() {
    return *tw->find("Hero")->getComponent<game::HeroData>();
}

std::string BossBout::text(const std::string& path) {
    engine::GameObject* o = tw->find(path);
    return o ? o->getComponent<engine::Text>()->getText() : "<no " + path + ">";
}

} // namespace testing_support
