/*
 * Checks the combo count, the bout's result with the level it unlocks, and the music of the
 * GameManager in a loaded scene. SetUp takes the shared manager after one step and records each
 * result it raises, while unlockOf() reads the level table back to show what a result changed. The
 * tests set the current level in the static GameSetting before reporting a death, because the
 * unlock is worked out from it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameSetting.h"
#include "game/data/XmlManager.h"
#include "game/fighters/Actor.h"
#include "game/match/GameManager.h"
#include "tests/game/setup/GameFixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

class GameManagerTest : public GameFixture {
protected:
    void SetUp() override {
        loadScene();
        tw.step();
        gm = GameManager::share.get();
        ASSERT_TRUE(gm);
        gm->EventGameResult.add([this](GameResult r) { results.push_back(r); });
    }
    // A level without a row gives "?", which differs from both "0" and "1", so a missing row
    // cannot pass for a locked level.
    std::string unlockOf(int level) {
        for (auto& row : XmlManager::GetXml(tw.world(), "LevelLock", "/Infos/Info"))
            if (row.attribute("id").as_int() == level)
                return row.attribute("unLock").value();
        return "?";
    }

    GameManager* gm = nullptr;
    std::vector<GameResult> results;
};

TEST_F(GameManagerTest, HitsWithinOneSecondChainAndALongerGapStartsAgain) {
    // Each hit comes 0.9 s after the last, inside the window of one second. The loop ends 0.9 s
    // after the fifth hit, so the further 0.2 s below makes 1.1 s and closes the combo, which only
    // then moves into maxCombo.
    for (int i = 0; i < 5; ++i) {
        gm->AddHitCount();
        tw.run(0.9f);
    }
    EXPECT_EQ(gm->hitCount, 5);
    EXPECT_EQ(gm->maxCombo, 0) << "a live combo is not folded in yet";
    tw.run(0.2f);
    EXPECT_EQ(gm->hitCount, 0);
    EXPECT_EQ(gm->maxCombo, 5);
    gm->AddHitCount();
    EXPECT_EQ(gm->hitCount, 1);
    EXPECT_EQ(gm->maxCombo, 5);
}

TEST_F(GameManagerTest, TheComboWindowIsGameTime) {
    gm->AddHitCount();
    tw->time().setTimeScale(0);
    tw.run(3.0f);
    EXPECT_TRUE(gm->comboLive()) << "a pause freezes the window";
    tw->time().setTimeScale(0.5f);
    // At half speed 1.9 s is 0.95 s of game time, just inside the window; the next 0.2 s adds 0.1
    // and passes it at 1.05 s. The three paused seconds count for nothing.
    tw.run(1.9f);
    EXPECT_TRUE(gm->comboLive());
    tw.run(0.2f);
    EXPECT_FALSE(gm->comboLive());
    EXPECT_EQ(gm->maxCombo, 1);
}

TEST_F(GameManagerTest, HeroDeathLosesWithoutWritingTheTable) {
    GameSetting::currentLevelId = 2;
    gm->ResultOnActorDead(&actor("Hero"));
    EXPECT_EQ(results, std::vector<GameResult>{GameResult::Lose});
    EXPECT_EQ(GameSetting::gameState, GameState::GameResult);
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "LevelLock.xml")) << "no table write";
}

TEST_F(GameManagerTest, BossDeathWinsAndUnlocksTheNextLevel) {
    GameSetting::currentLevelId = 2;
    gm->ResultOnActorDead(&actor("Boss"));
    EXPECT_EQ(results, std::vector<GameResult>{GameResult::Win});
    EXPECT_EQ(unlockOf(3), "1");
    // Only the level right after the current one opens: winning level 2 changes row 3 and leaves
    // row 4 alone.
    EXPECT_EQ(unlockOf(4), "0");
}

// The first result of a bout is final: whatever is reported after it raises nothing, unlocks nothing.
TEST_F(GameManagerTest, TheFirstResultIsFinal) {
    enum class Report { BossDies, HeroDies, TimeOver };
    struct Case {
        const char* name;
        Report first, later;
        GameResult expected;
        const char* nextUnlock; // the next level's "unLock" once both are reported
    };
    const Case cases[] = {
        {"a blow on the dead boss after time over", Report::TimeOver, Report::BossDies, GameResult::Lose,
         "0"},
        {"the hero killed after the boss", Report::BossDies, Report::HeroDies, GameResult::Win, "1"},
        {"the dead boss hit again", Report::BossDies, Report::BossDies, GameResult::Win, "1"},
        {"the boss killed after the hero", Report::HeroDies, Report::BossDies, GameResult::Lose, "0"},
        {"time over after the boss died", Report::BossDies, Report::TimeOver, GameResult::Win, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An unlock saved by one case would otherwise still be there for the next, and a case that
        // expects "0" would fail.
        std::filesystem::remove(dataDir() / "LevelLock.xml");
        GameSetting::currentLevelId = 1;
        ASSERT_TRUE(tw->scenes().loadNow("fight_core")); // a fresh bout
        tw.step();
        // The reload brings a new manager, so both the pointer and the subscription made in SetUp
        // belong to the old bout and have to be taken again.
        gm = GameManager::share.get();
        ASSERT_TRUE(gm);
        results.clear();
        gm->EventGameResult.add([this](GameResult r) { results.push_back(r); });
        // Both reports go to the same manager with no frame between them, so the second must be
        // refused at once and not after an update.
        for (Report r : {c.first, c.later}) {
            if (r == Report::TimeOver)
                gm->ResultWithTimeOver();
            else
                gm->ResultOnActorDead(&actor(r == Report::BossDies ? "Boss" : "Hero"));
        }
        // Comparing the whole list checks two things together: the first report decided the
        // result, and the later one raised no second event.
        EXPECT_EQ(results, std::vector<GameResult>{c.expected});
        EXPECT_EQ(GameSetting::gameState, GameState::GameResult);
        EXPECT_EQ(unlockOf(2), c.nextUnlock);
    }
}

TEST_F(GameManagerTest, WinningTheLastLevelSavesTheTableUnchanged) {
    // Level 5 has no following row to open, so the win is still raised and each row stays at "0".
    GameSetting::currentLevelId = 5;
    gm->ResultOnActorDead(&actor("Boss"));
    EXPECT_EQ(results, std::vector<GameResult>{GameResult::Win});
    for (int level = 1; level <= 5; ++level)
        EXPECT_EQ(unlockOf(level), "0");
}

TEST_F(GameManagerTest, TimeOverIsALossWhateverTheHp) {
    // No fighter is touched first, so the loss comes from the time alone.
    gm->ResultWithTimeOver();
    EXPECT_EQ(results, std::vector<GameResult>{GameResult::Lose});
    EXPECT_EQ(GameSetting::gameState, GameState::GameResult);
}

TEST_F(GameManagerTest, ResultWithoutSubscribersStillUnlocks) {
    // This also removes the recorder added in SetUp, which is why the test looks at the table and
    // not at results.
    gm->EventGameResult.clear();
    GameSetting::currentLevelId = 0;
    gm->ResultOnActorDead(&actor("Boss"));
    EXPECT_EQ(unlockOf(1), "1");
}

TEST_F(GameManagerTest, MusicPlaysOnlyWhileTheMusicSwitchIsOn) {
    EXPECT_TRUE(gm->audioSource->isPlaying());
    EXPECT_TRUE(gm->audioSource->loop());
    gm->StopMusic();
    EXPECT_FALSE(gm->audioSource->isPlaying());
    GameSetting::isMusic = false;
    // With the switch off, PlayMusic must leave the source silent even though it is given a clip
    // to play.
    gm->PlayMusic(gm->bgms[0], true, 0);
    EXPECT_FALSE(gm->audioSource->isPlaying());
    // The test does not set isMusic back to true first; this call alone has to bring the music
    // back.
    gm->StartMusic(); // the pause menu turning music back on: the clip it had
    EXPECT_TRUE(gm->audioSource->isPlaying());
}

// SetUp has loaded the scene and run one step, and the flag has to be in the settings by then.
TEST_F(GameManagerTest, TheTestFlagIsCopiedToTheSettings) {
    EXPECT_TRUE(GameSetting::isTest);
}

} // namespace
