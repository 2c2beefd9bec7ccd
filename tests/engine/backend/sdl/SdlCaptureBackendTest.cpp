// Headless runs that draw: the capture back end renders off screen, with no display at all.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include <unistd.h>

#include "engine/backend/sdl/SdlCaptureBackend.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderInstall.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

TEST(SdlCaptureBackendTest, DrawsFramesOffScreenAndWritesThem) {
    testing_support::TestWorld tw(testing_support::assetsDir() + "/resources");
    installRender(tw.world());
    SdlCaptureBackend backend({320, 180});
    ASSERT_TRUE(backend.attach(tw.world()));
    EXPECT_EQ(tw->screenSize(), (Vec2{320, 180}));
    EXPECT_TRUE(backend.headless());

    auto& cam = tw->createObject("Camera").addComponent<Camera>();
    // The size is half the height of the view, so 1.2 units fill 180 pixels: 180 / 1.2 = 150.
    cam.orthographicSize = 0.6f; // 150 pixels a unit at 180 pixels high
    cam.backgroundColor = {0, 0, 0, 1};
    auto& sr = tw->createObject("Square").addComponent<SpriteRenderer>();
    sr.sprite = tw->resources().load<Sprite>("Showcase/square");
    sr.color = {0, 1, 0, 1};
    // One step runs a frame, which gives the screenshot a picture to save.
    tw.step();

    // The process id keeps test runs going on side by side from writing over each other's picture.
    auto file =
        std::filesystem::temp_directory_path() / ("bladeband-capture-" + std::to_string(::getpid()) + ".png");
    std::string why;
    ASSERT_TRUE(backend.screenshot(file.string(), why)) << why;
    SDL_Surface* back = IMG_Load(file.string().c_str());
    ASSERT_TRUE(back);
    // RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine, so index 1
    // below is green. Rows are stepped by pitch because they may be padded.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    auto pixel = [&](int x, int y) { return static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4; };
    EXPECT_EQ(rgba->w, 320);
    EXPECT_EQ(pixel(160, 90)[1], 255); // the green square in the middle, 64 pixels wide
    // The square spans x from 128 to 192, so 120 lies 8 pixels outside it and shows the black
    // background.
    EXPECT_EQ(pixel(160 - 40, 90)[1], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(back);
    std::filesystem::remove(file);
    tw->shutdown();
}

} // namespace
