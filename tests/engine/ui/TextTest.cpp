#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "UiFixture.h"
#include "engine/ui/Text.h"

using namespace ui_testing;

namespace {

// A recording renderer that counts how often texts are asked for.
class CountingRenderer : public RecordingRenderer {
public:
    using RecordingRenderer::RecordingRenderer;
    std::shared_ptr<const Texture> textTexture(const std::string& text, const TextStyle& style) override {
        ++asked[text];
        lastStyle = style;
        return RecordingRenderer::textTexture(text, style);
    }
    std::map<std::string, int> asked;
    TextStyle lastStyle;
};

class TextTest : public UiFixture {
protected:
    std::shared_ptr<CountingRenderer> rec = std::make_shared<CountingRenderer>(Vec2{1280, 720});
    Text* text = nullptr;
    void SetUp() override {
        RenderSystem::of(world).setRenderer(rec);
        GameObject& c = canvas();
        text = &element(c, "num", {100, 100, 200, 100}).addComponent<Text>();
        text->text = "5";
    }
    const Texture* drawnTexture() const {
        return rec->calls().empty() ? nullptr : rec->calls().back().texture;
    }
};

TEST_F(TextTest, ARepeatedStringIsTakenFromTheRenderersCache) {
    frame();
    const Texture* five = drawnTexture();
    ASSERT_NE(five, nullptr);
    frame(3); // unchanged: the text keeps its picture and asks nothing
    EXPECT_EQ(rec->asked["5"], 1);

    // A countdown cycling 5, 4, 5, 4: the renderer makes each picture once and hands it back after.
    for (const char* s : {"4", "5", "4", "5"}) {
        text->setText(s);
        frame();
    }
    EXPECT_EQ(rec->asked["5"], 3);
    EXPECT_EQ(rec->asked["4"], 2);
    EXPECT_EQ(rec->textCache().made(), 2u);
    EXPECT_EQ(drawnTexture(), five) << "the same picture as the first frame";
}

TEST_F(TextTest, ThePictureIsMadeAtTheCanvasScaleInTheTextsFont) {
    world.setScreenSize({2560, 1440});
    rec->setOutputSize({2560, 1440});
    text->fontSize = 20;
    text->font = "DejaVuSans-Bold.ttf";
    frame();
    EXPECT_EQ(rec->lastStyle.size, 40);
    EXPECT_EQ(rec->lastStyle.font, "DejaVuSans-Bold.ttf");
    // Scaling the object stretches the picture instead of making a new one.
    text->transform().setLocalScale({2, 2, 1});
    frame();
    EXPECT_EQ(rec->asked["5"], 1);
}

TEST_F(TextTest, AlignmentPlacesThePictureInsideTheRectangle) {
    frame();
    const Texture* tex = drawnTexture();
    ASSERT_NE(tex, nullptr);
    float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
    // The rectangle is x 100..300 and, in renderer pixels, y 520..620.
    struct Case {
        TextAnchor anchor;
        Vec2 topLeft;
    } cases[] = {
        {TextAnchor::UpperLeft, {100, 520}},
        {TextAnchor::MiddleCenter, {200 - w / 2, 570 - h / 2}},
        {TextAnchor::LowerRight, {300 - w, 620 - h}},
    };
    for (auto& k : cases) {
        text->alignment = k.anchor;
        frame();
        auto v = rec->allVertices();
        float x0 = 1e9f, y0 = 1e9f;
        for (auto& vx : v) {
            x0 = std::min(x0, vx.position.x);
            y0 = std::min(y0, vx.position.y);
        }
        EXPECT_NEAR(x0, k.topLeft.x, 1e-3f) << static_cast<int>(k.anchor);
        EXPECT_NEAR(y0, k.topLeft.y, 1e-3f) << static_cast<int>(k.anchor);
    }
}

TEST_F(TextTest, AnOutlineIsTheSamePictureDrawnBehindInItsColour) {
    text->outlineWidth = 2;
    text->outlineColor = Color{0, 0, 1, 1};
    text->color = Color{1, 1, 0, 1};
    frame();
    ASSERT_EQ(rec->calls().size(), 1u) << "outline and text share one texture and one call";
    auto v = rec->allVertices();
    ASSERT_EQ(v.size(), 9u * 4);
    EXPECT_EQ(v.front().color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(v.back().color, (Color{1, 1, 0, 1})) << "the text itself last, on top";
    EXPECT_EQ(rec->lastStyle.outline, 0.0f);
}

// A figure is drawn from its characters' pictures: a value never shown makes none once its digits
// have been drawn, and the pictures sit side by side where the whole string's would.
TEST_F(TextTest, AFigureIsDrawnFromTheCharactersPictures) {
    text->setText("120/300");
    frame();
    size_t made = rec->textCache().made();
    EXPECT_EQ(made, 5u) << "1, 2, 0, /, 3: one picture each";
    EXPECT_EQ(rec->asked.count("120/300"), 0u) << "no picture of the whole string";
    for (const char* s : {"103/120", "3/2", "0", "-1", "30:12"}) {
        text->setText(s);
        frame();
    }
    EXPECT_EQ(rec->textCache().made(), made + 2) << "only '-' and ':' were new";

    // "10": two pictures, each 0.6 x 32 = 19.2, rounded up to 20 pixels, left to right.
    text->setText("10");
    frame();
    ASSERT_EQ(rec->calls().size(), 2u) << "one call a picture";
    auto v = rec->allVertices();
    ASSERT_EQ(v.size(), 2u * 4);
    float left1 = std::min({v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x});
    float left0 = std::min({v[4].position.x, v[5].position.x, v[6].position.x, v[7].position.x});
    float right0 = std::max({v[4].position.x, v[5].position.x, v[6].position.x, v[7].position.x});
    EXPECT_FLOAT_EQ(left0 - left1, 20.0f);
    EXPECT_FLOAT_EQ(right0 - left1, 40.0f) << "the pair is 40 wide, as \"10\" would be";
}

TEST_F(TextTest, AFiguresOutlinesAllGoBeforeItsFills) {
    text->setText("10");
    text->outlineWidth = 2;
    text->outlineColor = Color{0, 0, 1, 1};
    frame();
    // Two pictures: their outlines first (8 copies each), then the fills, so no outline covers a
    // neighbour's fill.
    auto v = rec->allVertices();
    ASSERT_EQ(v.size(), 2u * 9 * 4);
    for (size_t i = 0; i < v.size(); ++i)
        EXPECT_EQ(v[i].color == (Color{0, 0, 1, 1}), i < 2u * 8 * 4) << "vertex " << i;
}

// Strings with other characters, or longer than a figure, stay one picture.
TEST_F(TextTest, OtherStringsAreOnePicture) {
    for (const char* s : {"COMBO", "x12", "12345678901234567"}) {
        text->setText(s);
        frame();
        EXPECT_EQ(rec->asked[s], 1) << s;
        EXPECT_EQ(rec->calls().size(), 1u) << s;
    }
}

TEST_F(TextTest, EmptyOrTransparentTextDrawsNothing) {
    text->text.clear();
    frame();
    EXPECT_TRUE(rec->calls().empty());
    text->text = "x";
    text->color.a = 0;
    frame();
    EXPECT_TRUE(rec->calls().empty());
    EXPECT_TRUE(rec->asked.empty());
}

} // namespace
