#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A base with two kinds below it, one of which also answers an interface: the answers a lookup
// remembers per component type must never leak from one type to another.
struct Shape : Component {};
struct Square : Shape {};
struct Clickable {
    virtual ~Clickable() = default;
};
struct Button : Shape, Clickable {};
struct Label : Component {};

class ComponentLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        tw->types().add<Square>("Square");
        tw->types().add<Button>("Button");
        tw->types().add<Label>("Label");
    }
    TestWorld tw;
};

TEST_F(ComponentLookupTest, FindsByBaseAndInterfaceAndTellsTypesApartAfterTheFirstAnswer) {
    GameObject& a = tw->createObject("a");
    Label& label = a.addComponent<Label>();
    Square& square = a.addComponent<Square>();
    GameObject& b = tw->createObject("b");
    Button& button = b.addComponent<Button>();

    // Asked twice each: the second answer comes from what the first remembered.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a.getComponent<Shape>(), &square) << "the label before it is no shape";
        EXPECT_EQ(a.getComponent<Clickable>(), nullptr) << "a square is not clickable";
        EXPECT_EQ(b.getComponent<Clickable>(), static_cast<Clickable*>(&button))
            << "the interface sits beside Component: its pointer is adjusted";
        EXPECT_EQ(b.getComponent<Shape>(), static_cast<Shape*>(&button));
        EXPECT_EQ(a.getComponent<Label>(), &label);
        EXPECT_EQ(b.getComponent<Label>(), nullptr);
        EXPECT_EQ(a.getComponents<Component>().size(), 2u);
    }
}

TEST_F(ComponentLookupTest, RefusesAComponentAddedUnderAnotherTypesEntry) {
    GameObject& o = tw->createObject("o");
    EXPECT_THROW(o.addComponent(std::make_unique<Square>(), tw->types().get<Label>()), std::invalid_argument);
    EXPECT_THROW(o.addComponent(nullptr, tw->types().get<Label>()), std::invalid_argument);
    EXPECT_TRUE(o.components().empty()) << "nothing half-added";
}

} // namespace
