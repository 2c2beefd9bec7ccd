// The hero's three sources: a sound takes the first idle source it may use or is dropped; footsteps
// keep to their own; the sound switch silences blows and hurts; thin clip folders skip quietly.

#include <gtest/gtest.h>

#include "engine/audio/AudioInstall.h"
#include "engine/audio/AudioSource.h"
#include "game/data/GameSetting.h"
#include "game/fighters/FightersInstall.h"
#include "game/fighters/HeroSound.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

// Builds a hero by hand with its three audio sources and a HeroSound, without a scene or a
// fighter. Tests call HeroSound directly and read the outcome from which sources are playing.
class HeroSoundTest : public ::testing::Test {
protected:
    testing_support::TestWorld tw{testing_support::assetsDir() + "/resources"};
    HeroSound* sound = nullptr;
    // In the order the objects are created: the first two serve blows and hurts, the third
    // footsteps.
    engine::AudioSource* s[3] = {};

    // The audio and fighter parts are installed before any object is made. The hero stays inactive
    // until the sources "sound1" to "sound3" stand under "sound" and HeroSound is added, so
    // switching it on happens with everything in place.
    HeroSoundTest() {
        GameSetting::reset();
        engine::installAudio(tw.world());
        installFighters(tw.world());
        engine::GameObject& hero = tw->createObject("Hero");
        hero.setActive(false);
        engine::GameObject& holder = tw->createObject("sound", &hero);
        for (int i = 0; i < 3; ++i)
            s[i] = &tw->createObject("sound" + std::to_string(i + 1), &holder)
                        .addComponent<engine::AudioSource>();
        sound = &hero.addComponent<HeroSound>();
        hero.setActive(true);
    }
    // The world is shut down while the sources still exist, and the settings are reset so that a
    // test that turned the sound off does not affect the next.
    ~HeroSoundTest() override {
        tw->shutdown();
        GameSetting::reset();
    }
    std::vector<bool> playing() { return {s[0]->isPlaying(), s[1]->isPlaying(), s[2]->isPlaying()}; }
};

TEST_F(HeroSoundTest, EveryClipAndFolderOfTheHeroLoads) {
    for (const auto* folder : {&sound->step, &sound->knife, &sound->hitOn, &sound->knife_heavy, &sound->he})
        EXPECT_FALSE(folder->empty());
    for (const auto* clip :
         {&sound->damage, &sound->damage_heavy, &sound->skill1_air, &sound->skill1_burst,
          &sound->skill1_hit_air, &sound->skill1_hit, &sound->skill2_air, &sound->skill2_feng,
          &sound->skill2_hit, &sound->skill3_air, &sound->skill3_burst, &sound->skill3_bomb})
        EXPECT_TRUE(*clip);
    // The message is built only when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(tw.warnings().empty()) << tw.warnings().front();
}

// The second argument says whether the sound may also use the second source. With true, two sounds
// fill sources one and two and a third is dropped, even though the footsteps' source is idle.
TEST_F(HeroSoundTest, ASoundTakesTheFirstIdleSourceItMayUseOrIsDropped) {
    sound->PlaySound(sound->damage, true);
    sound->PlaySound(sound->damage_heavy, true);
    EXPECT_EQ(playing(), (std::vector<bool>{true, true, false}));
    sound->PlaySound(sound->skill1_hit, true); // both busy: dropped, footsteps' source untouched
    EXPECT_EQ(playing(), (std::vector<bool>{true, true, false}));

    sound->StopAllSound();
    sound->PlaySound(sound->damage, true);
    // The first source is busy with damage, so this sound is dropped while the second source stays
    // silent.
    sound->PlaySound(sound->skill1_air, false); // may not use the second source
    EXPECT_EQ(playing(), (std::vector<bool>{true, false, false}));
}

TEST_F(HeroSoundTest, FootstepsChainOneAtATimeOnTheirOwnSource) {
    sound->PlayStepSound();
    EXPECT_EQ(playing(), (std::vector<bool>{false, false, true}));
    int steps = 0;
    for (int i = 0; i < 240; ++i) {
        // Sampled before the call: an idle source means this call starts a new step, a busy one
        // means it must do nothing. The step started before the loop is not counted.
        bool before = s[2]->isPlaying();
        sound->PlayStepSound();
        steps += !before;
        tw.step();
    }
    // The bounds are loose because the count depends on the length of the clips. If steps did not
    // chain, the count would stay at 0; if the source kept falling idle early, it would pass 40.
    EXPECT_GT(steps, 2) << "a new step once the last one ended";
    EXPECT_LT(steps, 40) << "never one on top of another";
}

TEST_F(HeroSoundTest, TheSoundSwitchSilencesBlowsAndHurts) {
    // A static setting shared by all tests, put back by the fixture.
    GameSetting::isSound = false;
    sound->PlaySound(sound->damage, true);
    EXPECT_EQ(playing(), (std::vector<bool>{false, false, false}));
}

TEST_F(HeroSoundTest, AnEmptyFolderSkipsItsSoundWithOneWarning) {
    // Stands in for a clip folder with nothing in it. Five calls must neither play nor fail, and
    // must warn once in total.
    sound->step.clear();
    for (int i = 0; i < 5; ++i)
        sound->PlayStepSound();
    EXPECT_FALSE(s[2]->isPlaying());
    int warnings = 0;
    for (const std::string& w : tw.warnings())
        warnings += w.find("step") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    // Asking for a clip from an empty list gives an empty clip, which the caller can test for.
    EXPECT_FALSE(sound->RandomClip({}, "hitOn"));
}

} // namespace
