// The shipped duel scene with the real art and animation graphs: a throw plays through the
// knock-back states of the hero's graph and ends on its feet.

#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "game/fighters/Actor.h"
#include "tests/game/setup/GameFixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

class DuelSceneTest : public GameFixture {
protected:
    DuelSceneTest() : GameFixture(testing_support::assetsDir() + "/resources") {}
};

TEST_F(DuelSceneTest, AThrowPlaysTheKnockBackStatesAndTheHeroGetsUp) {
    loadScene("duel");
    tw.step();
    Actor& hero = actor("Hero");
    Actor& boss = actor("Boss");
    hero.TakeBigDamage(&boss.gameObject(), 10, false);
    std::set<std::string> states;
    for (int i = 0; i < 600 && !(hero.flyState == Actor::FlyState::End && hero.IsCurrentAnimaName("idle"));
         ++i) {
        tw.step();
        states.insert(hero._animator->currentStateName());
    }
    for (const char* s : {"rise", "fall", "bounce", "lying", "getUp", "idle"})
        EXPECT_TRUE(states.count(s)) << s;
    EXPECT_FLOAT_EQ(hero.transform().position().y, -1.3f);
    EXPECT_TRUE(hero.canControl);
    EXPECT_TRUE(tw.errors().empty()) << tw.errors().front();
}

} // namespace
