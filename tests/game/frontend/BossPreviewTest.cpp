/*
 * Tests the boss preview's two parts on objects made in code: SelectBossManager, which picks the
 * one picture to show, and SelectBossAnimation, which plays a list of sprites on an Image. The
 * fixture's helpers build either part, and shown turns the visible objects into a string, so one
 * comparison covers all of them. Time moves only when a test steps the world, which lets the frame
 * limits be checked exactly.
 */
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/frontend/SelectBossAnimation.h"
#include "game/frontend/SelectBossManager.h"

using namespace frontend_testing;

namespace {

// Makes a sprite from a texture described only by its name and size. The width tells the frames
// apart.
std::shared_ptr<const engine::Sprite> picture(float width) {
    auto tex = std::make_shared<engine::Texture>("t.png", static_cast<int>(width), 10);
    engine::SpriteDef def;
    def.name = "frame";
    def.texture = tex;
    def.rect = {0, 0, width, 10};
    return std::make_shared<engine::Sprite>(def);
}

class BossPreviewTest : public FrontendFixture {
protected:
    game::SelectBossManager& manager() {
        auto& m = tw->createObject("Preview").addComponent<game::SelectBossManager>();
        for (int i = 0; i < 3; ++i) {
            m.bossList.push_back(&tw->createObject("boss" + std::to_string(i)));
            m.bossMaskList.push_back(&tw->createObject("mask" + std::to_string(i)));
        }
        return m;
    }
    // Lists active bosses first, then active masks, each name followed by a space. A lone preview
    // therefore reads "mask2 " and nothing visible reads as an empty string.
    std::string shown(game::SelectBossManager& m) {
        std::string s;
        for (auto& b : m.bossList)
            if (b->activeSelf())
                s += b->name() + " ";
        for (auto& b : m.bossMaskList)
            if (b->activeSelf())
                s += b->name() + " ";
        return s;
    }
    // The Image goes on before the animation that draws into it, and the frames are added before
    // the first step, when the animation starts.
    game::SelectBossAnimation& animation(std::vector<float> widths) {
        auto& o = tw->createObject("anim");
        o.addComponent<engine::Image>();
        auto& a = o.addComponent<game::SelectBossAnimation>();
        for (float w : widths)
            a.skill.push_back(picture(w));
        return a;
    }
    // Steps frames of `dt` seconds.
    void run(int n, float dt) {
        for (int i = 0; i < n; ++i)
            tw->step(dt);
    }
};

TEST_F(BossPreviewTest, ExactlyOnePreviewShowsAfterEachCall) {
    auto& m = manager();
    m.ChangeBossLock(2);
    EXPECT_EQ(shown(m), "mask2 ");
    m.ChangeBoss(2);
    EXPECT_EQ(shown(m), "boss2 ") << "the animated preview replaces the silhouette";
    m.ChangeBoss(0);
    EXPECT_EQ(shown(m), "boss0 ");
    // The manager has three entries, so 5 is out of range: the old preview is hidden and nothing
    // takes its place.
    m.ChangeBossLock(5); // past the lists: nothing to show, said once
    EXPECT_EQ(shown(m), "");
    EXPECT_EQ(warningsAbout("no silhouette for level 5"), 1);
}

TEST_F(BossPreviewTest, AFrameStaysUntilMoreThanItsTimeHasPassed) {
    auto& a = animation({10, 20, 30});
    tw->step(0.05f); // start
    EXPECT_EQ(a.index, 0);
    // The time of the first step counts too: 0.05 + 0.05 is 0.1, and doubling 0.05f gives exactly
    // 0.1f, so this really tests the boundary.
    run(1, 0.05f); // 0.1 s exactly
    EXPECT_EQ(a.index, 0) << "exactly 1 / speed does not advance";
    run(1, 0.001f);
    EXPECT_EQ(a.index, 1);
    EXPECT_EQ(a.body->getSprite(), a.skill[1]);
    // 0.3 s would be enough for several frames of 0.1 s, yet the index moves only from 1 to 2.
    run(1, 0.3f); // one frame a tick at most
    EXPECT_EQ(a.index, 2);
    run(1, 0.15f);
    EXPECT_EQ(a.index, 0) << "loops";
}

TEST_F(BossPreviewTest, OneFrameOrNoneNeverBreaks) {
    auto& one = animation({40});
    run(30, 0.05f);
    EXPECT_EQ(one.index, 0);
    EXPECT_EQ(one.body->getSprite(), one.skill[0]);

    // Clears what was logged so far, so the count below belongs to the empty animation alone. Its
    // 30 steps must give one warning, not 30.
    tw.clearLog();
    auto& none = animation({});
    run(30, 0.05f);
    EXPECT_EQ(none.index, 0);
    EXPECT_EQ(warningsAbout("has no frames to play"), 1);
}

} // namespace
