#pragma once
// One cell of the scripts' weighted grid (Vaskor.Node), and the storage that
// the finder keeps its cells in.
//
// A node either belongs to a finder's grid or stands alone (made by scripts,
// or a copy in a returned path). A grid node is a handle into its grid's
// store: the data of every cell sits there in a few dense arrays, so
// a search walks a small array instead of node objects. Handles share the
// store, so a script may keep a node after its finder is gone. A grid
// node's parent set by a search is kept as an index, so that the store
// never owns itself; a parent that is not a node of the same grid is kept
// as an owning handle.
//
// `Weight` = -1 blocks the cell; any other weight opens it. The weight never
// enters a cost: it only orders the open cells of a search.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace vaskor::worldmap {

class AStarNodeStore;

class AStarNode {
public:
    AStarNode() = default;
    AStarNode(int x, int z) : x_(x), z_(z) {}
    // Frees a long chain of standalone nodes (a path) without recursing once
    // per node.
    ~AStarNode();
    AStarNode(const AStarNode&) = delete;
    AStarNode& operator=(const AStarNode&) = delete;

    int x() const;
    void set_x(int v);
    int z() const;
    void set_z(int v);
    float hCost() const;  // estimate to the end
    void set_hCost(float v);
    float gCost() const;  // cost from the start
    void set_gCost(float v);
    float fCost() const { return gCost() + hCost(); }
    bool isWalkable() const;
    void set_isWalkable(bool v);
    int Weight() const;
    // Stores the weight; walkable unless it is -1.
    void SetWeight(int value);

    // During a search the predecessor; in a returned path the next step.
    std::shared_ptr<AStarNode> parentNode() const;
    void set_parentNode(std::shared_ptr<AStarNode> p);
    void ClearParent() { set_parentNode(nullptr); }

    // The store this node belongs to (nullptr for a standalone node).
    const AStarNodeStore* store() const { return store_; }
    int32_t index() const { return index_; }

private:
    friend class AStarNodeStore;
    AStarNodeStore* store_ = nullptr;
    int32_t index_ = -1;
    // A standalone node's own data.
    int x_ = 0;
    int z_ = 0;
    float h_ = 0;
    float g_ = 0;
    bool walk_ = true;
    int weight_ = 0;
    std::shared_ptr<AStarNode> parent_;
};

// The grid's cells, [x, z] at index x * maxZ + z.
class AStarNodeStore : public std::enable_shared_from_this<AStarNodeStore> {
public:
    // What a search reads and writes of a walkable cell it reaches (16
    // bytes, so four to a cache line). Walkability and weight sit in arrays
    // of their own: the walls are tested on every neighbour, the weight read
    // only when a cell enters the open list.
    struct Cell {
        float g = 0;
        float h = 0;
        int32_t parent = -1;  // kNoParent, kForeignParent or a cell index
        uint32_t stamp = 0;   // the search that last opened or closed it
    };
    static constexpr int32_t kNoParent = -1;
    static constexpr int32_t kForeignParent = -2;  // held in foreignParents_
    struct Coord {
        int32_t x, z;
    };

    AStarNodeStore(int maxX, int maxZ);
    int maxX() const { return maxX_; }
    int maxZ() const { return maxZ_; }
    size_t size() const { return cells_.size(); }
    bool Contains(int x, int z) const { return x >= 0 && x < maxX_ && z >= 0 && z < maxZ_; }
    int32_t IndexOf(int x, int z) const { return x * maxZ_ + z; }
    bool Owns(const AStarNode* n) const { return n && n->store_ == this; }

    Cell& cell(int32_t i) { return cells_[static_cast<size_t>(i)]; }
    const Cell& cell(int32_t i) const { return cells_[static_cast<size_t>(i)]; }
    Cell* cells() { return cells_.data(); }
    uint8_t& walk(int32_t i) { return walk_[static_cast<size_t>(i)]; }
    uint8_t walk(int32_t i) const { return walk_[static_cast<size_t>(i)]; }
    const uint8_t* walks() const { return walk_.data(); }
    int32_t& weight(int32_t i) { return weight_[static_cast<size_t>(i)]; }
    int32_t weight(int32_t i) const { return weight_[static_cast<size_t>(i)]; }
    const int32_t* weights() const { return weight_.data(); }
    Coord coord(int32_t i) const { return coords_[static_cast<size_t>(i)]; }
    const Coord* coords() const { return coords_.data(); }
    // True once a script moved a node's x or z away from its place: searches
    // then read every node's own coordinates.
    bool moved() const { return moved_; }

    // The one node object of cell i (made on first use).
    std::shared_ptr<AStarNode> Handle(int32_t i) const;
    AStarNode* Node(int32_t i) const;

    std::shared_ptr<AStarNode> Parent(int32_t i) const;
    void SetParent(int32_t i, std::shared_ptr<AStarNode> p);
    void ClearParent(int32_t i) {
        Cell& c = cells_[static_cast<size_t>(i)];
        if (c.parent == kForeignParent) foreignParents_.erase(i);
        c.parent = kNoParent;
    }
    void ClearAllParents();

    // Bounds of every weight a cell has held since the last reset (a cover,
    // not the exact range): lets a search pack its keys into 64 bits.
    void NoteWeight(int32_t w) {
        if (w < minWeight_) minWeight_ = w;
        if (w > maxWeight_) maxWeight_ = w;
    }
    void ResetWeightRange(int32_t w) { minWeight_ = maxWeight_ = w; }
    int32_t minWeight() const { return minWeight_; }
    int32_t maxWeight() const { return maxWeight_; }

private:
    friend class AStarNode;
    int maxX_;
    int maxZ_;
    std::vector<Cell> cells_;
    std::vector<uint8_t> walk_;
    std::vector<int32_t> weight_;
    std::vector<Coord> coords_;
    bool moved_ = false;
    int32_t minWeight_ = 0;
    int32_t maxWeight_ = 0;
    mutable std::unordered_map<int32_t, std::unique_ptr<AStarNode>> nodes_;
    std::unordered_map<int32_t, std::shared_ptr<AStarNode>> foreignParents_;
};

}  // namespace vaskor::worldmap
