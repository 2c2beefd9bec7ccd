#pragma once
// Lets a bordered world sprite be stretched through its object's scale: the renderer gets a material
// of the sliced shader ("Tarn/Sprites-Sliced"), and every frame the shader is told the sprite's outer
// and inner rectangles in texture coordinates and the object's local scale, so the borders keep their
// unscaled size however the object is stretched (a supply's plate, a panel in world space).
//
//   { "type": "SlicedShaderProvide" }   beside a SpriteRenderer whose sprite has a border
//
// No game code calls it. Without a renderer, or while the renderer shows no sprite, it does nothing.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class SlicedShaderProvide : public engine::Component {
public:
    // The material made for this renderer, created on first use and then reused; null without a
    // renderer.
    const std::shared_ptr<engine::Material>& d_material();
    // The sprite renderer on the same object, looked up on first use; null when there is none.
    engine::SpriteRenderer* d_Spriterender();
    // Hands the shader the ten parameters of the current sprite and scale.
    void d_SetShaderData();

    void update() override { d_SetShaderData(); }

    static void reflect(engine::TypeBuilder<SlicedShaderProvide>& t) {
        t.method("d_SetShaderData", &SlicedShaderProvide::d_SetShaderData);
    }

private:
    std::shared_ptr<engine::Material> _d_material;
    engine::Handle<engine::SpriteRenderer> _d_SpreiteRender;
};

} // namespace game
