// The shipped fight scene as a whole bout: the real hero and boss pick up supplies with their feet,
// the pause button and the result panels' buttons are wired to their handlers, and a bout nobody
// plays ends in the lose panel with nothing unlocked.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameSetting.h"
#include "game/data/XmlManager.h"
#include "game/fighters/HeroData.h"
#include "game/match/GameManager.h"
#include "game/match/PauseHelper.h"
#include "game/match/SupplyHelper.h"
#include "game/match/TimeHelper.h"
#include "game/opponents/Boss.h"
#include "game/opponents/BossData.h"
#include "game/opponents/BossHelper.h"
#include "game/opponents/SupplySource.h"
#include "game/setup/GameTypes.h"
#include "game/visual/PlayEffectSound.h"
#include "tests/game/setup/GameFixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

class FightSceneBoutTest : public GameFixture {
protected:
    FightSceneBoutTest() : GameFixture(testing_support::assetsDir() + "/resources") {}
    void SetUp() override {
        ASSERT_TRUE(tw->scenes().loadBuildList());
        GameSetting::currentLevelId = 0;
        ASSERT_TRUE(startLevel(tw.world(), 0));
        tw.step();
        ASSERT_TRUE(BossHelper::share && BossHelper::share->boss());
    }
    HeroData& hero() { return *tw->find("Hero")->getComponent<HeroData>(); }
    Boss& boss() { return *BossHelper::share->boss(); }
    int hpOf(const std::string& who) { return who == "Hero" ? hero().GetHP() : boss().bossDate->HP; }
    void setHp(const std::string& who, int hp) {
        if (who == "Hero")
            hero()._heroData.HP = hp;
        else
            boss().bossDate->HP = hp;
    }
    int startHpOf(const std::string& who) {
        return who == "Hero" ? static_cast<int>(hero()._heroData.StartHP) : boss().bossDate->startHP;
    }
    Actor& fighter(const std::string& who) {
        return who == "Hero" ? static_cast<Actor&>(*tw->find("Hero")->getComponent<Actor>()) : boss();
    }
    // A supply dropped by hand where a fighter's feet will be (the drops themselves are random).
    engine::Handle<engine::GameObject> dropAt(engine::Vec2 at) {
        SupplyHelper::share->Spawn(1);
        engine::GameObject* s = SupplyHelper::share->GetSuppliesList().back().get();
        s->transform().setPosition({at.x, at.y, 0});
        return s;
    }
    void stand(Actor& a, engine::Vec2 at) { a.transform().setPosition({at.x, at.y, 0}); }
    void click(engine::Vec2 screen) {
        tw->beginFrame();
        tw->input().handle({engine::InputEvent::Type::PointerDown, engine::Key::Unknown, 0, screen});
        tw->frame(1.0f / 60);
        tw->beginFrame();
        tw->input().handle({engine::InputEvent::Type::PointerUp, engine::Key::Unknown, 0, screen});
        tw->frame(1.0f / 60);
    }
    engine::Vec2 centreOf(const char* path) {
        return tw->find(path)->getComponent<engine::RectTransform>()->screenRect().center();
    }
    bool active(const char* path) {
        engine::GameObject* o = tw->find(path);
        return o && o->activeInHierarchy();
    }
    std::string scoreOf(int level) {
        for (auto& row : XmlManager::GetXml(tw.world(), "LevelLock", "/Infos/Info"))
            if (row.attribute("id").as_int() == level)
                return row.attribute("score").value();
        return "?";
    }
    std::string unlockOf(int level) {
        for (auto& row : XmlManager::GetXml(tw.world(), "LevelLock", "/Infos/Info"))
            if (row.attribute("id").as_int() == level)
                return row.attribute("unLock").value();
        return "?";
    }
};

TEST_F(FightSceneBoutTest, FeetOnASupplyHealTheirFighterOnceAndUseItUp) {
    struct Case {
        const char* name;
        std::string who;
        int missing;  // HP below the start value before the pick-up
        int expected; // HP gained
    };
    const Case cases[] = {
        {"the hero gains the supply's value", "Hero", 150, 100},
        {"the boss gains it too", "Boss", 150, 100},
        {"never beyond the starting HP", "Boss", 40, 40},
        {"a fighter at full HP uses it up and gains nothing", "Hero", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The other fighter far away, this one's feet on the supply.
        Actor& other = fighter(c.who == "Hero" ? "Boss" : "Hero");
        stand(other, {c.who == "Hero" ? 4.0f : -4.0f, -1.2f});
        setHp(c.who, startHpOf(c.who) - c.missing);
        int before = hpOf(c.who);
        engine::Handle<engine::GameObject> supply = dropAt({0, -1.4f});
        stand(fighter(c.who), {0, -1.4f});
        tw.step(3);
        EXPECT_EQ(hpOf(c.who), before + c.expected);
        EXPECT_FALSE(supply) << "used up";
        EXPECT_TRUE(SupplySource::share->SuppliesNull());
        stand(fighter(c.who), {c.who == "Hero" ? -4.0f : 4.0f, -1.2f});
        tw.step(2);
    }
}

TEST_F(FightSceneBoutTest, TheTestKeyDropsASupplyThatLiesUntilPickedUp) {
    game::GameSetting::debugKeys = true; // the developer's test keys, as --debug-keys has them
    // During the opening: the fighters stand on their start lines, between the band's two edges.
    tw->beginFrame();
    tw->input().handle({engine::InputEvent::Type::KeyDown, engine::Key::Num2});
    tw->frame(1.0f / 60);
    ASSERT_EQ(SupplyHelper::share->GetSuppliesList().size(), 1u);
    engine::Handle<engine::GameObject> supply = SupplyHelper::share->GetFirstSupplies();
    tw.run(1.5f); // its picture turns through its frames more than once
    EXPECT_TRUE(supply) << "a supply does not expire";
    EXPECT_EQ(GameSetting::gameState, GameState::Pause);
}

TEST_F(FightSceneBoutTest, ADeadFighterOrABodyLeavesTheSupplyLying) {
    stand(boss(), {4, -1.2f});
    Actor& h = fighter("Hero");
    engine::Handle<engine::GameObject> supply = dropAt({0, -1.4f});
    h.isDead = true;
    setHp("Hero", 0);
    stand(h, {0, -1.4f});
    tw.step(3);
    EXPECT_EQ(hpOf("Hero"), 0) << "a dead fighter thrown across it is not healed";
    EXPECT_TRUE(supply);
    EXPECT_EQ(SupplySource::share->GetFirstSupplies(), supply.get()) << "the boss may still run for it";
    // Only the body reaches it: the feet stand 0.5 below.
    stand(h, {-4, -1.2f});
    tw.step(2);
    h.isDead = false;
    setHp("Hero", 100);
    stand(h, {0, -1.9f});
    tw.step(3);
    EXPECT_EQ(hpOf("Hero"), 100);
    EXPECT_TRUE(supply);
}

TEST_F(FightSceneBoutTest, TwoFeetInOneStepHealOnce) {
    setHp("Hero", 100);
    setHp("Boss", 100);
    engine::Handle<engine::GameObject> supply = dropAt({0, -1.4f});
    stand(fighter("Hero"), {-0.1f, -1.4f});
    stand(boss(), {0.1f, -1.4f});
    tw.step(3);
    EXPECT_EQ(hpOf("Hero") - 100 + hpOf("Boss") - 100, 100) << "one fighter healed, once";
    EXPECT_FALSE(supply);
}

TEST_F(FightSceneBoutTest, ThePauseButtonPausesAndTheResumeButtonResumes) {
    tw.run(2.0f); // past the opening
    ASSERT_EQ(GameSetting::gameState, GameState::Game);
    click(centreOf("Canvas/UI/Pause/PauseButton"));
    EXPECT_TRUE(PauseHelper::share->paused());
    EXPECT_EQ(tw->time().timeScale(), 0);
    tw.run(1.0f); // the panel comes in on real time
    int timer = TimeHelper::share->timer;
    tw.run(3.0f);
    EXPECT_EQ(TimeHelper::share->timer, timer);
    click(centreOf("Canvas/UI/Pause/Panel/Resume"));
    EXPECT_FALSE(PauseHelper::share->paused());
    EXPECT_EQ(tw->time().timeScale(), 1);
    tw.run(1.1f);
    EXPECT_EQ(TimeHelper::share->timer, timer - 1);
}

TEST_F(FightSceneBoutTest, ABoutNobodyPlaysEndsInTheLosePanelWithNothingUnlocked) {
    // The boss wins or the clock runs out; either way no level opens.
    for (int i = 0; i < 300 && !active("Canvas/UI/Result/Lose"); ++i)
        tw.run(1.0f);
    EXPECT_TRUE(active("Canvas/UI/Result/Lose"));
    EXPECT_FALSE(active("Canvas/UI/Result/Win"));
    EXPECT_EQ(GameSetting::gameState, GameState::GameResult);
    EXPECT_EQ(unlockOf(1), "0");
    // The restart button reloads the fight at normal speed.
    click(centreOf("Canvas/UI/Result/Lose/Restart"));
    tw.step();
    EXPECT_EQ(tw->time().timeScale(), 1);
    EXPECT_EQ(GameSetting::gameState, GameState::Pause) << "a new opening";
    EXPECT_FALSE(active("Canvas/UI/Result/Lose"));
}

TEST_F(FightSceneBoutTest, AWonBoutIsGradedAndStored) {
    tw.run(2.0f);
    GameManager::share->maxCombo = 12;
    TimeHelper::share->timer = 100;
    setHp("Hero", 210);
    stand(boss(), {3, -1.2f}); // out of the hero's reach, so nothing hurts the hero meanwhile
    boss().bossDate->HP = 1;
    boss().TakeBigDamage(tw->find("Hero"), 50, true);
    tw.run(4.0f);
    ASSERT_TRUE(active("Canvas/UI/Result/Win"));
    EXPECT_EQ(unlockOf(1), "1");
    EXPECT_EQ(scoreOf(0), "0") << "12 combo and 210 HP make an S although the time falls short";
    EXPECT_EQ(tw->find("Canvas/UI/Result/Win/hp/count")->getComponent<engine::Text>()->getText(), "210");
    EXPECT_EQ(tw->find("Canvas/UI/Result/Win/time/count")->getComponent<engine::Text>()->getText(), "01:40");
    EXPECT_TRUE(tw.errors().empty()) << tw.errors().front();
}

// Switching sound and music off silences every source of the fight from the next frame: the fighters'
// voices and footsteps, the arena's wind, the buttons and panels, the third skill's effect, the music.
TEST_F(FightSceneBoutTest, EverySourceOfTheFightFollowsTheSwitches) {
    auto skill3 = tw->resources().load<engine::Template>("Prefabs/Hero/Effect/Skill/skill3");
    ASSERT_TRUE(skill3);
    skill3->instantiate(tw.world());
    tw.step();
    std::vector<engine::AudioSource*> sources;
    tw->scene().forEach([&](engine::GameObject& o) {
        if (!o.activeInHierarchy())
            return; // idle in the pool, or a panel not shown: it follows from its first frame
        for (auto* s : o.getComponents<engine::AudioSource>())
            sources.push_back(s);
    });
    ASSERT_GT(sources.size(), 10u);
    for (bool on : {false, true}) {
        GameSetting::isSound = on;
        GameSetting::isMusic = on;
        tw.step();
        for (auto* s : sources)
            EXPECT_EQ(s->mute(), !on) << s->gameObject().path() << (on ? " stays muted" : " is heard");
    }
    auto* wind = tw->find("Ambient")->getComponent<engine::AudioSource>();
    EXPECT_TRUE(wind->isPlaying()) << "the wind blows on, muted or not";
}

} // namespace
