/*
 * Finds scene files, builds them through SceneLoader and hands them to the world. load only stores
 * a name, which frameEnded passes to loadNow; loadAsync starts a worker and puts the load in
 * async_, where frameEnded moves it on through advance. Both ways run in the same order: build,
 * prepareScene, sceneReady, activateScene. Activation comes last, so a failure to read or build
 * leaves the current scene in place.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/resources/Json.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world) {}

SceneManager::~SceneManager() {
    // A worker may still be reading. A future is not valid once its result was taken, and waiting
    // on such a one is undefined.
    for (auto& a : async_)
        if (a->parsed().valid())
            a->parsed().wait();
}

// Everything is collected in locals and stored by setBuildList at the end, so a failure keeps the
// previous list. Entries that are not strings are skipped and take no index.
bool SceneManager::loadBuildList() {
    try {
        std::string source;
        Value doc = readScene("build", &source);
        std::vector<std::string> scenes;
        if (auto* list = doc.find("scenes"); list && list->isArray())
            for (auto& s : list->asArray())
                if (s.isString())
                    scenes.push_back(s.asString());
        // The boot scene by name, or by its index in the list.
        std::string boot;
        const Value* b = doc.find("boot");
        if (b && b->isString()) {
            boot = b->asString();
        } else if (b && b->isNumber()) {
            int64_t index = b->asInt();
            // The last test refuses fractions, since 1.5 equals no whole index. With the scenes
            // "menu" and "fight", a boot of 1 picks "fight" and 2 is refused.
            if (index < 0 || index >= static_cast<int64_t>(scenes.size()) ||
                b->asDouble() != static_cast<double>(index))
                throw LoadError(source + ": the boot scene index " + toJson(*b, -1) +
                                " is not in the build list (" + std::to_string(scenes.size()) + " scenes)");
            boot = scenes[static_cast<size_t>(index)];
        }
        if (boot.empty())
            throw LoadError(source + ": \"boot\" names no boot scene");
        setBuildList(boot, std::move(scenes));
        return true;
    } catch (const std::exception& e) {
        world_.log().error("cannot read the scene build list: ", e.what());
        return false;
    }
}

void SceneManager::setBuildList(std::string boot, std::vector<std::string> scenes) {
    boot_ = std::move(boot);
    buildList_ = std::move(scenes);
}

// The first match wins for a name listed twice. A scene outside the list gets -1 and can still be
// loaded by name.
int SceneManager::buildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name)
            return static_cast<int>(i);
    return -1;
}

void SceneManager::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        world_.log().error("no scene with build index ", buildIndex);
        return;
    }
    requested_ = buildList_[buildIndex];
}

// There is one slot, so the last request of a frame wins. The name is not checked until the frame
// ends.
void SceneManager::load(std::string_view name) {
    requested_ = std::string(name);
}

Value SceneManager::readScene(std::string_view name, std::string* sourceOut) const {
    std::string path = "Scenes/" + std::string(name);
    auto file = world_.resources().resolve<TextAsset>(path);
    if (file.empty())
        throw LoadError("missing scene file \"" + path + "\" under " + world_.resources().root().string());
    if (sourceOut)
        *sourceOut = file.string();
    return readJsonFile(world_.resources().fileReader(), file);
}

std::unique_ptr<Scene> SceneManager::build(const Value& doc, const std::string& source, std::string name,
                                           int buildIndex) {
    return SceneLoader(world_).buildScene(doc, source, std::move(name), buildIndex);
}

bool SceneManager::loadNow(std::string_view name) {
    if (name.empty()) {
        world_.log().error("cannot load a scene without a name (is the build list's \"boot\" missing?)");
        return false;
    }
    try {
        std::string source;
        Value doc = readScene(name, &source);
        auto scene = build(doc, source, std::string(name), buildIndexOf(name));
        // Nothing to hold the switch for: what the modules prepare is finished here.
        world_.prepareScene(*scene);
        // Passing true waits for the preparation, where advance would look again next frame.
        world_.sceneReady(true);
        world_.activateScene(std::move(scene));
        return true;
    } catch (const std::exception& e) {
        world_.log().error("cannot load the scene \"", name, "\": ", e.what());
        return false;
    }
}

bool SceneManager::loadNow(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        world_.log().error("no scene with build index ", buildIndex);
        return false;
    }
    return loadNow(buildList_[buildIndex]);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) {
        world_.log().error("no scene with build index ", buildIndex);
        // Callers get a load that is done and failed, never null, so they can poll it like any
        // other. It does not enter async_.
        auto failed = std::make_shared<AsyncSceneLoad>("", buildIndex, "");
        failed->finish(true);
        return failed;
    }
    return loadAsync(buildList_[buildIndex]);
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadAsync(std::string_view name) {
    std::string path = "Scenes/" + std::string(name);
    auto file = world_.resources().resolve<TextAsset>(path);
    auto load = std::make_shared<AsyncSceneLoad>(std::string(name), buildIndexOf(name), file.string());
    if (file.empty()) {
        world_.log().error("cannot load the scene \"", name, "\": missing scene file \"", path, "\"");
        load->finish(true);
        return load;
    }
    // Reading and parsing happen off the main thread; objects are made on it.
    load->parsed() = std::async(std::launch::async, [file, files = world_.resources().sharedFileReader()] {
        return readJsonFile(*files, file);
    });
    async_.push_back(load);
    return load;
}

// One step of a load: wait for the parse, build, then hold until activation is allowed. The steps
// fall through, so a load whose parse and preparation are ready can build and activate in a single
// call.
void SceneManager::advance(AsyncSceneLoad& load) {
    if (load.isDone())
        return;
    if (!load.built()) {
        if (!waitForLoads_ && load.parsed().wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            // Creep towards the parse's share while the worker reads.
            load.setProgress(std::min(0.45f, load.progress() + 0.05f));
            return;
        }
        try {
            // get() can be called once only; built() being set from here on keeps later calls out
            // of this branch. When waitForLoads_ is set, it blocks until the worker is done.
            Value doc = load.parsed().get();
            load.built() = build(doc, load.source(), load.sceneName(), load.buildIndex());
            // The pictures start decoding on a worker while the load holds.
            world_.prepareScene(*load.built());
        } catch (const std::exception& e) {
            world_.log().error("cannot load the scene \"", load.sceneName(), "\": ", e.what());
            load.finish(true);
            return;
        }
        load.setProgress(0.9f);
    }
    if (load.allowSceneActivation) {
        // Held (at 0.9) until the modules finished what the scene needs, so no frame of it waits.
        if (!world_.sceneReady(waitForLoads_))
            return;
        // The move leaves built() empty, so finish must follow: the isDone check at the top then
        // keeps this load from being built again.
        world_.activateScene(std::move(load.built()));
        load.setProgress(1.0f);
        load.finish(false);
    }
}

void SceneManager::frameEnded() {
    if (requested_) {
        // Taken out and reset before loading, so a request made while the new scene goes live is
        // kept for the next frame's end.
        std::string name = std::move(*requested_);
        requested_.reset();
        loadNow(name);
    }
    // One background load advances per frame; a finished one leaves the list.
    for (size_t i = 0; i < async_.size(); ++i) {
        // Activation may run code that calls loadAsync and grows async_. The copy keeps this load
        // alive, and the index stays usable where an iterator might not.
        auto keep = async_[i];
        advance(*keep);
        if (keep->isDone()) {
            async_.erase(async_.begin() + static_cast<long>(i));
            // At index 0 this wraps around, and the loop's ++i brings it back to 0, the load that
            // moved into the gap.
            --i;
        }
        // Unfinished and failed loads do not stop the loop: if the first still reads and the
        // second activates, the third waits for the next frame.
        if (keep->isDone() && !keep->failed())
            break; // the scene changed: later loads continue next frame
    }
}

} // namespace engine
