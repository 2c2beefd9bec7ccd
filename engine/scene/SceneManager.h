#pragma once
// Scenes by build index and by name. The build list is the resource "Scenes/build":
//   { "boot": "splash", "scenes": ["menu", "selection", "loading", "fight"] }
// ("boot" is a scene's name, or an index into "scenes").
// and each scene is the resource "Scenes/<name>". Loads requested during a frame happen at its end.
// Background loads read and parse on a worker thread, build the objects on the main thread, and hold
// at a progress of 0.9 until activation is allowed. The manager is one of the world's systems
// (engine::installScene adds it); World::scenes() reaches it.

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"
#include "engine/core/Scene.h"
#include "engine/core/System.h"

namespace engine {

class Scene;
class World;

class AsyncSceneLoad {
public:
    // 0 to 0.9 while loading, 0.9 while activation is held, 1 once the scene is active.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return name_; }
    // While false, a finished load waits at 0.9 and the current scene stays.
    bool allowSceneActivation = true;

    // --- advanced by SceneManager ---
    AsyncSceneLoad(std::string name, int buildIndex, std::string source)
        : name_(std::move(name)), buildIndex_(buildIndex), source_(std::move(source)) {}
    int buildIndex() const { return buildIndex_; }
    const std::string& source() const { return source_; }
    std::future<Value>& parsed() { return parsed_; }
    std::unique_ptr<Scene>& built() { return built_; }
    void setProgress(float p) { progress_ = p; }
    void finish(bool failed) {
        done_ = true;
        failed_ = failed;
    }

private:
    std::string name_;
    int buildIndex_ = -1;
    std::string source_;
    std::future<Value> parsed_;
    std::unique_ptr<Scene> built_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager : public System {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Reads "Scenes/build"; false (logged) when it is missing or malformed.
    bool loadBuildList();
    void setBuildList(std::string boot, std::vector<std::string> scenes);
    const std::vector<std::string>& buildList() const { return buildList_; }
    const std::string& bootScene() const { return boot_; }
    int buildIndexOf(std::string_view name) const;

    // Requests a load at the end of this frame.
    void load(int buildIndex);
    void load(std::string_view name);
    // Loads at once (boot, tests). False when the scene cannot be read; the current scene stays.
    bool loadNow(std::string_view name);
    bool loadNow(int buildIndex);
    std::shared_ptr<AsyncSceneLoad> loadAsync(int buildIndex);
    std::shared_ptr<AsyncSceneLoad> loadAsync(std::string_view name);

    // Builds a scene from a parsed document without activating it.
    std::unique_ptr<Scene> build(const Value& doc, const std::string& source, std::string name,
                                 int buildIndex);
    // Reads and parses a scene file; throws LoadError with the file and place.
    Value readScene(std::string_view name, std::string* sourceOut = nullptr) const;

    // When set, a background load finishes on the first frame it is advanced: that frame waits for
    // the reading worker and the modules' preparing instead of looking again next frame. Which frame a
    // scene changes on then never hangs on the machine's speed: headless runs (a frame takes
    // microseconds there, so a load spans a different number of frames each run), recordings and
    // replays set it. In a window the frames keep coming while the load works.
    void setWaitForLoads(bool wait) { waitForLoads_ = wait; }

    // Last in every frame: a requested load happens, and one background load advances.
    void frameEnded() override;

private:
    void advance(AsyncSceneLoad& load);

    World& world_;
    std::string boot_;
    std::vector<std::string> buildList_;
    std::optional<std::string> requested_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> async_;
    bool waitForLoads_ = false;
};

} // namespace engine
