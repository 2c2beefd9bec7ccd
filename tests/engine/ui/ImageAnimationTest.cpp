/*
 * Runs an ImageAnimation for set numbers of frames and checks which sprite it has put into the
 * Image on the same object. The constructor gives it three sprites of different widths, so the
 * element's width also tells which picture is showing. Each test changes the animation's fields,
 * the list or the time scale, then reads frame() and the sprite.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ImageAnimation.h"

using namespace ui_testing;

namespace {

class ImageAnimationTest : public UiFixture {
protected:
    // Picture i is 20 + 10 * i wide and the image starts 10 wide, so a width that was never
    // updated matches none of them.
    ImageAnimationTest() {
        GameObject& c = canvas();
        img = &image(c, "preview", {0, 0, 10, 10});
        anim = &img->gameObject().addComponent<ImageAnimation>();
        for (float w : {20.0f, 30.0f, 40.0f})
            anim->frames.push_back(sprite(w, 50));
    }
    float width() const { return img->gameObject().getComponent<RectTransform>()->sizeDelta.x; }

    Image* img = nullptr;
    ImageAnimation* anim = nullptr;
};

TEST_F(ImageAnimationTest, PlaysEveryPictureInTurnAtItsNativeSizeAndLoops) {
    frame();
    EXPECT_EQ(img->sprite, anim->frames[0]) << "the first picture shows from the first frame";
    EXPECT_EQ(width(), 20);
    // Only changes are noted, so a picture held over several frames counts once. The expected list
    // is two full rounds and the start of a third.
    std::vector<int> seen;
    for (int i = 0; i < 40; ++i) {
        frame();
        if (seen.empty() || seen.back() != anim->frame())
            seen.push_back(anim->frame());
        EXPECT_EQ(img->sprite, anim->frames[static_cast<size_t>(anim->frame())]);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    EXPECT_EQ(width(), 20 + 10 * anim->frame());
}

TEST_F(ImageAnimationTest, WithoutLoopItHoldsTheLastPicture) {
    anim->loop = false;
    // Longer than the 40 frames that take a looping animation through two rounds, so a wrap to the
    // start would show.
    frame(60);
    EXPECT_EQ(anim->frame(), 2);
    EXPECT_EQ(img->sprite, anim->frames[2]);
}

TEST_F(ImageAnimationTest, UnscaledTimeKeepsPlayingWhilePausedAndScaledTimeStops) {
    world.time().setTimeScale(0);
    frame(20);
    EXPECT_EQ(anim->frame(), 0) << "scaled time does not move at a time scale of 0";
    anim->unscaledTime = true;
    frame(10);
    EXPECT_GT(anim->frame(), 0);
}

TEST_F(ImageAnimationTest, StopFreezesAndPlayResumes) {
    frame(8);
    int held = anim->frame();
    anim->Stop();
    frame(30);
    EXPECT_EQ(anim->frame(), held);
    anim->Play();
    frame(8);
    // The looping test sees seven pictures in 40 frames, so eight frames are enough to change the
    // picture but too few to come round to the same one.
    EXPECT_NE(anim->frame(), held);
}

TEST_F(ImageAnimationTest, NoFramesLeavesTheImageAndWarnsOnce) {
    // Emptied before the first frame runs, so the animation never has a picture to show.
    anim->frames.clear();
    auto before = img->sprite;
    frame(10);
    EXPECT_EQ(img->sprite, before);
    int warnings = 0;
    for (auto& w : tw.warnings())
        warnings += w.find("no frames") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

} // namespace
