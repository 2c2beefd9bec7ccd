/*
 * Checks how an event keeps and calls its handlers. They are added as an object with a method,
 * removed by that same pair, or as a callable, removed by the id that add returns. A raise calls
 * them in the order added, even while a handler changes the list.
 */
#include <gtest/gtest.h>

#include "engine/base/Event.h"

using engine::Event;

namespace {

struct Listener {
    std::vector<int>* log;
    int id;
    // Raised with 5, id 1 logs 105 here and -105 from Other, so an entry tells both object and
    // method.
    void On(int v) { log->push_back(id * 100 + v); }
    void Other(int v) { log->push_back(-(id * 100 + v)); }
};

TEST(EventTest, AddAndRemoveByObjectAndMethodIdentity) {
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    Event<int> e;
    e.add(&a, &Listener::On);
    e.add(&b, &Listener::On);
    e.add(&a, &Listener::Other);
    e.raise(5);
    EXPECT_EQ(log, (std::vector<int>{105, 205, -105}));
    log.clear();
    e.remove(&a, &Listener::On); // only that pair goes
    e.raise(6);
    EXPECT_EQ(log, (std::vector<int>{206, -106}));
    e.remove(&b, &Listener::Other); // never added: nothing changes
    EXPECT_EQ(e.count(), 2u);
}

TEST(EventTest, HandlersRemovedDuringARaiseAreNotCalledAddedOnesWaitForTheNextRaise) {
    Event<> e;
    std::vector<std::string> log;
    int second = 0;
    int added = 0;
    e.add([&] {
        log.push_back("first");
        e.remove(second);
        e.add([&] { log.push_back("added"); });
    });
    second = e.add([&] { log.push_back("second"); });
    (void)added;
    e.raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    // The first handler adds one more here, which waits in its turn, so "added" is logged once.
    e.raise();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, RaisingWithNoHandlersIsHarmlessAndEmptyReportsIt) {
    Event<int> e;
    EXPECT_TRUE(e.empty());
    e.raise(1);
    int id = e.add([](int) {});
    EXPECT_FALSE(e.empty());
    e.remove(id);
    EXPECT_TRUE(e.empty());
}

} // namespace
