#pragma once
// Draws a sprite at its object's transform (rotation, non-uniform scale and mirroring exact), tinted
// by a colour. Draw order: sorting layer, then sorting order, then scene hierarchy order.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/FieldCodec.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    int sortingLayer = 0;
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    bool additive = false;
    // A shader by name for data to choose ("Tarn/Sprites-Sliced"); the renderer gets a material of
    // it when it is first drawn. Empty: the default sprite shader, or whatever material code sets.
    std::string shader;

    const std::shared_ptr<const Sprite>& getSprite() const { return sprite; }
    void setSprite(std::shared_ptr<const Sprite> s) { sprite = std::move(s); }
    void setColor(Color c) { color = c; }
    void setSortingOrder(int order) { sortingOrder = order; }

    // The material this renderer draws with; null means the default sprite shader.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    static void reflect(TypeBuilder<SpriteRenderer>& t) {
        t.field("sprite", &SpriteRenderer::sprite);
        t.field("color", &SpriteRenderer::color);
        t.field("sortingLayer", &SpriteRenderer::sortingLayer);
        t.field("sortingOrder", &SpriteRenderer::sortingOrder);
        t.field("flipX", &SpriteRenderer::flipX);
        t.field("flipY", &SpriteRenderer::flipY);
        t.field("additive", &SpriteRenderer::additive);
        t.field("shader", &SpriteRenderer::shader);
    }

private:
    std::shared_ptr<Material> material_;
};

} // namespace engine
