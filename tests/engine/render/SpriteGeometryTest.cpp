#include "RenderFixture.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/SpriteGeometry.h"

using namespace engine;

namespace render_test {
namespace {

class SpriteGeometryTest : public RenderTest {};

// The edge values read from a row or a column of vertices, sorted and without repeats.
std::vector<float> edges(const Mesh& m, bool xAxis) {
    std::vector<float> v;
    for (auto& vert : m.vertices)
        v.push_back(xAxis ? vert.position.x : vert.position.y);
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end(), [](float a, float b) { return std::fabs(a - b) < 1e-3f; }),
            v.end());
    return v;
}

void expectAll(const std::vector<float>& got, const std::vector<float>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-3f) << "at " << i;
}

TEST_F(SpriteGeometryTest, SlicedParametersOfAKnownSprite) {
    // 64x32 pixels filling a 256x128 texture from (0, 0), borders of 8 on every side.
    auto sprite = makeSprite(256, 128, {0, 0, 64, 32}, {0.5f, 0.5f}, 100, {8, 8, 8, 8});
    SlicedParams p = slicedParams(*sprite, {3, 2});
    EXPECT_FLOAT_EQ(p.ll, 0);
    EXPECT_FLOAT_EQ(p.rl, 0.25f);
    EXPECT_FLOAT_EQ(p.bl, 0);
    EXPECT_FLOAT_EQ(p.tl, 0.25f);
    EXPECT_FLOAT_EQ(p.l, 1.0f / 32);
    EXPECT_FLOAT_EQ(p.r, 7.0f / 32);
    EXPECT_FLOAT_EQ(p.b, 1.0f / 16);
    EXPECT_FLOAT_EQ(p.t, 3.0f / 16);
    EXPECT_FLOAT_EQ(p.sx, 3);
    EXPECT_FLOAT_EQ(p.sy, 2);

    Material m(render().shaders().find(ShaderLibrary::kSliced));
    writeSlicedParams(m, p);
    std::vector<std::string> names;
    for (auto& [name, value] : m.floats())
        names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"_ll", "_rl", "_tl", "_bl", "_l", "_r", "_t", "_b", "_sx", "_sy"}));
    EXPECT_EQ(readSlicedParams(m), p);
    Material partial(m.shader());
    partial.setFloat("_ll", 0);
    EXPECT_FALSE(readSlicedParams(partial));
}

TEST_F(SpriteGeometryTest, WithoutBordersTheInnerEdgesAreTheOuterOnes) {
    auto sprite = makeSprite(200, 100, {20, 10, 50, 40}, {0.5f, 0.5f});
    SlicedParams p = slicedParams(*sprite, {1, 1});
    EXPECT_FLOAT_EQ(p.l, p.ll);
    EXPECT_FLOAT_EQ(p.r, p.rl);
    EXPECT_FLOAT_EQ(p.t, p.tl);
    EXPECT_FLOAT_EQ(p.b, p.bl);
    EXPECT_FLOAT_EQ(p.ll, 0.1f);
    EXPECT_FLOAT_EQ(p.tl, 0.5f);
}

TEST_F(SpriteGeometryTest, SlicedGeometryKeepsBordersAtTheirUnscaledSize) {
    auto sprite = makeSprite(256, 128, {0, 0, 64, 32}, {0.5f, 0.5f}, 100, {8, 8, 8, 8});
    struct Case {
        Vec2 scale;
        std::vector<float> xs, ys;
    };
    // 100 pixels a unit: the sprite is 64x32 pixels unscaled; the borders stay 8 pixels wide.
    const Case cases[] = {
        {{3, 2}, {-96, -88, 88, 96}, {-32, -24, 24, 32}},
        {{1, 1}, {-32, -24, 24, 32}, {-16, -8, 8, 16}},
        {{-2, 1}, {-64, -56, 56, 64}, {-16, -8, 8, 16}}, // mirrored: the same edges
        // Too small for both borders: they share what there is, the middle vanishes.
        {{0.125f, 1}, {-4, 0, 4}, {-16, -8, 8, 16}},
    };
    for (auto& c : cases) {
        Mesh mesh;
        appendSlicedSprite(mesh, *sprite, slicedParams(*sprite, c.scale), Affine2::scaling(c.scale * 100),
                           Color::white());
        SCOPED_TRACE(testing::Message() << "scale " << c.scale.x << "," << c.scale.y);
        expectAll(edges(mesh, true), c.xs);
        expectAll(edges(mesh, false), c.ys);
    }
    // Every cell: nine quads, each sampling its own part of the texture.
    Mesh mesh;
    appendSlicedSprite(mesh, *sprite, slicedParams(*sprite, {3, 2}), Affine2::scaling({300, 200}),
                       Color::white());
    ASSERT_EQ(mesh.vertices.size(), 36u);
    EXPECT_EQ(mesh.indices.size(), 54u);
    // The bottom-left corner cell maps the texture's bottom-left border square.
    const Vertex& bl = mesh.vertices[0];
    EXPECT_NEAR(bl.position.x, -96, 1e-3f);
    EXPECT_NEAR(bl.position.y, -32, 1e-3f);
    EXPECT_FLOAT_EQ(bl.uv.x, 0);
    EXPECT_FLOAT_EQ(bl.uv.y, 1); // output v grows downwards: the texture's bottom row
    const Vertex& blInner = mesh.vertices[2];
    EXPECT_NEAR(blInner.position.x, -88, 1e-3f);
    EXPECT_NEAR(blInner.position.y, -24, 1e-3f);
    EXPECT_FLOAT_EQ(blInner.uv.x, 1.0f / 32);
    EXPECT_FLOAT_EQ(blInner.uv.y, 1 - 1.0f / 16);
}

TEST_F(SpriteGeometryTest, NineSliceOverARectangle) {
    auto sprite = makeSprite(64, 64, {0, 0, 64, 64}, {0.5f, 0.5f}, 100, {10, 20, 10, 20});
    Mesh mesh;
    appendNineSlice(mesh, *sprite, {0, 0, 300, 100}, 1, Affine2{}, Color::white());
    expectAll(edges(mesh, true), {0, 10, 290, 300});
    expectAll(edges(mesh, false), {0, 20, 80, 100});
}

} // namespace
} // namespace render_test
