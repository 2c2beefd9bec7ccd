/*
 * Implements the shared fixture and the event recorder. The fixture builds a world with the
 * animation module and its test types, then turns inline JSON into graphs and puts them on
 * ready-made objects. As those objects play, their clip events end up in the recorder's list,
 * which tests read back by count, by order or by frame.
 */
#include "AnimTestSupport.h"

#include "engine/anim/AnimInstall.h"
#include "engine/anim/AnimReader.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Json.h"

using namespace engine;

namespace anim_test {

void EventLog::note(std::string method, std::string arg) {
    // The frame number lets a test tell events delivered in one frame from events spread over
    // several.
    received.push_back({std::move(method), std::move(arg), world().time().frameCount()});
}

int EventLog::count(std::string_view method) const {
    int n = 0;
    for (auto& r : received)
        n += r.method == method;
    return n;
}

std::vector<std::string> EventLog::methods() const {
    std::vector<std::string> out;
    for (auto& r : received)
        out.push_back(r.method);
    return out;
}

AnimFixture::AnimFixture(std::string root)
    : tw(root.empty() ? testing_support::testDataDir() + "/anim" : root) {
    // The module and the recorder's type are set up in the constructor, before a test can load a
    // scene or graph that names them.
    installAnim(tw.world());
    tw->types().add<EventLog>("EventLog");
    // Sprites named after their resource path; the pictures are never decoded here.
    if (!tw->resources().hasLoader<Sprite>())
        tw->resources().registerLoader<Sprite>({".png"}, [](const Resources::Request& r, Resources&) {
            SpriteDef def;
            def.name = r.path;
            return std::make_shared<Sprite>(def);
        });
}

std::shared_ptr<const AnimatorController> AnimFixture::graph(std::string_view json) {
    // The same label goes to the reader and the parser, so errors from inline graphs can be found
    // by "inline-graph".
    AnimReader reader(tw->resources(), "inline-graph");
    return std::make_shared<AnimatorController>(reader.readController(parseJson(json, "inline-graph")));
}

Animator& AnimFixture::animated(std::shared_ptr<const AnimatorController> g, const std::string& name) {
    GameObject& o = tw->createObject(name);
    o.addComponent<SpriteRenderer>();
    o.addComponent<EventLog>();
    Animator& a = o.addComponent<Animator>();
    // The graph is set last, when the renderer and the recorder it acts on are already there.
    a.setController(std::move(g));
    return a;
}

int AnimFixture::warningsMentioning(std::string_view text) const {
    int n = 0;
    for (auto& w : tw.warnings())
        n += w.find(text) != std::string::npos;
    return n;
}

} // namespace anim_test
