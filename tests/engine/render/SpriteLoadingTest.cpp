/*
 * Checks how sprites come out of PNG pictures and the JSON side files beside them. SetUp fills
 * folder_ with a sheet of two frames and two plain pictures; a test adds files of its own where it
 * needs more, then loads through the world's Resources by "picture" or "picture#frame". What a
 * load returns is checked together with what was logged on tw_, since a bad file should cost only
 * the sprite or setting it spoils. The last fixture test goes on from a scene file through one
 * step to the draw calls held by out_.
 */
#include "RenderFixture.h"

#include "engine/render/PngSize.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace render_test {
namespace {

class SpriteLoadingTest : public RenderTest {
protected:
    void SetUp() override {
        folder_.writePng("Sprites/sheet", 256, 128);
        // b_frame stands before a_frame, so the tests can tell the side file's order from name
        // order. Each frame overrides one setting of the sheet and inherits the other: b_frame has
        // its own pivot, a_frame its own border.
        folder_.writeText("Sprites/sheet.json", R"({
            "pixelsPerUnit": 50, "pivot": [0.5, 0], "border": [1, 2, 3, 4],
            "frames": [
                { "name": "b_frame", "rect": [0, 0, 64, 32], "pivot": [0.25, 0.75] },
                { "name": "a_frame", "rect": [64, 32, 32, 16], "border": [0, 0, 0, 0] }
            ] })");
        folder_.writePng("Sprites/alone", 30, 20);
        folder_.writePng("Sprites/zed", 8, 8);
    }
    Resources& res() { return world().resources(); }
};

TEST_F(SpriteLoadingTest, SideFileFramesBecomeBottomLeftRectsWithTheirSettings) {
    auto b = res().load<Sprite>("Sprites/sheet#b_frame");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name(), "b_frame");
    // Side files count y down from the top, sprites count it up from the bottom: 128 - 0 - 32 =
    // 96.
    EXPECT_EQ(b->rect(), (Rect{0, 96, 64, 32})); // the top strip of the picture
    EXPECT_EQ(b->pivot(), (Vec2{0.25f, 0.75f})); // its own pivot
    EXPECT_FLOAT_EQ(b->pixelsPerUnit(), 50);
    EXPECT_EQ(b->border(), (SpriteBorder{1, 2, 3, 4})); // the sheet's border
    EXPECT_EQ(b->worldSize(), (Vec2{64.0f / 50, 32.0f / 50}));
    EXPECT_EQ(b->texture().width(), 256);
    EXPECT_EQ(b->resourcePath(), "Sprites/sheet#b_frame");

    auto a = res().load<Sprite>("Sprites/sheet#a_frame");
    ASSERT_TRUE(a);
    // The same flip with an offset: 128 - 32 - 16 = 80, while x stays 64.
    EXPECT_EQ(a->rect(), (Rect{64, 80, 32, 16}));
    EXPECT_EQ(a->pivot(), (Vec2{0.5f, 0}));                    // the sheet's pivot
    EXPECT_TRUE(a->border().empty());                          // its own border
    EXPECT_EQ(a->texturePtr(), b->texturePtr());               // one texture for the sheet
    EXPECT_EQ(res().load<Sprite>("Sprites/sheet#a_frame"), a); // cached
}

TEST_F(SpriteLoadingTest, APathWithoutAFrameIsTheWholePictureOrTheFirstFrame) {
    auto alone = res().load<Sprite>("Sprites/alone");
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->name(), "alone");
    EXPECT_EQ(alone->rect(), (Rect{0, 0, 30, 20}));
    EXPECT_EQ(alone->pivot(), (Vec2{0.5f, 0.5f}));
    // With no side file, 150 pixels per unit and a centred pivot are the defaults.
    EXPECT_FLOAT_EQ(alone->pixelsPerUnit(), 150);
    auto first = res().load<Sprite>("Sprites/sheet");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "b_frame"); // the side file's first, not the first by name
    // The type asked for decides what a path means: as a Texture it is the whole picture, 128
    // high, not the 32 of its first frame.
    auto tex = res().load<Texture>("Sprites/sheet");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->height(), 128);
}

TEST_F(SpriteLoadingTest, AFolderGivesEveryFrameByFileThenFrameName) {
    std::vector<std::string> paths;
    for (auto& s : res().loadAll<Sprite>("Sprites"))
        paths.push_back(s->resourcePath());
    // Pictures without a side file give one sprite with no fragment in its path. Within a sheet
    // the frames are sorted by name, unlike the bare path above, which takes the side file's
    // first.
    EXPECT_EQ(paths, (std::vector<std::string>{"Sprites/alone", "Sprites/sheet#a_frame",
                                               "Sprites/sheet#b_frame", "Sprites/zed"}));
    EXPECT_EQ(res().loadAll<Sprite>("Sprites")[1], res().load<Sprite>("Sprites/sheet#a_frame"));
}

TEST_F(SpriteLoadingTest, MissingFilesAndFramesAreLoggedNotFatal) {
    EXPECT_FALSE(res().load<Sprite>("Sprites/nothing"));
    EXPECT_TRUE(tw_->logged("Sprites/nothing"));
    EXPECT_FALSE(res().load<Sprite>("Sprites/sheet#c_frame"));
    EXPECT_TRUE(tw_->logged("no frame \"c_frame\""));
    EXPECT_TRUE(res().loadAll<Sprite>("NoFolder").empty());
    // require throws where load returns nothing and logs.
    EXPECT_THROW(res().require<Sprite>("Sprites/nothing"), ResourceError);
}

TEST_F(SpriteLoadingTest, BadSideFilesKeepWhatCanBeUsed) {
    folder_.writePng("Bad/broken", 40, 40);
    folder_.writeText("Bad/broken.json", "{ \"pivot\": [0.5, ");
    folder_.writePng("Bad/partly", 40, 40);
    // "outside" reaches 30 + 20 = 50 in a picture 40 wide and high, and the third frame has no
    // name. Each is dropped by itself, so "inside" still loads.
    folder_.writeText("Bad/partly.json", R"({ "frames": [
        { "name": "inside", "rect": [0, 0, 20, 20] },
        { "name": "outside", "rect": [30, 30, 20, 20] },
        { "rect": [0, 0, 5, 5] } ] })");
    folder_.writeText("Bad/notpng.png", "this is not a picture");

    auto broken = res().load<Sprite>("Bad/broken");
    ASSERT_TRUE(broken); // the whole picture, with defaults
    EXPECT_EQ(broken->rect(), (Rect{0, 0, 40, 40}));
    EXPECT_TRUE(tw_->logged("Bad/broken.json"));

    EXPECT_TRUE(res().load<Sprite>("Bad/partly#inside"));
    EXPECT_FALSE(res().load<Sprite>("Bad/partly#outside"));
    EXPECT_TRUE(tw_->logged("the rect of \"outside\" is not inside the 40x40 picture"));
    EXPECT_TRUE(tw_->logged("needs a \"name\""));

    EXPECT_FALSE(res().load<Sprite>("Bad/notpng"));
    EXPECT_TRUE(tw_->logged("is not a PNG picture"));
}

TEST_F(SpriteLoadingTest, SideFileValuesOutOfRangeAreNamedAndTheDefaultsKept) {
    // The name also becomes the picture's file name under Odd/, side is the whole text of its side
    // file, and message is a part of the error expected.
    struct Case {
        const char* name;
        const char* side;
        const char* message;
    };
    // 1e39 and 1e300 fit a double but not a float, whose largest value is about 3.4e38, so they
    // are caught when the setting is read. 1e400 is past a double as well, so the whole text is
    // refused as JSON and the message names the number instead of the setting.
    const Case cases[] = {
        // A denormal that a float holds as 0: the hero would be drawn infinitely large, i.e. not at all.
        {"tiny", R"({"pixelsPerUnit": 1e-320})", "\"pixelsPerUnit\" must be a number from 0.01 to 100000"},
        {"zero", R"({"pixelsPerUnit": 0})", "\"pixelsPerUnit\" must be"},
        {"negative", R"({"pixelsPerUnit": -150})", "\"pixelsPerUnit\" must be"},
        {"huge", R"({"pixelsPerUnit": 1e300})", "\"pixelsPerUnit\" must be"},
        {"text", R"({"pixelsPerUnit": "150"})", "\"pixelsPerUnit\" must be"},
        {"pivot", R"({"pivot": [1e300, 0]})", "\"pivot\" holds a number out of range"},
        {"border", R"({"border": [0, 0, 1e39, 0]})", "\"border\" holds a number out of range"},
        {"overflow", R"({"pixelsPerUnit": 1e400})", "the number 1e400 is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = std::string("Odd/") + c.name;
        folder_.writePng(path, 40, 40);
        folder_.writeText(path + ".json", c.side);
        // Without this the count of one error below would include those of earlier cases.
        tw_->clearLog();

        auto sprite = res().load<Sprite>(path);

        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->pixelsPerUnit(), 150.0f);
        EXPECT_EQ(sprite->pivot(), Vec2(0.5f, 0.5f));
        ASSERT_EQ(tw_->errors().size(), 1u);
        const std::string& e = tw_->errors().front();
        EXPECT_NE(e.find(path + ".json"), std::string::npos) << e;
        EXPECT_NE(e.find(c.message), std::string::npos) << e;
    }
    // A frame's own values are checked the same way; the frame is left out, the others stay.
    folder_.writePng("Odd/frames", 40, 40);
    // Frames are counted from 0 in the messages, so "far" is frame 1 and "tilt" frame 2.
    folder_.writeText("Odd/frames.json", R"({"frames": [{"name": "ok", "rect": [0, 0, 10, 10]},
        {"name": "far", "rect": [0, 0, 1e300, 10]}, {"name": "tilt", "rect": [0, 0, 5, 5], "pivot": [0, -1e39]}]})");
    tw_->clearLog();
    EXPECT_TRUE(res().load<Sprite>("Odd/frames#ok"));
    EXPECT_FALSE(res().load<Sprite>("Odd/frames#far"));
    EXPECT_FALSE(res().load<Sprite>("Odd/frames#tilt"));
    EXPECT_TRUE(tw_->logged("frame 1: \"rect\" holds a number out of range"));
    EXPECT_TRUE(tw_->logged("frame 2: \"pivot\" holds a number out of range"));
}

TEST_F(SpriteLoadingTest, SceneDataRefersToSpritesByPath) {
    folder_.writeText("Scenes/one.json", R"({ "name": "one", "objects": [
        { "name": "Cam", "tag": "MainCamera", "components": [ { "type": "Camera", "orthographicSize": 2.4 } ] },
        { "name": "S", "components": [ { "type": "SpriteRenderer", "sprite": "Sprites/sheet#a_frame",
          "sortingOrder": 3, "color": [1, 0.5, 0, 1], "flipX": true } ] } ] })");
    ASSERT_TRUE(world().scenes().loadNow("one"));
    auto* sr = world().find("S")->getComponent<SpriteRenderer>();
    // Stops the test before a missing component or sprite is dereferenced below.
    ASSERT_TRUE(sr && sr->sprite);
    EXPECT_EQ(sr->sprite->name(), "a_frame");
    EXPECT_EQ(sr->sortingOrder, 3);
    EXPECT_TRUE(sr->flipX);
    EXPECT_FLOAT_EQ(Camera::main(world())->orthographicSize, 2.4f);
    // The camera adds no call of its own, so the one sprite of "S" makes exactly one.
    world().step();
    EXPECT_EQ(out_->calls().size(), 1u);
}

TEST(PngSizeTest, ReadsTheHeaderOfARealPicture) {
    // Reads a shipped asset, not a file made here, so the expected size has to follow that
    // picture.
    PngSize s = readPngSize(testing_support::assetsDir() + "/resources/Showcase/sliced_panel.png");
    EXPECT_EQ(s.width, 64);
    EXPECT_EQ(s.height, 64);
}

} // namespace
} // namespace render_test
