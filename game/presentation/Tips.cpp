/*
 * Shows a text over a world point and lets it slide away. Draw loads a template, makes an instance
 * and hands it to Place, which parents it under the UI container, sets its text and turns the
 * world point into canvas coordinates. ToTween takes those coordinates, starts the move and the
 * fade, and has the tip destroyed when the move ends.
 */
#include "game/presentation/Tips.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
// The UI container tips go in and its canvas, or null with a warning naming the tip.
engine::GameObject* tipContainer(engine::World& world, const std::string& content, engine::Canvas*& canvas) {
    engine::GameObject* container = world.find("Canvas/UI");
    canvas = container ? container->getComponentInParent<engine::Canvas>() : nullptr;
    if (!container || !canvas) {
        world.log().warn("no \"Canvas/UI\" to draw the tip \"", content, "\" on");
        return nullptr;
    }
    return container;
}
} // namespace

engine::GameObject* Tips::Draw(engine::World& world, const std::string& tipName, const std::string& content,
                               Vec2 pos, TipTween tween) {
    std::string path = "Prefabs/Fonts/" + tipName;
    auto prefab = world.resources().load<engine::Template>(path);
    if (!prefab) {
        world.log().warn("no tip template \"", path, "\": the tip \"", content, "\" is not shown");
        return nullptr;
    }
    engine::Canvas* canvas = nullptr;
    // Checked before the instance is made, so a missing container leaves no stray object in the
    // world. Place looks the container up again for itself.
    if (!tipContainer(world, content, canvas))
        return nullptr;
    engine::GameObject* tip = prefab->instantiate(world);
    if (!tip)
        return nullptr;
    Place(world, *tip, content, pos, tween);
    return tip;
}

bool Tips::Place(engine::World& world, engine::GameObject& tip, const std::string& content, Vec2 pos,
                 TipTween tween) {
    engine::Canvas* canvas = nullptr;
    engine::GameObject* container = tipContainer(world, content, canvas);
    if (!container)
        return false;
    tip.setParent(container, true);
    tip.setAsFirstSibling();
    if (auto* text = tip.getComponent<engine::Text>())
        text->setText(content);
    // The canvas is screen-space: the world point's screen pixel becomes a point of the container,
    // which spans the whole canvas.
    engine::Camera* camera = engine::Camera::main(world);
    // Without a main camera the world coordinates themselves stand in for the pixel.
    Vec3 screen = camera ? camera->worldToScreenPoint({pos.x, pos.y, 0}) : Vec3{pos.x, pos.y, 0};
    Vec2 local = canvas->screenToLocal({screen.x, screen.y});
    // Replaces the position the tip had when it was parented; the move starts from this same
    // point.
    tip.transform().setLocalPosition({local.x, local.y, 0});
    ToTween(tip, local, tween);
    return true;
}

void Tips::ToTween(engine::GameObject& tip, Vec2 pos, TipTween tween) {
    Vec2 offset;
    switch (tween) {
    case TipTween::ToUp:
        offset = {0, kTravel};
        break;
    case TipTween::ToRight:
        offset = {kTravel, 0};
        break;
    case TipTween::ToLeft:
        offset = {-kTravel, 0};
        break;
    default:
        // Returning here also skips the completion callback below, so nothing in this class
        // destroys such a tip.
        return; // ToJump: it stays where it was drawn
    }
    auto& tweens = engine::TweenSystem::of(tip.world());
    // The callback keeps a handle, not a pointer: if the tip is destroyed before its move ends,
    // get() gives null and it is not destroyed twice.
    engine::Handle<engine::GameObject> handle(&tip);
    // A tip placed at (100, 50) with ToUp ends at (100, 400), as kTravel is 350.
    tweens.localMove(tip, {pos.x + offset.x, pos.y + offset.y, 0}, kMoveSeconds).onComplete([handle] {
        if (engine::GameObject* o = handle.get())
            o->world().destroy(o);
    });
    // The fade waits 0.3 s and runs 0.3 s, ending together with the 0.6 s move. Lengthen one
    // without the other and the tip is destroyed half faded, or travels on unseen.
    if (auto* text = tip.getComponent<engine::Text>())
        tweens.fade(*text, 0, kFadeSeconds).setDelay(kFadeDelay);
}

} // namespace game
