#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace ui_testing;

namespace {

class CanvasOrderTest : public UiFixture {};

// Canvases draw by ascending sorting order; equal orders keep the order they came in, and an inactive
// canvas is left out. Each row lists the orders as the canvases are made and the names drawn.
TEST_F(CanvasOrderTest, CanvasesDrawByOrderAndEqualOrdersKeepTheirPlace) {
    struct Case {
        std::vector<int> orders;
        int inactive; // index of a canvas switched off, -1 for none
        std::vector<std::string> drawn;
    } cases[] = {
        {{0}, -1, {"c0"}},
        {{3, 1, 3, 0, 1}, -1, {"c3", "c1", "c4", "c0", "c2"}},
        {{5, 4, 3, 2, 1}, -1, {"c4", "c3", "c2", "c1", "c0"}},
        {{2, 2, 2}, 1, {"c0", "c2"}},
        {{-1, 7, -1, 0}, 0, {"c2", "c3", "c1"}},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        testing_support::TestWorld fresh;
        installUi(fresh.world());
        std::vector<GameObject*> made;
        for (size_t i = 0; i < cases[k].orders.size(); ++i) {
            GameObject& o = fresh->createObject("c" + std::to_string(i));
            o.addComponent<Canvas>().sortingOrder = cases[k].orders[i];
            made.push_back(&o);
        }
        if (cases[k].inactive >= 0)
            made[static_cast<size_t>(cases[k].inactive)]->setActive(false);
        std::vector<std::string> drawn;
        for (Canvas* c : UiSystem::of(fresh.world()).canvases())
            drawn.push_back(c->gameObject().name());
        EXPECT_EQ(drawn, cases[k].drawn) << "case " << k;
    }
}

} // namespace
