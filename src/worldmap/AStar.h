#pragma once
// The scripts' weighted grid A* (Vaskor.AStar): a maxX x maxZ grid of
// nodes, each walkable or blocked with an integer weight, searched on eight
// neighbours.
//
// Costs: 14 per diagonal step, 10 per straight one (GetDistance), as 32-bit
// floats. Diagonal steps are taken whatever the two cells beside them are.
// The next node to expand is the open node of lowest weight, then lowest
// fCost, then lowest hCost, then the one that entered the open list first;
// the weight never enters a cost. Costs are not reset between searches (the
// start keeps the costs of an earlier one; ResetGrid clears them); every
// other node gets its costs and parent when a search first reaches it. A
// blocked start is still expanded; a blocked end is never reached.
//
// The open list is a four-ary heap keyed by (weight, fCost, hCost, insertion
// order), which picks exactly the node that a scan of the list in insertion
// order would. Open and closed membership are per-search stamps, so nothing
// is reset before a search.
//
// Sizes come from downloaded scripts: both sides are capped (kMaxSide) and
// so is the cell count (kMaxCells), before anything is allocated. Errors are
// thrown as std::invalid_argument / std::out_of_range (script errors at the
// script interface).

#include <cstdint>
#include <memory>
#include <vector>

#include "worldmap/AStarNode.h"

namespace vaskor::worldmap {

class AStarDebug;

class AStar {
public:
    static constexpr int kMaxSide = 4096;
    static constexpr int64_t kMaxCells = int64_t{1} << 22;

    // Every cell walkable, weight 1.
    AStar(int maxX, int maxZ);
    ~AStar();
    AStar(const AStar&) = delete;
    AStar& operator=(const AStar&) = delete;

    int maxX() const { return store_->maxX(); }
    int maxZ() const { return store_->maxZ(); }
    bool Contains(int x, int z) const { return store_->Contains(x, z); }

    // Weights of the cells x in [starX, endX), z in [starZ, endZ), x outer:
    // values[(x - starX) * (endZ - starZ) + (z - starZ)]. An empty range
    // changes nothing; a non-empty one must lie inside the grid.
    void SetCells(int starX, int starZ, int endX, int endZ, const std::vector<int>& values);
    void SetCell(int x, int z, bool walk);
    void SetCell(int x, int z, int weight);
    bool GetCellWalkable(int x, int z) const;
    int GetCellWeight(int x, int z) const;
    // isWalkable = (value == 0) for every cell, [x * maxZ + z]; weights stay.
    void SetGrid(const std::vector<int>& values);
    // Every cell walkable, weight 1, both costs 0, no parent.
    void ResetGrid();

    // The cell, or none outside the grid.
    std::shared_ptr<AStarNode> GetNode(int x, int z) const;
    AStarNode* NodeAt(int x, int z) { return Contains(x, z) ? store_->Node(store_->IndexOf(x, z)) : nullptr; }

    // The path from the first step after the start to the end, as new nodes
    // (x, z and hCost copied); empty when there is none. The grid nodes along
    // the path are left without parents.
    std::vector<std::shared_ptr<AStarNode>> FindPath(int startX, int startZ, int endX, int endZ);
    // The same with nodes of this grid (anything else counts as outside).
    std::vector<std::shared_ptr<AStarNode>> FindPath(const AStarNode* start, const AStarNode* end);
    // FindPath with the result linked through parentNode, first node first
    // (the last one's parent is none); none for an empty path.
    std::shared_ptr<AStarNode> NodePath(int startX, int startZ, int endX, int endZ);

    // The walkable cell at adj, or none; a diagonal step (both differences 1
    // in size) only when both cells beside it exist and are walkable.
    // `searchTopDown` changes nothing. Not used by the search.
    std::shared_ptr<AStarNode> GetNeighbourNode(int adjX, int adjZ, bool searchTopDown, const AStarNode& current) const;

    static int GetDistance(const AStarNode& a, const AStarNode& b);

    // The optional board that shows cells and paths; none by default.
    void AttachDebug(std::shared_ptr<AStarDebug> debug) { debug_ = std::move(debug); }
    const std::shared_ptr<AStarDebug>& debug() const { return debug_; }

    // Nodes expanded by the last search (diagnostics and tests).
    int lastExpanded() const { return lastExpanded_; }

private:
    // An open-list entry: (weight, fCost) in `hi`, (hCost, entry order) in
    // `lo`, compared as unsigned integers. Costs are never negative, so
    // their float bits order as the floats do; the weight is biased so that
    // negative weights order below positive ones.
    struct HeapEntry {
        uint64_t hi;
        uint64_t lo;
    };
    static uint32_t FloatBits(float f);
    static HeapEntry Key(int weight, float f, float h, uint32_t seq);
    // The open list's order: the entry that comes out first is the least.
    struct Earlier {
        bool operator()(const HeapEntry& a, const HeapEntry& b) const {
            return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo;
        }
    };
    // The same order packed into one integer when every part fits:
    // (weight - min weight, fCost, hCost, entry order), costs exact integers.
    struct CompactKeys;
    struct WideKeys;
    void NextStamp();
    template <bool kMoved, class Keys>
    std::vector<std::shared_ptr<AStarNode>> Search(int32_t start, int32_t end, Keys keys);
    int32_t Checked(int x, int z) const;  // the cell index, or throws

    std::shared_ptr<AStarNodeStore> store_;
    std::shared_ptr<AStarDebug> debug_;
    // A cell is open in this search when its stamp is open_, closed when it
    // is open_ + 1.
    // The open list as a heap with decrease-key: a node whose cost drops
    // keeps its first entry order and moves up with the lower fCost, so it
    // comes out exactly where the list scan would take it.
    std::vector<HeapEntry> heap_;
    std::vector<uint64_t> compactHeap_;
    // Entry order -> node index (and its place, which saves a division per
    // expanded node while no node has moved) and heap place, this search.
    struct EnteredNode {
        int32_t index;
        uint16_t x, z;
        uint32_t pos;  // its place in the heap, while open
    };
    static EnteredNode Entered(int32_t index, int64_t x, int64_t z) {
        return {index, static_cast<uint16_t>(x), static_cast<uint16_t>(z), 0};
    }
    static_assert(kMaxSide <= 65536, "a place must fit EnteredNode");
    std::vector<EnteredNode> seqNode_;
    std::vector<uint32_t> entry_;   // node index -> its entry order, while open
    uint32_t open_ = 0;
    int lastExpanded_ = 0;
};

}  // namespace vaskor::worldmap
