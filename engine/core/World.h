#pragma once
// The engine's runtime: it owns the clocks, input, the random generator, resources, the component
// types, the active scene and the modules (systems), and runs one frame at a time. Loading scenes and
// templates is the scene module's (engine/scene): engine::installScene(world) adds its manager, and
// Template::instantiate builds objects that add() puts in the scene.
//
//   (1) input is polled (beginFrame, then the back end feeds events)
//   (2) time advances        (3) fixed steps: physics-tick hooks, then each system's fixedStep
//   (4) start hooks, then each system's earlyUpdate (UI pointer events)
//   (5) frame-tick hooks     (6) delayed calls and routines
//   (7) systems animate      (8) systems tween         (9) late hooks
//   (10) systems render      (11) destroyed objects go; a requested scene load happens

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class SceneManager;

struct WorldDef {
    std::filesystem::path resourceRoot = "assets/resources";
    uint64_t seed = 1;
    Vec2 screenSize{1280, 720};
};

class World {
public:
    explicit World(const WorldDef& def = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Log& log() { return log_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    Resources& resources() { return resources_; }
    TypeRegistry& types() { return types_; }
    Scheduler& scheduler() { return scheduler_; }
    // Scenes by build index and loads at the end of the frame: the scene module's manager, one of
    // the systems. Throws std::logic_error when engine::installScene has not added it.
    SceneManager& scenes();
    // For engine::installScene, which adds the manager as a system and names it here.
    void setSceneManager(SceneManager& manager) { scenes_ = &manager; }
    Platform& platform() { return platform_; }
    SlotTable& slots() { return slots_; }

    // Pixels of the window (or of the headless frame).
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }

    // The active scene (never null: an empty scene before the first load).
    Scene& scene() { return *scene_; }
    // Swaps in a built scene: the old one is destroyed with its hooks, the new one's hooks run.
    void activateScene(std::unique_ptr<Scene> scene);

    // A new empty object in the active scene (or under a parent). No hooks run: it has no components.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // A world position and rotation to put a tree at.
    struct Placement {
        Vec3 position;
        Quat rotation;
    };
    // Puts a tree built without hooks (inside a BuildScope: Template::instantiate's) into the active
    // scene or under a parent, at a placement when one is given; then, when the tree is active, its
    // creation and enable hooks run inside this call.
    GameObject& add(std::unique_ptr<GameObject> root, GameObject* parent = nullptr,
                    const Placement* at = nullptr);
    // Puts a root into a scene: the active one as above; a scene being built (SceneLoader's) without
    // hooks, which run when activateScene makes it the active one.
    GameObject& add(std::unique_ptr<GameObject> root, Scene& scene);
    // While one lives, objects made and components added run no hooks: the scene loader builds whole
    // trees so, and they go live when added to the scene (add, activateScene).
    class BuildScope {
    public:
        explicit BuildScope(World& world) : world_(world) { ++world_.building_; }
        ~BuildScope() { --world_.building_; }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };
    bool building() const { return building_ > 0; }
    // Where object paths in a tree being built resolve: the built scene whose components are
    // preloading (prepareScene), else the active scene.
    Scene& sceneForPaths() { return preparing_ ? *preparing_ : *scene_; }
    // Before a built scene activates: its components' preload hooks, then every module's
    // scenePreparing. sceneReady polls the modules until all are done (see System).
    void prepareScene(Scene& scene);
    bool sceneReady(bool wait);
    // Destruction happens at the end of the frame (or of the first frame after the delay).
    void destroy(GameObject* object, float delay = 0);
    void destroy(Component* component);
    // An object of the active scene by path ("Canvas/UI/hp") or, without a slash, by name anywhere.
    GameObject* find(std::string_view nameOrPath);

    template <class T, class... Args> T& addSystem(Args&&... args) {
        auto sys = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *sys;
        systems_.push_back({typeid(T), std::move(sys)});
        return ref;
    }
    template <class T> T* system() const {
        for (auto& [type, sys] : systems_)
            if (type == typeid(T))
                return static_cast<T*>(sys.get());
        return nullptr;
    }

    // Step (1): this frame's input starts; the back end feeds events after this.
    void beginFrame();
    // Steps (2) to (11).
    void frame(float realSeconds);
    // beginFrame and frame with no input: what tests step with.
    void step(float realSeconds = 1.0f / 60.0f) {
        beginFrame();
        frame(realSeconds);
    }
    // Destroys the active scene now (hooks run); used on shutdown.
    void shutdown();

    // Calls a hook with error containment: an exception is logged with the object and the type.
    // For systems that call hooks of their own (trigger enters, pointer events, clip events).
    template <class F> void guard(Component& c, const char* hook, F&& f);
    // One warning per type and method name for calls by name that nobody declares.
    void warnMissingMethod(std::string_view typeOrObject, std::string_view method);

private:
    // The lifecycle's bookkeeping, reached by the two classes whose changes it follows: an object
    // (activated, moved, given a component) and a component (enabled or disabled).
    friend class GameObject;
    friend class Component;
    // Runs creation and enable hooks of an object tree that just became active (depth first).
    void activateTree(GameObject& root);
    // Runs disable hooks of an object tree that just became inactive and stops its routines.
    void deactivateTree(GameObject& root);
    // Binds a component its object just took and, outside a build, runs its creation and enable hooks.
    void componentAdded(Component& c, GameObject& owner, const TypeInfo& type);
    void componentEnabledChanged(Component& c);
    void reportException(Component& c, const char* hook, const char* what);

    // By index: a system added on first use from inside another system's pass joins the list
    // without invalidating the walk.
    template <class F> void forEachSystem(F&& f) {
        for (size_t i = 0; i < systems_.size(); ++i)
            f(*systems_[i].second);
    }
    void preloadTree(GameObject& object);
    void makeLive(Component& c);
    void makeDead(Component& c);
    void runStarts();
    struct LiveList {
        bool TypeInfo::*has;
        std::vector<Component*> components;
        bool holes = false;
    };
    template <class Hook> void runHooks(const char* name, LiveList& live, Hook hook);
    void flushDestroyed();
    // Whether the object's keeper took it back instead of it being destroyed.
    bool keptBack(GameObject& object);
    void destroyNow(GameObject& object);
    void runDestroyHooks(GameObject& object);

    SlotTable slots_;
    Log log_;
    Time time_;
    Input input_;
    Random random_;
    Resources resources_;
    TypeRegistry types_;
    Scheduler scheduler_;
    Platform platform_;
    Vec2 screenSize_;
    SceneManager* scenes_ = nullptr; // one of systems_
    std::unique_ptr<Scene> scene_;
    Scene* preparing_ = nullptr; // the built scene whose components are preloading
    uint64_t preparedRound_ = 0; // the resource cache's lookup round since the last scene's preloads
    std::vector<std::pair<std::type_index, std::unique_ptr<System>>> systems_;

    // Enabled components of active objects whose type has the hook, in the order they became so;
    // null where one left. One list a frame hook: most components have none of the three.
    LiveList fixedLive_{&TypeInfo::fixedUpdates, {}};
    LiveList updateLive_{&TypeInfo::updates, {}};
    LiveList lateLive_{&TypeInfo::lateUpdates, {}};
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<Component>> startRoom_; // runStarts' list, kept between frames

    struct PendingDestroy {
        Handle<GameObject> object;
        Handle<Component> component;
        double due = 0;
    };
    std::vector<PendingDestroy> pendingDestroy_;
    std::vector<PendingDestroy> dueRoom_; // flushDestroyed's list, kept between frames
    std::unordered_set<std::string> warnedMethods_;
    int building_ = 0;
};

template <class F> void World::guard(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        reportException(c, hook, e.what());
    } catch (...) {
        reportException(c, hook, "unknown exception");
    }
}

} // namespace engine
