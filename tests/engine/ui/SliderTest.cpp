/*
 * Checks that a slider turns a pointer's place along its track, or a number set in code, into a
 * clamped value, a fill width and change events. SetUp builds a track 400 pixels wide with a fill
 * inside it and a listener that appends to changes; the tests then compare the value, the fill and
 * that list.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Slider.h"

using namespace ui_testing;

namespace {

class SliderTest : public UiFixture {
protected:
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    std::vector<float> changes;
    void SetUp() override {
        GameObject& c = canvas();
        GameObject& track = image(c, "volume", {100, 100, 400, 40}).gameObject(); // x 100..500
        slider = &track.addComponent<Slider>();
        GameObject& f = world.createObject("fill", &track);
        fill = &f.addComponent<RectTransform>();
        fill->sizeDelta = {0, 0}; // the anchors alone size it
        f.addComponent<Image>().raycastTarget = false;
        slider->fillRect = Handle<RectTransform>(fill);
        // The event passes no argument, so the listener asks the slider for its value when it
        // fires.
        slider->onValueChanged.addListener([this] { changes.push_back(slider->value()); });
    }
};

TEST_F(SliderTest, PressingAndDraggingSetTheValueAlongTheTrack) {
    frame({down(1, {200, 120})});
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    frame({move(1, {400, 300})}); // dragging off the track still drives it
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // (900 - 100) / 400 is 2, which is held at 1.
    frame({move(1, {900, 120})});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f) << "clamped at the end";
    frame({up(1, {900, 120})});
    frame({move(1, {100, 120})}); // a finger that is not down moves nothing
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    // The fill reaches the value.
    EXPECT_EQ(fill->anchorMax, (Vec2{1, 1}));
    EXPECT_FLOAT_EQ(fill->screenRect().width, 400);
}

TEST_F(SliderTest, ARangeOtherThanZeroToOneAndItsClamp) {
    slider->minValue = 10;
    slider->maxValue = 20;
    slider->setValue(12.5f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.25f);
    // (12.5 - 10) / (20 - 10) is 0.25, and a quarter of the 400 pixel track is 100.
    EXPECT_FLOAT_EQ(fill->screenRect().width, 100);
    slider->setValue(99);
    EXPECT_FLOAT_EQ(slider->value(), 20);
    // Drops the events of the calls above, so the check below sees only the repeated 20.
    changes.clear();
    slider->setValue(20);
    EXPECT_TRUE(changes.empty()) << "no change, no event";
    frame({down(1, {300, 120})});
    EXPECT_FLOAT_EQ(slider->value(), 15);
}

TEST_F(SliderTest, ANonInteractableSliderKeepsItsValue) {
    slider->setInteractable(false);
    frame({down(1, {300, 120})});
    frame({move(1, {450, 120})});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_TRUE(changes.empty());
}

} // namespace
