// A list of calls set in data, called while its own calls change it or call it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CallList.h"
#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace calls {

// A button whose click list can rebind itself or click itself again.
struct Clicker : Component {
    CallList onClick;
    std::vector<std::string> heard;
    int againLeft = 0;

    void Note(std::string what) { heard.push_back(what); }
    void Rebind(std::string what) {
        heard.push_back("rebind " + what);
        onClick.bindings.clear();
        onClick.bindings.push_back(binding("Note", what));
    }
    void Again(std::string what) {
        heard.push_back("again " + what);
        if (againLeft-- > 0)
            onClick.invoke();
    }
    CallBinding binding(std::string method, std::string what) {
        return CallBinding{Handle<GameObject>(&gameObject()), gameObject().name(), "Clicker",
                           std::move(method), Arg(what)};
    }

    static void reflect(TypeBuilder<Clicker>& t) {
        t.method("Note", &Clicker::Note);
        t.method("Rebind", &Clicker::Rebind);
        t.method("Again", &Clicker::Again);
    }
};

} // namespace calls

using calls::Clicker;

namespace {

class CallListTest : public ::testing::Test {
protected:
    void SetUp() override { tw->types().add<Clicker>("Clicker"); }
    Clicker& clicker() {
        GameObject& o = tw->createObject("button");
        return o.addComponent<Clicker>();
    }
    TestWorld tw;
};

TEST_F(CallListTest, ACallThatRebindsItsListFinishesThisRoundAndTheNextCallsTheNewList) {
    Clicker& c = clicker();
    c.onClick.bindings = {c.binding("Note", "a"), c.binding("Rebind", "x"), c.binding("Note", "b")};
    c.onClick.invoke();
    EXPECT_EQ(c.heard, (std::vector<std::string>{"a", "rebind x", "b"})) << "the round runs as it began";
    c.heard.clear();
    c.onClick.invoke();
    c.onClick.invoke();
    EXPECT_EQ(c.heard, (std::vector<std::string>{"x", "x"}));
}

TEST_F(CallListTest, ACallThatCallsItsOwnListAgainRunsBothRoundsWhole) {
    Clicker& c = clicker();
    c.againLeft = 1;
    c.onClick.bindings = {c.binding("Note", "a"), c.binding("Again", "1"), c.binding("Note", "b")};
    c.onClick.invoke();
    // The inner round runs inside the outer one, and the outer one goes on where it was.
    EXPECT_EQ(c.heard, (std::vector<std::string>{"a", "again 1", "a", "again 1", "b", "b"}));
}

TEST_F(CallListTest, ACopiedListCallsItsOwnBindings) {
    Clicker& c = clicker();
    c.onClick.bindings = {c.binding("Note", "a")};
    c.onClick.invoke(); // the original has made its copy of the calls
    CallList copy = c.onClick;
    copy.bindings = {c.binding("Note", "b")};
    copy.invoke();
    c.onClick.invoke();
    EXPECT_EQ(c.heard, (std::vector<std::string>{"a", "b", "a"}));
}

} // namespace
