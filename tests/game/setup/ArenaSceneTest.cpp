/*
 * Checks how the Map lays its tiles in a row, which backdrop they show, where the arena ends and
 * how a tint behaves. Some tests load the real scene and read Map::share. For these the level must
 * be set first, because the backdrop is chosen while loading. The others set spacing and counts on
 * an inactive object and then activate it, which lays out the tiles. The renderer list holds the
 * arena's tiles first and any aprons after them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "game/data/GameSetting.h"
#include "game/presentation/Map.h"
#include "tests/game/setup/GameFixture.h"

using namespace game;
using testing_support::GameFixture;

namespace {

class MapTest : public GameFixture {};

TEST_F(MapTest, TilesAreLaidOutWithTheLevelsBackdropAndTheArenaExtent) {
    struct Case {
        int level;
        const char* backdrop;
    };
    // The pairs fit whole-number halving of the level: 0 and 1 give bg0, 3 gives bg1, 4 and 5 give
    // bg2.
    for (auto c : {Case{0, "Sprites/bg0"}, Case{1, "Sprites/bg0"}, Case{3, "Sprites/bg1"},
                   Case{4, "Sprites/bg2"}, Case{5, "Sprites/bg2"}}) {
        GameSetting::currentLevelId = c.level;
        loadScene();
        Map& map = *Map::share;
        ASSERT_EQ(map.mapSpriteRendererList.size(), 2u);
        for (auto& r : map.mapSpriteRendererList)
            EXPECT_EQ(r->sprite->resourcePath(), c.backdrop) << "level " << c.level;
        // Tiles are centred on their positions, 8.53 apart. The start is the first tile's left
        // edge plus 0.5, so -3.765, and the end is the second tile's right edge, 8.53 + 4.265 =
        // 12.795, with no inset.
        EXPECT_NEAR(map.mapStartPos.x, 0.5f - 8.53f / 2, 1e-4f);
        EXPECT_NEAR(map.mapEndPos.x, 8.53f / 2 + 8.53f, 1e-4f);
        EXPECT_NEAR(map.mapSpriteRendererList[1]->transform().position().x, 8.53f, 1e-4f);
        EXPECT_EQ(map.mapSpriteRendererList[1]->gameObject().parent(), &map.gameObject());
    }
}

TEST_F(MapTest, OnlyTheLevelsOwnBackdropIsLoadedSoTheOthersAreNeverDecoded) {
    GameSetting::currentLevelId = 3;
    loadScene();
    std::vector<std::string> backdrops;
    // Looks through the textures the resources hold after loading and keeps those whose file name
    // begins with "bg". Comparing the whole list fails on an extra backdrop as well as on a
    // missing one.
    for (auto& t : tw->resources().cached<engine::Texture>()) {
        std::string name = std::filesystem::path(t->file()).stem().string();
        if (name.rfind("bg", 0) == 0)
            backdrops.push_back(name);
    }
    EXPECT_EQ(backdrops, std::vector<std::string>{"bg1"});
}

TEST_F(MapTest, ThreeTilesTenApart) {
    engine::GameObject& o = tw->createObject("Map");
    o.setActive(false);
    auto& map = o.addComponent<Map>();
    map.mapTemplate = tw->resources().load<engine::Template>("Prefabs/tile");
    map.mapRate = 10;
    map.mapCount = 3;
    o.setActive(true);
    ASSERT_EQ(map.mapSpriteRendererList.size(), 3u);
    // Tile 2 stands at 2 * 10 = 20. The arena runs from 0.5 - 5 = -4.5 to 20 + 5 = 25.
    EXPECT_FLOAT_EQ(map.mapSpriteRendererList[2]->transform().position().x, 20);
    EXPECT_FLOAT_EQ(map.mapStartPos.x, -4.5f);
    EXPECT_FLOAT_EQ(map.mapEndPos.x, 25);
}

TEST_F(MapTest, ApronsLieBeyondTheArenasEndsWithoutMovingThemAndTakeTheTint) {
    engine::GameObject& o = tw->createObject("Map");
    o.setActive(false);
    auto& map = o.addComponent<Map>();
    map.mapTemplate = tw->resources().load<engine::Template>("Prefabs/tile");
    map.mapRate = 10;
    map.mapCount = 3;
    map.apronCount = 1;
    o.setActive(true);
    // Three arena tiles and one apron on each side. The backdrop therefore reaches from -10 - 5 =
    // -15 to 30 + 5 = 35, while the arena's own extent stays as it is without aprons.
    ASSERT_EQ(map.mapSpriteRendererList.size(), 5u);
    // The arena's tiles keep the list's first places; the aprons follow, left then right.
    EXPECT_FLOAT_EQ(map.mapSpriteRendererList[2]->transform().position().x, 20);
    EXPECT_FLOAT_EQ(map.mapSpriteRendererList[3]->transform().position().x, -10);
    EXPECT_FLOAT_EQ(map.mapSpriteRendererList[4]->transform().position().x, 30);
    EXPECT_FLOAT_EQ(map.mapStartPos.x, -4.5f) << "the fighters' arena is the same";
    EXPECT_FLOAT_EQ(map.mapEndPos.x, 25);
    EXPECT_FLOAT_EQ(map.backdropStartX(), -15);
    EXPECT_FLOAT_EQ(map.backdropEndX(), 35);
    map.SetColor(engine::Color::black(), 1);
    for (auto& r : map.mapSpriteRendererList)
        EXPECT_EQ(r->color, engine::Color::black());
}

TEST_F(MapTest, ASecondTintDuringTheFirstIsIgnoredAndWhiteReturnsAfterTheFirst) {
    loadScene();
    tw.step();
    Map& map = *Map::share;
    map.SetColor(engine::Color::black(), 1.0f);
    tw.run(0.5f);
    map.SetColor(engine::Color(1, 0, 0, 1), 1.0f);
    EXPECT_EQ(map.mapSpriteRendererList[0]->color, engine::Color::black());
    // 1.05 s after the first tint, which lasts 1 s. A second tint that had been accepted at 0.5 s
    // would still be showing now.
    tw.run(0.55f);
    EXPECT_FALSE(map.isChange);
    for (auto& r : map.mapSpriteRendererList)
        EXPECT_EQ(r->color, engine::Color::white());
}

} // namespace
