/*
 * Lets UI tests build a small object tree, feed it pointers and look at what came of it. A test
 * makes a canvas, hangs elements on it, calls listen or recorder if it wants pointer notes or draw
 * calls, then runs frames and reads the results. Listeners write into one shared list, so the
 * order of events across objects can be compared.
 */
#pragma once
// A headless world with the UI installed, helpers that build canvas trees in code, and pointer input
// delivered through the same path as a back end's (Input::handle between beginFrame and frame).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RecordingRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiSystem.h"
#include "support/TestWorld.h"

namespace ui_testing {

using namespace engine;

// Records every pointer event it receives as "<object>:<event>:<pointer>".
class PointerLog : public Component, public PointerHandler {
public:
    std::vector<std::string>* log = nullptr;
    void onPointerEnter(const PointerEventData& e) override { note("enter", e); }
    void onPointerExit(const PointerEventData& e) override { note("exit", e); }
    void onPointerDown(const PointerEventData& e) override { note("down", e); }
    void onPointerUp(const PointerEventData& e) override { note("up", e); }
    void onPointerClick(const PointerEventData& e) override { note("click", e); }
    void onDrag(const PointerEventData& e) override { note("drag", e); }

private:
    // Pointer 1 pressed on an object named "ok" is noted as "ok:down:1". Without a log set,
    // nothing is noted.
    void note(const char* what, const PointerEventData& e) {
        if (log)
            log->push_back(gameObject().name() + ":" + what + ":" + std::to_string(e.pointerId));
    }
};

class UiFixture : public ::testing::Test {
protected:
    testing_support::TestWorld tw;
    // Must stay below tw: members are initialised in the order they are declared, and this refers
    // into it.
    World& world = tw.world();

    // Installed in the constructor, so a derived class may override SetUp without calling the base
    // one and still have the UI.
    UiFixture() { installUi(world); }

    GameObject& canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject& o = world.createObject(name);
        o.addComponent<Canvas>().sortingOrder = sortingOrder;
        return o;
    }

    // An element with point anchors at the parent's lower-left corner: `r` is in canvas units from it.
    GameObject& element(GameObject& parent, const std::string& name, Rect r) {
        GameObject& o = world.createObject(name, &parent);
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        // With the pivot in the corner too, anchoredPosition is the lower-left corner itself; a
        // centred pivot would shift the element by half its size.
        rt.pivot = {0, 0};
        rt.anchoredPosition = {r.x, r.y};
        rt.sizeDelta = {r.width, r.height};
        return o;
    }
    Image& image(GameObject& parent, const std::string& name, Rect r) {
        return element(parent, name, r).addComponent<Image>();
    }
    PointerLog& listen(GameObject& o) {
        auto& l = o.addComponent<PointerLog>();
        l.log = &events;
        return l;
    }

    // One frame with these pointer events (positions: screen pixels, bottom-left origin).
    void frame(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // The events go in between the two calls, in the order given, and all belong to this one
    // frame. A frame lasts 1/60 s, so 60 of them make a second.
    void frame(std::vector<InputEvent> input = {}) {
        world.beginFrame();
        for (auto& e : input)
            world.input().handle(e);
        world.frame(1.0f / 60.0f);
    }
    static InputEvent down(int id, Vec2 p) { return {InputEvent::Type::PointerDown, Key::Unknown, id, p}; }
    static InputEvent move(int id, Vec2 p) { return {InputEvent::Type::PointerMove, Key::Unknown, id, p}; }
    static InputEvent up(int id, Vec2 p) { return {InputEvent::Type::PointerUp, Key::Unknown, id, p}; }

    static std::shared_ptr<const Sprite> sprite(float w, float h, SpriteBorder border = {}) {
        // The texture's size is cut to whole pixels while the rectangle keeps the floats, so pass
        // whole numbers to have the sprite cover its texture exactly.
        auto tex = std::make_shared<Texture>("test.png", static_cast<int>(w), static_cast<int>(h));
        SpriteDef def;
        def.name = "test";
        def.texture = tex;
        def.rect = {0, 0, w, h};
        def.border = border;
        return std::make_shared<Sprite>(def);
    }

    // Takes the screen size at the time of the call, so set that first. Another call installs a
    // new recorder, and the fixture then drops its hold on the earlier one.
    RecordingRenderer& recorder() {
        auto r = std::make_shared<RecordingRenderer>(world.screenSize());
        RenderSystem::of(world).setRenderer(r);
        recorder_ = r;
        return *r;
    }

    std::vector<std::string> events;

private:
    std::shared_ptr<RecordingRenderer> recorder_;
};

} // namespace ui_testing
