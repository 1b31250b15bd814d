#include <gtest/gtest.h>

#include <vector>

#include "engine/OrderedRegistry.h"

namespace engine {
namespace {

struct Item {
    int id = 0;

private:
    template <class>
    friend class engine::OrderedRegistry;
    size_t registrySlot_ = 0;
};

std::vector<int> Ids(const OrderedRegistry<Item>& r) {
    std::vector<int> out;
    for (Item* i : r) out.push_back(i->id);
    return out;
}

// Leaving in any order keeps the others in registration order, across the
// pass that closes the holes; a second removal of one item does nothing.
TEST(OrderedRegistryTest, RemovalsKeepTheOrderOfWhatIsLeft) {
    std::vector<Item> items(8);
    OrderedRegistry<Item> r;
    for (int i = 0; i < 8; ++i) {
        items[i].id = i;
        r.Add(&items[i]);
    }
    r.Remove(&items[0]);
    r.Remove(&items[5]);
    r.Remove(&items[5]);
    EXPECT_EQ(Ids(r), (std::vector<int>{1, 2, 3, 4, 6, 7}));
    EXPECT_EQ(r.size(), 6u);
    r.Remove(&items[2]);
    r.Remove(&items[7]);
    r.Remove(&items[1]);  // holes pass half: the list is closed up
    EXPECT_EQ(Ids(r), (std::vector<int>{3, 4, 6}));
    r.Remove(&items[4]);  // slots were renumbered by the close-up
    r.Add(&items[0]);
    EXPECT_EQ(Ids(r), (std::vector<int>{3, 6, 0}));
    r.Remove(&items[3]);
    r.Remove(&items[6]);
    r.Remove(&items[0]);
    EXPECT_TRUE(r.empty());
    EXPECT_TRUE(Ids(r).empty());
}

// An item registered inside a loop is visited at its end.
TEST(OrderedRegistryTest, AnItemAddedDuringALoopIsVisitedLast) {
    std::vector<Item> items(40);
    OrderedRegistry<Item> r;
    items[0].id = 0;
    r.Add(&items[0]);
    std::vector<int> seen;
    int next = 1;
    for (Item* i : r) {
        seen.push_back(i->id);
        if (next < 40) {
            items[next].id = next;
            r.Add(&items[next++]);  // grows the list past its capacity
        }
    }
    EXPECT_EQ(seen.size(), 40u);
    EXPECT_EQ(seen.back(), 39);
}

}  // namespace
}  // namespace engine
