#include "app/SceneDump.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/scene/Json.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace app {

using engine::Value;

static Value vec3(engine::Vec3 v) {
    return Value(Value::Array{Value(v.x), Value(v.y), Value(v.z)});
}

engine::Value dumpScene(engine::World& world, int64_t frame) {
    Value doc = Value::object();
    doc.set("scene", world.scene().name());
    doc.set("buildIndex", world.scene().buildIndex());
    doc.set("frame", static_cast<int64_t>(frame));
    doc.set("time", world.time().time());
    doc.set("timeScale", world.time().timeScale());
    Value objects = Value::array();
    world.scene().forEach([&](engine::GameObject& o) {
        Value obj = Value::object();
        obj.set("path", o.path());
        obj.set("name", o.name());
        obj.set("tag", o.tag());
        obj.set("active", o.activeSelf());
        obj.set("activeInHierarchy", o.activeInHierarchy());
        obj.set("position", vec3(o.transform().position()));
        obj.set("localPosition", vec3(o.transform().localPosition()));
        obj.set("rotation", vec3(o.transform().eulerAngles()));
        obj.set("scale", vec3(o.transform().localScale()));
        // Where a UI element stands on the screen, in window pixels from the top-left corner (as a
        // pointer or xdotool counts them): [left, top, width, height]. Tests aim at it instead of
        // at pixel constants.
        if (auto* rt = o.getComponent<engine::RectTransform>()) {
            engine::Rect r = rt->screenRect();
            float height = world.screenSize().y;
            obj.set("screenRect", Value(Value::Array{Value(r.x), Value(height - r.yMax()), Value(r.width),
                                                     Value(r.height)}));
        }
        Value comps = Value::array();
        for (auto& c : o.components()) {
            if (c->isDestroyed())
                continue;
            Value comp = Value::object();
            comp.set("type", c->typeName());
            comp.set("enabled", c->enabled());
            Value fields = Value::object();
            for (auto& f : c->type().fields) {
                try {
                    fields.set(f.name, f.write(*c));
                } catch (const std::exception& e) {
                    fields.set(f.name, std::string("<unreadable: ") + e.what() + ">");
                }
            }
            comp.set("fields", std::move(fields));
            comps.push(std::move(comp));
        }
        obj.set("components", std::move(comps));
        objects.push(std::move(obj));
    });
    doc.set("objects", std::move(objects));
    return doc;
}

bool writeSceneDump(engine::World& world, int64_t frame, const std::string& file) {
    try {
        engine::writeFileAtomic(file, engine::toJson(dumpScene(world, frame)) + "\n");
        return true;
    } catch (const std::exception& e) {
        world.log().error("cannot write the scene dump: ", e.what());
        return false;
    }
}

} // namespace app
