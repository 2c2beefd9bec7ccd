// The hero in the shipped fight scene: its hurts show on the status panel and over its head, and its
// death ends the bout as a loss.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/input/InputEvent.h"
#include "engine/joystick/VirtualJoystick.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameSetting.h"
#include "game/data/KeyBindings.h"
#include "game/data/PlayerSettings.h"
#include "game/fighters/CharacterHelper.h"
#include "game/fighters/Hero.h"
#include "game/fighters/HeroAttack.h"
#include "game/match/GameManager.h"
#include "game/opponents/Boss.h"
#include "game/opponents/BossData.h"
#include "tests/game/setup/GameFixture.h"

using namespace game;
using engine::InputEvent;
using engine::Key;
using engine::Vec2;
using Type = engine::InputEvent::Type;

namespace {

class FightSceneHeroTest : public testing_support::GameFixture {
protected:
    FightSceneHeroTest() : GameFixture(testing_support::assetsDir() + "/resources") {}
    void SetUp() override {
        ASSERT_TRUE(tw->scenes().loadNow("fight"));
        frame();
        // Past the ready-go opening: these tests are about the hero, not the opening.
        game::GameSetting::gameState = game::GameState::Game;
    }
    void frame(std::vector<InputEvent> input = {}) {
        tw->beginFrame();
        for (auto& e : input)
            tw->input().handle(e);
        tw->frame(1.0f / 60.0f);
    }
    void pressR() {
        frame({{InputEvent::Type::KeyDown, Key::R, 0, {}}});
        frame({{InputEvent::Type::KeyUp, Key::R, 0, {}}});
    }
    std::string hpText() {
        return tw->find("Canvas/UI/BloodManager/HeroBlood/hp_text")->getComponent<engine::Text>()->text;
    }
    int tips() {
        int n = 0;
        for (auto& child : tw->find("Canvas/UI")->children())
            n += child->name() == "heroCostHP";
        return n;
    }
};

TEST_F(FightSceneHeroTest, EachHurtFloatsItsNumberAndTheLastOneLosesTheBout) {
    game::GameSetting::debugKeys = true; // the developer's test keys, as --debug-keys has them
    std::vector<GameResult> results;
    GameManager::share->EventGameResult.add([&](GameResult r) { results.push_back(r); });
    // The bout held (as by the opening), so only the test key hurts the hero: the boss stands by. The
    // opening itself is stopped, or its "Go" would start the bout under the test.
    tw->find("Canvas/UI/ReadyGo")->setActive(false);
    GameSetting::gameState = GameState::Pause;
    pressR();
    EXPECT_EQ(hpText(), "450/500");
    EXPECT_EQ(tips(), 1);
    for (int i = 0; i < 9; ++i) {
        // Past the stagger, so each press is a plain hit again.
        for (int f = 0; f < 40; ++f)
            frame();
        pressR();
    }
    EXPECT_EQ(hpText(), "0/500");
    EXPECT_TRUE(tw->find("Hero")->getComponent<Hero>()->isDead);
    EXPECT_EQ(results, std::vector<GameResult>{GameResult::Lose});
    EXPECT_EQ(GameSetting::gameState, GameState::GameResult);
    EXPECT_EQ(tips(), 2) << "the killing hit shows its number twice (plain, then heavy); older ones are gone";
}

TEST_F(FightSceneHeroTest, OneFingerWalksWhileAnotherStrikes) {
    auto* rect = tw->find("Canvas/UI/ActionButtons/btn_attack")->getComponent<engine::RectTransform>();
    auto r = rect->screenRect();
    Vec2 attack{r.x + r.width / 2, r.y + r.height / 2};
    auto* stick = tw->find("Canvas/UI/Joystick")->getComponent<engine::VirtualJoystick>();
    float start = tw->find("Hero")->transform().position().x;

    frame({{Type::PointerDown, Key::Unknown, 1, {300, 250}}});
    frame({{Type::PointerMove, Key::Unknown, 1, {400, 250}}});
    for (int i = 0; i < 10; ++i)
        frame();
    float walked = tw->find("Hero")->transform().position().x;
    EXPECT_GT(walked, start + 0.4f) << "the first finger walks the hero";

    frame({{Type::PointerDown, Key::Unknown, 2, attack}});
    frame({{Type::PointerUp, Key::Unknown, 2, attack}});
    EXPECT_TRUE(stick->touched()) << "the second finger leaves the stick to the first";
    EXPECT_EQ(stick->pointerId(), 1);
    frame();
    EXPECT_EQ(tw->find("Hero/body")->getComponent<engine::Animator>()->currentStateName(), "atk1");
}

// The keys go through the binding table: a remapped key plays its action through the pad (the
// skill's cooldown holds), and the key it replaced plays nothing. Unit tests need no settings file.
TEST_F(FightSceneHeroTest, ARemappedKeyDrivesTheHeroAndTheOldOneDoesNot) {
    auto* body = tw->find("Hero/body")->getComponent<engine::Animator>();
    auto hold = [this](Key k, int frames) {
        frame({{Type::KeyDown, k, 0, {}}});
        for (int i = 1; i < frames; ++i)
            frame();
        frame({{Type::KeyUp, k, 0, {}}});
    };
    ASSERT_EQ(KeyBindings::Bind(tw.world(), GameAction::WalkRight, BindSlot::Key2, Key::L), "");
    ASSERT_EQ(KeyBindings::Bind(tw.world(), GameAction::Attack, BindSlot::Key, Key::K), "");
    frame();
    auto* hint = tw->find("Canvas/UI/ActionButtons/btn_attack/keyHint")->getComponent<engine::Text>();
    EXPECT_EQ(hint->text, "K") << "the button's hint shows the key as bound now";
    float x0 = tw->find("Hero")->transform().position().x;
    hold(Key::D, 20);
    EXPECT_FLOAT_EQ(tw->find("Hero")->transform().position().x, x0) << "D no longer walks";
    hold(Key::L, 20);
    EXPECT_GT(tw->find("Hero")->transform().position().x, x0 + 0.3f) << "L walks right";
    for (int i = 0; i < 30; ++i)
        frame();
    hold(Key::J, 1);
    EXPECT_NE(body->currentStateName(), "atk1") << "J no longer attacks";
    hold(Key::K, 1);
    frame();
    EXPECT_EQ(body->currentStateName(), "atk1") << "K attacks";
}

// A pulse the player feels: on the hero's heavy blows that land, on the hero being knocked down and on
// the bout's result; not on light blows, misses or an invincible hero's hurt; never with vibration off.
// On a phone it is the host message "vibrate" (here a phone with no Java VM behind its bridge, so each
// message leaves a line in the log naming it); a controller hears the rumble request.
TEST_F(FightSceneHeroTest, APulseMarksHeavyBlowsKnockDownsAndTheResultUnlessVibrationIsOff) {
    tw->platform().setAndroid(true);
    auto sent = [this] {
        int n = 0;
        for (auto& line : tw.errors())
            n += line.find("\"vibrate\" is not sent") != std::string::npos ? 1 : 0;
        return n;
    };
    int rumbles = 0;
    tw->platform().rumbleRequested.add([&rumbles](int ms) { rumbles += ms > 0 ? 1 : 0; });
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "vibration on" : "vibration off");
        ASSERT_TRUE(tw->scenes().loadNow("fight"));
        frame();
        GameSetting::gameState = GameState::Game;
        GameSetting::isTest = false;
        PlayerSettings::SetVibration(tw.world(), on);
        tw.clearLog();
        rumbles = 0;
        auto& hero = *tw->find("Hero")->getComponent<Hero>();
        ASSERT_FALSE(CharacterHelper::share->bossList.empty());
        Actor& boss = *CharacterHelper::share->bossList.front();
        auto* attack = tw->find("Hero/body")->getComponent<HeroAttack>();
        ASSERT_TRUE(attack);
        hero.canDriction = true;
        hero.SetDriction(ActorDriction::Right);
        hero.driction = ActorDriction::Right;
        engine::Vec3 at = hero.transform().position();
        boss.transform().setPosition(at + engine::Vec3{0.4f, 0, 0});
        attack->OnMakeAtk(false, 1, false);
        EXPECT_EQ(sent(), 0) << "a light blow";
        EXPECT_EQ(attack->OnMakeAtk(true, 1, false), 1);
        boss.transform().setPosition(at + engine::Vec3{6, 0, 0});
        EXPECT_EQ(attack->OnMakeAtk(true, 1, false), 0) << "a heavy blow that misses";
        EXPECT_EQ(sent(), on ? 1 : 0);
        hero.isInvicible = true;
        hero.TakeBigDamage(&boss.gameObject(), 1, false);
        EXPECT_EQ(sent(), on ? 1 : 0) << "an invincible hero is not knocked down";
        hero.isInvicible = false;
        hero.TakeBigDamage(&boss.gameObject(), 1, false);
        EXPECT_EQ(sent(), on ? 2 : 0);
        GameManager::share->ResultOnActorDead(&boss);
        GameManager::share->ResultOnActorDead(&hero); // ignored: the first result is final
        EXPECT_EQ(sent(), on ? 3 : 0);
        EXPECT_EQ(rumbles, on ? 3 : 0);
    }
}

// The player's difficulty reaches the fight's boss as it is handed its record: Normal is the table's
// HP, Hard and Easy scale it, and the boss's bar starts full at the scaled HP.
TEST_F(FightSceneHeroTest, TheDifficultyScalesTheBossOfTheFight) {
    int normal = 0;
    for (Difficulty d : {Difficulty::Normal, Difficulty::Hard, Difficulty::Easy}) {
        SCOPED_TRACE(std::string(difficultyName(d)));
        PlayerSettings::SetDifficulty(tw.world(), d);
        ASSERT_TRUE(tw->scenes().loadNow("fight"));
        frame();
        ASSERT_FALSE(CharacterHelper::share->bossList.empty());
        auto* boss = CharacterHelper::share->bossList.front()->gameObject().getComponent<Boss>();
        ASSERT_TRUE(boss && boss->bossDate);
        if (d == Difficulty::Normal)
            normal = boss->bossDate->HP;
        EXPECT_EQ(boss->bossDate->startHP, boss->bossDate->HP) << "the bar starts full";
        EXPECT_EQ(boss->bossDate->HP, static_cast<int>(std::lround(normal * difficultyFactors(d).hp)));
    }
    EXPECT_GT(normal, 0);
}

} // namespace
