#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/controls/ControlsInstall.h"
#include "game/controls/SkillButton.h"
#include "game/fighters/FightersInstall.h"
#include "game/fighters/SkillCaster.h"
#include "tests/engine/ui/UiFixture.h"

using namespace game;
using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::Text;

namespace {

// The hero as a skill button sees it: MP that the skill's handler spends, and a skill state.
class FakeCaster : public SkillCaster {
public:
    int mp = 0;
    bool casting = false;
    bool ending = false; // the skill being cast is in its last moments: a press now would be kept
    int GetMP() const override { return mp; }
    bool IsCurrentAnimaTag(const std::string& tag) const override { return casting && tag == "skill"; }
    bool KeepsPressForLater() const override { return ending; }
    // As the hero's data does: pay when there is enough, and report the MP left.
    bool CostMP(int val) {
        if (mp < val)
            return false;
        mp -= val;
        OnCostMP.raise(mp);
        return true;
    }
    void AddMP(int val) {
        mp += val;
        OnCostMP.raise(mp);
    }
};

class SkillButtonTest : public ui_testing::UiFixture {
protected:
    FakeCaster* hero = nullptr;
    std::shared_ptr<SkillData> record = std::make_shared<SkillData>();
    int casts = 0;

    SkillButtonTest() {
        installFighters(world);
        installControls(world);
        world.types().add<FakeCaster>("FakeCaster");
        record->id = 7;
        record->cdTime = 5;
        record->costMP = 30;
    }
    void TearDown() override {}

    // The hero with `mp`, and a skill button whose accepted press makes the hero pay the cost, as
    // the hero's attack does.
    SkillButton& button(int mp) {
        hero = &world.createObject("Hero").addComponent<FakeCaster>();
        hero->mp = mp;
        GameObject& c = canvas();
        GameObject& o = element(c, "btn_skill1", {1000, 100, 124, 124});
        o.setActive(false);
        o.addComponent<Image>();
        o.addComponent<Button>();
        auto& b = o.addComponent<SkillButton>();
        element(o, "mask", {0, 0, 112, 112}).addComponent<Image>();
        element(o, "num", {0, 0, 112, 112}).addComponent<Text>();
        o.setActive(true);
        b.SetSkillData(record);
        b.EventSkillHandle.add([this] {
            ++casts;
            hero->CostMP(record->costMP);
        });
        frame();
        return b;
    }
    static bool maskShown(SkillButton& b) { return b.mask->enabled(); }
    static bool counterShown(SkillButton& b) { return b.num->enabled(); }
    void seconds(float s) {
        int frames = static_cast<int>(s * 60 + 0.5f);
        for (int i = 0; i < frames; ++i)
            frame();
    }
};

TEST_F(SkillButtonTest, APressPaysStartsTheCounterAndStarvesWhenTheCooldownEndsShortOfMP) {
    SkillButton& b = button(40);
    EXPECT_FALSE(maskShown(b));
    EXPECT_FALSE(counterShown(b));
    b.OnClick();
    EXPECT_EQ(casts, 1);
    EXPECT_EQ(hero->mp, 10);
    EXPECT_TRUE(b.isOn);
    EXPECT_EQ(b.num->text, "5");
    EXPECT_FLOAT_EQ(b.mask->fillAmount(), 1);
    // The MP report inside the press already starved it; the cooldown still runs its course on the
    // counter and the mask, then the full mask stays.
    EXPECT_TRUE(b.isPool);
    frame();
    EXPECT_TRUE(counterShown(b));
    EXPECT_EQ(b.num->text, "5");
    EXPECT_LT(b.mask->fillAmount(), 1);

    seconds(5.1f);
    EXPECT_FALSE(b.isOn);
    EXPECT_TRUE(b.isPool);
    EXPECT_TRUE(maskShown(b));
    EXPECT_FALSE(counterShown(b));
    EXPECT_FLOAT_EQ(b.mask->fillAmount(), 1);
    b.OnClick();
    EXPECT_EQ(casts, 1) << "refused while starved";

    hero->AddMP(19);
    b.OnClick();
    EXPECT_EQ(casts, 1) << "29 is still short of 30";
    hero->AddMP(1);
    EXPECT_FALSE(b.isPool);
    EXPECT_FLOAT_EQ(b.mask->fillAmount(), 0);
    b.OnClick();
    EXPECT_EQ(casts, 2) << "exactly the cost is enough";
}

TEST_F(SkillButtonTest, TheCounterCountsDownWholeSecondsAndNeverShowsZero) {
    SkillButton& b = button(100);
    b.OnClick();
    struct Sample {
        float at;
        const char* shown;
        float fill;
    };
    float t = 0;
    for (auto s : {Sample{0.5f, "5", 0.9f}, Sample{1.5f, "4", 0.7f}, Sample{3.5f, "2", 0.3f},
                   Sample{4.6f, "1", 0.08f}}) {
        seconds(s.at - t);
        t = s.at;
        EXPECT_EQ(b.num->text, s.shown) << "at " << s.at << " s";
        EXPECT_NEAR(b.mask->fillAmount(), s.fill, 0.01f) << "at " << s.at << " s";
        b.OnClick();
        EXPECT_EQ(casts, 1) << "refused while cooling, at " << s.at << " s";
    }
    seconds(0.5f);
    EXPECT_FALSE(b.isOn);
    EXPECT_FALSE(maskShown(b));
    EXPECT_FALSE(counterShown(b));
    b.OnClick();
    EXPECT_EQ(casts, 2) << "ready again with MP to spare";
}

TEST_F(SkillButtonTest, RunningOutOfMPDuringTheCooldownCancelsItAndRecoveringMakesItReadyAtOnce) {
    SkillButton& b = button(100);
    b.OnClick();
    seconds(1);
    ASSERT_TRUE(b.isOn);
    hero->CostMP(60); // another skill leaves 10
    EXPECT_FALSE(b.isOn);
    EXPECT_TRUE(b.isPool);
    EXPECT_FALSE(counterShown(b));
    EXPECT_TRUE(maskShown(b));
    EXPECT_FLOAT_EQ(b.mask->fillAmount(), 1);
    hero->AddMP(20);
    EXPECT_FALSE(b.isPool);
    b.OnClick();
    EXPECT_EQ(casts, 2) << "the abandoned cooldown does not come back";
}

TEST_F(SkillButtonTest, RefusalsStartNoCooldown) {
    struct Case {
        const char* why;
        bool casting;
        bool paused;
    };
    for (auto c : {Case{"in a skill state", true, false}, Case{"paused mid-cooldown", false, true}}) {
        casts = 0;
        SkillButton& b = button(100);
        hero->casting = c.casting;
        if (c.paused) {
            b.OnClick();
            world.time().setTimeScale(0);
            seconds(10);
            EXPECT_FLOAT_EQ(b.cdTimer, 5) << c.why << ": the cooldown stands still";
            EXPECT_TRUE(b.isOn) << c.why;
            world.time().setTimeScale(1);
        } else {
            b.OnClick();
            EXPECT_EQ(casts, 0) << c.why;
            EXPECT_FALSE(b.isOn) << c.why;
            EXPECT_FALSE(counterShown(b)) << c.why;
        }
        world.destroy(&b.gameObject());
        world.destroy(&hero->gameObject());
        frame();
    }
}

// During a skill the button takes a press only when the hero would keep it for the moment that skill
// ends; it then runs its cooldown as for any accepted press.
TEST_F(SkillButtonTest, APressNearTheEndOfAnotherSkillIsTakenAndCoolsDown) {
    struct Case {
        const char* when;
        bool casting, ending;
        bool taken;
    };
    for (auto c : {Case{"early in a skill", true, false, false}, Case{"as a skill ends", true, true, true},
                   Case{"outside a skill", false, false, true}}) {
        SCOPED_TRACE(c.when);
        casts = 0;
        SkillButton& b = button(100);
        hero->casting = c.casting;
        hero->ending = c.ending;
        b.OnClick();
        EXPECT_EQ(casts, c.taken ? 1 : 0);
        EXPECT_EQ(b.isOn, c.taken);
        world.destroy(&b.gameObject());
        world.destroy(&hero->gameObject());
        frame();
    }
}

TEST_F(SkillButtonTest, BeforeAnyMPReportTheSkillCountsAsAffordable) {
    SkillButton& b = button(0);
    b.EventSkillHandle.clear(); // the hero cannot pay and ignores the press; no report comes
    b.OnClick();
    EXPECT_TRUE(b.isOn) << "the button runs its cooldown anyway";
    EXPECT_FALSE(b.isPool);
}

TEST_F(SkillButtonTest, ACooldownOfZeroShowsAnEmptyFillWithOneWarning) {
    record->cdTime = 0;
    SkillButton& b = button(1000);
    for (int i = 0; i < 3; ++i) {
        b.OnClick();
        frame();
        EXPECT_FALSE(b.isOn);
        EXPECT_FLOAT_EQ(b.mask->fillAmount(), 0);
    }
    EXPECT_EQ(casts, 3);
    int warnings = 0;
    for (auto& w : tw.warnings())
        warnings += w.find("skill 7") != std::string::npos && w.find("cooldown of 0") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(SkillButtonTest, AButtonGoneBeforeTheHeroNoLongerHearsItsMP) {
    SkillButton& b = button(100);
    world.destroy(&b.gameObject());
    frame();
    EXPECT_EQ(hero->OnCostMP.count(), 0u);
    hero->AddMP(5); // would reach a destroyed button
}

} // namespace
