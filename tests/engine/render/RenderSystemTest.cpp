/*
 * Follows sprites from the world to the draw calls a frame hands to the renderer: which ones draw,
 * in what order, how they batch and where their corners land. A typical test adds a camera and
 * sprites, steps the world, then reads the recorded calls and the vertices behind them. The calls
 * describe the latest frame only, so they are fetched again after another step. World y grows
 * upwards while output y grows downwards from the top, hence the 360 - y in the expected pixels.
 */
#include "RenderFixture.h"

#include "engine/render/Material.h"
#include "engine/render/SpriteGeometry.h"

using namespace engine;

namespace render_test {
namespace {

class RenderSystemTest : public RenderTest {
protected:
    // Each renderer gets a texture of its own so draw calls show the order.
    SpriteRenderer& addNamed(const std::string& name, int layer, int order, GameObject* parent = nullptr) {
        SpriteRenderer& sr = addSprite(name, makeSprite(10, 10, {0, 0, 10, 10}, {0.5f, 0.5f}), parent);
        sr.sortingLayer = layer;
        sr.sortingOrder = order;
        return sr;
    }
    // Asks the render system for its order directly, so a test can check sorting without stepping
    // a frame.
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (auto* sr : render().drawOrder())
            out.push_back(sr->gameObject().name());
        return out;
    }
};

// The layer outweighs the order: B has the lowest order, -3, yet comes last because it is on layer
// 1. Within layer 0, D with order 0 precedes the three renderers tied at 5.
TEST_F(RenderSystemTest, DrawOrderIsLayerThenOrderThenHierarchy) {
    addCamera();
    addNamed("A", 0, 5);
    addNamed("B", 1, -3);
    GameObject& group = world().createObject("Group");
    addNamed("C", 0, 5, &group);
    addNamed("D", 0, 0);
    addNamed("E", 0, 5, &group);
    EXPECT_EQ(names(), (std::vector<std::string>{"D", "A", "C", "E", "B"}));

    // Ties follow the hierarchy: moving the group first puts its children first.
    group.setSiblingIndex(0);
    EXPECT_EQ(names(), (std::vector<std::string>{"D", "C", "E", "A", "B"}));

    // What the renderer receives is the same order, one call per texture.
    world().step();
    // Five calls for five sprites holds only because addNamed gives each its own texture;
    // neighbours sharing one would merge and the indices below would no longer line up.
    ASSERT_EQ(out_->calls().size(), 5u);
    auto order = render().drawOrder();
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(out_->calls()[i].texture, order[i]->sprite->texturePtr().get()) << i;
}

// Each object after the first fails one condition: its renderer is disabled, its parent is
// inactive, or it has no sprite.
TEST_F(RenderSystemTest, OnlyEnabledRenderersOfActiveObjectsWithASpriteDraw) {
    addCamera();
    addNamed("Shown", 0, 0);
    addNamed("Disabled", 0, 0).setEnabled(false);
    GameObject& hidden = world().createObject("Hidden");
    addNamed("UnderHidden", 0, 0, &hidden);
    hidden.setActive(false);
    addSprite("Empty", nullptr);
    EXPECT_EQ(names(), (std::vector<std::string>{"Shown"}));
}

TEST_F(RenderSystemTest, ConsecutiveSpritesOfOneTextureAndBlendAreOneBatch) {
    addCamera();
    auto shared = makeSprite(10, 10, {0, 0, 10, 10}, {0.5f, 0.5f});
    addSprite("a", shared);
    addSprite("b", shared);
    // A texture of its own between b and d splits the sprites that share one. Batches are not
    // reordered to merge, so d starts a third call, and e a fourth because its blend differs.
    addSprite("c", makeSprite(10, 10, {0, 0, 10, 10}, {0.5f, 0.5f}));
    addSprite("d", shared);
    addSprite("e", shared).additive = true;
    world().step();
    ASSERT_EQ(out_->calls().size(), 4u);
    // Two quads of two triangles each: 2 x 6 indices.
    EXPECT_EQ(out_->calls()[0].indexCount, 12u); // a and b
    EXPECT_EQ(out_->calls()[3].blend, BlendMode::Additive);
    EXPECT_EQ(render().lastStats().sprites, 5);
}

// The four corners of a 100x50-pixel sprite (100 pixels a unit, pivot bottom-left) in output pixels.
TEST_F(RenderSystemTest, QuadCornersAreExactUnderRotationScaleAndMirroring) {
    addCamera(3.6f); // 100 pixels a unit, the origin at (640, 360)
    struct Case {
        const char* what;
        Vec3 position, euler, scale;
        Vec2 corners[4]; // bottom-left, bottom-right, top-right, top-left of the sprite
    };
    // Scale applies before rotation, and rotation before position. In "rotated 90" the
    // bottom-right corner starts at (1, 0), scales to (2, 0), turns to (0, 2) and moves to (1, 2),
    // which is pixel (640 + 100, 360 - 200) = (740, 160).
    const Case cases[] = {
        {"plain", {1, 0, 0}, {0, 0, 0}, {1, 1, 1}, {{740, 360}, {840, 360}, {840, 310}, {740, 310}}},
        {"non-uniform", {0, 0, 0}, {0, 0, 0}, {2, 3, 1}, {{640, 360}, {840, 360}, {840, 210}, {640, 210}}},
        {"rotated 90", {1, 0, 0}, {0, 0, 90}, {2, 1, 1}, {{740, 360}, {740, 160}, {690, 160}, {690, 360}}},
        {"mirrored", {0, 0, 0}, {0, 0, 0}, {-1, 1, 1}, {{640, 360}, {540, 360}, {540, 310}, {640, 310}}},
        {"turned about y",
         {0, 0, 0},
         {0, 180, 0},
         {1, 1, 1},
         {{640, 360}, {540, 360}, {540, 310}, {640, 310}}},
        {"mirrored and rotated",
         {0, 0, 0},
         {0, 0, 90},
         {-1, 1, 1},
         {{640, 360}, {640, 460}, {590, 460}, {590, 360}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the previous case's objects, the camera included, so that exactly one sprite is
        // drawn and a fresh camera is needed.
        world().shutdown();
        addCamera(3.6f);
        SpriteRenderer& sr = addSprite("s", makeSprite(100, 50, {0, 0, 100, 50}, {0, 0}));
        sr.transform().setLocalPosition(c.position);
        sr.transform().setLocalEulerAngles(c.euler);
        sr.transform().setLocalScale(c.scale);
        world().step();
        ASSERT_EQ(out_->calls().size(), 1u);
        auto v = out_->vertices(out_->calls()[0]);
        ASSERT_EQ(v.size(), 4u);
        // Vertices keep the sprite's own corner order even when mirrored, so index 0 is the
        // sprite's bottom-left wherever it lands on the screen.
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(v[i].position.x, c.corners[i].x, 1e-3f) << "corner " << i;
            EXPECT_NEAR(v[i].position.y, c.corners[i].y, 1e-3f) << "corner " << i;
        }
    }
}

TEST_F(RenderSystemTest, ParentsScaleAndPivotAndFlipsComposeIntoTheQuad) {
    addCamera(3.6f);
    GameObject& parent = world().createObject("Parent");
    parent.transform().setLocalPosition({-1, 1, 0});
    parent.transform().setLocalScale({-2, 1, 1}); // a mirrored parent mirrors its children
    // 100x100 pixels, pivot at the centre: one unit square around the object.
    SpriteRenderer& sr = addSprite("child", makeSprite(200, 100, {100, 0, 100, 100}, {0.5f, 0.5f}), &parent);
    sr.transform().setLocalPosition({1, 0, 0});
    sr.flipY = true;
    world().step();
    auto v = out_->vertices(out_->calls()[0]);
    // The child sits at parent + (-2 * 1) = (-3, 1); width 2 (mirrored), height 1 (flipped).
    EXPECT_NEAR(v[0].position.x, 640 + (-3 + 1) * 100, 1e-3f);   // local bottom-left, mirrored to the right
    // The sums give pixel (440, 210) for the first vertex.
    EXPECT_NEAR(v[0].position.y, 360 - (1 + 0.5f) * 100, 1e-3f); // and flipped to the top
    // Texture coordinates stay with their corners: the bottom-left corner samples the rect's
    // bottom-left (u 0.5, v 1 in output coordinates).
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(v[0].uv.y, 1.0f);
    // Vertex 2 is the opposite corner. The rect covers the right half of a 200-pixel texture at
    // full height, so u ends at 1 and v at 0.
    EXPECT_FLOAT_EQ(v[2].uv.x, 1.0f);
    EXPECT_FLOAT_EQ(v[2].uv.y, 0.0f);
}

TEST_F(RenderSystemTest, ColourAndBackgroundReachTheRenderer) {
    Camera& cam = addCamera();
    cam.backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    addSprite("s", makeSprite(10, 10, {0, 0, 10, 10}, {0.5f, 0.5f})).color = {1, 0, 0, 0.5f};
    world().step();
    // The background arrives as the clear colour, while the sprite's colour travels on each
    // vertex, alpha included.
    EXPECT_EQ(out_->clearColor(), (Color{0.2f, 0.4f, 0.6f, 1}));
    for (auto& v : out_->vertices(out_->calls()[0]))
        EXPECT_EQ(v.color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(RenderSystemTest, TheSlicedShaderByNameStretchesWithTheObjectsScale) {
    addCamera(3.6f);
    auto sprite = makeSprite(256, 128, {0, 0, 64, 32}, {0.5f, 0.5f}, 100, {8, 8, 8, 8});
    SpriteRenderer& sr = addSprite("panel", sprite);
    sr.shader = "Tarn/Sprites-Sliced";
    sr.transform().setLocalScale({3, 2, 1});
    world().step();
    // The material is read after a frame has been drawn with the shader name set above.
    ASSERT_TRUE(sr.sharedMaterial());
    EXPECT_EQ(sr.sharedMaterial()->shader()->name(), "Tarn/Sprites-Sliced");
    auto v = out_->vertices(out_->calls()[0]);
    // Nine cells of four vertices. Vertex 0 is the outer corner of the bottom-left cell and vertex
    // 2 its inner corner. The sprite is 64 x 3 = 192 pixels wide, so its left edge lies 96 from
    // the centre.
    ASSERT_EQ(v.size(), 36u);
    EXPECT_NEAR(v[0].position.x, 640 - 96, 1e-3f);
    EXPECT_NEAR(v[2].position.x, 640 - 88, 1e-3f); // the left border stays 8 pixels wide

    // Parameters set by code win over the object's scale: with _sx 1 the border is stretched too.
    writeSlicedParams(*sr.sharedMaterial(), slicedParams(*sprite, {1, 2}));
    world().step();
    v = out_->vertices(out_->calls()[0]);
    // With _sx at 1 the border is laid out as 8 of 64 pixels, then the object's scale of 3 widens
    // it to 24.
    EXPECT_NEAR(v[2].position.x, 640 - 96 + 24, 1e-3f);
}

TEST_F(RenderSystemTest, AnUnknownShaderIsLoggedAndDrawsPlain) {
    addCamera();
    // The sprite has borders, yet four vertices are expected below: borders alone do not slice it,
    // the sliced shader does.
    SpriteRenderer& sr = addSprite("s", makeSprite(10, 10, {0, 0, 10, 10}, {0.5f, 0.5f}, 100, {2, 2, 2, 2}));
    sr.shader = "Nope/Missing";
    world().step(2);
    EXPECT_TRUE(tw_->logged("no shader named \"Nope/Missing\""));
    EXPECT_EQ(tw_->errors().size(), 1u); // once, not every frame
    EXPECT_EQ(out_->vertices(out_->calls()[0]).size(), 4u);
}

TEST_F(RenderSystemTest, ScreenPassesDrawAfterTheWorldInTheirOrder) {
    addCamera();
    addSprite("s", makeSprite(10, 10, {0, 0, 10, 10}, {0.5f, 0.5f}));
    std::vector<std::string> seen;
    // Each pass notes its name and how many draw calls were recorded before it ran, so ":1" proves
    // that the sprite was already drawn. The name is captured by value because the parameter is
    // gone once this lambda returns.
    auto pass = [&](std::string name) {
        return [&seen, name, this](Renderer& r) {
            EXPECT_EQ(&r, out_.get());
            seen.push_back(name + ":" + std::to_string(out_->calls().size()));
        };
    };
    render().addScreenPass(pass("late"), 10);
    int mid = render().addScreenPass(pass("mid"), 0);
    // Sits between two passes of the same order, to show that an exception is logged and the
    // passes after it still run.
    render().addScreenPass([](Renderer&) { throw std::runtime_error("broken pass"); }, 0);
    render().addScreenPass(pass("mid2"), 0);
    world().step();
    // Lower orders run first although "late" was added first; equal orders keep the order in which
    // they were added.
    EXPECT_EQ(seen, (std::vector<std::string>{"mid:1", "mid2:1", "late:1"}));
    EXPECT_TRUE(tw_->logged("broken pass"));

    seen.clear();
    render().removeScreenPass(mid);
    world().step();
    // The count is 1 again, not 2, because recording starts over with each frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"mid2:1", "late:1"}));
}

TEST_F(RenderSystemTest, WithoutACameraOnlyTheScreenPassesDraw) {
    addSprite("s", makeSprite(10, 10, {0, 0, 10, 10}, {0.5f, 0.5f}));
    int passes = 0;
    render().addScreenPass([&](Renderer&) { ++passes; });
    world().step();
    EXPECT_TRUE(out_->calls().empty());
    // With no camera to supply a background, the frame is cleared to black.
    EXPECT_EQ(out_->clearColor(), Color::black());
    EXPECT_EQ(passes, 1);
}

TEST_F(RenderSystemTest, RecordedTextTexturesAreCachedAndSizedFromTheGlyphs) {
    TextStyle style{"DejaVuSans.ttf", 20, 2};
    auto a = out_->textTexture("123", style);
    auto b = out_->textTexture("123", style);
    auto c = out_->textTexture("124", style);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Two textures for three requests, as the repeated "123" came from the cache. This is checked
    // before the requests below can add more.
    EXPECT_EQ(out_->textCache().made(), 2u);
    EXPECT_EQ(a->width(), 40);  // 3 x 0.6 x 20 + 2 x 2
    EXPECT_EQ(a->height(), 28); // ceil(1.17 x 20 + 4)
    // The accented letter takes more than one byte in UTF-8 but must be as wide as a single
    // character.
    EXPECT_EQ(out_->textTexture("é", style)->width(), out_->textTexture("e", style)->width());
    EXPECT_FALSE(out_->textTexture("", style));
}

} // namespace
} // namespace render_test
