/*
 * Checks the triangles an Image produces by drawing into a recording renderer. Each test sets
 * fields on one 200x200 image and calls draw(), which runs a frame and lets measure() reduce the
 * recorded calls to an area, bounds, a triangle count, a texture and the vertices. The image is
 * placed with y counted up from the bottom of the screen, while the recorded positions count y
 * down from the top, so the expected rectangles are in the second form.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"

using namespace ui_testing;

namespace {

// Total area and bounds of what one frame drew, in renderer pixels.
struct Drawn {
    float area = 0;
    // Stays all zero when nothing was drawn.
    Rect bounds{};
    size_t triangles = 0;
    // The texture of the last call; null when that call had none or when there were no calls.
    const Texture* texture = nullptr;
    std::vector<Vertex> vertices;
};

// Sums each triangle's area as half the absolute cross product of two of its sides, so the winding
// does not matter and overlapping triangles count twice. A 200x200 quad gives 20000 + 20000 =
// 40000.
Drawn measure(const RecordingRenderer& r) {
    Drawn d;
    // The limits start the wrong way round, so the first vertex replaces all four; if none comes,
    // x1 stays below x0 and the bounds are left at zero.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& call : r.calls()) {
        auto v = r.vertices(call);
        auto idx = r.indices(call);
        d.texture = call.texture;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            Vec2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
            d.area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            ++d.triangles;
        }
        for (auto& vx : v) {
            x0 = std::min(x0, vx.position.x);
            y0 = std::min(y0, vx.position.y);
            x1 = std::max(x1, vx.position.x);
            y1 = std::max(y1, vx.position.y);
            d.vertices.push_back(vx);
        }
    }
    if (x1 >= x0)
        d.bounds = {x0, y0, x1 - x0, y1 - y0};
    return d;
}

class ImageTest : public UiFixture {
protected:
    RecordingRenderer* rec = nullptr;
    Image* img = nullptr;
    void SetUp() override {
        rec = &recorder();
        GameObject& c = canvas();
        // On a screen 720 high, y 100..300 from the bottom becomes 720 - 300 = 420 to 720 - 100 =
        // 620 from the top.
        img = &image(c, "img", {100, 100, 200, 200}); // renderer rows 420..620 (top-left origin)
        img->sprite = sprite(64, 64);
    }
    Drawn draw() {
        frame();
        return measure(*rec);
    }
};

TEST_F(ImageTest, ASimpleImageIsOneQuadWithTheSpritesTextureInTopLeftPixels) {
    Drawn d = draw();
    EXPECT_EQ(d.triangles, 2u);
    EXPECT_EQ(d.texture, &img->sprite->texture());
    EXPECT_EQ(d.bounds, (Rect{100, 420, 200, 200}));
    EXPECT_FLOAT_EQ(d.area, 200 * 200);
}

// The image covers 40000 square pixels, so an amount of 0.125 must draw 5000. The last two rows go
// past the ends: 1.7 is held at 1 and draws the full square, -0.3 is held at 0 and draws nothing.
TEST_F(ImageTest, RadialFillCoversItsShareOfTheSquareAndClamps) {
    img->imageType = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    // On a square, sweeps in steps of 45 degrees from an edge midpoint cover area in proportion.
    struct Case {
        float amount;
        float share;
    } cases[] = {{0, 0},         {0.125f, 0.125f}, {0.25f, 0.25f}, {0.5f, 0.5f},
                 {0.75f, 0.75f}, {1, 1},           {1.7f, 1},      {-0.3f, 0}};
    for (auto& k : cases) {
        img->setFillAmount(k.amount);
        EXPECT_GE(img->fillAmount(), 0.0f);
        EXPECT_LE(img->fillAmount(), 1.0f);
        Drawn d = draw();
        EXPECT_NEAR(d.area, k.share * 200 * 200, 1.0f) << "amount " << k.amount;
    }
}

// The sweep begins at the middle of the origin's edge and runs round the centre. Clockwise from
// the right edge it heads down the screen, so a quarter covers x 200..300 and y 520..620.
TEST_F(ImageTest, RadialFillStartsAtItsOriginAndTurnsTheChosenWay) {
    img->imageType = ImageType::Filled;
    img->setFillAmount(0.25f);
    // A quarter from the top: clockwise covers the top-right quarter, counter-clockwise the top-left.
    // Renderer pixels: x 100..300, y 420..620, centre (200, 520); the top is the smaller y.
    struct Case {
        FillOrigin origin;
        bool clockwise;
        Rect quarter;
    } cases[] = {
        {FillOrigin::Top, true, {200, 420, 100, 100}},   {FillOrigin::Top, false, {100, 420, 100, 100}},
        {FillOrigin::Right, true, {200, 520, 100, 100}}, {FillOrigin::Bottom, true, {100, 520, 100, 100}},
        {FillOrigin::Left, false, {100, 520, 100, 100}},
    };
    for (auto& k : cases) {
        img->fillOrigin = k.origin;
        img->fillClockwise = k.clockwise;
        Drawn d = draw();
        EXPECT_EQ(d.bounds, k.quarter) << static_cast<int>(k.origin) << (k.clockwise ? " cw" : " ccw");
        EXPECT_NEAR(d.area, 100 * 100, 1.0f);
    }
}

TEST_F(ImageTest, FilledTextureCoordinatesFollowThePositionInTheSprite) {
    img->imageType = ImageType::Filled;
    // 0.6 of a turn is 216 degrees, which ends partway along an edge, so the shape also has a
    // vertex that is neither a corner nor a midpoint.
    img->setFillAmount(0.6f);
    // The range is a member of the temporary that draw() returns, which keeps the whole temporary
    // alive until the loop ends.
    for (auto& v : draw().vertices) {
        // The sprite is the whole 64x64 texture: uv is the position's fraction of the image.
        EXPECT_NEAR(v.uv.x, (v.position.x - 100) / 200, 1e-4f);
        EXPECT_NEAR(v.uv.y, (v.position.y - 420) / 200, 1e-4f);
    }
}

// A quarter of 200 is 50 pixels: from the right that leaves x 250..300, and from the bottom y
// 570..620 in renderer rows.
TEST_F(ImageTest, HorizontalAndVerticalFillsCropFromTheirOrigin) {
    img->imageType = ImageType::Filled;
    img->setFillAmount(0.25f);
    img->fillMethod = FillMethod::Horizontal;
    img->fillOrigin = FillOrigin::Right;
    EXPECT_EQ(draw().bounds, (Rect{250, 420, 50, 200}));
    img->fillMethod = FillMethod::Vertical;
    img->fillOrigin = FillOrigin::Bottom;
    EXPECT_EQ(draw().bounds, (Rect{100, 570, 200, 50}));
}

TEST_F(ImageTest, ASlicedImageKeepsItsBordersAtTheirPixelSize) {
    img->sprite = sprite(64, 64, SpriteBorder{8, 8, 8, 8});
    img->imageType = ImageType::Sliced;
    Drawn d = draw();
    // Three columns by three rows make nine patches of two triangles each.
    EXPECT_EQ(d.triangles, 18u);
    EXPECT_FLOAT_EQ(d.area, 200 * 200);
    // The bottom-left corner quad spans 8 pixels and samples the sprite's first 8 texels.
    bool found = false;
    // The inner point of that corner is x = 100 + 8 and y = 620 - 8. Every vertex found there,
    // whichever patch it belongs to, must have u = 0.125 and v = 0.875, as v also runs down from
    // the top.
    for (auto& v : d.vertices)
        if (v.position == Vec2{108, 612}) {
            found = true;
            EXPECT_NEAR(v.uv.x, 8.0f / 64, 1e-5f);
            EXPECT_NEAR(v.uv.y, 1 - 8.0f / 64, 1e-5f);
        }
    EXPECT_TRUE(found);
}

// A disabled image and one with zero alpha draw no triangles at all, while one without a sprite
// still draws its quad, untextured and in its own colour.
TEST_F(ImageTest, DisabledTransparentAndSpritelessImages) {
    img->setEnabled(false);
    EXPECT_EQ(draw().triangles, 0u);
    img->setEnabled(true);
    img->color = Color{1, 1, 1, 0};
    EXPECT_EQ(draw().triangles, 0u);
    img->color = Color{1, 0, 0, 1};
    img->sprite = nullptr;
    Drawn d = draw();
    EXPECT_EQ(d.triangles, 2u);
    EXPECT_EQ(d.texture, nullptr) << "a solid rectangle";
    EXPECT_EQ(d.vertices[0].color, (Color{1, 0, 0, 1}));
}

} // namespace
