// The SDL renderer on SDL's software renderer over a surface: no window needed.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include <unistd.h>

#include "engine/backend/sdl/SdlPrefetchRenderer.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/base/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/PngSize.h"
#include "engine/render/SpriteGeometry.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(surface_);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(sdl_);
        log_.setStderr(false);
        log_.addSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Error)
                errors_.push_back(line);
        });
        renderer_ = std::make_unique<SdlRenderer>(
            sdl_,
            std::vector<std::filesystem::path>{testing_support::assetsDir() + "/fonts",
                                               "/usr/share/fonts/truetype/dejavu"},
            log_);
        renderer_->setPresents(false);
    }
    void TearDown() override {
        renderer_.reset();
        SDL_DestroyRenderer(sdl_);
        SDL_FreeSurface(surface_);
    }
    SDL_Color at(int x, int y) {
        Uint32 px = static_cast<Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        SDL_Color c;
        SDL_GetRGBA(px, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    std::shared_ptr<Sprite> showcaseSprite(const std::string& name, Rect rect) {
        std::string file = testing_support::assetsDir() + "/resources/Showcase/" + name + ".png";
        PngSize size = readPngSize(file);
        SpriteDef def;
        def.texture = std::make_shared<Texture>(file, size.width, size.height);
        def.rect = rect;
        def.pivot = {0, 0};
        def.pixelsPerUnit = 1;
        return std::make_shared<Sprite>(def);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    Log log_;
    std::vector<std::string> errors_;
    std::unique_ptr<SdlRenderer> renderer_;
};

TEST_F(SdlRendererTest, DrawsTexturedTintedGeometryFromPictureFiles) {
    // The arrow picture: red on its left half, blue on its right; drawn 1:1 at (10, 10), top-left.
    auto arrow = showcaseSprite("arrow", {0, 0, 128, 64});
    Mesh mesh;
    appendSpriteQuad(mesh, *arrow, Affine2{{1, 0}, {0, -1}, {10, 74}}, Color::white());
    renderer_->beginFrame({0, 0, 0, 1});
    renderer_->drawGeometry(&arrow->texture(), mesh.vertices, mesh.indices);
    renderer_->endFrame();
    EXPECT_EQ(at(20, 40).r, 255);
    EXPECT_EQ(at(20, 40).b, 0);
    EXPECT_EQ(at(130, 20).b, 255);
    EXPECT_EQ(at(5, 5).r, 0); // the clear colour around it

    // A half-transparent green tint over white: the colour multiplies, alpha blends with black.
    auto square = showcaseSprite("square", {0, 0, 64, 64});
    mesh.clear();
    appendSpriteQuad(mesh, *square, Affine2{{1, 0}, {0, -1}, {150, 80}}, {0, 1, 0, 0.5f});
    renderer_->beginFrame({0, 0, 0, 1});
    renderer_->drawGeometry(&square->texture(), mesh.vertices, mesh.indices);
    SDL_Color c = at(170, 50);
    EXPECT_EQ(c.r, 0);
    EXPECT_NEAR(c.g, 128, 2);
}

TEST_F(SdlRendererTest, PicturesBecomeTexturesInTheSoftwareRenderersOwnFormatHoweverTheyAreDecoded) {
    // The PNGs hold RGBA bytes; a texture left in that order is converted again on every copy.
    struct Case {
        const char* picture;
        bool prepared; // decoded by the workers during a load, or on first draw
    };
    for (Case c : {Case{"arrow", true}, Case{"square", false}}) {
        SCOPED_TRACE(c.picture);
        auto sprite = showcaseSprite(c.picture, {0, 0, 64, 64});
        if (c.prepared) {
            renderer_->prepare({sprite->texturePtr()});
            ASSERT_TRUE(renderer_->prepared(true));
        }
        Mesh mesh;
        appendSpriteQuad(mesh, *sprite, Affine2{{1, 0}, {0, -1}, {0, 64}}, Color::white());
        renderer_->beginFrame({0, 0, 0, 1});
        renderer_->drawGeometry(&sprite->texture(), mesh.vertices, mesh.indices);
        renderer_->endFrame();
        EXPECT_EQ(renderer_->pictureFormat(sprite->texture().file()), SDL_PIXELFORMAT_ARGB8888);
    }
    EXPECT_EQ(renderer_->picturesDecoded(), 2);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SdlRendererTest, GeometryWhollyOutsideTheOutputNeedsNoPicture) {
    // A panel waiting off screen (the pause panel above the top edge) is drawn every frame; its
    // picture is decoded only once a corner of it reaches the 200x100 output (or the viewport).
    struct Case {
        const char* where;
        Vec2 topLeft;  // of a 64x64 quad, in output pixels
        Rect viewport; // empty: the whole output
        bool decoded;
    };
    const Case cases[] = {
        {"above the top edge", {20, -64}, {}, false}, // its bottom edge on y = 0 touches no pixel
        {"past the right edge", {200, 10}, {}, false},
        {"left of a viewport", {-64, 10}, {50, 0, 100, 100}, false}, // vertices are viewport-relative
        {"below a viewport", {10, 60}, {0, 0, 200, 60}, false},
        {"one pixel row inside the top edge", {20, -63}, {}, true},
        {"inside a viewport", {10, 10}, {50, 0, 100, 100}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        renderer_->deviceReset(); // every case starts with no picture decoded
        renderer_->setViewport(c.viewport);
        auto arrow = showcaseSprite("arrow", {0, 0, 64, 64});
        Mesh mesh;
        appendSpriteQuad(mesh, *arrow, Affine2{{1, 0}, {0, -1}, {c.topLeft.x, c.topLeft.y + 64}},
                         Color::white());
        int64_t before = renderer_->picturesDecoded();
        renderer_->beginFrame({0, 0, 0, 1});
        renderer_->drawGeometry(&arrow->texture(), mesh.vertices, mesh.indices);
        renderer_->endFrame();
        EXPECT_EQ(renderer_->picturesDecoded() - before, c.decoded ? 1 : 0);
        EXPECT_EQ(renderer_->holdsPicture(arrow->texture().file()), c.decoded);
    }
}

// A window's first scene loads while the window opens: its pictures decode with no renderer yet
// (SdlPrefetchRenderer), and the renderer made afterwards takes them over.
class SdlRendererPrefetchTest : public SdlRendererTest {
protected:
    // A renderer on the same surface that takes over what `early` decoded.
    std::unique_ptr<SdlRenderer> takeOver(const SdlPrefetchRenderer& early) {
        auto r =
            std::make_unique<SdlRenderer>(sdl_, std::vector<std::filesystem::path>{}, log_, early.decoder());
        r->setPresents(false);
        return r;
    }
    static void drawAt0(SdlRenderer& r, const Sprite& sprite) {
        Mesh mesh;
        appendSpriteQuad(mesh, sprite, Affine2{{1, 0}, {0, -1}, {0, 64}}, Color::white());
        r.drawGeometry(&sprite.texture(), mesh.vertices, mesh.indices);
    }
    // Lets the workers finish what they were given.
    static void finishDecoding(const SdlPrefetchRenderer& early) {
        while (!early.decoder()->settle(std::chrono::milliseconds(10))) {
        }
    }
};

TEST_F(SdlRendererPrefetchTest, TheFirstFrameUploadsOnlyWhatItDrawsAndTheRestFollowAfterIt) {
    auto arrow = showcaseSprite("arrow", {0, 0, 64, 64});
    auto square = showcaseSprite("square", {0, 0, 64, 64});
    SdlPrefetchRenderer early({200, 100});
    early.prepare({arrow->texturePtr(), square->texturePtr()});
    EXPECT_TRUE(early.prepared(false)) << "a load never waits for pictures without a renderer";
    renderer_ = takeOver(early);

    // Both decoded, neither uploaded: the frame drawing the arrow makes the arrow's texture alone.
    finishDecoding(early);
    renderer_->beginFrame({0, 0, 0, 1});
    drawAt0(*renderer_, *arrow);
    EXPECT_TRUE(renderer_->holdsPicture(arrow->texture().file()));
    EXPECT_FALSE(renderer_->holdsPicture(square->texture().file()))
        << "not drawn: not uploaded in this frame";
    renderer_->endFrame();
    EXPECT_EQ(at(10, 10).r, 255) << "the arrow's red half is drawn";

    // The square is uploaded after a frame is shown (a few pictures a frame), and once.
    renderer_->beginFrame({0, 0, 0, 1});
    renderer_->endFrame();
    EXPECT_TRUE(renderer_->holdsPicture(square->texture().file()));
    EXPECT_EQ(renderer_->picturesDecoded(), 2);
    EXPECT_EQ(renderer_->pictureFormat(square->texture().file()), SDL_PIXELFORMAT_ARGB8888);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(SdlRendererPrefetchTest, APictureTheSceneLetGoOfBeforeTheRendererExistedIsNeverUploaded) {
    auto arrow = showcaseSprite("arrow", {0, 0, 64, 64});
    auto square = showcaseSprite("square", {0, 0, 64, 64});
    SdlPrefetchRenderer early({200, 100});
    early.prepare({arrow->texturePtr(), square->texturePtr()});
    renderer_ = takeOver(early);
    // The scene's start released the square (no object holds it): the back end says so on attach.
    renderer_->keepOnly({arrow->texturePtr()});
    finishDecoding(early);
    for (int frame = 0; frame < 3; ++frame) {
        renderer_->beginFrame({0, 0, 0, 1});
        renderer_->endFrame();
    }
    EXPECT_TRUE(renderer_->holdsPicture(arrow->texture().file()));
    EXPECT_FALSE(renderer_->holdsPicture(square->texture().file()));
    EXPECT_EQ(renderer_->picturesDecoded(), 1);
    // Asked for again by a later load, it is decoded again and taken in with that load.
    renderer_->prepare({arrow->texturePtr(), square->texturePtr()});
    ASSERT_TRUE(renderer_->prepared(true));
    EXPECT_TRUE(renderer_->holdsPicture(square->texture().file()));
    EXPECT_EQ(renderer_->picturesDecoded(), 2);
}

TEST_F(SdlRendererTest, AMissingPictureIsLoggedOnceAndNotDrawn) {
    Texture missing("/nowhere/none.png", 8, 8);
    Vertex v[3] = {{{0, 0}, Color::white(), {0, 0}},
                   {{50, 0}, Color::white(), {1, 0}},
                   {{0, 50}, Color::white(), {0, 1}}};
    int idx[3] = {0, 1, 2};
    renderer_->beginFrame({0, 0, 0, 1});
    renderer_->drawGeometry(&missing, v, idx);
    renderer_->drawGeometry(&missing, v, idx);
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(at(5, 5).r, 0);
    // Untextured geometry draws in its vertex colour.
    renderer_->drawGeometry(nullptr, v, idx);
    EXPECT_EQ(at(5, 5).r, 255);
}

TEST_F(SdlRendererTest, TextTexturesAreCachedAndOutlinesGrowThem) {
    TextStyle plain{"DejaVuSans.ttf", 24, 0};
    TextStyle outlined{"DejaVuSans.ttf", 24, 2};
    auto a = renderer_->textTexture("42", plain);
    ASSERT_TRUE(a);
    EXPECT_EQ(renderer_->textTexture("42", plain), a);
    auto b = renderer_->textTexture("42", outlined);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->width(), a->width() + 4);
    EXPECT_EQ(b->height(), a->height() + 4);
    EXPECT_EQ(renderer_->textCache().made(), 2u);
    EXPECT_FALSE(renderer_->textTexture("", plain));
    EXPECT_FALSE(renderer_->textTexture("x", TextStyle{"NoSuchFont.ttf", 24, 0}));
    EXPECT_EQ(errors_.size(), 1u);
}

// A figure drawn character by character, each picture where placeGlyphs puts it, is the whole
// string's picture pixel for pixel, also at sizes where SDL_ttf's pen moves in fractions of a pixel
// (the pictures' widths side by side are a pixel off there).
TEST_F(SdlRendererTest, GlyphsPlacedByTheLayoutMakeTheWholeStringsPicture) {
    const std::string figure = "71/50-2:4.%";
    auto draw = [&](const Texture& t, float x, float y) {
        float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
        Color white{1, 1, 1, 1};
        std::vector<Vertex> v{{{x, y}, white, {0, 0}},
                              {{x + w, y}, white, {1, 0}},
                              {{x + w, y + h}, white, {1, 1}},
                              {{x, y + h}, white, {0, 1}}};
        std::vector<int> i{0, 1, 2, 0, 2, 3};
        renderer_->drawGeometry(&t, v, i);
    };
    auto pixels = [&] {
        std::vector<Uint32> out(static_cast<size_t>(surface_->w * surface_->h));
        for (int y = 0; y < surface_->h; ++y)
            for (int x = 0; x < surface_->w; ++x)
                out[static_cast<size_t>(y * surface_->w + x)] =
                    static_cast<Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        return out;
    };
    bool fractional = false;
    for (int size : {12, 14, 18, 20}) {
        SCOPED_TRACE("size " + std::to_string(size));
        TextStyle style{"DejaVuSans-Bold.ttf", size, 0};
        renderer_->beginFrame(Color{0, 0, 0, 1});
        auto whole = renderer_->textTexture(figure, style);
        ASSERT_TRUE(whole);
        draw(*whole, 3, 5);
        auto expected = pixels();

        std::vector<std::shared_ptr<const Texture>> glyphs;
        std::vector<int> widths, x(figure.size());
        for (char c : figure) {
            glyphs.push_back(renderer_->textTexture(std::string(1, c), style));
            ASSERT_TRUE(glyphs.back());
            widths.push_back(glyphs.back()->width());
        }
        int width = renderer_->placeGlyphs(figure, style, widths, x);
        EXPECT_EQ(width, whole->width());
        int sideBySide = 0;
        for (int w : widths)
            sideBySide += w;
        fractional = fractional || sideBySide != width;
        renderer_->beginFrame(Color{0, 0, 0, 1});
        for (size_t i = 0; i < glyphs.size(); ++i)
            draw(*glyphs[i], 3.0f + static_cast<float>(x[i]), 5);
        auto got = pixels();
        size_t differing = 0;
        for (size_t p = 0; p < got.size(); ++p)
            differing += got[p] != expected[p] ? 1 : 0;
        EXPECT_EQ(differing, 0u);
    }
    EXPECT_TRUE(fractional) << "no size tried where the widths side by side are off: the test shows nothing";
}

TEST_F(SdlRendererTest, CapturesTheAskedFrameAsPng) {
    auto file = std::filesystem::temp_directory_path() /
                ("bladeband-sdl-capture-" + std::to_string(::getpid()) + ".png");
    renderer_->setCaptureFrames({2});
    renderer_->beginFrame({1, 0, 0, 1});
    renderer_->endFrame();
    renderer_->beginFrame({0, 0, 1, 1});
    renderer_->endFrame();
    std::string why;
    ASSERT_TRUE(renderer_->saveCapture(file.string(), why)) << why;
    SDL_Surface* back = IMG_Load(file.string().c_str());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 200);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    auto* p = static_cast<Uint8*>(rgba->pixels);
    EXPECT_EQ(p[2], 255); // blue: frame 2
    EXPECT_EQ(p[0], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(back);
    std::filesystem::remove(file);
    EXPECT_FALSE(renderer_->saveCapture("/nowhere/at/all.png", why));
    EXPECT_FALSE(why.empty());
}

} // namespace
