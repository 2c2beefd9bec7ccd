// Every screen the game ships, each level's fight included: every looping source (music, an arena's
// ambience) follows the music switch and every other source the sound switch, from the frame a switch
// changes. A source that follows neither, or the wrong one, is named.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameSetting.h"
#include "game/setup/GameTypes.h"
#include "tests/game/setup/GameFixture.h"

using game::GameSetting;

namespace {

struct Screen {
    std::string scene; // a scene by name, or empty for the fight
    int level = 0;     // the fight's level
    std::string label() const { return scene.empty() ? "fight of level " + std::to_string(level) : scene; }
};

class ScreenAudioSwitchesTest : public testing_support::GameFixture {
protected:
    ScreenAudioSwitchesTest() : GameFixture(testing_support::assetsDir() + "/resources") {}

    void open(const Screen& s) {
        ASSERT_TRUE(tw->scenes().loadBuildList());
        if (s.scene.empty()) {
            GameSetting::currentLevelId = s.level;
            ASSERT_TRUE(game::startLevel(tw.world(), s.level));
        } else {
            ASSERT_TRUE(tw->scenes().loadNow(s.scene)) << s.scene;
        }
        // Long enough for the opening to end and the fight's music to start.
        tw.run(4.0f);
    }
    std::vector<engine::AudioSource*> shownSources() {
        std::vector<engine::AudioSource*> out;
        tw->scene().forEach([&](engine::GameObject& o) {
            if (!o.activeInHierarchy())
                return; // idle in a pool or a panel not shown: it follows from the frame it shows
            for (auto* s : o.getComponents<engine::AudioSource>())
                out.push_back(s);
        });
        return out;
    }
};

TEST_F(ScreenAudioSwitchesTest, EveryLoopingSourceFollowsTheMusicSwitchAndEveryOtherTheSoundSwitch) {
    std::vector<Screen> screens = {{"splash"}, {"menu"}, {"selection"}, {"stagelist"}, {"loading"}};
    for (int level = 0; level < 6; ++level)
        screens.push_back({"", level});
    struct Switches {
        bool music, sound;
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.label());
        GameSetting::isMusic = true;
        GameSetting::isSound = true;
        open(screen);
        if (HasFatalFailure())
            return;
        int looping = 0;
        for (Switches sw : {Switches{false, true}, Switches{true, false}, Switches{true, true}}) {
            GameSetting::isMusic = sw.music;
            GameSetting::isSound = sw.sound;
            tw.step();
            for (engine::AudioSource* s : shownSources()) {
                bool on = s->loop() ? sw.music : sw.sound;
                looping += s->loop() ? 1 : 0;
                EXPECT_EQ(s->mute(), !on) << s->gameObject().path() << (s->loop() ? " (looping)" : "")
                                          << " with music " << sw.music << " and sound " << sw.sound;
            }
        }
        bool playsMusic = screen.scene == "menu" || screen.scene == "selection" ||
                          screen.scene == "stagelist" || screen.scene.empty();
        if (playsMusic) {
            EXPECT_GT(looping, 0) << "this screen plays music";
        }
    }
}

} // namespace
