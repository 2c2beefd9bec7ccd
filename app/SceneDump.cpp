/*
 * Builds a tree of Values from a live world and can write it out as JSON. dumpScene puts scene,
 * frame and time data at the top, then adds one entry for each object that forEach visits, with
 * its transform, any rectangles from addPlacement and its components' reflected fields. A field
 * that cannot be read becomes a text inside the dump, while a std::exception that ends the dump or
 * the write is logged by writeSceneDump and returned as false.
 */
#include "app/SceneDump.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Json.h"
#include "engine/ui/RectTransform.h"

namespace app {

using engine::Value;

static Value vec3(engine::Vec3 v) {
    return Value(Value::Array{Value(v.x), Value(v.y), Value(v.z)});
}

static Value rect(engine::Rect r) {
    return Value(Value::Array{Value(r.x), Value(r.y), Value(r.width), Value(r.height)});
}

// The world rectangle a sprite covers: its local rectangle through the object's transform (the box
// around the four corners when it is turned).
static engine::Rect spriteWorldRect(const engine::SpriteRenderer& r) {
    // The sprite is dereferenced without a test, so callers must make sure it is set, as
    // addPlacement does.
    engine::Rect local = engine::localRect(*r.sprite);
    const engine::Transform& t = r.transform();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (engine::Vec2 c :
         {engine::Vec2{local.xMin(), local.yMin()}, engine::Vec2{local.xMax(), local.yMin()},
          engine::Vec2{local.xMin(), local.yMax()}, engine::Vec2{local.xMax(), local.yMax()}}) {
        engine::Vec3 w = t.transformPoint({c.x, c.y, 0});
        // The first corner sets all four limits. Starting from the zeros instead would stretch the
        // box to the origin: a sprite from x 5 to 7 would be reported as 0 to 7.
        minX = first ? w.x : std::min(minX, w.x);
        maxX = first ? w.x : std::max(maxX, w.x);
        minY = first ? w.y : std::min(minY, w.y);
        maxY = first ? w.y : std::max(maxY, w.y);
        first = false;
    }
    // The box stays parallel to the axes, so a turned sprite reports more than its own size: a 2
    // by 2 square turned by 45 degrees about z gives about 2.83 by 2.83.
    return {minX, minY, maxX - minX, maxY - minY};
}

// What a player sees of an object, beside its fields: the world rectangle a camera shows, the world
// rectangle a sprite covers, the screen rectangle (pixels, bottom-left origin) of a UI element.
static void addPlacement(engine::GameObject& o, Value& obj) {
    // A disabled camera or sprite renderer adds no rectangle, so a missing key can mean either no
    // such component or one switched off. The RectTransform below is not tested for this.
    if (auto* cam = o.getComponent<engine::Camera>(); cam && cam->enabled()) {
        engine::Vec3 p = o.transform().position();
        engine::Vec2 size = cam->viewSize();
        // The camera's position is the centre of its view, so half the size is taken off to get
        // the corner: at x 10 with a width of 16, the rectangle starts at 2.
        obj.set("view", rect({p.x - size.x / 2, p.y - size.y / 2, size.x, size.y}));
    }
    if (auto* sr = o.getComponent<engine::SpriteRenderer>(); sr && sr->enabled() && sr->sprite)
        obj.set("worldRect", rect(spriteWorldRect(*sr)));
    if (auto* rt = o.getComponent<engine::RectTransform>())
        obj.set("screenRect", rect(rt->screenRect()));
}

engine::Value dumpScene(engine::World& world, int64_t frame) {
    Value doc = Value::object();
    doc.set("scene", world.scene().name());
    doc.set("buildIndex", world.scene().buildIndex());
    doc.set("frame", static_cast<int64_t>(frame));
    doc.set("time", world.time().time());
    doc.set("timeScale", world.time().timeScale());
    doc.set("screen", Value(Value::Array{Value(world.screenSize().x), Value(world.screenSize().y)}));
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
        // This is the local scale, although the key does not say so; only the position is written
        // in both world and local form.
        obj.set("scale", vec3(o.transform().localScale()));
        addPlacement(o, obj);
        Value comps = Value::array();
        for (auto& c : o.components()) {
            // A destroyed component can still be in the object's list, and it is left out of the
            // dump.
            if (c->isDestroyed())
                continue;
            Value comp = Value::object();
            comp.set("type", c->typeName());
            comp.set("enabled", c->enabled());
            Value fields = Value::object();
            for (auto& f : c->type().fields) {
                // The try surrounds a single field, so one that throws costs only its own value;
                // the reason is stored in its place and the loop goes on.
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
        // The dump and its text are complete before the file is written, and an exception from any
        // of these steps ends in the handler below.
        engine::writeFileAtomic(file, engine::toJson(dumpScene(world, frame)) + "\n");
        return true;
    } catch (const std::exception& e) {
        world.log().error("cannot write the scene dump: ", e.what());
        return false;
    }
}

} // namespace app
