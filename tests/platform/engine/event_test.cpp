/*
 * Checks who gets called when an Event is raised, above all when a handler changes the handler
 * list during the raise. Handlers hold the event and the test's locals by reference and record
 * their calls, so the recorded values show both who ran and in what order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/event.h"

namespace pw {
namespace {

TEST(EventTest, RaisesEveryHandlerInOrderUntilUnsubscribed) {
    Event<int> changed;
    std::vector<int> seen;
    EventToken a = changed += [&](int v) { seen.push_back(v); };
    changed += [&](int v) { seen.push_back(v * 10); };
    changed(1);
    changed -= a;
    changed(2);
    // The first raise gives 1 and 10; after a is removed, the second gives just 2 * 10 = 20.
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
    EXPECT_EQ(changed.HandlerCount(), 1);
}

TEST(EventTest, HandlersMayUnsubscribeThemselvesAndOthersWhileRaised) {
    Event<> ev;
    std::vector<char> seen;
    // Declared before the handlers so that the first one can capture a and b by reference and read
    // the tokens assigned later.
    EventToken a, b, c;
    a = ev += [&] {
        seen.push_back('a');
        ev -= a;
        ev -= b;  // b has not run yet in this raise: it must not run
    };
    b = ev += [&] { seen.push_back('b'); };
    c = ev += [&] { seen.push_back('c'); };
    ev();
    ev();
    EXPECT_EQ(seen, (std::vector<char>{'a', 'c', 'c'}));
}

TEST(EventTest, HandlersAddedWhileRaisedRunFromTheNextRaise) {
    Event<> ev;
    int added = 0;
    ev += [&] { ev += [&] { ++added; }; };
    ev();
    EXPECT_EQ(added, 0);
    ev();
    // The second raise runs the handler added by the first and adds another, which has to wait in
    // turn, so the count is 1 and not 2.
    EXPECT_EQ(added, 1);
}

TEST(EventTest, HandlerMayClearTheEventItIsRaisedFrom) {
    Event<> ev;
    int calls = 0;
    ev += [&] {
        ++calls;
        ev.Clear();
    };
    ev += [&] { ++calls; };
    ev();
    ev();
    // Clear also drops the second handler before its turn, and the second raise finds nobody left.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ev.HasHandlers());
}

TEST(EventTest, EmptyAndMovedFromEventsAreSafe) {
    Event<int> ev;
    ev(3);
    ev -= EventToken{42};
    // Subscribing a null handler adds nothing and returns a token that reports itself as invalid.
    EXPECT_FALSE((ev += nullptr).IsValid());
    Event<int> moved = std::move(ev);
    ev(1);  // NOLINT: moved-from events stay usable
    int got = 0;
    ev += [&](int v) { got = v; };
    ev(5);
    EXPECT_EQ(got, 5);
}

}  // namespace
}  // namespace pw
