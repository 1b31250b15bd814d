/*
 * Checks the listener rules of UIEvent by letting listeners append to a local log and comparing
 * that log with the expected call order. The tests cover ordering and removal by id, changes to
 * the listener list from inside a running listener, and an Invoke nested in another. The listeners
 * capture locals by reference, so each test keeps its event, log and ids in one scope.
 */
#include "engine/ui/UIEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::ui::ListenerId;
using engine::ui::UIEvent;

namespace {

TEST(UIEventTest, ListenersRunInAddOrderAndRemoveById) {
    UIEvent<int> e;
    std::vector<std::string> log;
    ListenerId a = e.AddListener([&](int v) { log.push_back("a" + std::to_string(v)); });
    ListenerId b = e.AddListener([&](int v) { log.push_back("b" + std::to_string(v)); });
    e.AddPersistentListener([&](int v) { log.push_back("p" + std::to_string(v)); });
    EXPECT_NE(a, b);
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"p1", "a1", "b1"})) << "authored listeners first";
    EXPECT_TRUE(e.RemoveListener(a));
    EXPECT_FALSE(e.RemoveListener(a)) << "removing twice finds nothing";
    log.clear();
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"p2", "b2"}));
    e.RemoveAllListeners();
    log.clear();
    e.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"p3"})) << "RemoveAllListeners keeps authored listeners";
    EXPECT_EQ(e.GetListenerCount(), 0u);
    EXPECT_EQ(e.GetPersistentEventCount(), 1u);
    EXPECT_EQ(e.AddListener(nullptr), 0u) << "an empty function is not added";
}

TEST(UIEventTest, ListenersMayRemoveThemselvesAndOthersWhileRunning) {
    UIEvent<> e;
    std::vector<std::string> log;
    // Declared before the lambdas because they are captured by reference: later is still 0 when
    // the self listener is registered and gets its real id before Invoke reads it.
    ListenerId self = 0, later = 0;
    e.AddListener([&] { log.push_back("first"); });
    self = e.AddListener([&] {
        log.push_back("self");
        e.RemoveListener(self);
        e.RemoveListener(later);
        e.AddListener([&] { log.push_back("added"); });
    });
    e.AddListener([&] { log.push_back("third"); });
    later = e.AddListener([&] { log.push_back("later"); });
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "self", "third"}))
        << "a removed listener that has not run is skipped; one added waits for the next call";
    log.clear();
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third", "added"}));
    EXPECT_EQ(e.GetListenerCount(), 3u);
}

TEST(UIEventTest, RemoveAllDuringInvokeStopsTheRestAndReentryWorks) {
    UIEvent<int> e;
    std::vector<int> seen;
    e.AddListener([&](int v) {
        seen.push_back(v);
        if (v == 1) e.Invoke(2);  // a listener changing the same control
    });
    e.AddListener([&](int v) {
        seen.push_back(10 + v);
        if (v == 1) e.RemoveAllListeners();
    });
    e.AddListener([&](int v) { seen.push_back(100 + v); });
    e.Invoke(1);
    // Invoke(1) logs 1, then the nested Invoke(2) runs through the list and logs 2, 12 and 102.
    // Back in the outer call the second listener logs 11 and clears the list, so 101 never
    // appears.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 12, 102, 11}));
    EXPECT_EQ(e.GetListenerCount(), 0u);
}

}  // namespace
