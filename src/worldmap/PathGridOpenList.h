#pragma once
// The open list of the map path grid's search (Grid::Search), handing out
// exactly the cell that a scan of the list in arrival order picks, without
// scanning the list.
//
// The scan starts with the list's first cell as the best and walks on; a cell
// replaces the best when its hCost is smaller and (its weight is greater, or
// its weight is equal and its fCost not greater). With
//   key = (weight, -fCost) compared lexicographically,
// "c replaces b" reads: c.h < b.h and key(c) >= key(b). That relation is a
// strict partial order (transitive), not a total one, so no heap order
// reproduces the scan; what the scan picks is the end of the chain
//   b0 = first cell, b(i+1) = first cell after b(i) that replaces b(i).
//
// Cells keep their arrival order as slot numbers (a taken cell leaves a dead
// slot; slots are renumbered in order when the dead ones fill the table). A
// tournament tree over blocks of slots keeps, for each range, the smallest
// hCost and the largest key, which answers "the first slot after p that
// replaces b" by descending only into ranges that may hold one; a block is
// scanned four slots a step, without branches, over keys kept as two 32-bit
// halves. The chain itself is kept from one expansion to the next: taking
// the chosen cell drops the chain's last link, and a cell that arrives or
// whose cost drops cuts the chain only at the link it could change (the
// last chain cell before it, when it replaces that cell, or the chain cell
// itself, when its next link stops replacing it). The search for the last
// link's successor goes on from the first slot not yet known to hold none
// (after the taken cell, or at the cell that changed), and ends at the last
// block in use, so slots already passed over are not looked at again.
//
// Cost: O(log n) per arrival, cost drop and take, plus the chain links found
// again (a few per expansion on real searches). Nothing is allocated once
// the tables have grown to the largest search seen.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace vaskor::worldmap {

class PathGridOpenList {
public:
    // The part of the order that is not the hCost.
    static uint64_t Key(int weight, int fCost) {
        const uint32_t w = static_cast<uint32_t>(weight) ^ 0x80000000u;
        const uint32_t f = ~(static_cast<uint32_t>(fCost) ^ 0x80000000u);  // smaller fCost, larger key
        return (static_cast<uint64_t>(w) << 32) | f;
    }

    // `cells`: the number of cells of the grid (cell indices are below it;
    // one more item, kOutside, may be pushed as well).
    void Reset(int32_t cells);
    bool empty() const { return live_ == 0; }

    // Appends a cell (not in the list) at the end.
    void Push(int32_t cell, int32_t hCost, uint64_t key);
    // A cell in the list that got better: a key not smaller and an hCost not
    // greater than before (its place stays). The search only ever lowers a
    // listed cell's fCost.
    void Update(int32_t cell, int32_t hCost, uint64_t key);
    // Removes and answers the cell that the scan picks; the list must not be
    // empty.
    int32_t Take();

    // The start of a search that lies outside the grid.
    static constexpr int32_t kOutside = -2;

private:
    struct Node {
        uint64_t key;
        int32_t h;
    };
    static constexpr int32_t kDeadH = std::numeric_limits<int32_t>::max();
    static constexpr int32_t kDeadHalf = std::numeric_limits<int32_t>::min();
    // Slots per leaf of the tree: a leaf holds a block of slots, scanned
    // without branches when a search reaches it.
    static constexpr uint32_t kBlock = 8;

    // `a` replaces `b`.
    static bool Replaces(const Node& a, const Node& b) { return a.h < b.h && a.key >= b.key; }
    bool May(size_t node, const Node& b) const { return tree_[node].h < b.h && tree_[node].key >= b.key; }
    // A slot's key is kept as two halves, each biased so that the signed
    // order of the halves is the unsigned order of the key's.
    static int32_t High(uint64_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key >> 32) ^ 0x80000000u); }
    static int32_t Low(uint64_t key) { return static_cast<int32_t>(static_cast<uint32_t>(key) ^ 0x80000000u); }
    uint64_t KeyAt(uint32_t slot) const {
        return (static_cast<uint64_t>(static_cast<uint32_t>(keyHi_[slot]) ^ 0x80000000u) << 32) |
               (static_cast<uint32_t>(keyLo_[slot]) ^ 0x80000000u);
    }
    Node At(uint32_t slot) const { return Node{KeyAt(slot), h_[slot]}; }
    void Set(uint32_t slot, Node n) {
        h_[slot] = n.h;
        keyHi_[slot] = High(n.key);
        keyLo_[slot] = Low(n.key);
    }
    Node Block(size_t block) const;  // the range of one leaf, from its slots
    // A slot that got better (or arrived): the ranges above it take it in.
    void Improve(uint32_t slot, Node n);
    void Kill(uint32_t slot);
    void Refresh(size_t lo, size_t hi);  // the tree above the blocks [lo, hi]
    // The first slot at or after `from` that replaces `b`, or -1.
    int64_t FirstReplacing(uint32_t from, const Node& b) const;
    int64_t FirstInBlock(uint32_t from, const Node& b) const;  // up to the end of from's block
    void Touch(uint32_t slot);
    uint32_t NewSlot();
    void Renumber(size_t cap);
    int32_t& SlotOf(int32_t cell) { return slotOf_[static_cast<size_t>(cell - kOutside)]; }
    static constexpr int32_t kDeadCell = std::numeric_limits<int32_t>::min();

    size_t cap_ = 0;                // slots, a power of two
    size_t leaves_ = 0;             // cap_ / kBlock
    std::vector<Node> tree_;        // [1, leaves_) ranges, [leaves_, 2 leaves_) blocks
    std::vector<int32_t> h_;        // slot -> hCost, kDeadH once taken
    std::vector<int32_t> keyHi_;    // slot -> High(key), kDeadHalf (a key of 0) once taken
    std::vector<int32_t> keyLo_;    // slot -> Low(key), kDeadHalf once taken
    std::vector<int32_t> cellOf_;   // slot -> cell, kDeadCell once taken
    std::vector<int32_t> slotOf_;   // cell - kOutside -> slot, while listed
    std::vector<uint32_t> chain_;   // slots b0, b1, ... of the scan's chain
    std::vector<uint32_t> renumbered_;
    uint32_t used_ = 0;  // slots handed out
    uint32_t head_ = 0;  // no live slot before it
    uint32_t live_ = 0;
    // No live slot after the chain's last link and before resume_ replaces
    // that link: the search for its next link goes on from here.
    uint32_t resume_ = 0;
};

}  // namespace vaskor::worldmap
