#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RecordingOutput.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioInstall.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "support/TestWorld.h"

using audio_test::OutputCall;
using audio_test::RecordingOutput;
using engine::AudioClip;
using engine::AudioSource;

namespace {

std::shared_ptr<const AudioClip> clipOf(const char* name, double seconds) {
    return std::make_shared<AudioClip>(std::string(name) + ".wav",
                                       engine::AudioClipInfo{engine::AudioFormat::Wav, seconds, 8000, 1});
}

// A source on an object of a headless world, heard by a recording output. Frames are 1/60 s, so
// checks stay a few frames off a clip's end.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::installAudio(tw.world());
        engine::AudioSystem::of(tw.world()).setOutput(std::make_unique<RecordingOutput>(calls));
        source = &tw->createObject("speaker").addComponent<AudioSource>();
    }
    int countOf(const std::string& what) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](auto& c) { return c.what == what; }));
    }

    std::vector<OutputCall> calls; // outlives the world, whose shutdown still stops sounds
    testing_support::TestWorld tw;
    AudioSource* source = nullptr;
    std::shared_ptr<const AudioClip> half = clipOf("half", 0.5);
    std::shared_ptr<const AudioClip> second = clipOf("second", 1.0);
};

TEST_F(AudioSourceTest, PlayingLastsTheClipsLengthAndTheOutputHearsItAtOnce) {
    source->setClip(half);
    EXPECT_FALSE(source->isPlaying());
    source->play();
    EXPECT_TRUE(source->isPlaying());
    ASSERT_EQ(countOf("start"), 1);
    EXPECT_EQ(calls[0].clip, "half");
    tw.step(27); // 0.45 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.45f, 1e-3f);
    tw.step(4); // 0.517 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(countOf("stop"), 1); // the system ends the voice when its clip ran out
}

TEST_F(AudioSourceTest, OneShotsOverlapAndLeaveTheClipAlone) {
    source->setClip(half);
    source->play();
    tw.step(15); // 0.25 s
    source->playOneShot(second);
    source->playOneShot(second, 0.5f);
    EXPECT_EQ(source->clip(), half);
    EXPECT_EQ(countOf("start"), 3);
    EXPECT_FLOAT_EQ(calls.back().volume, 0.5f);
    tw.step(21); // 0.6 s: the main clip is over, the one-shots are not
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    tw.step(42); // 1.3 s
    EXPECT_FALSE(source->isPlaying());
}

// The window opens its sound device after the first frame, when the menu's music already plays on
// the silent output: a new output hears what loops (from its beginning, at its own volume and mute),
// not what plays once and has begun, nor what waits for its delay (that starts when due, as ever).
TEST_F(AudioSourceTest, ANewOutputHearsTheLoopsAlreadyGoingButNotTheOneShotsBegunBeforeIt) {
    auto& audio = engine::AudioSystem::of(tw.world());
    audio.setOutput(nullptr);
    source->setClip(second);
    source->setLoop(true);
    source->setVolume(0.5f);
    source->play();
    source->playOneShot(half);
    auto& later = tw->createObject("later").addComponent<AudioSource>();
    later.setClip(half);
    later.playDelayed(0.25f);
    tw.step(6); // 0.1 s
    calls.clear();

    audio.setOutput(std::make_unique<RecordingOutput>(calls));
    ASSERT_EQ(countOf("start"), 1);
    EXPECT_EQ(calls[0].clip, "second");
    EXPECT_TRUE(calls[0].loop);
    EXPECT_FLOAT_EQ(calls[0].volume, 0.5f);
    tw.step(12); // 0.3 s: the delayed sound is due
    ASSERT_EQ(countOf("start"), 2);
    EXPECT_EQ(calls.back().clip, "half");
    // The loop started on the new output is that output's to stop.
    source->stop();
    const engine::VoiceId loop = calls[0].id;
    EXPECT_TRUE(
        std::any_of(calls.begin(), calls.end(), [&](auto& c) { return c.what == "stop" && c.id == loop; }));
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheMainClipButNotTheOneShots) {
    source->setClip(half);
    source->play();
    source->playOneShot(second);
    tw.step(24); // 0.4 s
    source->play();
    EXPECT_EQ(countOf("stop"), 1);
    EXPECT_EQ(calls.back().what, "start");
    tw.step(24); // 0.8 s: the restarted clip still has 0.1 s, the one-shot 0.2 s
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.4f, 1e-3f);
}

TEST_F(AudioSourceTest, ADelayedSoundCountsAsPlayingWhileItWaitsAndIsHeardWhenDue) {
    source->setClip(half);
    source->playDelayed(0.3f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
    tw.step(12); // 0.2 s
    EXPECT_EQ(countOf("start"), 0);
    tw.step(7); // 0.317 s
    EXPECT_EQ(countOf("start"), 1);
    tw.step(26); // 0.75 s
    EXPECT_TRUE(source->isPlaying());
    tw.step(4); // 0.817 s
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsEverythingAtOnceAPendingDelayToo) {
    source->setClip(half);
    source->play();
    source->playOneShot(second);
    auto& other = tw->createObject("other").addComponent<AudioSource>();
    other.setClip(half);
    other.playDelayed(1);
    tw.step(3);
    source->stop();
    other.stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FALSE(other.isPlaying());
    EXPECT_EQ(countOf("stop"), 2); // the delayed sound was never heard: nothing to stop
    tw.step(90);
    EXPECT_EQ(countOf("start"), 2);
}

// The player's music and effects volumes: each scales only its own group's sounds, those that play
// change at once, new ones start at it, and the source's own volume and a one-shot's scale still count.
TEST_F(AudioSourceTest, AGroupsVolumeScalesOnlyItsOwnSounds) {
    auto& system = engine::AudioSystem::of(tw.world());
    auto* music = &tw->createObject("music").addComponent<AudioSource>();
    music->setGroup(engine::AudioGroup::Music);
    music->setVolume(0.5f);
    music->setClip(second);
    music->setLoop(true);
    music->play();
    source->setClip(second);
    source->play();
    calls.clear();

    system.setGroupVolume(engine::AudioGroup::Music, 0.4f);
    ASSERT_EQ(countOf("gain"), 1) << "only the music's sound is told";
    EXPECT_FLOAT_EQ(calls.back().volume, 0.2f);
    system.setGroupVolume(engine::AudioGroup::Music, 0.4f);
    EXPECT_EQ(countOf("gain"), 1) << "an unchanged volume tells no one";

    system.setGroupVolume(engine::AudioGroup::Effects, 0.5f);
    source->playOneShot(half, 0.5f);
    ASSERT_EQ(calls.back().what, "start");
    EXPECT_FLOAT_EQ(calls.back().volume, 0.25f);
    system.setGroupVolume(engine::AudioGroup::Effects, 0.0f);
    EXPECT_FLOAT_EQ(calls.back().volume, 0.0f);
    EXPECT_TRUE(source->isPlaying()) << "volume 0 silences; it does not stop";
}

TEST_F(AudioSourceTest, AMutedSoundRunsOnAndCountsAsPlaying) {
    source->setClip(half);
    source->setMute(true);
    source->play();
    EXPECT_TRUE(calls[0].muted);
    tw.step(12);
    EXPECT_TRUE(source->isPlaying());
    source->setMute(true); // unchanged: nothing to tell the output
    EXPECT_EQ(countOf("gain"), 0);
    source->setMute(false);
    ASSERT_EQ(calls.back().what, "gain");
    EXPECT_FALSE(calls.back().muted);
    tw.step(20); // 0.53 s: muted time counted
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedAndTurnedOffEndsWithItsRound) {
    source->setClip(half);
    source->setLoop(true);
    source->play();
    EXPECT_TRUE(calls[0].loop);
    tw.step(100); // 1.67 s: the fourth round, 0.17 s into it
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.0f / 6.0f, 1e-3f);
    source->setLoop(false);
    tw.step(18); // 1.97 s
    EXPECT_TRUE(source->isPlaying());
    tw.step(4); // 2.03 s
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(countOf("stop"), 1);
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotHoldSounds) {
    tw->time().setTimeScale(0);
    source->setClip(half);
    source->playDelayed(0.2f);
    tw.step(15);
    EXPECT_EQ(countOf("start"), 1); // the delay ran out in real time
    tw.step(30);                    // 0.75 s
    EXPECT_FALSE(source->isPlaying());
    // An independent (real-time) sound is the rule, not an option: the same at any scale.
    tw->time().setTimeScale(0.25f);
    source->play();
    tw.step(31);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayingWithoutAClipOrOnADisabledSourceIsAWarningOnceAndNothingPlays) {
    for (int frame = 0; frame < 3; ++frame) { // what a frame tick would do
        source->play();
        source->playOneShot(nullptr);
    }
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(tw.warnings().size(), 1u);
    EXPECT_TRUE(tw.logged("no clip"));
    source->setClip(half);
    source->setEnabled(false);
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(tw.logged("disabled"));
    source->setClip(clipOf("empty", 0));
    source->setEnabled(true);
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(tw.logged("empty"));
    EXPECT_EQ(tw.warnings().size(), 3u);
    EXPECT_EQ(countOf("start"), 0);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceStopsItsSounds) {
    source->setClip(second);
    source->play();
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(countOf("stop"), 1);
    // Enabled again with play-on-awake, it plays from the start.
    source->setPlayOnAwake(true);
    source->setEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    tw->destroy(&source->gameObject());
    tw.step();
    EXPECT_EQ(countOf("stop"), 2);
}

TEST_F(AudioSourceTest, ANewClipStopsTheMainClipAndVolumeReachesTheOutput) {
    source->setClip(half);
    source->setVolume(2); // clamped
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    source->play();
    source->playOneShot(second, 0.5f);
    source->setVolume(0.5f);
    EXPECT_FLOAT_EQ(calls.back().volume, 0.25f); // the one-shot keeps its scale
    source->setClip(second);
    tw.step(40); // 0.67 s: only the one-shot is left
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PausingForTheBackgroundReachesTheOutputOnce) {
    auto& audio = engine::AudioSystem::of(tw.world());
    audio.pauseAll();
    audio.pauseAll();
    audio.resumeAll();
    EXPECT_EQ(countOf("pause"), 1);
    EXPECT_EQ(countOf("resume"), 1);
}

} // namespace

namespace {

TEST(AudioSourceDataTest, ASceneSetsTheSourceAndPlayOnAwakeStartsItWhenTheObjectGoesLive) {
    std::vector<OutputCall> calls;
    testing_support::TestWorld tw(testing_support::testDataDir() + "/audio");
    engine::installAudio(tw.world());
    engine::AudioSystem::of(tw.world()).setOutput(std::make_unique<RecordingOutput>(calls));
    ASSERT_TRUE(tw->scenes().loadNow("speaker"));
    auto* music = tw->find("Music")->getComponent<AudioSource>();
    ASSERT_TRUE(music && music->clip());
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
    EXPECT_TRUE(music->isPlaying());
    std::erase_if(calls, [](const OutputCall& c) { return c.what == "keep"; }); // the load's own
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].clip, "tone");
    EXPECT_FLOAT_EQ(calls[0].volume, 0.5f);
    tw.run(2); // longer than the clip: it loops
    EXPECT_TRUE(music->isPlaying());
    // A missing clip is reported by the loader; the source stays silent.
    auto* steps = tw->find("Steps")->getComponent<AudioSource>();
    EXPECT_TRUE(steps->mute());
    EXPECT_FALSE(steps->clip());
    EXPECT_TRUE(tw.logged("Sound/missing"));
}

TEST(AudioSourceDataTest, TheOutputKeepsTheSoundOfTheScenesShownAndLeftOnlyAndLetsTheRestGo) {
    std::vector<OutputCall> calls;
    testing_support::TestWorld tw(testing_support::testDataDir() + "/audio");
    engine::installAudio(tw.world());
    engine::AudioSystem::of(tw.world()).setOutput(std::make_unique<RecordingOutput>(calls));
    auto keeps = [&] {
        std::vector<std::string> out;
        for (auto& c : calls)
            if (c.what == "keep")
                out.push_back(c.clip);
        return out;
    };
    ASSERT_TRUE(tw->scenes().loadNow("speaker"));
    // Prepared while the speaker still plays, its clip stays; once the quiet scene is up no scene
    // holds it, and the output may free its sound.
    ASSERT_TRUE(tw->scenes().loadNow("quiet"));
    EXPECT_EQ(keeps(), (std::vector<std::string>{"tone ", "tone ", ""}));
    EXPECT_TRUE(tw->resources().cached<AudioClip>().empty()) << "the clip left the cache too";
    // Back to the speaker: the clip is read again and heard.
    ASSERT_TRUE(tw->scenes().loadNow("speaker"));
    EXPECT_EQ(calls.back().what, "start");
    EXPECT_EQ(calls.back().clip, "tone");
}

} // namespace
