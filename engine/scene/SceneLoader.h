#pragma once
// Builds scenes and template instances from their data. Objects of a whole tree are made first, then
// every field is set (so references by path find objects defined later in the file), all without
// hooks; World runs the hooks when the tree goes live.
//
// An object:  { "name": "Hero", "tag": "Player", "layer": 0, "active": true,
//               "position": [x, y, z], "rotation": [x, y, z] or z, "scale": [x, y, z] or s,
//               "components": [ { "type": "Actor", "enabled": true, "moveSpeed": 2 }, ... ],
//               "children": [ ... ] }
// An instance of a template: { "template": "Prefabs/Boss/2001", "name": ..., "position": ...,
//               "fields": { "Actor": { "moveSpeed": 3 } }, "children": [ ... ] }
// A scene:    { "name": "fight", "objects": [ ... ] }
//
// Bad data (unknown component types or fields, values of the wrong kind, missing templates) is
// logged with the file and the place in it and skipped; the rest loads. A key an object or a scene
// does not know ("postion") is a warning with its place. A template that contains itself, at any
// depth, is refused whole with one message naming the chain; so is a build that would make more than
// kMaxObjects objects or nest them deeper than kMaxDepth.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/core/Handle.h"
#include "engine/scene/LoadContext.h"

namespace engine {

class Component;
class GameObject;
class Resources;
class Scene;
class Template;
class World;
struct FieldInfo;

// Makes "Prefabs/..." JSON files loadable as Template assets.
void registerTemplateLoader(Resources& resources);

class SceneLoader {
public:
    // Far beyond any real scene (a fight has a few hundred objects), far below what exhausts memory
    // or the stack: templates that each include the next one twice double at every level.
    static constexpr int kMaxObjects = 20000;
    static constexpr int kMaxDepth = 64;

    explicit SceneLoader(World& world) : world_(world) {}

    std::unique_ptr<Scene> buildScene(const Value& doc, const std::string& source, std::string name,
                                      int buildIndex);
    // One object tree with its fields set; paths inside it resolve from its root. `from` is the
    // template the tree is, when it is one, so that a template containing itself is caught at once.
    std::unique_ptr<GameObject> buildObject(const Value& def, LoadContext& ctx,
                                            const Template* from = nullptr);

private:
    struct PendingField {
        Handle<Component> component;
        const FieldInfo* field = nullptr;
        const Value* value = nullptr;
        std::string source;
        std::string where;
        GameObject* localRoot = nullptr;
    };

    std::unique_ptr<GameObject> create(const Value& def, LoadContext& ctx, GameObject* localRoot,
                                       bool startsTemplate);
    std::unique_ptr<GameObject> createFromTemplate(const Value& def, LoadContext& ctx);
    // Whether the template being left (at `level` of the chain) is where a cycle found inside it
    // starts; then its one message is logged and its instance is dropped.
    bool endsCycle(size_t level, LoadContext& ctx);
    void warnUnknownKeys(const Value& def, LoadContext& ctx);
    void addComponents(GameObject& object, const Value& list, LoadContext& ctx, GameObject* localRoot);
    void queueFields(Component& c, const Value& fields, LoadContext& ctx, GameObject* localRoot,
                     bool inlineFields);
    void applyFields(LoadContext& ctx);

    World& world_;
    std::vector<PendingField> pending_;
    std::vector<std::shared_ptr<const Template>> keepAlive_;
    // The templates being expanded, outermost first.
    std::vector<const Template*> chain_;
    // A template found inside itself: the chain's text and the level where the cycle starts.
    std::string cycle_;
    size_t cycleLevel_ = 0;
    int depth_ = 0;
    int objects_ = 0;
    bool tooDeepLogged_ = false;
    bool tooManyLogged_ = false;
};

} // namespace engine
