#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiSystem& UiSystem::of(World& world) {
    if (auto* s = world.system<UiSystem>())
        return *s;
    UiSystem& ui = world.addSystem<UiSystem>(world);
    // The canvases are the screen-space pass after the world. Both systems live as long as the world.
    RenderSystem::of(world).addScreenPass([&ui](Renderer& r) { ui.draw(r); });
    return ui;
}

void UiSystem::addCanvas(Canvas& canvas) {
    Handle<Canvas> h(&canvas);
    for (auto& c : canvases_)
        if (c == h)
            return;
    canvases_.push_back(h);
}

void UiSystem::removeCanvas(Canvas& canvas) {
    Handle<Canvas> h(&canvas);
    std::erase_if(canvases_, [&](const Handle<Canvas>& c) { return c == h || !c; });
}

const std::vector<Canvas*>& UiSystem::canvases() {
    std::erase_if(canvases_, [](const Handle<Canvas>& c) { return !c; });
    ordered_.clear();
    for (auto& c : canvases_)
        if (c->isActiveAndEnabled())
            ordered_.push_back(c.get());
    // A stable insertion sort: a handful of canvases, and unlike std::stable_sort it needs no buffer,
    // so a steady frame allocates nothing. Equal orders keep the order the canvases were enabled in.
    for (size_t i = 1; i < ordered_.size(); ++i) {
        Canvas* c = ordered_[i];
        size_t j = i;
        for (; j > 0 && ordered_[j - 1]->sortingOrder > c->sortingOrder; --j)
            ordered_[j] = ordered_[j - 1];
        ordered_[j] = c;
    }
    return ordered_;
}

// Visits every active object of every canvas in drawing order with its frame.
template <class F> void UiSystem::walk(F&& visit) {
    struct Walker {
        F& visit;
        float scale;
        void run(GameObject& o, const UiFrame& parent) {
            if (!o.activeSelf())
                return;
            if (const Canvas* nested = o.getComponent<Canvas>(); nested && nested->enabled())
                return; // a canvas of its own, drawn in its own pass
            UiFrame f = RectTransform::layout(parent, o.getComponent<RectTransform>(), o.transform());
            visit(o, f, scale);
            for (size_t i = 0; i < o.childCount(); ++i)
                run(*o.child(i), f);
        }
    };
    // Canvases enabled while we walk (by a handler) join from the next walk.
    const std::vector<Canvas*>& order = canvases();
    for (size_t ci = 0; ci < order.size(); ++ci) {
        Canvas* canvas = order[ci];
        GameObject& root = canvas->gameObject();
        UiFrame f = canvas->rootFrame();
        Walker w{visit, canvas->scaleFactor()};
        visit(root, f, w.scale);
        for (size_t i = 0; i < root.childCount(); ++i)
            w.run(*root.child(i), f);
    }
}

void UiSystem::collectTargets() {
    targets_.clear();
    walk([&](GameObject& o, const UiFrame& f, float) {
        for (auto& c : o.components())
            if (auto* g = componentCast<Graphic>(c.get()); g && g->raycastTarget && g->isActiveAndEnabled())
                targets_.push_back({g, f.screenRect()});
    });
}

Graphic* UiSystem::topmost(Vec2 p) const {
    for (size_t i = targets_.size(); i-- > 0;)
        if (targets_[i].screen.contains(p) && targets_[i].graphic->isActiveAndEnabled())
            return targets_[i].graphic;
    return nullptr;
}

Graphic* UiSystem::raycast(Vec2 screenPoint) {
    collectTargets();
    return topmost(screenPoint);
}

bool UiSystem::pointerClaimed(int pointerId) const {
    for (auto& t : tracks_)
        if (t.id == pointerId)
            return t.claimed;
    return false;
}

void UiSystem::claimPointer(int pointerId) {
    for (auto& t : tracks_)
        if (t.id == pointerId)
            t.claimed = true;
}

UiSystem::Track& UiSystem::track(int id, Vec2 position) {
    for (auto& t : tracks_)
        if (t.id == id)
            return t;
    Track t;
    t.id = id;
    t.seen = true; // made while walking this frame's pointers
    t.last = position;
    tracks_.push_back(std::move(t));
    return tracks_.back();
}

GameObject* UiSystem::handlerObject(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        for (auto& c : o->components())
            if (componentCast<PointerHandler>(c.get()) && c->isActiveAndEnabled())
                return o;
    return nullptr;
}

void UiSystem::send(GameObject* object, HandlerFn fn, const char* hook, const PointerEventData& data) {
    if (!object || object->isDestroyed())
        return;
    // By index: a handler may add components to its object.
    for (size_t i = 0; i < object->components().size(); ++i) {
        Component* c = object->components()[i].get();
        auto* h = componentCast<PointerHandler>(c);
        if (h && c->isActiveAndEnabled() && !c->isDestroyed())
            world_.guard(*c, hook, [&] { (h->*fn)(data); });
    }
}

void UiSystem::updateHover(Track& t, GameObject* hit, const PointerEventData& data) {
    std::vector<Handle<GameObject>>& now = hoverNow_;
    now.clear();
    for (GameObject* o = hit; o; o = o->parent()) {
        now.emplace_back(o);
        if (o->getComponent<Canvas>())
            break;
    }
    auto contains = [](const std::vector<Handle<GameObject>>& list, const Handle<GameObject>& h) {
        return std::find(list.begin(), list.end(), h) != list.end();
    };
    std::vector<Handle<GameObject>>& old = hoverOld_;
    old.swap(t.hover); // the track keeps its own buffer: no allocation once warmed up
    t.hover.assign(now.begin(), now.end());
    for (auto& h : old)
        if (h && !contains(now, h))
            send(h.get(), &PointerHandler::onPointerExit, "onPointerExit", data);
    for (auto& h : now)
        if (h && !contains(old, h))
            send(h.get(), &PointerHandler::onPointerEnter, "onPointerEnter", data);
}

void UiSystem::exitAll(Track& t, const PointerEventData& data) {
    std::vector<Handle<GameObject>> old;
    old.swap(t.hover);
    for (auto& h : old)
        if (h)
            send(h.get(), &PointerHandler::onPointerExit, "onPointerExit", data);
}

void UiSystem::earlyUpdate() {
    for (auto& t : tracks_)
        t.seen = false;

    // Copied: a handler may feed the input (a test, an input script) while we walk it.
    pointers_.assign(world_.input().pointers().begin(), world_.input().pointers().end());
    // The targets are only looked at under a pointer: with none (most frames of a bout played on
    // keys, every headless frame without input) the second walk of the whole UI is skipped.
    if (pointers_.empty())
        targets_.clear();
    else
        collectTargets();
    for (const PointerState& p : pointers_) {
        Track& t = track(p.id, p.position);
        t.seen = true;
        int id = t.id;
        // Looked up again after handlers ran: one may have loaded a scene at once, clearing the tracks.
        auto current = [&]() -> Track& { return track(id, p.position); };
        PointerEventData data{p.id, p.position, p.pressPosition, p.position - t.last};
        GameObject* hit = nullptr;
        if (Graphic* g = topmost(p.position))
            hit = &g->gameObject();

        updateHover(t, hit, data);
        if (p.down) {
            Track& d = current();
            d.pressed = true;
            d.claimed = hit != nullptr;
            d.press = Handle<GameObject>(handlerObject(hit));
            send(d.press.get(), &PointerHandler::onPointerDown, "onPointerDown", data);
        } else if (p.held && current().pressed && p.position != current().last) {
            send(current().press.get(), &PointerHandler::onDrag, "onDrag", data);
        }
        if (p.up && current().pressed) {
            Track& u = current();
            GameObject* press = u.press.get();
            u.pressed = false;
            u.claimed = false;
            u.press.reset();
            send(press, &PointerHandler::onPointerUp, "onPointerUp", data);
            if (press && handlerObject(hit) == press)
                send(press, &PointerHandler::onPointerClick, "onPointerClick", data);
        }
        if (p.up && p.id != 0)
            exitAll(current(), data); // a lifted finger is over nothing
        current().last = p.position;
    }

    // Pointers that are gone (released everything, a scene switch): leave what they were over.
    for (size_t i = 0; i < tracks_.size();) {
        if (tracks_[i].seen) {
            ++i;
            continue;
        }
        Track gone = std::move(tracks_[i]);
        tracks_.erase(tracks_.begin() + static_cast<std::ptrdiff_t>(i));
        PointerEventData data{gone.id, gone.last, gone.last, {}};
        if (gone.pressed)
            send(gone.press.get(), &PointerHandler::onPointerUp, "onPointerUp", data);
        exitAll(gone, data);
    }

    pointersHandled.raise();
}

void UiSystem::sceneUnloading(Scene&) {
    tracks_.clear();
    targets_.clear();
}

void UiSystem::draw(Renderer& renderer) {
    painter_.begin(renderer, world_.screenSize().y);
    walk([&](GameObject& o, const UiFrame& f, float scale) {
        for (size_t i = 0; i < o.components().size(); ++i) {
            Component* c = o.components()[i].get();
            auto* g = componentCast<Graphic>(c);
            if (!g || !g->isActiveAndEnabled())
                continue;
            painter_.setFrame(f, scale);
            world_.guard(*c, "draw", [&] { g->draw(painter_); });
            painter_.discard(); // what a failed draw left behind does not leak into the next
        }
    });
}

void drawCanvases(World& world, Renderer& renderer) {
    UiSystem::of(world).draw(renderer);
}

} // namespace engine
