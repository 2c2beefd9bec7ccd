/*
 * Drives TweenPlayer components the way a game does: mostly from scene data, with playback started
 * by messages sent by name or by auto-play. The fixture loads a panel scene once per test, and
 * each test finds its objects by name, steps the world and reads the property being tweened. The
 * last test builds its player in code instead, while the scene's own fade keeps running beside it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenInstall.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Graphic.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// The tests never call Shown directly, so the count rises only when something reaches it through
// the name registered in reflect.
struct ShownCounter : Component {
    int shown = 0;
    void Shown() { ++shown; }
    static void reflect(TypeBuilder<ShownCounter>& t) { t.method("Shown", &ShownCounter::Shown); }
};

// Any UI element that draws has a colour a tween can reach.
struct Swatch : Graphic {
    void draw(UiPainter&) override {}
};

class TweenPlayerTest : public ::testing::Test {
protected:
    // The scene loads last, because its objects use component types that must already be
    // registered by name.
    void SetUp() override {
        installTween(tw.world());
        tw->types().add<SpriteRenderer>("SpriteRenderer");
        tw->types().add<ShownCounter>("ShownCounter");
        ASSERT_TRUE(tw->scenes().loadNow("panel"));
    }
    testing_support::TestWorld tw{testing_support::testDataDir() + "/tween"};
};

TEST_F(TweenPlayerTest, APanelPlaysForwardAndBackwardsByNameWhileTimeIsFrozen) {
    GameObject* pause = tw->find("Pause");
    ASSERT_TRUE(pause);
    auto* counter = tw->find("Listener")->getComponent<ShownCounter>();
    tw.step(5);
    EXPECT_EQ(pause->transform().localPosition().y, 5.0f); // autoPlay off: it waits
    // With scaled time stopped, the movement below shows that this player runs on unscaled time.
    tw->time().setTimeScale(0);
    EXPECT_EQ(pause->sendMessage("PlayForward"), 1);
    tw.run(0.25f);
    // Half way from 5 to 1 after half of the 0.5 s.
    EXPECT_NEAR(pause->transform().localPosition().y, 3.0f, 1e-3f);
    tw.run(0.5f);
    EXPECT_NEAR(pause->transform().localPosition().y, 1.0f, 1e-5f);
    EXPECT_EQ(counter->shown, 1);
    pause->sendMessage("PlayBackwards");
    tw.run(0.6f);
    EXPECT_NEAR(pause->transform().localPosition().y, 5.0f, 1e-5f);
    pause->sendMessage("PlayForward"); // kept, so it can be shown again
    tw.run(0.6f);
    EXPECT_EQ(counter->shown, 2);
    // Restart jumps back to y = 5 before playing. Without the rewind the panel, already at 1,
    // would not be at 3 after 0.25 s.
    pause->sendMessage("Restart");
    tw.run(0.25f);
    EXPECT_NEAR(pause->transform().localPosition().y, 3.0f, 1e-3f);
}

TEST_F(TweenPlayerTest, AutoPlayFadesASpriteWithTheLoopsAndEaseOfItsData) {
    auto* sprite = tw->find("Fog")->getComponent<SpriteRenderer>();
    tw.run(0.5f);
    // The fade runs from 0 to 0.8 in one second, so half way gives 0.4, and the second loop brings
    // it back to 0.
    EXPECT_NEAR(sprite->color.a, 0.4f, 2e-2f); // in-out sine at half way
    tw.run(0.5f);
    EXPECT_NEAR(sprite->color.a, 0.8f, 1e-3f);
    tw.run(1.1f);
    EXPECT_NEAR(sprite->color.a, 0.0f, 1e-4f); // yoyo back
    EXPECT_EQ(sprite->color.r, 1.0f);
}

TEST_F(TweenPlayerTest, ATargetWithoutAColourIsAWarningAndPlayingItDoesNothing) {
    GameObject* broken = tw->find("Broken");
    tw.step();
    EXPECT_TRUE(tw.logged("no component with a colour"));
    // The count is taken after the first warning, so both play calls must add nothing to it.
    size_t warnings = tw.warnings().size();
    broken->sendMessage("PlayForward");
    broken->sendMessage("PlayBackwards");
    EXPECT_EQ(tw.warnings().size(), warnings); // said once
    EXPECT_FALSE(broken->getComponent<TweenPlayer>()->tween().isActive());
}

TEST_F(TweenPlayerTest, ColourTweensReachUiElementsAndEndWithThePlayer) {
    GameObject& label = tw->createObject("label");
    auto& swatch = label.addComponent<Swatch>();
    auto& player = label.addComponent<TweenPlayer>();
    player.kind = TweenKind::Color;
    player.endColor = {0, 0, 1, 1};
    player.duration = 0.5f;
    player.PlayForward();
    tw.run(0.6f);
    EXPECT_EQ(swatch.color, Color(0, 0, 1, 1));
    // The finished tween is still held by its player, so destroying the player is what removes it
    // from the system's count.
    EXPECT_TRUE(player.tween().isComplete());
    tw->destroy(&player);
    tw.step();
    EXPECT_EQ(TweenSystem::of(tw.world()).count(), 1u); // the fog's
}

} // namespace
