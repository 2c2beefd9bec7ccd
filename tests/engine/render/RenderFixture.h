#pragma once
// A headless world with the render module installed, a recording renderer, and pictures written
// on the fly into a private resource folder (only their PNG header: headless never decodes pixels).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderInstall.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace render_test {

// The folder lives as long as the fixture.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::filesystem::path& path() const { return path_; }
    // A PNG header of the given size at root/relative.png.
    void writePng(const std::string& relative, int width, int height) const;
    void writeText(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

class RenderTest : public ::testing::Test {
protected:
    RenderTest();

    engine::World& world() { return tw_->world(); }
    engine::RenderSystem& render() { return engine::RenderSystem::of(world()); }
    // A camera at the origin showing `size` units up and down on a 1280x720 screen.
    engine::Camera& addCamera(float size = 3.6f);
    // A sprite on a new object: rect in texture pixels (bottom-left origin).
    std::shared_ptr<const engine::Sprite> makeSprite(int texW, int texH, engine::Rect rect,
                                                     engine::Vec2 pivot, float ppu = 100,
                                                     engine::SpriteBorder border = {});
    engine::SpriteRenderer& addSprite(const std::string& name, std::shared_ptr<const engine::Sprite> sprite,
                                      engine::GameObject* parent = nullptr);

    TempFolder folder_;
    std::unique_ptr<testing_support::TestWorld> tw_;
    std::shared_ptr<engine::RecordingRenderer> out_;
};

} // namespace render_test
