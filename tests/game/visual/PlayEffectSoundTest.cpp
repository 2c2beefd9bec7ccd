// Effect and scenery sources follow the player's sound and music switches from the next frame on.

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioInstall.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/data/GameSetting.h"
#include "game/visual/PlayEffectSound.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

// The switches are static and outlive a test, so they are reset before and after each one; a test
// that leaves sound off does not affect the next.
class PlayEffectSoundTest : public ::testing::Test {
protected:
    PlayEffectSoundTest() {
        GameSetting::reset();
        engine::installAudio(tw.world());
        tw->types().add<PlayEffectSound>("PlayEffectSound");
    }
    ~PlayEffectSoundTest() override { GameSetting::reset(); }
    // Builds an object with a source and the component that mutes it, and returns the source,
    // whose mute flag the tests read.
    engine::AudioSource& source(AudioType type) {
        engine::GameObject& o = tw->createObject("Effect");
        auto& s = o.addComponent<engine::AudioSource>();
        o.addComponent<PlayEffectSound>().type = type;
        return s;
    }
    testing_support::TestWorld tw;
};

TEST_F(PlayEffectSoundTest, EachSourceFollowsOnlyItsOwnSwitch) {
    struct Case {
        bool isSound, isMusic;
        bool effectMuted, musicMuted;
    };
    // The same two sources go through the rows in turn, so mutes must be lifted as well as set:
    // from the second row to the third both change over.
    const Case cases[] = {
        {true, true, false, false},
        {false, true, true, false},
        {true, false, false, true},
        {false, false, true, true},
    };
    engine::AudioSource& effect = source(AudioType::Sound);
    engine::AudioSource& music = source(AudioType::Music);
    for (const Case& c : cases) {
        GameSetting::isSound = c.isSound;
        GameSetting::isMusic = c.isMusic;
        tw.step();
        EXPECT_EQ(effect.mute(), c.effectMuted) << "sound " << c.isSound << ", music " << c.isMusic;
        EXPECT_EQ(music.mute(), c.musicMuted) << "sound " << c.isSound << ", music " << c.isMusic;
    }
}

TEST_F(PlayEffectSoundTest, ASoundSilencedMidwayRunsOnAndIsHeardAgain) {
    engine::AudioSource& effect = source(AudioType::Sound);
    engine::AudioClipInfo info;
    // Ten seconds, and looping, so the clip cannot run out within these few frames and isPlaying
    // can only turn false through a stop.
    info.length = 10;
    effect.setClip(std::make_shared<engine::AudioClip>("wind.wav", info));
    effect.setLoop(true);
    effect.play();
    tw.step();
    GameSetting::isSound = false;
    tw.step();
    EXPECT_TRUE(effect.mute());
    EXPECT_TRUE(effect.isPlaying()) << "muted, not stopped";
    GameSetting::isSound = true;
    tw.step();
    EXPECT_FALSE(effect.mute());
    EXPECT_TRUE(effect.isPlaying());
}

TEST_F(PlayEffectSoundTest, WithoutASourceItWarnsOnceAndDoesNothing) {
    tw->createObject("Lonely").addComponent<PlayEffectSound>();
    // Five frames and one warning: the missing source is not reported again every frame.
    tw.step(5);
    EXPECT_EQ(tw.warnings().size(), 1u);
}

TEST_F(PlayEffectSoundTest, ASourceShownWhileItsSwitchIsOffIsSilentAtOnce) {
    engine::GameObject& panel = tw->createObject("Panel");
    panel.setActive(false);
    auto& s = panel.addComponent<engine::AudioSource>();
    // The type is left at its default, which has to follow isSound for the mute below to happen.
    panel.addComponent<PlayEffectSound>();
    GameSetting::isSound = false;
    // No frame is stepped after this, so the mute has to be applied during activation itself.
    panel.setActive(true);
    EXPECT_TRUE(s.mute()) << "before the frame that shows it";
}

} // namespace
