/*
 * Tests the quadtree and its rectangle type on their own, without an engine or a camera. Small
 * hand-built trees pin down where a value is placed, when a branch splits and how touching edges
 * count. Larger random runs compare searches with two references: a brute-force map of the stored
 * rectangles and a walk that visits every branch. Helpers read the tree through its root, so
 * branch layout and result order are checked as well as the set of values found. Branches and
 * leaves are recycled through static pools shared by all trees of the same value type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <unordered_map>
#include <vector>

#include "worldmap/quadtree/Quad.h"
#include "worldmap/quadtree/QuadTree.h"

namespace {

using vaskor::worldmap::Quad;
using Tree = vaskor::worldmap::QuadTree<int>;

class QuadTreeTest : public ::testing::Test {
protected:
    // Runs after the test body's local trees are destroyed, so whatever they gave to the static
    // pools is dropped too. Tests that compare exact pool counts depend on starting with empty
    // pools.
    void TearDown() override { Tree::ClearPools(); }
};

// The quadrant path from the root to the branch holding a value.
std::vector<int> PathOf(const Tree& tree, int value) {
    // An empty path means the value sits in the root; the single entry -1 means it was not found,
    // which no real quadrant index can be confused with.
    std::vector<int> path;
    std::function<bool(const Tree::Branch&)> walk = [&](const Tree::Branch& b) {
        for (const auto& e : b.entries())
            if (e.value == value) return true;
        for (int i = 0; i < 4; ++i) {
            if (!b.branches[i]) continue;
            // The index is pushed before descending and popped when that subtree lacks the value,
            // so on success the path holds just the steps that led to it.
            path.push_back(i);
            if (walk(*b.branches[i])) return true;
            path.pop_back();
        }
        return false;
    };
    return walk(tree.root()) ? path : std::vector<int>{-1};
}

// A search over every branch, without skipping any: the order the results
// must come in.
void FullWalk(const Tree::Branch& b, const Quad& q, std::vector<int>& out) {
    // A branch's own entries come before its children, and children follow in quadrant order 0 to
    // 3. A search that skips subtrees must still deliver its hits in this order.
    for (const auto& e : b.entries())
        if (q.Intersects(e.quad)) out.push_back(e.value);
    for (auto* c : b.branches)
        if (c) FullWalk(*c, q, out);
}

// Three rules with different edges: two rectangles must overlap by more than a border to
// intersect, a rectangle may touch the border and still be contained, and a point on the border is
// outside. The zero-width case (0, 0, 0, 10) shows the gap between them: it is contained in the
// square but does not intersect it.
TEST(Quad, IntersectionIsStrictContainmentInclusivePointsStrict) {
    const Quad a(0, 0, 10, 10);
    struct Case {
        Quad other;
        bool intersects, contains;
    } cases[] = {
        {{5, 5, 15, 15}, true, false},  {{10, 0, 20, 10}, false, false},  // touching on MaxX
        {{-5, 10, 5, 20}, false, false}, {{0, 0, 10, 10}, true, true},     // equal: both
        {{2, 2, 3, 3}, true, true},      {{0, 0, 0, 10}, false, true},     // zero width on the border
        {{-1, -1, 11, 11}, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a.Intersects(c.other), c.intersects) << c.other.MinX << "," << c.other.MinY;
        EXPECT_EQ(a.Contains(c.other), c.contains) << c.other.MinX << "," << c.other.MinY;
    }
    EXPECT_TRUE(a.Contains(5, 5));
    EXPECT_FALSE(a.Contains(0, 5));
    EXPECT_FALSE(a.Contains(5, 10));
    // Quad::Min() serves as the "no rectangle" answer of Update and Delete, so it must not
    // intersect real rectangles from either side.
    EXPECT_FALSE(Quad::Min().Intersects(a));
    EXPECT_FALSE(a.Intersects(Quad::Min()));
    EXPECT_EQ(Quad::Min().MinX, -3.4028235e38f);
    EXPECT_NE(Quad(1, 2, 3, 4), Quad(1, 2, 3, 5));
    // Equal rectangles must hash alike, or hashed lookups by rectangle would miss.
    EXPECT_EQ(Quad(1, 2, 3, 4).Hash(), Quad(1, 2, 3, 4).Hash());
}

TEST_F(QuadTreeTest, FourthInsertSplitsRootAndChildKeepsCrossingLeaves) {
    Tree tree(4, 0, 0, 100, 100);
    for (int v = 1; v <= 3; ++v) tree.Insert(v, Quad(20, 20, 30, 30));
    EXPECT_FALSE(tree.root().split);
    // With a split count of 4 the fourth leaf splits the root, and all four fit its quadrant 0
    // (0..50). The child then also holds four and splits, but its middle line is at 25 and the
    // leaves span 20..30, so they stay there. Children are created on demand, which leaves the
    // other three root slots null and the branch count at 2.
    tree.Insert(4, Quad(20, 20, 30, 30));
    const auto& root = tree.root();
    EXPECT_TRUE(root.split);
    EXPECT_TRUE(root.entries().empty());
    ASSERT_NE(root.branches[0], nullptr);
    EXPECT_EQ(root.branches[1], nullptr);
    EXPECT_EQ(root.branches[2], nullptr);
    EXPECT_EQ(root.branches[3], nullptr);
    const auto& child = *root.branches[0];
    EXPECT_EQ(child.quadrant(0), Quad(0, 0, 25, 25));
    EXPECT_TRUE(child.split) << "the child splits when the fourth leaf arrives";
    ASSERT_EQ(child.entries().size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(child.entries()[i].value, i + 1) << "arrival order is kept";
    EXPECT_EQ(tree.CountBranches(), 2);
}

// The middle lines are at 50. Quadrants are tried in the order lower left, lower right, upper
// right, upper left, and the first that contains the rectangle, borders included, takes it. A
// rectangle on a shared line therefore goes to the lowest index that fits.
TEST_F(QuadTreeTest, PlacementFollowsInclusiveContainmentInQuadrantOrder) {
    struct Case {
        Quad rect;
        std::vector<int> path;
        const char* why;
    } cases[] = {
        {{10, 10, 50, 20}, {0}, "MaxX on midX still fits quadrant 0"},
        {{50, 10, 50, 20}, {0}, "zero width on midX below midY: quadrants 0 and 1, 0 first"},
        {{50, 10, 60, 20}, {1}, "MinX on midX"},
        {{60, 60, 70, 70}, {2}, "upper right"},
        {{10, 60, 20, 70}, {3}, "upper left"},
        {{40, 60, 50, 70}, {3}, "MaxX on midX above midY"},
        {{50, 50, 50, 50}, {0}, "the centre point"},
        {{40, 40, 60, 60}, {}, "crossing both middle lines stays in the root"},
        {{-10, 10, 5, 20}, {}, "partly outside the region stays in the root"},
        {{200, 200, 210, 210}, {}, "wholly outside stays in the root"},
    };
    for (const auto& c : cases) {
        Tree tree(2, 0, 0, 100, 100);
        // This leaf fits no quadrant and keeps its place in the root, so the next insert reaches
        // the split count of 2 and forces the split. Without it the tested value would stay in the
        // unsplit root and its path would be empty in each case.
        tree.Insert(99, Quad(300, 300, 301, 301));  // outside: stays in the root
        tree.Insert(1, c.rect);
        EXPECT_EQ(PathOf(tree, 1), c.path) << c.why;
        std::vector<int> found;
        // The query is one unit wider on each side because intersection is strict: searching for
        // the point (50, 50, 50, 50) with its own rectangle would find nothing.
        EXPECT_TRUE(tree.SearchArea(Quad(c.rect.MinX - 1, c.rect.MinY - 1, c.rect.MaxX + 1, c.rect.MaxY + 1), found))
            << c.why;
        EXPECT_NE(std::find(found.begin(), found.end(), 1), found.end()) << c.why;
    }
}

TEST_F(QuadTreeTest, SearchesSkipTouchingRectanglesAndBorderPoints) {
    Tree tree(4, 0, 0, 100, 100);
    // The four-number form takes the lower corner and the size, not the centre.
    tree.Insert(1, 10, 10, 10, 10);  // (10, 10, 20, 20)
    tree.Insert(2, Quad(150, 150, 160, 160));
    // The stale 42 shows that a search without hits still empties the list and does not append to
    // it.
    std::vector<int> out{42};
    EXPECT_FALSE(tree.SearchArea(Quad(20, 10, 30, 20), out)) << "touching on MaxX";
    EXPECT_TRUE(out.empty()) << "the list is emptied first";
    EXPECT_FALSE(tree.SearchPoint(20, 15, out)) << "a border point";
    EXPECT_TRUE(tree.SearchPoint(15, 15, out));
    EXPECT_EQ(out, std::vector<int>{1});
    EXPECT_TRUE(tree.SearchArea(Quad(155, 155, 156, 156), out)) << "outside the region, found in the root";
    EXPECT_EQ(out, std::vector<int>{2});
    // The query encloses the whole region, but the root may hold leaves lying outside the region.
    // Value 2 at 150 must still be compared with the query and left out.
    EXPECT_TRUE(tree.SearchArea(Quad(-1, -1, 101, 101), out)) << "the whole region with room";
    EXPECT_EQ(out, std::vector<int>{1}) << "the root's leaf outside the region is still tested";
}

TEST_F(QuadTreeTest, InsertAgainMovesUpdateAndDeleteAnswerRectangles) {
    Tree tree(2, 0, 0, 100, 100);
    tree.Insert(1, Quad(10, 10, 20, 20));
    tree.Insert(2, Quad(60, 60, 70, 70));
    tree.Insert(3, Quad(80, 10, 90, 20));
    std::vector<int> out;
    // Inserting a stored value replaces its rectangle: the old place no longer answers, the new
    // one does, and the count stays 3.
    tree.Insert(1, Quad(60, 10, 65, 15));  // moves
    EXPECT_FALSE(tree.SearchArea(Quad(10, 10, 20, 20), out));
    EXPECT_TRUE(tree.SearchArea(Quad(60, 10, 65, 15), out));
    EXPECT_EQ(tree.Count(), 3u);

    // Update takes a corner and a size and returns the stored rectangle: 5 + 2 = 7 and 5 + 3 = 8.
    EXPECT_EQ(tree.Update(2, 5, 5, 2, 3), Quad(5, 5, 7, 8));
    EXPECT_TRUE(tree.SearchPoint(6, 6, out));
    EXPECT_EQ(out, std::vector<int>{2});
    EXPECT_EQ(tree.Update(7, 0, 0, 1, 1), Quad::Min());
    EXPECT_FALSE(tree.Contains(7)) << "Update inserts nothing";

    // Delete returns the rectangle that was stored. A second delete finds nothing and returns
    // Quad::Min().
    EXPECT_EQ(tree.Delete(3), Quad(80, 10, 90, 20));
    EXPECT_EQ(tree.Delete(3), Quad::Min());
    // Values 1 and 2 still lie in the region, so the search itself may succeed; the check fails
    // just when 3 is among the hits.
    EXPECT_FALSE(tree.SearchArea(Quad(0, 0, 100, 100), out) && std::count(out.begin(), out.end(), 3));
}

TEST_F(QuadTreeTest, BranchesStayUntilClearAndGoBackToThePools) {
    Tree tree(2, 0, 0, 100, 100);
    // Forty unit squares along the diagonal, from (0, 0) to (79, 79), split the tree several
    // levels deep.
    for (int v = 0; v < 40; ++v) tree.Insert(v, Quad(v * 2.0f, v * 2.0f, v * 2.0f + 1, v * 2.0f + 1));
    const int branches = tree.CountBranches();
    ASSERT_GT(branches, 4);
    for (int v = 0; v < 40; ++v) tree.Delete(v);
    EXPECT_EQ(tree.CountBranches(), branches) << "removing leaves never merges branches";
    // Leaves return to the pool as soon as they are deleted, whereas emptied branches stay in the
    // tree until Clear.
    EXPECT_EQ(Tree::PooledLeaves(), 40u);
    tree.Clear();
    EXPECT_EQ(tree.CountBranches(), 1);
    // Clear gives back every branch except the root, hence the count minus one.
    EXPECT_EQ(Tree::PooledBranches(), static_cast<size_t>(branches - 1));
    // The root keeps its region and pooled branches come back into use.
    for (int v = 0; v < 40; ++v) tree.Insert(v, Quad(v * 2.0f, v * 2.0f, v * 2.0f + 1, v * 2.0f + 1));
    // Equal inserts in equal order build the same number of branches, and all forty pooled leaves
    // are in use again.
    EXPECT_EQ(tree.CountBranches(), branches);
    EXPECT_EQ(Tree::PooledLeaves(), 0u);
    Tree::ClearPools();
    EXPECT_EQ(Tree::PooledBranches(), 0u);
}

TEST_F(QuadTreeTest, CoincidentPointsStopSplittingAndStayFindable) {
    Tree tree(4, 0, 0, 100, 100);
    // Coincident points fall into the same quadrant at each level, so splitting cannot separate
    // them. The depth limit ends the descent, which leaves one chain of at most kMaxDepth branches
    // below the root.
    for (int v = 0; v < 50; ++v) tree.Insert(v, Quad(30, 30, 30, 30));
    EXPECT_LE(tree.CountBranches(), Tree::kMaxDepth + 1);
    std::vector<int> out;
    EXPECT_TRUE(tree.SearchArea(Quad(29, 29, 31, 31), out));
    EXPECT_EQ(out.size(), 50u);
    // Zero-size rectangles on an exact quadrant corner too.
    Tree corner(1, 0, 0, 1, 1);
    // A split count of 1 splits on the very first leaf, and (0, 0) lies on the lower corner of
    // quadrant 0 at every level, so this too would go down without end but for the limit.
    for (int v = 0; v < 10; ++v) corner.Insert(v, Quad(0, 0, 0, 0));
    EXPECT_TRUE(corner.SearchArea(Quad(-1, -1, 1, 1), out));
    EXPECT_EQ(out.size(), 10u);
}

TEST_F(QuadTreeTest, FindCollisionsWalksOwnBranchBelowThenAncestors) {
    Tree tree(2, 0, 0, 100, 100);
    tree.Insert(1, Quad(40, 40, 60, 60));  // crosses the middle: root
    tree.Insert(2, Quad(10, 10, 20, 20));  // quadrant 0
    tree.Insert(3, Quad(45, 45, 48, 48));  // quadrant 0, inside 1
    // The middle line of quadrant 0 is at 25. Value 4 (15..30) crosses it and stays in that
    // branch, while 2 (10..20) has moved one level down, so the hit on 2 comes from below.
    tree.Insert(4, Quad(15, 15, 30, 30));  // quadrant 0
    tree.Insert(5, Quad(70, 70, 80, 80));
    std::vector<int> out{7};
    tree.FindCollisions(4, out);
    std::set<int> got(out.begin(), out.end());
    EXPECT_EQ(got, (std::set<int>{2})) << "4 meets 2 only";
    // Value 3 (45..48) lies deeper than 1, which crosses the root's middle lines. Its hit is found
    // by going up through the ancestors.
    tree.FindCollisions(3, out);
    EXPECT_EQ(out, std::vector<int>{1}) << "an ancestor's leaf";
    // From the root the search goes down. 3 overlaps 1, while 2 ends at 20, 4 at 30 and 5 starts
    // at 70.
    tree.FindCollisions(1, out);
    std::set<int> below(out.begin(), out.end());
    EXPECT_EQ(below, (std::set<int>{3})) << "the leaves below, the value itself skipped";
    // A value that is not stored gives an empty list, and the earlier result is cleared.
    tree.FindCollisions(42, out);
    EXPECT_TRUE(out.empty());
}

// Random rectangles (some outside the region, some of zero size, some
// reversed), moves and deletes against a brute-force list: the same values, in the full walk's
// order.
// Every branch's own values in order, depth first, children in quadrant
// order, with a mark for each empty child slot: equal only for equal trees.
std::vector<int> Shape(const Tree::Branch& b) {
    std::vector<int> out;
    std::function<void(const Tree::Branch&)> walk = [&](const Tree::Branch& x) {
        // The marks are negative while stored values are 0 or more, so they cannot be mistaken for
        // each other: -2 a split branch, -3 an unsplit one, -1 an empty child slot, -4 the end of
        // a branch.
        out.push_back(x.split ? -2 : -3);
        for (const auto& e : x.entries()) out.push_back(e.value);
        for (auto* c : x.branches) {
            if (c) walk(*c);
            else out.push_back(-1);
        }
        out.push_back(-4);
    };
    walk(b);
    return out;
}

// Inserts, new values and moves of values still waiting among them, come out
// as the same tree whether each one is read back at once or none is until
// the end; so do counts and lookups made between them.
TEST_F(QuadTreeTest, ATreeReadOnlyAtTheEndEqualsOneReadAfterEveryInsert) {
    std::mt19937 rng(76);
    std::uniform_real_distribution<float> pos(-20, 520), size(0, 12);
    for (int splitCount : {1, 3, 16}) {
        // With 40 ids nearly all of the 3000 inserts are moves; with 5000 most are new values.
        // Positions from -20 to 520 also put some rectangles outside the region.
        for (int ids : {40, 400, 5000}) {
            std::uniform_int_distribution<int> pick(0, ids - 1);
            Tree eager(splitCount, 0, 0, 500, 500), lazy(splitCount, 0, 0, 500, 500);
            std::vector<int> out;
            std::set<int> stored;
            for (int step = 0; step < 3000; ++step) {
                const int id = pick(rng);
                const float x = pos(rng), y = pos(rng);
                const Quad q(x, y, x + size(rng), y + size(rng));
                eager.Insert(id, q);
                // The result is not used; the search makes this tree place each insert before the
                // next one arrives.
                eager.SearchPoint(x, y, out);
                lazy.Insert(id, q);
                stored.insert(id);
                // Count and Contains must take waiting inserts into account, and asking them must
                // not change the tree that comes out in the end.
                if (step % 97 == 0) {
                    EXPECT_EQ(lazy.Count(), stored.size());
                    EXPECT_TRUE(lazy.Contains(id));
                }
            }
            SCOPED_TRACE(testing::Message() << "split count " << splitCount << ", ids " << ids);
            EXPECT_EQ(lazy.Count(), stored.size());
            EXPECT_EQ(Shape(lazy.root()), Shape(eager.root()));
            EXPECT_EQ(lazy.CountBranches(), eager.CountBranches());
        }
        // Both trees of each round are gone by now. The pools last across the three id ranges, so
        // later rounds build on recycled branches and leaves.
        Tree::ClearPools();
    }
}

TEST_F(QuadTreeTest, MatchesBruteForceOnRandomData) {
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> pos(-50, 1050), size(0, 40);
    std::uniform_int_distribution<int> pick(0, 2999);
    for (int splitCount : {1, 4, 16}) {
        Tree tree(splitCount, 0, 0, 1000, 1000);
        std::unordered_map<int, Quad> truth;
        // About one side in ten is zero and about one width in twenty is negated, so degenerate
        // and reversed rectangles pass through each operation.
        auto randomQuad = [&] {
            float x = pos(rng), y = pos(rng);
            float w = (pick(rng) % 10 == 0) ? 0 : size(rng), h = (pick(rng) % 10 == 0) ? 0 : size(rng);
            if (pick(rng) % 20 == 0) w = -w;  // reversed: stored as given
            return Quad(x, y, x + w, y + h);
        };
        // Of every five steps three insert, one updates and one deletes. With 3000 ids, many of
        // these hit a stored value and many do not.
        for (int step = 0; step < 6000; ++step) {
            int id = pick(rng);
            switch (step % 5) {
                case 0:
                case 1:
                case 2: {
                    Quad q = randomQuad();
                    tree.Insert(id, q);
                    truth[id] = q;
                    break;
                }
                case 3: {
                    Quad q = randomQuad();
                    Quad got = tree.Update(id, q.MinX, q.MinY, q.MaxX - q.MinX, q.MaxY - q.MinY);
                    if (truth.count(id)) {
                        // The returned rectangle is kept, not q: x + (MaxX - x) may round to a
                        // slightly different float than MaxX, and the later comparisons are exact.
                        truth[id] = got;
                        EXPECT_NE(got, Quad::Min());
                    } else {
                        EXPECT_EQ(got, Quad::Min());
                    }
                    break;
                }
                case 4: {
                    Quad got = tree.Delete(id);
                    // The count check comes first because operator[] on the map would add a
                    // missing id and spoil the reference.
                    EXPECT_EQ(got, truth.count(id) ? truth[id] : Quad::Min());
                    truth.erase(id);
                    break;
                }
            }
        }
        ASSERT_EQ(tree.Count(), truth.size());
        std::vector<int> out, walk;
        for (int k = 0; k < 300; ++k) {
            Quad q = randomQuad();
            // Queries are enlarged by up to 120 per axis so that they usually cover several
            // rectangles and the order check has something to compare.
            q.MaxX += size(rng) * 3;
            q.MaxY += size(rng) * 3;
            tree.SearchArea(q, out);
            walk.clear();
            FullWalk(tree.root(), q, walk);
            EXPECT_EQ(out, walk) << "pruned search keeps the full walk's order";
            std::set<int> expect;
            for (auto& [v, r] : truth)
                if (q.Intersects(r)) expect.insert(v);
            EXPECT_EQ(std::set<int>(out.begin(), out.end()), expect);
            // Turning the hits into a set hides duplicates, so the sizes are compared separately.
            EXPECT_EQ(out.size(), expect.size()) << "no value twice";

            float px = pos(rng), py = pos(rng);
            tree.SearchPoint(px, py, out);
            std::set<int> expectPoint;
            for (auto& [v, r] : truth)
                if (r.Contains(px, py)) expectPoint.insert(v);
            EXPECT_EQ(std::set<int>(out.begin(), out.end()), expectPoint);

            int id = pick(rng);
            tree.FindCollisions(id, out);
            std::set<int> expectHits;
            // For an id that is not stored the expected set stays empty, and truth[id] is not
            // evaluated, so the map is left unchanged.
            if (truth.count(id))
                for (auto& [v, r] : truth)
                    if (v != id && truth[id].Intersects(r)) expectHits.insert(v);
            EXPECT_EQ(std::set<int>(out.begin(), out.end()), expectHits) << "collisions of " << id;
        }
    }
}

}  // namespace
