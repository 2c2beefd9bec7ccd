// The boss spawned for a level with its record, its HP and MP bookkeeping, the mood thresholds, the
// MP refill by animation state, and the thin data that must not crash a bout.

#include <gtest/gtest.h>

#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/data/GameSetting.h"
#include "game/fighters/CharacterHelper.h"
#include "game/fighters/HeroData.h"
#include "game/opponents/Boss.h"
#include "game/opponents/BossAttack_2004.h"
#include "game/opponents/BossHelper.h"
#include "game/opponents/BossSound.h"
#include "tests/game/setup/BossFixture.h"

namespace {

using game::Boss;
using game::BossState;
using testing_support::BossFixture;

class BossTest : public BossFixture {};

TEST_F(BossTest, LevelThreeFightsBoss2004WithItsRowAndTemplate) {
    build(3);
    Boss& b = boss();
    ASSERT_TRUE(b.bossDate);
    EXPECT_EQ(b.bossDate, game::BossHelper::share->bossDate) << "the boss shares the spawner's record";
    EXPECT_EQ(b.bossDate->enemyId, 2004);
    // A fresh boss starts full, which is why hp_text below has the same figure on both sides of
    // the slash.
    EXPECT_EQ(b.bossDate->startHP, b.bossDate->HP);
    EXPECT_EQ(b.bossDate->startMP, b.bossDate->MP);
    EXPECT_TRUE(b.gameObject().find("body")->getComponent<game::BossAttack_2004>());
    EXPECT_EQ(b.gameObject().tag(), "Boss");
    EXPECT_EQ(text("hp_text"), std::to_string(b.bossDate->HP) + "/" + std::to_string(b.bossDate->HP));
    EXPECT_EQ(b.startSpeed.x, b.moveSpeed_h);
}

TEST_F(BossTest, EachLevelSpawnsItsOwnBossAndIcon) {
    // Each build() replaces the scene and clears the log, so an error found in a round belongs to
    // that round's level.
    for (int level = 0; level < 6; ++level) {
        SCOPED_TRACE(level);
        build(level);
        tw.step();
        EXPECT_EQ(boss().bossDate->enemyId, 2001 + level);
        auto* icon = tw->find("Canvas/UI/BloodManager/BossBlood/icon")->getComponent<engine::Image>();
        auto expected =
            tw->resources().load<engine::Sprite>("Sprites/Icons/boss_" + std::to_string(2001 + level));
        EXPECT_EQ(icon->getSprite(), expected);
        EXPECT_TRUE(tw.errors().empty()) << tw.errors().front();
    }
}

TEST_F(BossTest, ALevelBeyondTheTemplatesSkipsTheBossWithOneWarning) {
    // One template only, so level 3 points past the end of the list. The record does not depend on
    // the templates: it is still the one for 2001 + 3.
    build(3, "", R"("Prefabs/Boss/2001")");
    EXPECT_EQ(game::BossHelper::share->boss(), nullptr);
    EXPECT_EQ(game::BossHelper::share->bossDate->enemyId, 2004) << "the row is still read";
    EXPECT_TRUE(tw.logged("level 3 has no boss template"));
    // Thirty frames without a boss show that the rest of the scene runs on when none was spawned.
    tw.step(30);
    EXPECT_TRUE(tw.errors().empty());
}

// Levels far outside the table (the command line refuses them, but the helper must not trust it):
// no row, no boss, one warning; finding the row once overflowed an int at the top of the range.
TEST_F(BossTest, ALevelFarOutsideTheTableHasNoRowAndNoBoss) {
    // 6 and -1 are the nearest levels on either side of the valid 0 to 5; the two int limits are
    // the furthest.
    for (int level : {6, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(level);
        build(level);
        EXPECT_EQ(game::BossHelper::share->boss(), nullptr);
        EXPECT_TRUE(tw.logged("level " + std::to_string(level) + " has no boss template"));
        EXPECT_TRUE(tw.errors().empty()) << tw.errors().front();
    }
}

// One hit on a full boss and what it must leave behind. The two flags follow the mood and are not
// set together: running away takes the place of being angry.
struct MoodCase {
    int hit;
    BossState mood;
    bool angly;
    bool anxious;
};

TEST_F(BossTest, OneHitCrossesTheMoodThresholdsAtOrBelow) {
    // Boss 2001: 600 HP, angry at or below 0.5, running away at or below 0.15 (90 HP).
    const MoodCase cases[] = {
        {299, BossState::Normal, false, false}, // 301 left
        {300, BossState::Angly, true, false},   // exactly half
        {509, BossState::Angly, true, false},   // 91 left
        {510, BossState::RunAway, false, true}, // exactly 90: straight past the angry band
        {700, BossState::RunAway, false, true}, // dead
    };
    for (const MoodCase& c : cases) {
        SCOPED_TRACE(c.hit);
        // Built anew for each case, so every hit lands on the full 600 HP and no mood is left over
        // from the case before.
        build(0);
        Boss& b = boss();
        ASSERT_EQ(b.bossDate->startHP, 600);
        int heroMP = heroData().GetMP();
        // With the hero's MP emptied first, what it holds after the hit is exactly the reward.
        heroData().CostMP(heroMP);
        bool dead = b.CostHP(c.hit);
        EXPECT_EQ(b.bossState, c.mood);
        EXPECT_EQ(b.isAngly, c.angly);
        EXPECT_EQ(b.isAnxious, c.anxious);
        EXPECT_EQ(dead, c.hit >= 600);
        EXPECT_EQ(heroData().GetMP(), 5) << "every hit gives the hero 5 MP";
        // A hit larger than the HP left is floored: 600 - 700 is shown as 0/600, not as -100.
        int left = c.hit >= 600 ? 0 : 600 - c.hit;
        EXPECT_EQ(text("hp_text"), std::to_string(left) + "/600");
    }
}

TEST_F(BossTest, AHitOnABossAtZeroStillPaysTheHeroAndChangesNothing) {
    build(0);
    Boss& b = boss();
    b.CostHP(600);
    ASSERT_EQ(b.bossDate->HP, 0);
    b.bossState = BossState::Angly; // whatever it is, the hit leaves it
    heroData().CostMP(heroData().GetMP());
    // CostHP answers true for a boss already at zero too, not just for the blow that brings it
    // there.
    EXPECT_TRUE(b.CostHP(10));
    EXPECT_EQ(b.bossDate->HP, 0);
    EXPECT_EQ(b.bossState, BossState::Angly);
    EXPECT_EQ(heroData().GetMP(), 5);
}

TEST_F(BossTest, AFightingAngryBossBecomesAngryAgainAfterHealingOnlyAtItsNextHit) {
    build(0);
    Boss& b = boss();
    // Only a hit looks at the thresholds again. 600 - 520 = 80 is under 90, so the boss runs away;
    // healing to 280 leaves that mood, and the next hit, to 270, finds it under 300 and makes it
    // angry.
    b.CostHP(520); // 80: running away
    b.AddHP(200);  // 280: healed on a supply
    EXPECT_EQ(b.bossState, BossState::RunAway);
    b.CostHP(10);
    EXPECT_EQ(b.bossState, BossState::Angly);
    // 270 + 500 is held at 600, so the hit of 1 leaves 599. A hit that ends above both thresholds
    // does not bring Normal back.
    b.AddHP(500); // far above the threshold: the mood stays
    b.CostHP(1);
    EXPECT_EQ(b.bossState, BossState::Angly);
    EXPECT_EQ(text("hp_text"), "599/600");
}

TEST_F(BossTest, CostMPPaysWithAnyMPLeftAndFloorsAtZero) {
    build(0);
    Boss& b = boss();
    // 3 MP against a price of 10: the move is still paid for and the missing 7 are forgiven. Only
    // at exactly zero does CostMP refuse, and then it leaves the text as it was.
    b.bossDate->MP = 3;
    EXPECT_TRUE(b.CostMP(10));
    EXPECT_EQ(b.bossDate->MP, 0);
    EXPECT_EQ(text("mp_text"), "0/100");
    EXPECT_FALSE(b.CostMP(10));
    EXPECT_EQ(text("mp_text"), "0/100");
}

TEST_F(BossTest, TheTextsNeverLeaveZeroToStartButTheFillIsTakenBeforeTheClamp) {
    build(0);
    Boss& b = boss();
    auto* bar = tw->find("Canvas/UI/BloodManager/BossBlood/hp")->getComponent<engine::Image>();
    b.CostHP(150);
    // (600 - 150) / 600 = 0.75.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.75f);
    // 450 + 1000 is held at the starting 600; the MP, already full, stays at 100 in the same way.
    b.AddHP(1000);
    EXPECT_EQ(text("hp_text"), "600/600");
    b.AddMP(1000);
    EXPECT_EQ(text("mp_text"), "100/100");
}

TEST_F(BossTest, MPComesBackOnlyWhileStandingOrWalking) {
    build(0);
    Boss& b = boss();
    b.CostMP(60);                                          // 40 left
    game::GameSetting::gameState = game::GameState::Pause; // the boss stands still and decides nothing
    // A little over three seconds, so that the third refill falls inside the run: 40 + 3 * 5 = 55.
    tw.run(3.05f);
    EXPECT_EQ(b.bossDate->MP, 55) << "5 a second while idle";
    b._animator->play("lying"); // a hurt state, tagged neither idle nor move
    tw.step();
    // Without this the check below could pass or fail for the wrong reason: in the idle state
    // three more seconds would bring 15 MP.
    ASSERT_FALSE(b.IsCurrentAnimaTag("idle"));
    tw.run(3.0f);
    EXPECT_EQ(b.bossDate->MP, 55);
}

TEST_F(BossTest, AHitShowsItsNumberAndCountsForTheCombo) {
    build(0);
    tw.step();
    Boss& b = boss();
    int combos = 0;
    // Added after build(), because the registry that share points to belongs to the scene just
    // built.
    game::CharacterHelper::share->OnComboHit.add([&](game::Actor*) { ++combos; });
    // Both kinds of blow must cost their HP once and raise the combo event once: 600 - 20 = 580,
    // then 580 - 30 = 550.
    b.TakeDamage(&hero().gameObject(), 20, false);
    EXPECT_EQ(b.bossDate->HP, 580);
    EXPECT_EQ(combos, 1);
    b.TakeBigDamage(&hero().gameObject(), 30, false);
    EXPECT_EQ(b.bossDate->HP, 550);
    EXPECT_EQ(combos, 2);
}

TEST_F(BossTest, ABossSwitchedOffAndOnTakesEachBlowOnce) {
    build(0);
    tw.step();
    Boss& b = boss();
    // Two more enables after the first. Were a handler added each time and none removed, three
    // would answer each blow: 600 - 3 * 50 = 450 HP and six combos.
    for (int cycle = 0; cycle < 2; ++cycle) {
        b.gameObject().setActive(false);
        b.gameObject().setActive(true);
    }
    int combos = 0;
    game::CharacterHelper::share->OnComboHit.add([&](game::Actor*) { ++combos; });
    b.TakeDamage(&hero().gameObject(), 20, false);
    b.TakeBigDamage(&hero().gameObject(), 30, false);
    EXPECT_EQ(b.bossDate->HP, 550) << "one handler a blow after two enables more";
    EXPECT_EQ(combos, 2);
}

TEST_F(BossTest, AnEmptyVoiceFolderSkipsTheCryWithOneWarning) {
    build(0);
    tw.step();
    Boss& b = boss();
    ASSERT_TRUE(b.bossSound);
    EXPECT_FALSE(b.bossSound->damage.empty()) << "the shipped folders hold clips";
    // Emptying the loaded list plays the part of an empty folder. The log is cleared next, so only
    // what the two blows write is counted.
    b.bossSound->damage.clear();
    tw.clearLog();
    b.TakeDamage(&hero().gameObject(), 5, false);
    b.TakeDamage(&hero().gameObject(), 5, false);
    int warnings = 0;
    for (auto& w : tw.warnings())
        warnings += w.find("Sound/enemy/damage/man") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    // The missing cry does not stop the blow: both still cost their 5 HP.
    EXPECT_EQ(b.bossDate->HP, 590);
}

TEST_F(BossTest, AClipTakesTheFirstFreeVoiceOrIsDropped) {
    build(1); // boss 2002, a woman's voice
    tw.step();
    game::BossSound& s = *boss().bossSound;
    // Two voices and two different clips are needed to tell a busy first voice from a free second
    // one.
    ASSERT_EQ(s.audioSource.size(), 2u);
    ASSERT_GE(s.damage.size(), 2u);
    EXPECT_NE(s.damage.front()->resourcePath().find("woman"), std::string::npos);
    s.PlaySound(s.damage[0], true);
    EXPECT_TRUE(s.audioSource[0]->isPlaying());
    EXPECT_FALSE(s.audioSource[1]->isPlaying());
    s.PlaySound(s.damage[1], false); // the first voice is busy and the caller lets it go
    EXPECT_FALSE(s.audioSource[1]->isPlaying());
    // The flag decides what happens when the first voice is busy: true moves on to the next free
    // one, false, as above, drops the clip.
    s.PlaySound(s.damage[1], true);
    EXPECT_TRUE(s.audioSource[1]->isPlaying());
    game::GameSetting::isSound = false;
    // The first voice is freed, so only the sound switch can keep the clip from playing.
    s.audioSource[0]->stop();
    s.PlaySound(s.damage[0], true);
    EXPECT_FALSE(s.audioSource[0]->isPlaying()) << "nothing plays with the sound switched off";
}

} // namespace
