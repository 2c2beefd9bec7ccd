#pragma once
// The UI's share of the frame. In earlyUpdate (after the start hooks, before the frame-tick hooks) it
// turns this frame's pointers into pointer events for UI elements (see PointerHandler.h for the
// rules), one pointer at a time so that several fingers work at once, then raises pointersHandled for
// the modules that take the pointers the UI left (virtual joysticks). drawCanvases draws every canvas
// after the world.
//
// A pointer whose down landed on a raycast target is claimed by the UI for as long as it is held:
// pointerClaimed() tells a joystick to leave it alone.

#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/System.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiPainter.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class PointerHandler;
class Renderer;
class World;

class UiSystem : public System {
public:
    explicit UiSystem(World& world) : world_(world) {}
    // The world's UI system, added on first use.
    static UiSystem& of(World& world);

    void earlyUpdate() override;
    void sceneUnloading(Scene&) override;

    // Draws the canvases (ascending sorting order) into the renderer.
    void draw(Renderer& renderer);

    // The topmost enabled raycast-target graphic under a screen point (pixels, bottom-left origin).
    Graphic* raycast(Vec2 screenPoint);
    bool pointerClaimed(int pointerId) const;
    // Marks a held pointer as taken (a joystick that took it), so nothing else takes it.
    void claimPointer(int pointerId);

    // Raised in earlyUpdate after the UI has handled this frame's pointers.
    Event<> pointersHandled;

    // --- used by Canvas ---
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    // The active canvases in drawing order (valid until the next call).
    const std::vector<Canvas*>& canvases();

private:
    struct Track {
        int id = 0;
        bool pressed = false;
        bool claimed = false;
        bool seen = false;
        Vec2 last{};
        Handle<GameObject> press;
        std::vector<Handle<GameObject>> hover; // the element under the pointer and its parents
    };
    struct Target {
        Graphic* graphic;
        Rect screen;
    };
    using HandlerFn = void (PointerHandler::*)(const PointerEventData&);

    template <class F> void walk(F&& visit);
    void collectTargets();
    Graphic* topmost(Vec2 p) const;
    Track& track(int id, Vec2 position);
    void updateHover(Track& t, GameObject* hit, const PointerEventData& data);
    void exitAll(Track& t, const PointerEventData& data);
    static GameObject* handlerObject(GameObject* hit);
    void send(GameObject* object, HandlerFn fn, const char* hook, const PointerEventData& data);

    World& world_;
    std::vector<Handle<Canvas>> canvases_;
    std::vector<Target> targets_;
    std::vector<Track> tracks_;
    UiPainter painter_;
    // Scratch buffers reused from frame to frame.
    std::vector<Canvas*> ordered_;
    std::vector<PointerState> pointers_;
    std::vector<Handle<GameObject>> hoverNow_;
    std::vector<Handle<GameObject>> hoverOld_;
};

// Draws the world's canvases (the screen-space pass after the world).
void drawCanvases(World& world, Renderer& renderer);

} // namespace engine
