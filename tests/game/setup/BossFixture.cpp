/*
 * Writes a small fight as JSON text, turns it into a scene through SceneLoader and makes that the
 * world's active scene. The level and the game state go into GameSetting's statics first, so they
 * are in place while the scene is built. The lookups find the boss through BossHelper::share, and
 * the hero and the panel texts through the world, so they need a build() before them. Another
 * build() in the same test starts over with a cleared log and a new scene.
 */
#include "tests/game/setup/BossFixture.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/resources/Json.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/data/GameSetting.h"
#include "game/fighters/HeroData.h"
#include "game/opponents/Boss.h"
#include "game/opponents/BossAttack.h"
#include "game/opponents/BossHelper.h"

namespace testing_support {

BossFixture::BossFixture() : GameFixture(assetsDir() + "/resources") {
    // GameSetting's statics outlive a test, so one that leaves the sound off does not silence the
    // next.
    game::GameSetting::isSound = true;
}

void BossFixture::build(int level, const std::string& extraObjects, const std::string& templates) {
    tw.clearLog();
    game::GameSetting::currentLevelId = level;
    game::GameSetting::gameState = game::GameState::Game;
    std::string list = templates;
    if (list.empty()) {
        // The ids are in level order: level 0 takes 2001, level 3 takes 2004.
        for (int id = 2001; id <= 2006; ++id)
            list += std::string(list.empty() ? "" : ", ") + "\"Prefabs/Boss/" + std::to_string(id) + "\"";
    }
    std::string text = R"({ "name": "bossTest", "objects": [
        { "name": "CharacterHelper", "components": [ { "type": "CharacterHelper" } ] },
        { "name": "SpawnManager", "components": [ { "type": "SpawnManager" } ] },
        { "template": "Prefabs/Hero/Hero", "name": "Hero", "fields": { "Hero": { "startPos": [-1.2, -1.3] } } },
        { "name": "Canvas", "components": [ { "type": "Canvas", "referenceResolution": [1280, 720] } ],
          "children": [ { "name": "UI", "children": [ { "name": "BloodManager", "children": [
              { "template": "Prefabs/UI/HeroBlood", "name": "HeroBlood" },
              { "template": "Prefabs/Boss/BossBlood", "name": "BossBlood" } ] } ] } ] })" +
                       extraObjects + R"(,
        { "name": "BossHelper", "components": [ { "type": "BossHelper", "bossTemplates": [ )" +
                       list + R"( ] } ] } ] })";
    engine::Value doc = engine::parseJson(text, "bossTest");
    engine::SceneLoader loader(tw.world());
    auto scene = loader.buildScene(doc, "bossTest", "bossTest", -1);
    // A fatal assertion leaves build() only; the calling test goes on.
    ASSERT_TRUE(scene);
    tw->activateScene(std::move(scene));
    ASSERT_TRUE(tw.errors().empty()) << tw.errors().front();
}

game::Boss& BossFixture::boss() {
    game::Boss* b = game::BossHelper::share ? game::BossHelper::share->boss() : nullptr;
    // Needs a spawned boss; tests of levels without one ask BossHelper::share->boss() themselves.
    EXPECT_TRUE(b);
    return *b;
}

game::BossAttack& BossFixture::attack() {
    engine::GameObject* body = boss().gameObject().find("body");
    game::BossAttack* a = body ? body->getComponent<game::BossAttack>() : nullptr;
    EXPECT_TRUE(a);
    return *a;
}

game::Actor& BossFixture::hero() {
    return actor("Hero");
}

game::HeroData& BossFixture::heroData() {
    return *tw->find("Hero")->getComponent<game::HeroData>();
}

void BossFixture::place(game::Actor& a, float x, float y) {
    a.transform().setPosition({x, y, 0});
}

std::string BossFixture::text(const std::string& panelChild) {
    engine::GameObject* o = tw->find(std::string("Canvas/UI/BloodManager/BossBlood/") + panelChild);
    EXPECT_TRUE(o) << panelChild;
    return o ? o->getComponent<engine::Text>()->getText() : "";
}

} // namespace testing_support
