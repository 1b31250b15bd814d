#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "content/ReferenceMap.h"

namespace {

using vaskor::content::ReferenceContainer;
using vaskor::content::ReferenceMap;

// Each id's container counts a number of its own, so a container found
// under the wrong id (or one left behind by a removal) shows.
int Mark(int id) { return id % 7 + 1; }

void Check(ReferenceMap& map, const std::vector<int>& ids, const std::set<int>& live) {
    for (int id : ids) {
        const ReferenceContainer* c = map.Find(id);
        if (!live.count(id)) {
            EXPECT_EQ(c, nullptr) << id;
            continue;
        }
        ASSERT_NE(c, nullptr) << id;
        EXPECT_EQ(c->ReferenceCount(), Mark(id)) << id;
    }
    std::set<int> seen;
    for (auto [id, c] : map) {
        EXPECT_TRUE(seen.insert(id).second) << id;
        EXPECT_EQ(c.ReferenceCount(), Mark(id)) << id;
    }
    EXPECT_EQ(seen, live);
}

TEST(ReferenceMapTest, RemovalsKeepEveryOtherIdWithItsOwnContainer) {
    struct Case {
        const char* name;
        size_t room;  // the map's room at the start
        int ids;      // ids per trial, half of them removed
        int trials;
    };
    // Small full tables (runs of taken slots wrap round the end), and one
    // that grows on the way.
    const Case cases[] = {{"sixteen slots", 8, 8, 3000}, {"grows", 0, 700, 3}};
    std::mt19937 random(7);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (int t = 0; t < k.trials; ++t) {
            ReferenceMap map(k.room);
            std::set<int> live;
            std::vector<int> ids;
            while (static_cast<int>(ids.size()) < k.ids) {
                const int id = std::uniform_int_distribution<int>(1, 1 << 30)(random);
                if (!live.insert(id).second) continue;
                ids.push_back(id);
                ReferenceContainer& c = map.Insert(id);
                for (int i = 0; i < Mark(id); ++i) c.Reference();
            }
            std::vector<int> order = ids;
            std::shuffle(order.begin(), order.end(), random);
            for (size_t i = 0; i < order.size() / 2; ++i) {
                map.Erase(order[i]);
                live.erase(order[i]);
            }
            Check(map, ids, live);
            if (HasFailure()) return;
            // A removed id comes back with a new container.
            EXPECT_EQ(map.Insert(order[0]).ReferenceCount(), 0);
        }
    }
}

}  // namespace
