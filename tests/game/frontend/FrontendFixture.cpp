/*
 * Builds a headless game world over a private temporary directory, steps it frame by frame and
 * deletes the directory afterwards. Keys, clicks and swipes turn into InputEvent lists that end in
 * frame(), which advances the world by a sixtieth of a second, so game time passes only when a
 * test steps it. What the game tells its host is picked out of the log into hostMessages, where
 * sent() counts it. GameSetting is global, so it is reset before and after each test.
 */
#include "FrontendFixture.h"

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/audio/AudioInstall.h"
#include "engine/render/RenderInstall.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenInstall.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInstall.h"
#include "game/data/GameSetting.h"
#include "game/frontend/FrontendInstall.h"
#include "game/host/DesktopHost.h"
#include "game/visual/VisualInstall.h"

namespace frontend_testing {

using engine::InputEvent;

FrontendFixture::FrontendFixture(const std::string& root)
    : tw(root.empty() ? testing_support::assetsDir() + "/resources" : root) {
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for fixtures within one process.
    static int counter = 0;
    dataDir = std::filesystem::temp_directory_path() /
              ("bladeband-frontend-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dataDir);
    tw->platform().setDataDir(dataDir);
    game::GameSetting::reset();
    engine::installRender(tw.world());
    engine::installUi(tw.world());
    engine::installAudio(tw.world());
    engine::installTween(tw.world());
    game::installVisual(tw.world()); // the sources' switch followers
    game::installFrontend(tw.world());
    game::DesktopHost::of(tw.world());
    // The sink writes to hostMessages through this, so the fixture must outlive the world's
    // logging.
    tw->log().addSink([this](engine::LogLevel, const std::string& line) {
        const std::string mark = "desktop host: \"";
        auto at = line.find(mark);
        if (at == std::string::npos)
            return;
        auto from = at + mark.size();
        // For a line ending in desktop host: "exit" this takes the four characters between the
        // quotes. Without a closing quote, substr takes the rest of the line.
        hostMessages.push_back(line.substr(from, line.find('"', from) - from));
    });
    tw->scenes().loadBuildList();
}

FrontendFixture::~FrontendFixture() {
    // Shut down here, while hostMessages still exists: it is declared after tw and so is destroyed
    // before it, yet the sink may still be called during shutdown.
    tw->shutdown();
    // With an error_code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    game::GameSetting::reset();
}

void FrontendFixture::writeLevelTable(const std::string& rows) {
    std::ofstream out(dataDir / "LevelLock.xml");
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Infos>\n" << rows << "</Infos>\n";
}

// A missing file gives an empty string, not a failure.
std::string FrontendFixture::readLevelTable() const {
    std::ifstream in(dataDir / "LevelLock.xml");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ASSERT_TRUE leaves only this function: after a failed load the frame is skipped but the calling
// test runs on.
void FrontendFixture::open(const std::string& scene) {
    ASSERT_TRUE(tw->scenes().loadNow(scene)) << scene;
    frame();
}

std::string FrontendFixture::sceneName() {
    return tw->scene().name();
}

void FrontendFixture::frame(const std::vector<InputEvent>& input) {
    tw->beginFrame();
    for (auto& e : input)
        tw->input().handle(e);
    tw->frame(1.0f / 60.0f);
}

void FrontendFixture::frames(int n) {
    for (int i = 0; i < n; ++i)
        frame();
}

void FrontendFixture::seconds(float s) {
    // Adding a half rounds to the nearest frame, so 0.9 seconds gives 54 frames even if the float
    // product falls just under.
    frames(static_cast<int>(s * 60 + 0.5f));
}

void FrontendFixture::key(engine::Key k) {
    frame({{InputEvent::Type::KeyDown, k}});
    frame({{InputEvent::Type::KeyUp, k}});
}

// Takes held + 1 frames. With held at 3 the pointer goes down at from, moves to one third and two
// thirds of the way, and is released at to.
void FrontendFixture::swipe(engine::Vec2 from, engine::Vec2 to, int held) {
    frame({{InputEvent::Type::PointerDown, engine::Key::Unknown, 0, from}});
    for (int i = 1; i < held; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(held);
        frame({{InputEvent::Type::PointerMove, engine::Key::Unknown, 0, from + (to - from) * t}});
    }
    frame({{InputEvent::Type::PointerUp, engine::Key::Unknown, 0, to}});
}

engine::Vec2 FrontendFixture::centreOf(const std::string& path) {
    engine::Rect r = engine::RectTransform::frameOf(object(path)).screenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

engine::GameObject& FrontendFixture::object(const std::string& path) {
    engine::GameObject* o = tw->find(path);
    if (!o)
        throw std::runtime_error("no object " + path); // gtest reports it and ends the test
    return *o;
}

int FrontendFixture::sent(const std::string& message) const {
    int n = 0;
    for (auto& m : hostMessages)
        n += m == message;
    return n;
}

// A fragment anywhere in the warning counts, once per warning, whereas sent() needs the whole
// message to match.
int FrontendFixture::warningsAbout(const std::string& fragment) const {
    int n = 0;
    for (auto& w : tw.warnings())
        n += w.find(fragment) != std::string::npos;
    return n;
}

} // namespace frontend_testing
