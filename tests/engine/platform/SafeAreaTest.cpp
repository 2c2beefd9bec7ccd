// The screen's safe area: the host's insets as text, the desktop's margin, and insets too large to
// leave a screen to play on.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/SafeArea.h"
#include "support/TestWorld.h"

using engine::Insets;
using engine::SafeArea;

namespace {

TEST(SafeAreaTest, ParsesFourInsetsAndRefusesAnythingElse) {
    struct Case {
        const char* text;
        std::optional<Insets> insets;
        const char* why;
    };
    const Case cases[] = {
        {"88,0,132,24", Insets{88, 0, 132, 24}, "a phone with a cut-out on the left and a gesture bar"},
        {" 1.5 , 2 ,3,  4 ", Insets{1.5f, 2, 3, 4}, "spaces around the numbers and fractions"},
        {"0,0,0,0", Insets{}, "no insets at all is a real answer"},
        {"1,2,3", std::nullopt, "three numbers"},
        {"1,2,3,4,5", std::nullopt, "five numbers"},
        {"1,2,,4", std::nullopt, "an empty number"},
        {"1,2,3,x", std::nullopt, "not a number"},
        {"1,2,3,4px", std::nullopt, "a unit after the number"},
        {"1,-2,3,4", std::nullopt, "a negative inset"},
        {"1,2,3,nan", std::nullopt, "not finite"},
        {"", std::nullopt, "nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafeArea::parse(c.text), c.insets) << c.why << ": \"" << c.text << "\"";
}

TEST(SafeAreaTest, TheDesktopKeepsAThirtiethOfTheShorterSideOnEverySide) {
    SafeArea area;
    EXPECT_FALSE(area.hostGiven());
    EXPECT_EQ(area.insetsFor({2400, 1080}), (Insets{36, 36, 36, 36}));
    EXPECT_EQ(area.rectFor({2400, 1080}), (engine::Rect{36, 36, 2328, 1008}));
    // A portrait window: the shorter side is its width.
    EXPECT_EQ(area.insetsFor({720, 1280}), (Insets{24, 24, 24, 24}));
}

TEST(SafeAreaTest, TheHostsInsetsReplaceTheMarginAndNeverTakeMoreThanHalfASide) {
    SafeArea area;
    ASSERT_TRUE(area.setHostInsets({88, 0, 132, 24}));
    // Left and right come off x, bottom comes off y (the rectangle's origin is the bottom-left corner).
    EXPECT_EQ(area.rectFor({2400, 1080}), (engine::Rect{88, 24, 2400 - 220, 1080 - 24}));
    // Opposite insets that would leave less than half the side shrink together, in proportion.
    ASSERT_TRUE(area.setHostInsets({900, 0, 300, 0}));
    EXPECT_EQ(area.insetsFor({2000, 1000}), (Insets{750, 0, 250, 0}));
    EXPECT_FALSE(area.setHostInsets({-1, 0, 0, 0}));
    EXPECT_EQ(area.hostInsets(), (Insets{900, 0, 300, 0})) << "a refused set keeps the insets in force";
}

TEST(SafeAreaTest, AMalformedHostCallIsOneWarningAndTheInsetsStay) {
    testing_support::TestWorld tw;
    SafeArea& area = tw->platform().safeArea();
    ASSERT_TRUE(area.receive("OnSafeInsets", "10,20,30,40", tw->log()));
    EXPECT_TRUE(tw.warnings().empty());
    for (auto [method, text] : {std::pair{"OnSafeInsets", "10,20"}, std::pair{"OnSafeInset", "1,2,3,4"}}) {
        tw.clearLog();
        EXPECT_FALSE(area.receive(method, text, tw->log()));
        EXPECT_EQ(tw.warnings().size(), 1u) << method << " " << text;
        EXPECT_EQ(area.hostInsets(), (Insets{10, 20, 30, 40}));
    }
}

} // namespace
