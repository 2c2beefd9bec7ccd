#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameSetting.h"
#include "support/TestWorld.h"

using game::GameSetting;

namespace {

// The game names its scenes by build index; the shipped build list names them by position. A scene
// added, removed or moved in Scenes/build.json must move the index with it, or START opens the
// wrong screen.
TEST(SceneIndicesTest, TheGamesIndicesNameTheScenesTheBuildListShips) {
    testing_support::TestWorld tw(testing_support::assetsDir() + "/resources");
    auto& scenes = tw->scenes();
    ASSERT_TRUE(scenes.loadBuildList());
    struct Row {
        int index;
        const char* scene;
        const char* why;
    };
    const Row rows[] = {
        {GameSetting::level_menu, "menu", "the splash, the pause panel and the result panels go back to it"},
        {GameSetting::level_select, "selection", "the menu's START and a won bout's continue open it"},
        {GameSetting::level_loading, "loading",
         "every switch between the menu, selection and fight runs through it"},
        {GameSetting::level_play, "fight", "the loading screen loads it for a chosen level"},
        // The splash is the boot scene, outside the list: it ends by loading index 0, the menu.
        {GameSetting::level_splash, "menu", "the splash's own index is the menu it leads to"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        ASSERT_GE(r.index, 0);
        ASSERT_LT(r.index, static_cast<int>(scenes.buildList().size()));
        EXPECT_EQ(scenes.buildList()[r.index], r.scene);
        EXPECT_EQ(scenes.buildIndexOf(r.scene), r.index);
    }
}

} // namespace
