// A scene's large pictures reach the renderer before the scene's first frame: those its objects
// show and those a creation hook will make from a template (preloaded). A background load holds
// until the renderer has them; a load at once waits for them. Small pictures are left to the
// first draw, and a preloaded template runs no hooks.

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/World.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"

using namespace engine;

namespace render_test {
namespace {

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

std::string fileName(const std::string& file) {
    return std::filesystem::path(file).filename().string();
}

// The recording renderer as a back end that decodes: it notes what it was asked to prepare, holds
// its readiness until told, and notes for every texture drawn whether it had been prepared.
class PreparingRenderer : public RecordingRenderer {
public:
    PreparingRenderer() : RecordingRenderer({1280, 720}) {}
    void prepare(const std::vector<std::shared_ptr<const Texture>>& textures) override {
        for (auto& t : textures)
            asked.insert(fileName(t->file()));
        journal().push_back("prepare");
    }
    void keepOnly(const std::vector<std::shared_ptr<const Texture>>& textures) override {
        kept.clear();
        for (auto& t : textures)
            kept.insert(fileName(t->file()));
        keeps.push_back(kept);
    }
    bool prepared(bool wait) override {
        ++polls;
        if (wait) {
            journal().push_back("waited");
            ready = true;
        }
        return ready;
    }
    void drawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                      BlendMode blend) override {
        if (texture)
            drawn.insert(fileName(texture->file()) +
                         (ready && asked.count(fileName(texture->file())) ? "" : " (unprepared)"));
        RecordingRenderer::drawGeometry(texture, vertices, indices, blend);
    }
    std::set<std::string> asked, drawn, kept;
    std::vector<std::set<std::string>> keeps; // what each keepOnly kept, in order
    bool ready = false;
    int polls = 0;
};

// Makes an object from a template in its creation hook, as the fight's boss helper does.
struct MakesOnAwake : Component {
    std::shared_ptr<const Template> what;
    void preload() override {
        if (what)
            what->preload(world());
    }
    void awake() override {
        journal().push_back(gameObject().name() + ":awake");
        if (what)
            what->instantiate(world());
    }
    static void reflect(TypeBuilder<MakesOnAwake>& t) { t.field("what", &MakesOnAwake::what); }
};

class ScenePreparationTest : public RenderTest {
protected:
    void SetUp() override {
        journal().clear();
        world().types().add<MakesOnAwake>("MakesOnAwake");
        out_ = nullptr;
        render().setRenderer(renderer_);
        folder_.writePng("Sprites/stage", 1400, 900);  // large and small alike: decoded ahead
        folder_.writePng("Sprites/rival", 1000, 1000); // made by a creation hook
        folder_.writePng("Sprites/icon", 64, 64);
        folder_.writePng("Sprites/unused", 1200, 1200); // never loaded: never asked for
        folder_.writeText("Prefabs/rival.json", R"({ "name": "Rival", "components": [
            { "type": "SpriteRenderer", "sprite": "Sprites/rival" },
            { "type": "MakesOnAwake" } ] })");
        folder_.writeText("Scenes/hall.json", R"({ "name": "hall", "objects": [
            { "name": "Cam", "tag": "MainCamera", "components": [ { "type": "Camera", "orthographicSize": 5 } ] } ] })");
        folder_.writeText("Scenes/bout.json", R"({ "name": "bout", "objects": [
            { "name": "Cam", "tag": "MainCamera", "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
            { "name": "Stage", "components": [ { "type": "SpriteRenderer", "sprite": "Sprites/stage" } ] },
            { "name": "Icon", "components": [ { "type": "SpriteRenderer", "sprite": "Sprites/icon" } ] },
            { "name": "Helper", "components": [ { "type": "MakesOnAwake", "what": "Prefabs/rival" } ] } ] })");
        world().scenes().setBuildList("hall", {"hall", "bout"});
        ASSERT_TRUE(world().scenes().loadNow("hall"));
        journal().clear();
        renderer_->ready = false;
    }

    std::shared_ptr<PreparingRenderer> renderer_ = std::make_shared<PreparingRenderer>();
};

TEST_F(ScenePreparationTest, ABackgroundLoadHoldsUntilTheLargePicturesAreReady) {
    auto load = world().scenes().loadAsync("bout");
    load->allowSceneActivation = false;
    for (int i = 0; i < 5000 && load->progress() < 0.9f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world().step();
    }
    ASSERT_FLOAT_EQ(load->progress(), 0.9f);
    // Asked before any hook of the new scene ran, the creation hook's template included.
    EXPECT_EQ(renderer_->asked, (std::set<std::string>{"stage.png", "rival.png", "icon.png"}));
    EXPECT_TRUE(journal() == std::vector<std::string>{"prepare"}) << "a preloaded template runs no hooks";

    // Activation is allowed, but the renderer is still decoding: the old scene stays.
    load->allowSceneActivation = true;
    for (int i = 0; i < 10; ++i)
        world().step();
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(world().scene().name(), "hall");
    EXPECT_GE(renderer_->polls, 10);

    renderer_->ready = true;
    world().step();
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(world().scene().name(), "bout");
    world().step();
    EXPECT_EQ(renderer_->drawn, (std::set<std::string>{"stage.png", "rival.png", "icon.png"}));
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "Rival:awake"), 1);
}

TEST_F(ScenePreparationTest, ALoadAtOnceWaitsForThePicturesBeforeTheHooks) {
    ASSERT_TRUE(world().scenes().loadNow("bout"));
    EXPECT_EQ(renderer_->asked, (std::set<std::string>{"stage.png", "rival.png", "icon.png"}));
    ASSERT_GE(journal().size(), 3u);
    EXPECT_EQ(journal()[0], "prepare");
    EXPECT_EQ(journal()[1], "waited");
    EXPECT_EQ(journal()[2], "Helper:awake");
    world().step();
    EXPECT_TRUE(renderer_->drawn.count("rival.png"));
    EXPECT_TRUE(renderer_->drawn.count("stage.png"));
}

// A run that must repeat itself (headless, recorded, replayed) cannot let a scene change hang on how
// fast the worker reads or the renderer decodes: the load's frames wait instead, so it is held at
// 0.9 after its first frame and active on the first frame it is allowed, however slow the machine.
TEST_F(ScenePreparationTest, ALoadThatWaitsChangesTheSceneOnTheSameFramesEveryRun) {
    world().scenes().setWaitForLoads(true);
    auto load = world().scenes().loadAsync("bout");
    load->allowSceneActivation = false;
    world().step();
    EXPECT_FLOAT_EQ(load->progress(), 0.9f) << "the first frame waited for the reading worker";
    EXPECT_EQ(renderer_->asked, (std::set<std::string>{"stage.png", "rival.png", "icon.png"}));
    world().step(5);
    EXPECT_FALSE(load->isDone()) << "held while activation is not allowed";
    EXPECT_EQ(world().scene().name(), "hall");

    load->allowSceneActivation = true;
    world().step();
    ASSERT_TRUE(load->isDone()) << "the renderer is waited for, not polled again next frame";
    EXPECT_EQ(world().scene().name(), "bout");
    auto waited = std::find(journal().begin(), journal().end(), "waited");
    auto awake = std::find(journal().begin(), journal().end(), "Helper:awake");
    EXPECT_TRUE(waited < awake) << "the pictures are ready before the new scene's first hook";
}

TEST_F(ScenePreparationTest, PicturesOfAScenePastAreReleasedWhenTheNextSceneIsBuilt) {
    auto cached = [&] {
        std::set<std::string> out;
        for (auto& t : world().resources().cached<Texture>())
            out.insert(fileName(t->file()));
        return out;
    };
    const std::set<std::string> bout{"stage.png", "rival.png", "icon.png"};
    renderer_->ready = true;
    ASSERT_TRUE(world().scenes().loadNow("bout"));
    // What the rival's template loads in the preload stays, though nothing held it before.
    EXPECT_EQ(renderer_->kept, bout);
    EXPECT_EQ(cached(), bout);

    // The hall is built while the bout still runs: the bout's pictures stay while it prepares. Once
    // the hall is up nothing holds them any more: out of the cache, and the renderer lets their
    // pixels go.
    renderer_->keeps.clear();
    ASSERT_TRUE(world().scenes().loadNow("hall"));
    ASSERT_EQ(renderer_->keeps.size(), 2u);
    EXPECT_EQ(renderer_->keeps[0], bout);
    EXPECT_TRUE(renderer_->keeps[1].empty());
    EXPECT_TRUE(cached().empty());

    // Back to the bout, they are loaded and prepared afresh.
    renderer_->asked.clear();
    ASSERT_TRUE(world().scenes().loadNow("bout"));
    EXPECT_EQ(renderer_->asked, bout);
    world().step();
    EXPECT_EQ(renderer_->drawn.count("stage.png"), 1u);
    EXPECT_TRUE(tw_->errors().empty());
}

TEST_F(ScenePreparationTest, TheLeftScenesPicturesGoOnceTheNextIsUpWhileItsPreloadedOnesStay) {
    folder_.writePng("Sprites/lobby", 300, 300);
    folder_.writeText("Scenes/lobby.json", R"({ "name": "lobby", "objects": [
        { "name": "Cam", "tag": "MainCamera", "components": [ { "type": "Camera", "orthographicSize": 5 } ] },
        { "name": "Wall", "components": [ { "type": "SpriteRenderer", "sprite": "Sprites/lobby" } ] } ] })");
    renderer_->ready = true;
    ASSERT_TRUE(world().scenes().loadNow("lobby"));
    renderer_->keeps.clear();
    ASSERT_TRUE(world().scenes().loadNow("bout"));
    // Prepared while the lobby runs, its picture stays; once the bout is up it goes. The rival's,
    // which only the preload looked up (no object holds it before the creation hooks), stays.
    ASSERT_EQ(renderer_->keeps.size(), 2u);
    EXPECT_EQ(renderer_->keeps[0],
              (std::set<std::string>{"lobby.png", "stage.png", "rival.png", "icon.png"}));
    EXPECT_EQ(renderer_->keeps[1], (std::set<std::string>{"stage.png", "rival.png", "icon.png"}));
    EXPECT_TRUE(tw_->errors().empty());
}

TEST_F(ScenePreparationTest, AFailingPreloadIsLoggedAndTheSceneStillLoads) {
    folder_.writeText("Prefabs/rival.json",
                      R"({ "name": "Rival", "components": [ { "type": "NoSuchType" } ] })");
    world().resources().clearCache();
    ASSERT_TRUE(world().scenes().loadNow("bout"));
    EXPECT_EQ(world().scene().name(), "bout");
    EXPECT_TRUE(renderer_->asked.count("stage.png"));
}

} // namespace
} // namespace render_test
