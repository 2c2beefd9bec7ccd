#pragma once
// A sprite: a rectangle of a texture with a pivot, a scale (pixels per world unit) and an optional
// nine-slice border. Loaded from a PNG and its JSON side file (docs/asset-formats.md): the resource
// path "Sprites/Hero/idle#idle_03" names a frame of a sheet, "Sprites/UI/pause" a whole picture (or a
// sheet's first frame). A folder load returns every frame of every sheet in it, sorted by file and
// then by frame name.

#include <memory>
#include <string>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"
#include "engine/resources/Asset.h"

namespace engine {

// Nine-slice border in pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    bool operator==(const SpriteBorder&) const = default;
};

struct SpriteDef {
    std::string name;
    std::shared_ptr<const Texture> texture;
    // In texture pixels, origin at the texture's bottom-left corner, y up.
    Rect rect{};
    // Normalised within rect, origin bottom-left: (0.5, 0) is the middle of the bottom edge.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 150;
    SpriteBorder border{};
};

class Sprite : public Asset {
public:
    explicit Sprite(SpriteDef def) : def_(std::move(def)) {}

    const std::string& name() const { return def_.name; }
    const Texture& texture() const { return *def_.texture; }
    const std::shared_ptr<const Texture>& texturePtr() const { return def_.texture; }
    Rect rect() const { return def_.rect; }
    Vec2 pivot() const { return def_.pivot; }
    float pixelsPerUnit() const { return def_.pixelsPerUnit; }
    SpriteBorder border() const { return def_.border; }
    // Size in world units.
    Vec2 worldSize() const {
        return {def_.rect.width / def_.pixelsPerUnit, def_.rect.height / def_.pixelsPerUnit};
    }
    // Size in pixels (what an image's native size is).
    Vec2 pixelSize() const { return {def_.rect.width, def_.rect.height}; }

private:
    SpriteDef def_;
};

} // namespace engine
