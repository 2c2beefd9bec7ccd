#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/FrameClock.h"
#include "engine/ui/ImageAnimation.h"

using namespace ui_testing;

namespace {

// The flip-book pace: more than one frame's time advances one frame, never more, and wraps.
TEST(FrameClockTest, AdvancesOnceMoreThanAFramesTimeHasGathered) {
    struct Case {
        const char* what;
        float timer;
        float step;
        size_t count;
        int index;
        int wantIndex;
        float wantTimer;
    };
    const Case cases[] = {
        {"exactly one frame's time is not enough", 0.0f, 0.1f, 4, 0, 0, 0.1f},
        {"just beyond it advances", 0.1f, 0.001f, 4, 0, 1, 0.001f},
        {"a long step advances one frame only", 0.0f, 0.35f, 4, 1, 2, 0.25f},
        {"past the last frame wraps to the first", 0.05f, 0.06f, 4, 3, 0, 0.01f},
        {"one picture shows on every step", 0.05f, 0.06f, 1, 0, 0, 0.01f},
        {"no pictures leaves the index at 0", 0.05f, 0.06f, 0, 2, 0, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameClock clock{c.index, c.timer};
        clock.step(c.step, 10, c.count);
        EXPECT_EQ(clock.index, c.wantIndex);
        EXPECT_NEAR(clock.timer, c.wantTimer, 1e-5f);
    }
}

TEST(FrameClockTest, NoRateHoldsTheFrame) {
    FrameClock clock{2, 0};
    EXPECT_FALSE(clock.step(5, 0, 4));
    EXPECT_EQ(clock.index, 2);
}

class ImageAnimationTest : public UiFixture {
protected:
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
    EXPECT_NE(anim->frame(), held);
}

TEST_F(ImageAnimationTest, NoFramesLeavesTheImageAndWarnsOnce) {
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
