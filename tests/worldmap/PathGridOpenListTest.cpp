// The map path grid's open list against the literal list it stands for: the
// list in arrival order, scanned in full, the best so far replaced by a cell
// with a smaller hCost and (a greater weight, or an equal weight and an
// fCost not greater). Random arrivals, cost drops and takes over small value
// ranges, so ties and equal keys are everywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "worldmap/PathGridOpenList.h"

namespace {

using vaskor::worldmap::PathGridOpenList;

struct Item {
    int32_t cell;
    int weight, f, h;
};

bool Replaces(const Item& c, const Item& b) {
    return (c.weight > b.weight && c.h < b.h) || (c.weight == b.weight && c.f <= b.f && c.h < b.h);
}

TEST(PathGridOpenListTest, TakesWhatTheLiteralScanTakes) {
    struct Case {
        uint32_t seed;
        int maxWeight, maxF, maxH;
        int cells;
    };
    const Case cases[] = {
        {1, 0, 6, 4, 40},        // equal weights, many ties
        {2, 2, 8, 5, 60},        // weights decide
        {3, 0, 200, 100, 3000},  // wide ranges, long lists (renumbering)
        {4, -1, 5, 3, 500},      // weights at the ends of int
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        std::mt19937 rng(c.seed);
        auto draw = [&](int n) { return n <= 0 ? 0 : static_cast<int>(rng() % static_cast<uint32_t>(n + 1)); };
        auto weight = [&] {
            if (c.maxWeight >= 0) return draw(c.maxWeight);
            const int pick = draw(2);
            return pick == 0 ? INT32_MIN : pick == 1 ? 0 : INT32_MAX;
        };
        PathGridOpenList open;
        for (int round = 0; round < 3; ++round) {  // the list is reused search after search
            open.Reset(c.cells);
            std::vector<Item> literal;
            std::vector<char> taken(static_cast<size_t>(c.cells), 0);
            int32_t next = 0;
            auto push = [&](int32_t cell) {
                const Item it{cell, weight(), draw(c.maxF), draw(c.maxH)};
                literal.push_back(it);
                open.Push(cell, it.h, PathGridOpenList::Key(it.weight, it.f));
            };
            if (round == 1) {  // a start outside the grid comes first
                const Item it{PathGridOpenList::kOutside, 0, draw(c.maxF), draw(c.maxH)};
                literal.push_back(it);
                open.Push(it.cell, it.h, PathGridOpenList::Key(it.weight, it.f));
            } else {
                push(next++);
            }
            int takes = 0;
            while (!literal.empty()) {
                // Up to eight arrivals or cost drops between two takes, as
                // around an expanded cell.
                for (int k = draw(8); k > 0; --k) {
                    if (next < c.cells && draw(2) != 0) {
                        push(next++);
                        continue;
                    }
                    // A listed cell gets better: fCost down (hCost stays).
                    std::vector<size_t> at;
                    for (size_t i = 0; i < literal.size(); ++i)
                        if (literal[i].cell >= 0) at.push_back(i);
                    if (at.empty()) continue;
                    Item& it = literal[at[static_cast<size_t>(draw(static_cast<int>(at.size()) - 1))]];
                    it.f -= draw(3);
                    open.Update(it.cell, it.h, PathGridOpenList::Key(it.weight, it.f));
                }
                size_t best = 0;
                for (size_t i = 1; i < literal.size(); ++i)
                    if (Replaces(literal[i], literal[best])) best = i;
                ASSERT_EQ(open.Take(), literal[best].cell) << "take " << takes;
                if (literal[best].cell >= 0) taken[static_cast<size_t>(literal[best].cell)] = 1;
                literal.erase(literal.begin() + static_cast<std::ptrdiff_t>(best));
                ++takes;
                if (literal.empty() && next < c.cells && takes < 4 * c.cells) push(next++);
            }
            EXPECT_TRUE(open.empty());
            EXPECT_EQ(std::count(taken.begin(), taken.end(), 1), next);
        }
    }
}

}  // namespace
