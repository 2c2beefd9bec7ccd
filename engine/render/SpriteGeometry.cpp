/*
 * Appends a sprite to a caller's mesh, as one quad or as a 3x3 grid of up to nine, leaving what
 * the mesh already holds in place. The plain quad takes its corners from localRect and its texture
 * coordinates from textureRect, which already flips v to run downwards. Both nine-slice paths work
 * with v running upwards, shrink their borders with fitBorders and end in appendGrid, which does
 * the flip. They differ in where border widths come from: shader parameters and a scale, or the
 * sprite's border in pixels.
 */
#include "engine/render/SpriteGeometry.h"

#include <cmath>

#include "engine/render/Material.h"

namespace engine {

namespace {

// The order is a contract: writeSlicedParams and readSlicedParams pair names and values by index,
// and the latter fills SlicedParams by position, so a change here must be made in all of them.
constexpr std::array<const char*, 10> kSlicedNames = {"_ll", "_rl", "_tl", "_bl", "_l",
                                                      "_r",  "_t",  "_b",  "_sx", "_sy"};

Vertex vertex(const Affine2& m, Vec2 local, Vec2 uv, Color color) {
    return {m.apply(local), color, uv};
}

// Shrinks two border widths that do not fit into `room` so they share it in proportion.
void fitBorders(float& a, float& b, float room) {
    float sum = a + b;
    // Widths 30 and 10 in a room of 20 give k = 0.5 and become 15 and 5, leaving nothing for the
    // middle cell, which appendGrid then skips. The test for a positive sum prevents a division by
    // zero when both borders are 0 and the room is negative.
    if (sum > room && sum > 0) {
        float k = room / sum;
        a *= k;
        b *= k;
    }
}

// Texture size in pixels; zero for a sprite without a texture (nothing sensible to sample).
Vec2 textureSize(const Sprite& sprite) {
    if (!sprite.texturePtr())
        return {};
    return {static_cast<float>(sprite.texture().width()), static_cast<float>(sprite.texture().height())};
}

} // namespace

SlicedParams slicedParams(const Sprite& sprite, Vec2 scale) {
    auto [w, h] = textureSize(sprite);
    Rect r = sprite.rect();
    SpriteBorder b = sprite.border();
    // There is no size to divide by. The equal outer edges returned here make appendSlicedSprite
    // fall back to the plain quad.
    if (w <= 0 || h <= 0)
        return SlicedParams{0, 0, 0, 0, 0, 0, 0, 0, scale.x, scale.y};
    // In a texture 100 pixels high, a rect from y 20 to 60 with a top border of 10 gives bl = 0.2,
    // tl = 0.6 and t = 0.5.
    return SlicedParams{r.xMin() / w,
                        r.xMax() / w,
                        r.yMax() / h,
                        r.yMin() / h,
                        (r.xMin() + b.left) / w,
                        (r.xMax() - b.right) / w,
                        (r.yMax() - b.top) / h,
                        (r.yMin() + b.bottom) / h,
                        scale.x,
                        scale.y};
}

void writeSlicedParams(Material& m, const SlicedParams& p) {
    const std::array<float, 10> values = {p.ll, p.rl, p.tl, p.bl, p.l, p.r, p.t, p.b, p.sx, p.sy};
    for (size_t i = 0; i < values.size(); ++i)
        m.setFloat(kSlicedNames[i], values[i]);
}

std::optional<SlicedParams> readSlicedParams(const Material& m) {
    std::array<float, 10> v{};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!m.hasFloat(kSlicedNames[i]))
            return std::nullopt;
        v[i] = m.getFloat(kSlicedNames[i]);
    }
    return SlicedParams{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]};
}

Rect localRect(const Sprite& sprite) {
    Vec2 size = sprite.worldSize();
    Vec2 pivot = sprite.pivot();
    // A sprite of 2 by 1 units with pivot (0.5, 0) spans x -1 to 1 and y 0 to 1.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect textureRect(const Sprite& sprite) {
    auto [w, h] = textureSize(sprite);
    if (w <= 0 || h <= 0)
        return {};
    Rect r = sprite.rect();
    // The rect's top edge becomes the smaller v: y 20 to 60 in a texture 100 pixels high starts at
    // 1 - 0.6 = 0.4 and ends at 0.8.
    return {r.xMin() / w, 1 - r.yMax() / h, r.width / w, r.height / h};
}

void appendSpriteQuad(Mesh& mesh, const Sprite& sprite, const Affine2& toPixels, Color color, bool flipX,
                      bool flipY) {
    Rect q = localRect(sprite);
    Rect uv = textureRect(sprite);
    // The mirroring acts on local points before toPixels, where the origin is the pivot; the
    // texture coordinates stay as they are.
    Affine2 m = (flipX || flipY) ? toPixels * Affine2::scaling({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f})
                                 : toPixels;
    // Indices count from the start of the mesh, so the quad's must be offset by the vertices
    // already there.
    int first = static_cast<int>(mesh.vertices.size());
    // Bottom-left, bottom-right, top-right, top-left; output v grows downwards.
    mesh.vertices.push_back(vertex(m, {q.xMin(), q.yMin()}, {uv.xMin(), uv.yMax()}, color));
    mesh.vertices.push_back(vertex(m, {q.xMax(), q.yMin()}, {uv.xMax(), uv.yMax()}, color));
    mesh.vertices.push_back(vertex(m, {q.xMax(), q.yMax()}, {uv.xMax(), uv.yMin()}, color));
    mesh.vertices.push_back(vertex(m, {q.xMin(), q.yMax()}, {uv.xMin(), uv.yMin()}, color));
    mesh.addQuadIndices(first);
}

void appendGrid(Mesh& mesh, const std::array<float, 4>& xs, const std::array<float, 4>& ys,
                const std::array<float, 4>& us, const std::array<float, 4>& vs, const Affine2& toPixels,
                Color color) {
    for (int row = 0; row < 3; ++row) {
        // Row 0 is the bottom one. Edges that run backwards are dropped along with empty rows.
        if (ys[row + 1] - ys[row] <= 0)
            continue;
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] - xs[col] <= 0)
                continue;
            int first = static_cast<int>(mesh.vertices.size());
            float x0 = xs[col], x1 = xs[col + 1], y0 = ys[row], y1 = ys[row + 1];
            float u0 = us[col], u1 = us[col + 1];
            // v0 belongs to the lower edge and is normally the larger: 0.2 and 0.6 in vs become
            // 0.8 and 0.4.
            float v0 = 1 - vs[row], v1 = 1 - vs[row + 1];
            mesh.vertices.push_back(vertex(toPixels, {x0, y0}, {u0, v0}, color));
            mesh.vertices.push_back(vertex(toPixels, {x1, y0}, {u1, v0}, color));
            mesh.vertices.push_back(vertex(toPixels, {x1, y1}, {u1, v1}, color));
            mesh.vertices.push_back(vertex(toPixels, {x0, y1}, {u0, v1}, color));
            mesh.addQuadIndices(first);
        }
    }
}

void appendSlicedSprite(Mesh& mesh, const Sprite& sprite, const SlicedParams& p, const Affine2& toPixels,
                        Color color, bool flipX, bool flipY) {
    float du = p.rl - p.ll, dv = p.tl - p.bl;
    // A negative scale mirrors through toPixels; border widths need only its magnitude.
    float sx = std::fabs(p.sx), sy = std::fabs(p.sy);
    // All four values are divisors below, so a degenerate sprite or a scale near zero is drawn as
    // a plain quad.
    if (du <= 0 || dv <= 0 || sx < 1e-6f || sy < 1e-6f) {
        appendSpriteQuad(mesh, sprite, toPixels, color, flipX, flipY);
        return;
    }
    Rect q = localRect(sprite);
    // Border widths as fractions of the sprite, then undone by the scale the quad is stretched by.
    float left = (p.l - p.ll) / du / sx * q.width, right = (p.rl - p.r) / du / sx * q.width;
    // With q.height = 4 and sy = 2, a border covering a quarter of the sprite is 0.25 / 2 * 4 =
    // 0.5 local units, which the scale stretches back to its unscaled 1 unit.
    float bottom = (p.b - p.bl) / dv / sy * q.height, top = (p.tl - p.t) / dv / sy * q.height;
    fitBorders(left, right, q.width);
    fitBorders(bottom, top, q.height);
    Affine2 m = (flipX || flipY) ? toPixels * Affine2::scaling({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f})
                                 : toPixels;
    appendGrid(mesh, {q.xMin(), q.xMin() + left, q.xMax() - right, q.xMax()},
               {q.yMin(), q.yMin() + bottom, q.yMax() - top, q.yMax()}, {p.ll, p.l, p.r, p.rl},
               {p.bl, p.b, p.t, p.tl}, m, color);
}

void appendNineSlice(Mesh& mesh, const Sprite& sprite, Rect rect, float borderScale, const Affine2& toPixels,
                     Color color) {
    // Only the texture edges of p are used here; the scale of 1 is never read, since the widths
    // come from the border in pixels.
    SlicedParams p = slicedParams(sprite, {1, 1});
    SpriteBorder b = sprite.border();
    float left = b.left * borderScale, right = b.right * borderScale;
    float bottom = b.bottom * borderScale, top = b.top * borderScale;
    fitBorders(left, right, rect.width);
    fitBorders(bottom, top, rect.height);
    appendGrid(mesh, {rect.xMin(), rect.xMin() + left, rect.xMax() - right, rect.xMax()},
               {rect.yMin(), rect.yMin() + bottom, rect.yMax() - top, rect.yMax()}, {p.ll, p.l, p.r, p.rl},
               {p.bl, p.b, p.t, p.tl}, toPixels, color);
}

} // namespace engine
