// A bordered world sprite stretched by its scale: the sliced shader's ten parameters follow the
// sprite and the object's scale from frame to frame.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderInstall.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/visual/SlicedShaderProvide.h"
#include "support/TestWorld.h"

using namespace game;

namespace {

class SlicedShaderProvideTest : public ::testing::Test {
protected:
    SlicedShaderProvideTest() {
        engine::installRender(tw.world());
        tw->types().add<SlicedShaderProvide>("SlicedShaderProvide");
    }
    // Makes a sprite from a texture size, a pixel rectangle counted from the bottom left, and
    // borders in the order left, bottom, right, top.
    static std::shared_ptr<const engine::Sprite> sprite(int texW, int texH, engine::Rect rect,
                                                        engine::SpriteBorder border) {
        engine::SpriteDef def;
        def.name = "panel";
        def.texture = std::make_shared<engine::Texture>("panel.png", texW, texH);
        def.rect = rect;
        def.border = border;
        return std::make_shared<engine::Sprite>(def);
    }
    struct Placed {
        engine::SpriteRenderer* renderer;
        SlicedShaderProvide* provide;
    };
    // The sprite may be null, which gives a renderer with nothing to draw.
    Placed place(std::shared_ptr<const engine::Sprite> s, engine::Vec3 scale = {1, 1, 1}) {
        engine::GameObject& o = tw->createObject("Panel");
        o.transform().setLocalScale(scale);
        auto& r = o.addComponent<engine::SpriteRenderer>();
        r.setSprite(std::move(s));
        return {&r, &o.addComponent<SlicedShaderProvide>()};
    }
    // Expects the outer left, right, top and bottom edges, then the inner ones in the same order,
    // then the x and y scale.
    static void expectParams(const engine::Material& m, const std::array<float, 10>& expected) {
        const char* names[] = {"_ll", "_rl", "_tl", "_bl", "_l", "_r", "_t", "_b", "_sx", "_sy"};
        for (size_t i = 0; i < 10; ++i) {
            // A failed ASSERT leaves only this helper, so the remaining names are skipped but the
            // calling test goes on.
            ASSERT_TRUE(m.hasFloat(names[i])) << names[i];
            EXPECT_FLOAT_EQ(m.getFloat(names[i]), expected[i]) << names[i];
        }
    }

    testing_support::TestWorld tw;
};

TEST_F(SlicedShaderProvideTest, TheOuterAndInnerEdgesAreTextureCoordinates) {
    Placed p = place(sprite(256, 128, {0, 0, 64, 32}, {8, 8, 8, 8}));
    tw.step();
    const auto& m = p.renderer->sharedMaterial();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader()->name(), engine::ShaderLibrary::kSliced);
    EXPECT_EQ(m->shader()->kind(), engine::ShaderKind::Sliced);
    // The right edge is 64/256 and the top 32/128, both 0.25. The 8-pixel borders move the inner
    // edges in: left 8/256, right 56/256, top 24/128, bottom 8/128.
    expectParams(*m, {0, 0.25f, 0.25f, 0, 1.0f / 32, 7.0f / 32, 3.0f / 16, 1.0f / 16, 1, 1});
}

TEST_F(SlicedShaderProvideTest, AnOffsetSpriteWithUnevenBordersAndNoBorders) {
    // Left 4, bottom 2, right 6, top 10, in a sheet 200 x 100 from pixel (20, 40).
    Placed uneven = place(sprite(200, 100, {20, 40, 100, 50}, {4, 2, 6, 10}));
    Placed plain = place(sprite(200, 100, {20, 40, 100, 50}, {}));
    tw.step();
    // Outer edges: 20/200, 120/200, 90/100 and 40/100. Inner left is (20 + 4)/200 = 0.12, right
    // (120 - 6)/200 = 0.57, top (90 - 10)/100 = 0.8 and bottom (40 + 2)/100 = 0.42.
    expectParams(*uneven.renderer->sharedMaterial(),
                 {0.1f, 0.6f, 0.9f, 0.4f, 0.12f, 0.57f, 0.8f, 0.42f, 1, 1});
    // Without borders the inner edges are the outer ones.
    expectParams(*plain.renderer->sharedMaterial(), {0.1f, 0.6f, 0.9f, 0.4f, 0.1f, 0.6f, 0.9f, 0.4f, 1, 1});
}

TEST_F(SlicedShaderProvideTest, TheParametersFollowTheScaleAndTheSpriteEveryFrame) {
    Placed p = place(sprite(256, 128, {0, 0, 64, 32}, {8, 8, 8, 8}), {3, 2, 1});
    tw.step();
    // Kept to compare with the material after the change, and to read the new values through the
    // old pointer.
    auto material = p.renderer->sharedMaterial();
    EXPECT_FLOAT_EQ(material->getFloat("_sx"), 3);
    EXPECT_FLOAT_EQ(material->getFloat("_sy"), 2);
    p.renderer->gameObject().transform().setLocalScale({5, 0.5f, 1});
    // The sprite now fills its texture and has no borders, so the edges become 0 and 1, and values
    // left from the first sprite, such as 0.25, would show.
    p.renderer->setSprite(sprite(64, 64, {0, 0, 64, 64}, {}));
    tw.step();
    EXPECT_EQ(p.renderer->sharedMaterial(), material) << "made once and reused";
    expectParams(*material, {0, 1, 1, 0, 0, 1, 1, 0, 5, 0.5f});
}

TEST_F(SlicedShaderProvideTest, NoRendererOrNoSpriteGetsNoMaterial) {
    engine::GameObject& bare = tw->createObject("Bare");
    // There is no SpriteRenderer on this object, so the component has to run its frames without a
    // renderer or a material.
    auto& lonely = bare.addComponent<SlicedShaderProvide>();
    Placed empty = place(nullptr);
    tw.step(3);
    EXPECT_FALSE(lonely.d_material());
    EXPECT_EQ(lonely.d_Spriterender(), nullptr);
    EXPECT_FALSE(empty.renderer->sharedMaterial()) << "nothing to draw, nothing made";
    empty.renderer->setSprite(sprite(64, 64, {0, 0, 64, 64}, {16, 16, 16, 16}));
    tw.step();
    ASSERT_TRUE(empty.renderer->sharedMaterial()) << "made on the first frame with a sprite";
    // The left border gives 16/64 = 0.25, so the new material is already filled in on the frame
    // that makes it.
    EXPECT_FLOAT_EQ(empty.renderer->sharedMaterial()->getFloat("_l"), 0.25f);
    EXPECT_TRUE(tw.errors().empty());
}

} // namespace
