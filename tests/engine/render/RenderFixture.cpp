/*
 * Sets up what a render test runs on: a folder on disk, a headless world reading from it, and a
 * renderer that records draw calls. The folder member is declared before the world, so its path
 * exists when the constructor passes it on, and it is deleted only after the world is gone. The
 * add helpers put a component on a new object and return it for further setup.
 */
#include "RenderFixture.h"

#include <atomic>
#include <fstream>

#include <unistd.h>

namespace render_test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    // The process id separates test programs running side by side; the counter separates folders
    // within one process.
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("bladeband-render-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    // With an error_code a failed removal is not thrown out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void TempFolder::writePng(const std::string& relative, int width, int height) const {
    fs::path file = path_ / (relative + ".png");
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                  0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    // PNG stores both sizes highest byte first: 1400 is 0x578 and goes out as 00 00 05 78.
    for (int v : {width, height}) {
        const unsigned char be[] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                    static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
        out.write(reinterpret_cast<const char*>(be), 4);
    }
}

void TempFolder::writeText(const std::string& relative, const std::string& text) const {
    fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

RenderTest::RenderTest() {
    tw_ = std::make_unique<testing_support::TestWorld>(folder_.path().string());
    world().setScreenSize({1280, 720});
    engine::installRender(world());
    out_ = std::make_shared<engine::RecordingRenderer>(engine::Vec2{1280, 720});
    render().setRenderer(out_);
}

engine::Camera& RenderTest::addCamera(float size) {
    auto& cam = world().createObject("Camera").addComponent<engine::Camera>();
    cam.orthographicSize = size;
    return cam;
}

// Each call makes a new Texture although the file name repeats, so two sprites share a batch only
// if they share the returned sprite.
std::shared_ptr<const engine::Sprite> RenderTest::makeSprite(int texW, int texH, engine::Rect rect,
                                                             engine::Vec2 pivot, float ppu,
                                                             engine::SpriteBorder border) {
    engine::SpriteDef def;
    def.name = "test";
    def.texture = std::make_shared<engine::Texture>("test.png", texW, texH);
    def.rect = rect;
    def.pivot = pivot;
    def.pixelsPerUnit = ppu;
    def.border = border;
    return std::make_shared<engine::Sprite>(def);
}

engine::SpriteRenderer& RenderTest::addSprite(const std::string& name,
                                              std::shared_ptr<const engine::Sprite> sprite,
                                              engine::GameObject* parent) {
    auto& sr = world().createObject(name, parent).addComponent<engine::SpriteRenderer>();
    sr.sprite = std::move(sprite);
    return sr;
}

} // namespace render_test
