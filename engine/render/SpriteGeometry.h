#pragma once
// Sprites turned into triangles: pure functions over a sprite, a map from the sprite's local units
// to output pixels and a colour, so tests can check the corners and texture coordinates exactly.
//
// Local units: world units of the unscaled sprite, the pivot at the origin, y up. Texture
// coordinates of the output are 0..1 with the origin at the texture's top-left (as Renderer wants).

#include <array>
#include <optional>

#include "engine/base/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"

namespace engine {

class Material;

// The ten parameters of the sliced-sprite shader: the sprite's outer and inner rectangle in texture
// coordinates (y up, 0..1) and the object's scale.
struct SlicedParams {
    float ll = 0, rl = 1, tl = 1, bl = 0; // outer edges: left, right, top, bottom
    float l = 0, r = 1, t = 1, b = 0;     // inner edges: where the borders end
    float sx = 1, sy = 1;                 // the object's local scale
    bool operator==(const SlicedParams&) const = default;
};

// The parameters for a sprite shown at a scale.
SlicedParams slicedParams(const Sprite& sprite, Vec2 scale);
// Writes "_ll", "_rl", "_tl", "_bl", "_l", "_r", "_t", "_b", "_sx", "_sy", in that order.
void writeSlicedParams(Material& material, const SlicedParams& p);
// The parameters a material holds; none while any of the ten is missing.
std::optional<SlicedParams> readSlicedParams(const Material& material);

// The sprite's rectangle in local units (pivot at the origin).
Rect localRect(const Sprite& sprite);
// The sprite's rectangle in output texture coordinates: x, y the top-left corner, 0..1.
Rect textureRect(const Sprite& sprite);

// One quad over the whole sprite. flipX and flipY mirror it about its pivot.
void appendSpriteQuad(Mesh& mesh, const Sprite& sprite, const Affine2& toPixels, Color color,
                      bool flipX = false, bool flipY = false);

// A 3x3 grid of quads: xs and ys are the four column and row edges in local units (left to right,
// bottom to top), us and vs the matching texture coordinates (vs from the bottom edge up, so in
// output coordinates they decrease). Cells of zero width or height are skipped.
void appendGrid(Mesh& mesh, const std::array<float, 4>& xs, const std::array<float, 4>& ys,
                const std::array<float, 4>& us, const std::array<float, 4>& vs, const Affine2& toPixels,
                Color color);

// What the sliced shader draws: the sprite's quad stretched by the object's scale (which toPixels
// carries), with the borders shrunk by 1/scale in local units so they keep their unscaled size on
// screen. Borders wider than the stretched sprite share what room there is, in proportion.
void appendSlicedSprite(Mesh& mesh, const Sprite& sprite, const SlicedParams& params, const Affine2& toPixels,
                        Color color, bool flipX = false, bool flipY = false);

// A nine-slice over any rectangle (UI images): `rect` in local units, the sprite's border scaled by
// `borderScale` local units a pixel. Borders wider than the rectangle share it in proportion.
void appendNineSlice(Mesh& mesh, const Sprite& sprite, Rect rect, float borderScale, const Affine2& toPixels,
                     Color color);

} // namespace engine
