// The editor's event bus and its singleton base.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "authoring/EventManager.h"
#include "authoring/Singleton.h"

namespace {

using vaskor::tools::EventManager;
using vaskor::tools::Events;
using vaskor::tools::IEvent;
using vaskor::tools::LoadEvent;

// Checks how the bus keeps and calls its listeners, how event payloads are filled, and how the
// singleton base makes and forgets instances. Each event has its own list, a listener's id is its
// slot in that list, and Dispatch calls the slots in order before it returns. The bus is itself a
// singleton shared between tests, so the fixture releases it before and after each one.
class EventBus : public ::testing::Test {
protected:
    void SetUp() override { EventManager::Release(); }
    // Handlers capture the test's local variables by reference, so they must not stay on the bus
    // once the test body has ended.
    void TearDown() override { EventManager::Release(); }
};

TEST_F(EventBus, IdsArePositionsAndStayAfterDeletion) {
    auto& bus = EventManager::I();
    std::vector<int> called;
    EXPECT_EQ(bus.AddListener(Events::UI_OPEN, [&](IEvent*) { called.push_back(0); }), 0);
    EXPECT_EQ(bus.AddListener(Events::UI_OPEN, [&](IEvent*) { called.push_back(1); }), 1);
    // Deleting empties slot 0 but keeps it, so id 1 still names the second listener and the next
    // one gets 2. Closing the gap would make ids already handed out point at the wrong listener.
    bus.DelListener(Events::UI_OPEN, 0);
    bus.Dispatch(Events::UI_OPEN);
    EXPECT_EQ(called, (std::vector<int>{1}));
    EXPECT_EQ(bus.AddListener(Events::UI_OPEN, [&](IEvent*) { called.push_back(2); }), 2);
    // Another event's list starts at 0 again.
    EXPECT_EQ(bus.AddListener(Events::UI_CLOSE, [](IEvent*) {}), 0);
}

TEST_F(EventBus, DispatchHandsThePayloadInOrderAndTwiceForARepeatedHandler) {
    auto& bus = EventManager::I();
    std::vector<std::string> seen;
    // The cast gives null for a payload of another type or for none, so this handler fits only
    // events dispatched with a LoadEvent.
    auto handler = [&](IEvent* e) { seen.push_back(dynamic_cast<LoadEvent*>(e)->resName); };
    bus.AddListener(Events::Editor_LoadScene, handler);
    bus.AddListener(Events::Editor_LoadScene, [&](IEvent*) { seen.push_back("second"); });
    bus.AddListener(Events::Editor_LoadScene, handler);
    LoadEvent e("Map01");
    bus.Dispatch(Events::Editor_LoadScene, &e);
    EXPECT_EQ(seen, (std::vector<std::string>{"Map01", "second", "Map01"}));
}

TEST_F(EventBus, EventsWithoutListenersDoNothing) {
    auto& bus = EventManager::I();
    int calls = 0;
    bus.AddListener(Events::UI_OPEN, [&](IEvent*) { ++calls; });
    bus.Dispatch(Events::Map_Trigger_Update);
    bus.Dispatch(Events::DEL_MAP_AREA_SCOPE);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(bus.SlotCount(Events::Map_Trigger_Update), 0u);
    // Deleting on an event without a list, or an unknown slot, changes nothing.
    bus.DelListener(Events::Map_Grid_Click, 0);
    // Slot 7 is past the end of a list of one; the count of 1 below shows that the real listener
    // is still there.
    bus.DelListener(Events::UI_OPEN, 7);
    bus.Dispatch(Events::UI_OPEN);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventBus, ListenerAddedDuringDispatchRunsInTheSamePass) {
    auto& bus = EventManager::I();
    std::vector<std::string> order;
    bus.AddListener(Events::EDITOR_SCENE_LOADED, [&](IEvent*) {
        order.push_back("first");
        // The guard adds the second listener on the first run alone. The 64 further events then
        // make the bus's storage grow while this list is being walked, so the pass must notice the
        // longer list and hold nothing that growth would move.
        if (order.size() == 1)
            bus.AddListener(Events::EDITOR_SCENE_LOADED, [&](IEvent*) { order.push_back("added"); });
        // Growing other events' lists while this one runs is safe too.
        for (int i = 0; i < 64; ++i) bus.AddListener(static_cast<Events>(100 + i), [](IEvent*) {});
    });
    bus.Dispatch(Events::EDITOR_SCENE_LOADED);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "added"}));
}

TEST_F(EventBus, FailingListenerEndsThePassAndReachesTheCaller) {
    auto& bus = EventManager::I();
    std::vector<int> called;
    bus.AddListener(Events::UI_CLOSE, [&](IEvent*) { called.push_back(0); });
    bus.AddListener(Events::UI_CLOSE, [&](IEvent*) { throw std::runtime_error("listener failed"); });
    bus.AddListener(Events::UI_CLOSE, [&](IEvent*) { called.push_back(2); });
    EXPECT_THROW(bus.Dispatch(Events::UI_CLOSE), std::runtime_error);
    EXPECT_EQ(called, (std::vector<int>{0}));
}

TEST(EditorPayloads, EachObjEventConstructorSetsOneField) {
    int cell = 3;
    vaskor::tools::ObjEvent byObj(&cell);
    EXPECT_EQ(*std::any_cast<int*>(byObj.obj), 3);
    EXPECT_EQ(byObj.type, "");
    EXPECT_EQ(byObj.state, 0);
    // A literal could be stored in a std::any as well; it has to land in the text field and leave
    // obj empty.
    vaskor::tools::ObjEvent byText("mode");
    EXPECT_FALSE(byText.obj.has_value());
    EXPECT_EQ(byText.type, "mode");
    vaskor::tools::ObjEvent byState(2);
    EXPECT_FALSE(byState.obj.has_value());
    EXPECT_EQ(byState.state, 2);
}

// A manager whose Init reaches its own instance through I().
class Counter : public vaskor::tools::Singleton<Counter> {
public:
    static inline int inits = 0;
    static inline Counter* seenInInit = nullptr;
    int value = 0;

protected:
    void Init() override {
        ++inits;
        // I() must already give the instance being made; running Init again from here would
        // recurse without end.
        seenInInit = &Counter::I();
        value = 42;
    }
    void Dispose() override { ADD_FAILURE() << "Release must not dispose"; }
};

TEST(EditorSingleton, InitRunsOncePerCreationAndReleaseForgets) {
    Counter::Release();
    // The counter is static and survives Release, so an earlier test may have left it above 0.
    Counter::inits = 0;
    Counter& first = Counter::I();
    first.StartUp();
    EXPECT_EQ(Counter::inits, 1);
    EXPECT_EQ(Counter::seenInInit, &first);
    EXPECT_EQ(first.value, 42);
    EXPECT_EQ(&Counter::I(), &first);
    EXPECT_EQ(Counter::inits, 1);

    // Holding the old instance also keeps its address taken, so the comparison below can't be
    // misled by a new object at the same place.
    auto kept = Counter::Shared();
    Counter::Release();
    EXPECT_FALSE(Counter::Exists());
    Counter& second = Counter::I();
    EXPECT_NE(&second, kept.get());
    EXPECT_EQ(Counter::inits, 2);
    EXPECT_EQ(kept->value, 42);  // the old instance lives on for who holds it
    Counter::Release();
}

TEST_F(EventBus, ReleasedManagersListenersStayOnTheBus) {
    // The bus itself released and made again starts empty; listeners of a
    // released manager (which the bus holds) keep being called.
    int calls = 0;
    EventManager::I().AddListener(Events::UI_OPEN, [&](IEvent*) { ++calls; });
    Counter::Release();
    Counter::I();
    auto old = Counter::Shared();
    // The listener shares ownership of the old instance through the captured pointer, so its value
    // is still added after the singleton has been replaced: 1 + 42 = 43.
    EventManager::I().AddListener(Events::UI_OPEN, [old, &calls](IEvent*) { calls += old->value; });
    Counter::Release();
    Counter::I();
    EventManager::I().Dispatch(Events::UI_OPEN);
    EXPECT_EQ(calls, 43);
    EventManager::Release();
    EventManager::I().Dispatch(Events::UI_OPEN);
    EXPECT_EQ(calls, 43);
    Counter::Release();
}

}  // namespace
