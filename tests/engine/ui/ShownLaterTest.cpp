// Pictures of an object shown only late (a result or pause panel) stay out of its scene's decoding
// and memory until the object is about to show; a scene prepared again lets go of them.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/RenderInstall.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/ShownLater.h"

namespace ui_testing {
namespace {

std::set<std::string> names(const std::vector<std::shared_ptr<const Texture>>& textures) {
    std::set<std::string> out;
    for (auto& t : textures)
        out.insert(std::filesystem::path(t->file()).filename().string());
    return out;
}

// A back end that decodes, as far as the render system can tell: it notes each request.
class PreparingRenderer : public RecordingRenderer {
public:
    PreparingRenderer() : RecordingRenderer({1280, 720}) {}
    void prepare(const std::vector<std::shared_ptr<const Texture>>& textures) override {
        asked.push_back(names(textures));
    }
    void keepOnly(const std::vector<std::shared_ptr<const Texture>>& textures) override {
        kept = names(textures);
    }
    std::vector<std::set<std::string>> asked; // each prepare's pictures, in order
    std::set<std::string> kept;               // the last keepOnly's
};

class ShownLaterTest : public UiFixture {
protected:
    ShownLaterTest() {
        installRender(world);
        RenderSystem::of(world).setRenderer(renderer);
        world.scenes().setBuildList("shown_later", {"shown_later", "shown_plainly"});
    }
    std::shared_ptr<PreparingRenderer> renderer = std::make_shared<PreparingRenderer>();
    const std::set<std::string> panel{"bg1.png", "bg2.png", "fighter.png"};
};

TEST_F(ShownLaterTest, ThePanelsPicturesWaitUntilItIsAboutToShow) {
    ASSERT_TRUE(world.scenes().loadNow("shown_later"));
    ASSERT_EQ(renderer->asked.size(), 1u);
    EXPECT_EQ(renderer->asked[0], std::set<std::string>{"bg0.png"}) << "only what the scene shows at once";
    EXPECT_EQ(renderer->kept, std::set<std::string>{"bg0.png"});

    // Its image, its child's and the picture it may switch to, all at once.
    GameObject* shown = world.find("Canvas/Panel");
    ASSERT_TRUE(shown);
    ShownLater::prepareFor(*shown);
    ASSERT_EQ(renderer->asked.size(), 2u);
    EXPECT_EQ(renderer->asked[1], panel);
    // Asked through an object above the panel (the pause helper's), the same.
    ShownLater::prepareFor(*world.find("Canvas"));
    ASSERT_EQ(renderer->asked.size(), 3u);
    EXPECT_EQ(renderer->asked[2], panel);
}

TEST_F(ShownLaterTest, ARestartedSceneLetsGoOfThemAndTheHoldIsSpentWithItsScene) {
    ASSERT_TRUE(world.scenes().loadNow("shown_later"));
    ShownLater::prepareFor(*world.find("Canvas/Panel"));
    // The bout restarted: the textures made for the panel go until it is asked for again.
    ASSERT_TRUE(world.scenes().loadNow("shown_later"));
    EXPECT_EQ(renderer->kept, std::set<std::string>{"bg0.png"});
    EXPECT_EQ(renderer->asked.back(), std::set<std::string>{"bg0.png"});

    // A scene that shows one of them plainly decodes it with the scene (the others, which the
    // scene it replaces still held while it loaded, go once it is up).
    ASSERT_TRUE(world.scenes().loadNow("shown_plainly"));
    EXPECT_EQ(renderer->asked.back().count("bg1.png"), 1u);
    EXPECT_EQ(renderer->kept, (std::set<std::string>{"bg0.png", "bg1.png"}));
}

} // namespace
} // namespace ui_testing
