#include "engine/core/World.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectKeeper.h"
#include "engine/core/Scene.h"

namespace engine {

World::World(const WorldDef& def)
    : random_(def.seed), resources_(def.resourceRoot, log_), scheduler_(time_), screenSize_(def.screenSize) {
    scene_ = std::make_unique<Scene>(*this, "empty");
    // Room for the lists a frame walks, so a busy frame (a flurry of effects going at once) does
    // not grow them.
    constexpr size_t kListRoom = 64;
    pendingDestroy_.reserve(kListRoom);
    dueRoom_.reserve(kListRoom);
    startQueue_.reserve(kListRoom);
    startRoom_.reserve(kListRoom);
    // The hook lists hold every live component that has the hook: a fight keeps a few hundred, and
    // the effects its pools hand out come and go, so the room of a busy bout is made once, here,
    // rather than grown in the frame where the most effects happen to be out at once.
    constexpr size_t kLiveRoom = 512;
    for (LiveList* live : {&fixedLive_, &updateLive_, &lateLive_})
        live->components.reserve(kLiveRoom);
}

World::~World() {
    shutdown();
}

void World::shutdown() {
    if (!scene_)
        return;
    forEachSystem([this](System& sys) { sys.sceneUnloading(*scene_); });
    for (size_t i = 0; i < scene_->rootCount(); ++i)
        runDestroyHooks(*scene_->root(i));
    // Without hooks (they ran above), children before parents and the last roots first, as a
    // scene's own destruction goes.
    while (scene_->rootCount() > 0)
        scene_->root(scene_->rootCount() - 1)->detachFromHierarchy();
    for (LiveList* live : {&fixedLive_, &updateLive_, &lateLive_}) {
        live->components.clear();
        live->holes = false;
    }
    startQueue_.clear();
    pendingDestroy_.clear();
    scene_ = std::make_unique<Scene>(*this, "empty");
}

void World::activateScene(std::unique_ptr<Scene> scene) {
    shutdown();
    // The scene left is gone: what it alone held goes too (the loading screen's pictures once the
    // fight is up). What the new scene's objects hold stays, and so does what its preloads looked up
    // though nothing holds it before the creation hooks.
    if (resources_.releaseUnusedBefore(preparedRound_) > 0)
        forEachSystem([](System& sys) { sys.assetsReleased(); });
    // A hold belongs to the blow of the scene that raised it: a restart from the pause menu during
    // a hit-stop must not open the new bout frozen.
    time_.releaseHold();
    scene_ = std::move(scene);
    // Index loop: hooks may instantiate more root objects, which activate themselves.
    for (size_t i = 0; i < scene_->rootCount(); ++i) {
        GameObject& root = *scene_->root(i);
        if (root.activeInHierarchy())
            activateTree(root);
    }
}

GameObject& World::createObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    if (parent)
        parent->attachChild(std::move(object));
    else
        GameObject::attachRoot(std::move(object), *scene_);
    return ref;
}

GameObject& World::add(std::unique_ptr<GameObject> root, GameObject* parent, const Placement* at) {
    if (!root)
        throw std::invalid_argument("World::add: no object tree to add");
    GameObject& ref = *root;
    if (parent)
        parent->attachChild(std::move(root));
    else
        GameObject::attachRoot(std::move(root), *scene_);
    // Placed under its parent first, so the placement is in world space; placed before any hook runs,
    // so creation hooks see where the tree stands.
    if (at) {
        ref.transform().setPosition(at->position);
        ref.transform().setRotation(at->rotation);
    }
    if (!building() && ref.activeInHierarchy())
        activateTree(ref);
    return ref;
}

GameObject& World::add(std::unique_ptr<GameObject> root, Scene& scene) {
    if (&scene == scene_.get())
        return add(std::move(root));
    if (!root)
        throw std::invalid_argument("World::add: no object tree to add to the scene " + scene.name());
    GameObject& ref = *root;
    GameObject::attachRoot(std::move(root), scene);
    return ref;
}

void World::preloadTree(GameObject& object) {
    for (auto& c : object.components())
        guard(*c, "preload", [&] { c->preload(); });
    for (size_t i = 0; i < object.childCount(); ++i)
        preloadTree(*object.child(i));
}

void World::prepareScene(Scene& scene) {
    // What neither the running scene nor the new one holds goes; before the preloads, so what they
    // load stays.
    resources_.releaseUnused();
    preparedRound_ = resources_.beginRound();
    preparing_ = &scene;
    for (size_t i = 0; i < scene.rootCount(); ++i)
        preloadTree(*scene.root(i));
    preparing_ = nullptr;
    forEachSystem([&](System& sys) { sys.scenePreparing(scene); });
}

bool World::sceneReady(bool wait) {
    bool ready = true;
    forEachSystem([&](System& sys) { ready = sys.sceneReady(wait) && ready; });
    return ready;
}

void World::destroy(GameObject* object, float delay) {
    if (!object || object->isDestroyed())
        return;
    pendingDestroy_.push_back({Handle<GameObject>(object), {}, time_.time() + std::max(0.0f, delay)});
}

void World::destroy(Component* component) {
    if (!component || component->isDestroyed())
        return;
    pendingDestroy_.push_back({{}, Handle<Component>(component), time_.time()});
}

SceneManager& World::scenes() {
    if (!scenes_)
        throw std::logic_error("this world has no scene manager: engine::installScene(world) adds it");
    return *scenes_;
}

GameObject* World::find(std::string_view nameOrPath) {
    return scene_->find(nameOrPath);
}

// --- lifecycle ---

void World::reportException(Component& c, const char* hook, const char* what) {
    log_.error("exception in ", hook, " of ", c.typeName(), " on ", c.gameObject().path(), ": ", what);
}

void World::warnMissingMethod(std::string_view typeOrObject, std::string_view method) {
    std::string key = std::string(typeOrObject) + "." + std::string(method);
    if (warnedMethods_.insert(key).second)
        log_.warn("no method \"", method, "\" to call on ", typeOrObject);
}

void World::makeLive(Component& c) {
    c.setLive(true);
    for (LiveList* live : {&fixedLive_, &updateLive_, &lateLive_})
        if (!c.hasType() || c.type().*(live->has))
            live->components.push_back(&c);
    if (!c.started())
        startQueue_.push_back(Handle<Component>(&c));
    guard(c, "onEnable", [&] { c.onEnable(); });
}

void World::makeDead(Component& c) {
    c.setLive(false);
    for (LiveList* live : {&fixedLive_, &updateLive_, &lateLive_}) {
        // From the end: a component that leaves is most often one that came lately (an effect).
        auto& list = live->components;
        for (size_t i = list.size(); i-- > 0;)
            if (list[i] == &c) {
                list[i] = nullptr;
                live->holes = true;
                break;
            }
    }
    guard(c, "onDisable", [&] { c.onDisable(); });
}

void World::activateTree(GameObject& root) {
    if (root.isDestroyed() || !root.activeInHierarchy())
        return;
    for (size_t i = 0; i < root.components().size(); ++i) {
        Component& c = *root.components()[i];
        if (c.isDestroyed() || !root.activeInHierarchy())
            continue;
        if (!c.awoken()) {
            c.markAwoken();
            guard(c, "awake", [&] { c.awake(); });
        }
        if (c.enabled() && !c.live() && !c.isDestroyed() && root.activeInHierarchy())
            makeLive(c);
    }
    for (size_t i = 0; i < root.childCount(); ++i)
        activateTree(*root.child(i));
}

void World::deactivateTree(GameObject& root) {
    for (size_t i = 0; i < root.components().size(); ++i) {
        Component& c = *root.components()[i];
        if (c.live())
            makeDead(c);
        scheduler_.stopAll(c);
    }
    for (size_t i = 0; i < root.childCount(); ++i)
        deactivateTree(*root.child(i));
}

void World::componentAdded(Component& c, GameObject& owner, const TypeInfo& type) {
    c.bind(owner, type);
    if (building() || !c.gameObject().scene() || !c.gameObject().activeInHierarchy())
        return;
    c.markAwoken();
    guard(c, "awake", [&] { c.awake(); });
    if (c.enabled() && !c.live() && !c.isDestroyed() && c.gameObject().activeInHierarchy())
        makeLive(c);
}

void World::componentEnabledChanged(Component& c) {
    if (!c.awoken() || !c.gameObject().activeInHierarchy())
        return;
    if (c.enabled() && !c.live())
        makeLive(c);
    else if (!c.enabled() && c.live())
        makeDead(c);
}

void World::runStarts() {
    // Components enabled by a start hook start in the same pass, before their first update.
    for (int pass = 0; pass < 32 && !startQueue_.empty(); ++pass) {
        // The queue is walked from the room of the last pass's (taken, so a nested call cannot
        // share it); start hooks queue more into startQueue_.
        std::vector<Handle<Component>> queue = std::move(startRoom_);
        queue.clear();
        queue.swap(startQueue_);
        for (auto& h : queue) {
            Component* c = h.get();
            if (!c || c->started() || !c->live())
                continue;
            c->markStarted();
            guard(*c, "start", [&] { c->start(); });
        }
        queue.clear();
        startRoom_ = std::move(queue);
    }
}

template <class Hook> void World::runHooks(const char* name, LiveList& live, Hook hook) {
    // Components that go live during the pass get their first call next time.
    std::vector<Component*>& list = live.components;
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->started())
            guard(*c, name, [&] { hook(*c); });
    }
    if (live.holes) {
        std::erase(list, nullptr);
        live.holes = false;
    }
}

void World::runDestroyHooks(GameObject& object) {
    if (object.isDestroyed())
        return;
    object.markDestroyed();
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        if (c.live())
            makeDead(c);
    }
    for (size_t i = 0; i < object.childCount(); ++i)
        runDestroyHooks(*object.child(i));
    for (size_t i = 0; i < object.components().size(); ++i) {
        Component& c = *object.components()[i];
        scheduler_.stopAll(c);
        scheduler_.cancel(c);
        if (c.awoken() && !c.isDestroyed())
            guard(c, "onDestroy", [&] { c.onDestroy(); });
        c.markDestroyed();
    }
}

void World::destroyNow(GameObject& object) {
    runDestroyHooks(object);
    std::unique_ptr<GameObject> owned = object.detachFromHierarchy();
    // owned goes out of scope here: the object, its children and components are freed.
}

bool World::keptBack(GameObject& object) {
    ObjectKeeper* keeper = object.keeper();
    if (!keeper || object.isDestroyed() || !keeper->keep(object))
        return false;
    // Later requests of its last life (a delayed one) must not reach its next.
    std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) { return p.object.get() == &object; });
    return true;
}

void World::flushDestroyed() {
    // Destroy hooks may destroy more: repeat until nothing due is left.
    for (int pass = 0; pass < 32; ++pass) {
        // The list of the last pass, its room kept (taken, so a nested call cannot share it).
        std::vector<PendingDestroy> due = std::move(dueRoom_);
        due.clear();
        double now = time_.time();
        for (auto it = pendingDestroy_.begin(); it != pendingDestroy_.end();) {
            if (it->due <= now) {
                due.push_back(*it);
                it = pendingDestroy_.erase(it);
            } else {
                ++it;
            }
        }
        if (due.empty()) {
            dueRoom_ = std::move(due);
            return;
        }
        for (auto& p : due) {
            if (GameObject* o = p.object.get()) {
                if (keptBack(*o))
                    continue;
                destroyNow(*o);
            } else if (Component* c = p.component.get(); c && !c->isDestroyed()) {
                if (c->live())
                    makeDead(*c);
                scheduler_.stopAll(*c);
                scheduler_.cancel(*c);
                if (c->awoken())
                    guard(*c, "onDestroy", [&] { c->onDestroy(); });
                c->markDestroyed();
                c->gameObject().removeDestroyedComponents();
            }
        }
        due.clear();
        dueRoom_ = std::move(due);
    }
}

// --- the frame ---

void World::beginFrame() {
    input_.beginFrame();
}

void World::frame(float realSeconds) {
    time_.advance(realSeconds);
    input_.updateAxes(time_.unscaledDeltaTime());

    int steps = time_.takeFixedSteps();
    for (int s = 0; s < steps; ++s) {
        time_.beginFixedStep();
        runHooks("fixedUpdate", fixedLive_, [](Component& c) { c.fixedUpdate(); });
        forEachSystem([](System& sys) { sys.fixedStep(); });
        time_.endFixedStep();
    }

    runStarts();
    forEachSystem([](System& sys) { sys.earlyUpdate(); });
    runHooks("update", updateLive_, [](Component& c) { c.update(); });
    scheduler_.run(log_);
    forEachSystem([](System& sys) { sys.animate(); });
    forEachSystem([](System& sys) { sys.tween(); });
    runHooks("lateUpdate", lateLive_, [](Component& c) { c.lateUpdate(); });
    forEachSystem([](System& sys) { sys.render(); });

    flushDestroyed();
    forEachSystem([](System& sys) { sys.frameEnded(); });
}

} // namespace engine
