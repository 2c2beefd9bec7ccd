/*
 * Finds the renderer, gives it one material of its own, and rewrites that material's parameters on
 * every update, so a changed sprite or scale shows without any notification.
 */
#include "game/visual/SlicedShaderProvide.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SpriteGeometry.h"

namespace game {

engine::SpriteRenderer* SlicedShaderProvide::d_Spriterender() {
    // The lookup repeats while the handle is empty, so a renderer added later is still found.
    if (!_d_SpreiteRender)
        _d_SpreiteRender = getComponent<engine::SpriteRenderer>();
    return _d_SpreiteRender.get();
}

const std::shared_ptr<engine::Material>& SlicedShaderProvide::d_material() {
    engine::SpriteRenderer* renderer = d_Spriterender();
    if (!renderer) {
        // This material was made for a renderer that is gone; dropping it lets one found later get
        // its own.
        _d_material.reset();
        return _d_material;
    }
    if (_d_material)
        return _d_material;
    // A material of our own, shared with the renderer, so the parameters below reach its drawing.
    renderer->setSharedMaterial(
        engine::RenderSystem::of(world()).createMaterial(engine::ShaderLibrary::kSliced));
    _d_material = renderer->sharedMaterial();
    return _d_material;
}

void SlicedShaderProvide::d_SetShaderData() {
    engine::SpriteRenderer* renderer = d_Spriterender();
    if (!renderer || !renderer->getSprite())
        return;
    const auto& material = d_material();
    if (!material)
        return;
    // Only the object's own x and y scale count here, not a parent's.
    engine::Vec3 scale = transform().localScale();
    engine::writeSlicedParams(*material, engine::slicedParams(*renderer->getSprite(), {scale.x, scale.y}));
}

} // namespace game
