/*
 * Turns parsed JSON into trees of objects in two passes. create walks the definitions and recurses
 * through children and templates, while queueFields only records where each field value lies;
 * applyFields reads the recorded values afterwards. The records point into the documents, so the
 * caller's document must outlive the build, and keepAlive_ holds the templates for as long.
 * buildScene opens its own World::BuildScope, buildObject leaves that to its caller. The object
 * count and the logged flags are never reset, so a loader is meant for one build.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/resources/Json.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Template.h"

namespace engine {

void registerTemplateLoader(Resources& resources) {
    resources.registerLoader<Template>({".json"}, [](const Resources::Request& request, Resources& res) {
        return std::make_shared<Template>(readJsonFile(res.fileReader(), request.file),
                                          request.file.string());
    });
}

namespace {
// Each of position, rotation and scale on its own: a bad one is logged at its place and skipped.
template <class Read> void readPart(const Value& def, const char* key, LoadContext& ctx, Read read) {
    const Value* v = def.find(key);
    if (!v)
        return;
    LoadContext::Scope s(ctx, key);
    // Only LoadError is caught here; another exception leaves the loader and reaches whoever
    // started the build.
    try {
        read(*v);
    } catch (const LoadError& e) {
        ctx.error(e.what());
    }
}

void readTransform(GameObject& o, const Value& def, LoadContext& ctx) {
    // Each part is read into a local and set only once the read succeeded, so a bad value leaves
    // the transform as it was: the default, or on an instance what its template gave.
    readPart(def, "position", ctx, [&](const Value& p) {
        Vec3 v;
        FieldCodec<Vec3>::read(p, v, ctx);
        o.transform().setLocalPosition(v);
    });
    readPart(def, "rotation", ctx, [&](const Value& r) {
        Quat q;
        FieldCodec<Quat>::read(r, q, ctx);
        o.transform().setLocalRotation(q);
    });
    readPart(def, "scale", ctx, [&](const Value& sc) {
        Vec3 v{1, 1, 1};
        // One number scales all axes: 2 becomes (2, 2, 2). With two elements z is set to 1
        // whatever the codec left there, so [2, 3] becomes (2, 3, 1) and does not flatten the
        // object.
        if (sc.isNumber()) {
            float f = static_cast<float>(codec::finite(sc, std::numeric_limits<float>::max()));
            v = {f, f, f};
        } else {
            FieldCodec<Vec3>::read(sc, v, ctx);
            if (sc.size() == 2)
                v.z = 1;
        }
        o.transform().setLocalScale(v);
    });
}

// True only when the key exists and its value was read; a missing key is silent, a bad one is
// logged. Callers set the property only on true, so an instance keeps its template's value
// otherwise.
template <class T> bool readSimple(const Value& def, const char* key, T& out, LoadContext& ctx) {
    const Value* v = def.find(key);
    if (!v)
        return false;
    LoadContext::Scope s(ctx, key);
    try {
        FieldCodec<T>::read(*v, out, ctx);
        return true;
    } catch (const LoadError& e) {
        ctx.error(e.what());
        return false;
    }
}
} // namespace

// Null means the definition was refused; for a child or a scene object the caller leaves it out
// and goes on. An instance is first built whole from its template, then the keys beside "template"
// are laid over it: name, tag, layer, active and transform replace, components and children are
// added.
std::unique_ptr<GameObject> SceneLoader::create(const Value& def, LoadContext& ctx, GameObject* localRoot,
                                                bool startsTemplate) {
    if (!def.isObject()) {
        ctx.error(std::string("expected an object definition, found ") + def.typeName());
        return nullptr;
    }
    // Checked before the increment, so 64 levels are built and the 65th is refused. An instance
    // takes two of them: at the top of a scene it is level 1, its template's root level 2 and that
    // root's children level 3.
    if (depth_ >= kMaxDepth) {
        if (!tooDeepLogged_)
            ctx.error("objects nest more than " + std::to_string(kMaxDepth) +
                      " levels deep; the deeper ones are left out");
        tooDeepLogged_ = true;
        return nullptr;
    }
    if (objects_ >= kMaxObjects) {
        if (!tooManyLogged_)
            ctx.error("more than " + std::to_string(kMaxObjects) +
                      " objects in one build; the rest are left out");
        tooManyLogged_ = true;
        return nullptr;
    }
    warnUnknownKeys(def, ctx);
    std::unique_ptr<GameObject> object;
    ++depth_;
    if (def.find("template")) {
        object = createFromTemplate(def, ctx);
        if (!object) {
            // This early return has to undo the increment too, or siblings that follow would start
            // a level too deep.
            --depth_;
            return nullptr;
        }
    } else {
        // The count grows only here, so an instance is counted once, through the root its template
        // makes.
        ++objects_;
        object = std::make_unique<GameObject>(world_, "GameObject");
    }
    // Paths written in a template resolve from its root; paths written in a scene (also in the
    // overrides of a template instance there) resolve from the scene.
    GameObject* root = startsTemplate ? object.get() : localRoot;

    std::string name;
    if (readSimple(def, "name", name, ctx))
        object->setName(name);
    std::string tag;
    if (readSimple(def, "tag", tag, ctx))
        object->setTag(tag);
    int layer = 0;
    if (readSimple(def, "layer", layer, ctx))
        object->setLayer(layer);
    bool active = true;
    if (readSimple(def, "active", active, ctx))
        object->setActive(active); // no hooks: the tree is being built
    readTransform(*object, def, ctx);

    if (const Value* comps = def.find("components")) {
        LoadContext::Scope s(ctx, "components");
        addComponents(*object, *comps, ctx, root);
    }
    // Handled after "components", so an override also reaches a component this definition adds. It
    // is queued behind the template's own values and applied later: with moveSpeed 2 in the
    // template and 3 here, the field ends at 3.
    if (const Value* overrides = def.find("fields")) {
        LoadContext::Scope s(ctx, "fields");
        if (!overrides->isObject()) {
            ctx.error("expected { \"ComponentType\": { field: value } }");
        } else {
            for (auto& [typeName, fields] : overrides->asObject()) {
                LoadContext::Scope t(ctx, typeName);
                Component* c = object->getComponent(typeName);
                if (!c) {
                    ctx.error("no component " + typeName + " on the instance to override");
                    continue;
                }
                queueFields(*c, fields, ctx, root, false);
            }
        }
    }
    if (const Value* children = def.find("children")) {
        LoadContext::Scope s(ctx, "children");
        if (!children->isArray()) {
            ctx.error("expected an array of objects");
        } else {
            for (size_t i = 0; i < children->size(); ++i) {
                LoadContext::Scope c(ctx, std::to_string(i));
                if (auto child = create(children->asArray()[i], ctx, root, false))
                    world_.add(std::move(child), object.get());
            }
        }
    }
    --depth_;
    return object;
}

std::unique_ptr<GameObject> SceneLoader::createFromTemplate(const Value& def, LoadContext& ctx) {
    const Value* tpl = def.find("template");
    LoadContext::Scope s(ctx, "template");
    std::shared_ptr<const Template> t;
    if (tpl->isString())
        t = world_.resources().load<Template>(tpl->asString());
    if (!t) {
        ctx.error("cannot load the template " +
                  (tpl->isString() ? "\"" + tpl->asString() + "\"" : "(not a path)"));
        return nullptr;
    }
    // chain_ holds only the templates now being expanded, so using one template twice side by side
    // is no cycle. They are compared by source, not by pointer.
    for (size_t level = 0; level < chain_.size(); ++level) {
        if (chain_[level]->source() != t->source())
            continue;
        // Not expanded again: the outermost instance of the cycle is refused with one message.
        if (cycle_.empty()) {
            // With A containing B and B containing A, chain_ is A, B when A turns up again: level
            // is 0 and the text reads "A" > "B" > "A". Later finds keep the first text until
            // endsCycle clears it.
            for (size_t i = level; i < chain_.size(); ++i)
                cycle_ += "\"" + chain_[i]->resourcePath() + "\" > ";
            cycle_ += "\"" + t->resourcePath() + "\"";
            cycleLevel_ = level;
        }
        return nullptr;
    }
    // Queued fields point into this template's data and chain_ holds a bare pointer to it, so it
    // must stay alive until applyFields is done.
    keepAlive_.push_back(t);
    // A fresh context makes messages from inside the template name its own file and the place
    // there, not those of the instance.
    LoadContext inner(world_, t->source());
    inner.setScene(ctx.scene());
    chain_.push_back(t.get());
    auto object = create(t->root(), inner, nullptr, true);
    chain_.pop_back();
    // After the pop, the chain's size is the level this template had. Asked even when object is
    // null, since a template whose root is itself an instance passes the refusal up that way.
    if (endsCycle(chain_.size(), ctx))
        return nullptr;
    return object;
}

bool SceneLoader::endsCycle(size_t level, LoadContext& ctx) {
    // Inner templates of the cycle return false here and keep their partial trees; the one at
    // cycleLevel_ drops everything below it. In the A, B, A case B is left at level 1 and A at
    // level 0, where the message is logged.
    if (cycle_.empty() || cycleLevel_ != level)
        return false;
    ctx.error("the template contains itself (" + cycle_ + "); it is left out");
    cycle_.clear();
    return true;
}

void SceneLoader::warnUnknownKeys(const Value& def, LoadContext& ctx) {
    static constexpr std::string_view kKeys[] = {"name",     "tag",      "layer",   "active",
                                                 "position", "rotation", "scale",   "components",
                                                 "fields",   "children", "template"};
    for (auto& [key, value] : def.asObject()) {
        if (std::find(std::begin(kKeys), std::end(kKeys), key) != std::end(kKeys))
            continue;
        LoadContext::Scope s(ctx, key);
        ctx.warn("an object has no \"" + key + "\"; ignored");
    }
}

void SceneLoader::addComponents(GameObject& object, const Value& list, LoadContext& ctx,
                                GameObject* localRoot) {
    if (!list.isArray()) {
        ctx.error("expected an array of components");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        LoadContext::Scope s(ctx, std::to_string(i));
        const Value& def = list.asArray()[i];
        const Value* type = def.find("type");
        if (!type || !type->isString()) {
            ctx.error("a component needs a \"type\" name");
            continue;
        }
        const TypeInfo* info = world_.types().find(type->asString());
        // A type registered without a create function cannot be made from data and counts as
        // unknown.
        if (!info || !info->create) {
            ctx.error("unknown component type \"" + type->asString() + "\"");
            continue;
        }
        Component& c = object.addComponent(info->create(), *info);
        bool enabled = true;
        if (readSimple(def, "enabled", enabled, ctx))
            c.setEnabled(enabled);
        // Values written beside "type" are queued before those under "fields", so a field given in
        // both places ends with the one from "fields".
        queueFields(c, def, ctx, localRoot, true);
        if (const Value* fields = def.find("fields")) {
            LoadContext::Scope f(ctx, "fields");
            queueFields(c, *fields, ctx, localRoot, false);
        }
    }
}

void SceneLoader::queueFields(Component& c, const Value& fields, LoadContext& ctx, GameObject* localRoot,
                              bool inlineFields) {
    if (!fields.isObject()) {
        ctx.error("expected an object of field values");
        return;
    }
    for (auto& [name, value] : fields.asObject()) {
        // These keys belong to the component's definition. A field that shares one of the names
        // can still be set through "fields", where nothing is skipped.
        if (inlineFields && (name == "type" || name == "enabled" || name == "fields"))
            continue;
        LoadContext::Scope s(ctx, name);
        const FieldInfo* f = c.type().field(name);
        if (!f) {
            ctx.error("no field \"" + name + "\" on " + c.typeName());
            continue;
        }
        // The source and place are copied because the context has moved on by the time the value
        // is read; the value itself is only pointed to.
        pending_.push_back({Handle<Component>(&c), f, &value, ctx.source(), ctx.where(), localRoot});
    }
}

void SceneLoader::applyFields(LoadContext& ctx) {
    for (auto& p : pending_) {
        // An instance refused for a cycle is destroyed after its fields were queued, so a
        // component may be gone by now.
        Component* c = p.component.get();
        if (!c)
            continue;
        // The record is read once (the list is cleared below): its source moves into the context.
        LoadContext local(world_, std::move(p.source));
        local.setScene(ctx.scene());
        local.setLocalRoot(p.localRoot);
        // The place is never empty, as queueFields records it inside the scope of the field's
        // name; substr(1) relies on that.
        local.push(std::string_view(p.where).substr(1));
        try {
            // A failing field is logged and the loop goes on, so one bad value does not cost the
            // others.
            p.field->read(*c, *p.value, local);
        } catch (const std::exception& e) {
            local.error(e.what());
        }
    }
    pending_.clear();
}

std::unique_ptr<GameObject> SceneLoader::buildObject(const Value& def, LoadContext& ctx,
                                                     const Template* from) {
    // With the template already at level 0, finding it again inside its own tree is noticed on the
    // first repeat, and endsCycle(0) then drops the whole tree.
    if (from)
        chain_.push_back(from);
    auto object = create(def, ctx, nullptr, true);
    if (from) {
        chain_.pop_back();
        if (endsCycle(0, ctx))
            object.reset();
    }
    if (object)
        applyFields(ctx);
    // Also empties the queue when the tree was refused and applyFields did not run. The records go
    // before the templates they point into.
    pending_.clear();
    keepAlive_.clear();
    return object;
}

std::unique_ptr<Scene> SceneLoader::buildScene(const Value& doc, const std::string& source, std::string name,
                                               int buildIndex) {
    auto scene = std::make_unique<Scene>(world_, std::move(name), buildIndex);
    LoadContext ctx(world_, source);
    ctx.setScene(scene.get());
    // A document of the wrong kind still gives an empty scene, not null.
    if (!doc.isObject()) {
        ctx.error(std::string("expected a scene object, found ") + doc.typeName());
        return scene;
    }
    for (auto& [key, value] : doc.asObject()) {
        if (key != "name" && key != "objects") {
            LoadContext::Scope s(ctx, key);
            ctx.warn("a scene has no \"" + key + "\"; ignored");
        }
    }
    World::BuildScope building(world_);
    if (const Value* objects = doc.find("objects")) {
        LoadContext::Scope s(ctx, "objects");
        if (!objects->isArray()) {
            ctx.error("expected an array of objects");
        } else {
            for (size_t i = 0; i < objects->size(); ++i) {
                LoadContext::Scope o(ctx, std::to_string(i));
                // The null local root makes paths in these objects resolve from the scene.
                if (auto object = create(objects->asArray()[i], ctx, nullptr, false))
                    world_.add(std::move(object), *scene);
            }
        }
    }
    // Still inside the build scope and before the templates are released, as the queued values may
    // lie in them.
    applyFields(ctx);
    keepAlive_.clear();
    return scene;
}

} // namespace engine
