// Bouts of the fight scene against each level's boss, headless: the boss attacks a standing hero,
// a hero mashing attack wears boss 2001 down, and the first balance of the boss table holds (level 0
// is won by a player who walks up and mashes attack, level 5 is not).

#include <gtest/gtest.h>

#include <iostream>

#include "engine/core/World.h"
#include "game/data/GameSetting.h"
#include "game/fighters/HeroData.h"
#include "game/opponents/Boss.h"
#include "tests/game/setup/BossBout.h"

namespace {

using testing_support::BossBout;

class BossBoutSceneTest : public BossBout {};

TEST_F(BossBoutSceneTest, EachLevelsBossAttacksAStandingHero) {
    for (int level = 0; level < 6; ++level) {
        SCOPED_TRACE(level);
        enter(level, 11);
        EXPECT_EQ(boss().bossDate->enemyId, 2001 + level);
        for (int i = 0; i < 8 * 60; ++i)
            frame({});
        EXPECT_LT(heroData().GetHP(), 500) << "the boss walked up and struck";
        EXPECT_EQ(text("Canvas/UI/BloodManager/HeroBlood/hp_text"),
                  std::to_string(heroData().GetHP()) + "/500");
        EXPECT_TRUE(tw.errors().empty()) << tw.errors().front();
    }
}

TEST_F(BossBoutSceneTest, MashingAttackWearsBoss2001DownAndCanWin) {
    enter(0, 5);
    const std::string hp = "Canvas/UI/BloodManager/BossBlood/hp_text";
    ASSERT_EQ(text(hp), "600/600");
    Outcome early = play(6, false);
    EXPECT_NE(text(hp), "600/600") << "blows land on the boss's panel";
    EXPECT_LT(early.bossHP, 600);
    Outcome whole = play(200, false);
    EXPECT_TRUE(whole.heroWon) << "hero " << whole.heroHP << ", boss " << whole.bossHP;
    EXPECT_EQ(text(hp), "0/600");
    EXPECT_EQ(game::GameSetting::gameState, game::GameState::GameResult);
}

TEST_F(BossBoutSceneTest, LevelZeroIsWonByANewPlayerAndLevelFiveIsAChallenge) {
    // Eight bouts a level, each its own seed, with a player who walks up, mashes attack and now and
    // then tries a skill.
    int wins[6] = {};
    const int bouts = 8;
    for (int level : {0, 5}) {
        for (int seed = 1; seed <= bouts; ++seed) {
            enter(level, static_cast<uint64_t>(seed));
            Outcome o = play(240, true);
            wins[level] += o.heroWon;
            std::cout << "level " << level << " seed " << seed << ": " << (o.heroWon ? "won" : "lost")
                      << " in " << o.seconds << " s, hero " << o.heroHP << ", boss " << o.bossHP << "\n";
        }
    }
    EXPECT_GE(wins[0], bouts * 3 / 4) << "level 0 is beaten in one or two tries";
    EXPECT_LE(wins[5], bouts / 4) << "level 5 is not beaten by mashing";
}

} // namespace
