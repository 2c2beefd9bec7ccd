/*
 * Runs a Skill3EffectController on simulated time and samples which blades are active, how opaque
 * the fog is, which clips were started and when the object is destroyed. Three tests build a small
 * effect by hand and call ShowKnife themselves; the last one loads the shipped template, where the
 * fog's fade makes that call. Audio goes to a recording output that writes into the fixture's
 * list. install must come before the effect is built, and a test that wants silence turns the
 * sound switch off after it, because install turns it on.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioInstall.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderInstall.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "engine/tween/TweenInstall.h"
#include "game/data/GameSetting.h"
#include "game/opponents/OpponentsInstall.h"
#include "game/opponents/Skill3EffectController.h"
#include "game/presentation/PresentationInstall.h"
#include "game/visual/VisualInstall.h"
#include "support/TestWorld.h"

using namespace game;
using testing_support::TestWorld;

namespace {

// Keeps the clips the sword sounds start, in order.
class HeardClips : public engine::AudioOutput {
public:
    // Holds the fixture's list by reference, which works because the TestWorld is a local of the
    // test body and is gone before the fixture.
    explicit HeardClips(std::vector<std::string>& heard) : heard_(heard) {}
    const char* name() const override { return "heard"; }
    void start(const engine::VoiceDef& v) override {
        // A voice without a clip still leaves an entry, "?", so the comparisons of the list and of
        // its size would notice it.
        heard_.push_back(v.clip ? v.clip->resourcePath() : "?");
    }
    void stop(engine::VoiceId) override {}
    void setGain(engine::VoiceId, float, bool) override {}
    void pauseAll() override {}
    void resumeAll() override {}

private:
    std::vector<std::string>& heard_;
};

// Only root is a handle, which turns false once the object is destroyed. The controller, blades
// and fog are plain pointers into that object's tree, so they must not be read after root has
// gone.
struct Flurry {
    Skill3EffectController* controller = nullptr;
    engine::Handle<engine::GameObject> root;
    std::vector<engine::GameObject*> blades;
    engine::SpriteRenderer* fog = nullptr;
};

class Skill3EffectControllerTest : public ::testing::Test {
protected:
    std::vector<std::string> heard;

    void install(TestWorld& tw) {
        engine::installRender(tw.world());
        engine::installAudio(tw.world());
        engine::installTween(tw.world());
        installVisual(tw.world()); // the shipped effect's source carries the sound switch
        installOpponents(tw.world());
        // Replaces the output of the audio system, so it has to follow installAudio.
        engine::AudioSystem::of(tw.world()).setOutput(std::make_unique<HeardClips>(heard));
        GameSetting::isSound = true;
    }

    // A fog layer fading in over 0.3 s and `blades` inactive blades; started, with ShowKnife due.
    Flurry flurry(TestWorld& tw, int blades) {
        Flurry f;
        engine::GameObject& root = tw->createObject("skill3");
        // Kept inactive until its lists and source are filled in, so the controller does not wake
        // with nothing to play.
        root.setActive(false);
        auto& source = root.addComponent<engine::AudioSource>();
        auto& c = root.addComponent<Skill3EffectController>();
        engine::GameObject& fog = tw->createObject("fog", &root);
        f.fog = &fog.addComponent<engine::SpriteRenderer>();
        f.fog->color = engine::Color(1, 1, 1, 0);
        auto& fade = fog.addComponent<engine::TweenPlayer>();
        fade.kind = engine::TweenKind::Fade;
        fade.endAlpha = 0.8f;
        fade.duration = 0.3f;
        // The fade does not start by itself, so a fog that reaches 0.8 shows that the controller
        // played it.
        fade.autoPlay = false;
        c.fogs.push_back(&fade);
        for (int i = 0; i < blades; ++i) {
            engine::GameObject& b = tw->createObject("blade" + std::to_string(i), &root);
            b.setActive(false);
            c.knifeJoins.push_back(&b);
            f.blades.push_back(&b);
        }
        c.audioSource = &source;
        root.setActive(true);
        tw.step();
        f.controller = &c;
        f.root = &root;
        return f;
    }
    // Reads each blade's own active flag, in the order the controller holds them, whatever the
    // state of the parent.
    static std::vector<bool> shown(const Flurry& f) {
        std::vector<bool> out;
        for (auto* b : f.blades)
            out.push_back(b->activeSelf());
        return out;
    }
};

TEST_F(Skill3EffectControllerTest, BladesFlashOneAfterAnotherThenTheFogClearsAndTheObjectGoes) {
    TestWorld tw{testing_support::assetsDir() + "/resources"};
    install(tw);
    Flurry f = flurry(tw, 3);
    // Longer than the 0.3 s fade, so the fog has settled before the blades begin.
    tw.run(0.4f);
    EXPECT_NEAR(f.fog->color.a, 0.8f, 1e-3f) << "the fog came in when the effect started";

    f.controller->ShowKnife();
    // Each blade shows for 0.15 s; sampled in the middle of each slot.
    struct Slot {
        float at;
        std::vector<bool> blades;
    };
    float t = 0;
    for (const Slot& s : {Slot{0.07f, {true, false, false}}, Slot{0.22f, {false, true, false}},
                          Slot{0.37f, {false, false, true}}, Slot{0.52f, {false, false, false}}}) {
        // The sample times count from ShowKnife, so only the difference is run: 0.07 s, then 0.15
        // s for each later sample.
        tw.run(s.at - t);
        t = s.at;
        EXPECT_EQ(shown(f), s.blades) << "at " << s.at << " s";
    }
    EXPECT_EQ(heard,
              (std::vector<std::string>{"Sound/hero/skill3/sword/sword00", "Sound/hero/skill3/sword/sword01",
                                        "Sound/hero/skill3/sword/sword02"}));
    EXPECT_LT(f.fog->color.a, 0.8f) << "the fog clears from 0.45 s on";
    // The third blade goes out at 3 x 0.15 = 0.45 s, so the object is due to go at 3.45 s. The
    // loop stopped at 0.52 s: this run reaches 3.32 s, and the next one 3.62 s.
    tw.run(2.8f); // 3 s after the last blade, less a margin
    EXPECT_TRUE(f.root);
    tw.run(0.3f);
    EXPECT_FALSE(f.root);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(tw.warnings().empty()) << tw.warnings().front();
}

TEST_F(Skill3EffectControllerTest, SoundOffFlashesTheBladesInSilence) {
    TestWorld tw{testing_support::assetsDir() + "/resources"};
    install(tw);
    GameSetting::isSound = false;
    Flurry f = flurry(tw, 2);
    f.controller->ShowKnife();
    // No frame has run since ShowKnife: the first blade is shown within the call itself.
    EXPECT_EQ(shown(f), (std::vector<bool>{true, false}));
    tw.run(0.4f);
    EXPECT_TRUE(heard.empty());
    // The switch is static and would otherwise stay off after this test.
    GameSetting::isSound = true;
}

// A folder with two sword clips for four blades: the last two still flash, without a sound,
// and one warning names the folder.
TEST_F(Skill3EffectControllerTest, FewerSwordClipsThanBladesSkipsTheMissingSoundsWithOneWarning) {
    TestWorld tw{testing_support::testDataDir() + "/effects"};
    install(tw);
    Flurry f = flurry(tw, 4);
    f.controller->ShowKnife();
    tw.run(0.4f);
    // 0.4 s falls in the third slot, 0.30 to 0.45 s, which is the first blade without a clip.
    EXPECT_EQ(shown(f), (std::vector<bool>{false, false, true, false}));
    tw.run(0.6f);
    EXPECT_EQ(heard.size(), 2u);
    int warnings = 0;
    // Adds one for every warning that mentions the folder, so a warning per missing clip would
    // give 2.
    for (auto& w : tw.warnings())
        warnings += w.find("Sound/hero/skill3/sword") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    // Four blades end at 0.6 s and the object goes 3 s later, at 3.6 s; this run reaches 4.0 s.
    tw.run(3.0f);
    EXPECT_FALSE(f.root) << "the sequence ran to its end";
}

} // namespace

namespace {

// The shipped effect: its first fog layer's fade-in calls ShowKnife when it completes.
TEST_F(Skill3EffectControllerTest, TheShippedEffectFlashesItsBladesOnceTheFogIsIn) {
    TestWorld tw{testing_support::assetsDir() + "/resources"};
    install(tw);
    installPresentation(tw.world()); // the shipped effect carries the effect sound switch
    auto prefab = tw->resources().load<engine::Template>("Prefabs/Hero/Effect/Skill/skill3");
    ASSERT_TRUE(prefab);
    engine::Handle<engine::GameObject> effect(
        prefab->instantiate(tw.world(), {0, 0, 0}, engine::Quat::identity()));
    ASSERT_TRUE(effect);
    auto* c = effect->getComponent<Skill3EffectController>();
    ASSERT_TRUE(c);
    // Copied now because the controller, and its list with it, is destroyed before the last
    // comparison.
    size_t blades = c->knifeJoins.size();
    ASSERT_GE(blades, 3u);
    tw.run(0.25f);
    EXPECT_FALSE(c->knifeJoins[0]->activeSelf()) << "no blade before the fog is in";
    tw.run(0.15f);
    EXPECT_TRUE(c->knifeJoins[0]->activeSelf());
    // A flurry that began no later than the 0.40 s reached here lasts 0.15 s a blade plus 3 s, so
    // the extra 0.1 s is margin.
    tw.run(0.15f * static_cast<float>(blades) + 3.1f);
    EXPECT_FALSE(effect);
    EXPECT_EQ(heard.size(), blades); // the controller is gone with its object
    EXPECT_TRUE(tw.errors().empty() && tw.warnings().empty());
}

} // namespace
