#pragma once
// One cell of the scripts' weighted grid (Vaskor.Node), and the storage that
// the finder keeps its cells in.
//
// A node either belongs to a finder's grid (it lives in the grid's store and
// scripts hold it through a handle that shares the store) or stands alone
// (made by scripts, or a copy in a returned path). A grid node's parent set
// by a search is kept as an index into its own store, so that the grid never
// owns itself; a parent set by a script or by path linking is an owning
// handle.
//
// `Weight` = -1 blocks the cell; any other weight opens it. The weight never
// enters a cost: it only orders the open cells of a search.

#include <cstdint>
#include <memory>
#include <vector>

namespace vaskor::worldmap {

class AStarNodeStore;

class AStarNode {
public:
    AStarNode() = default;
    AStarNode(int x_, int z_) : x(x_), z(z_) {}
    // Frees a long chain of standalone nodes (a path) without recursing once
    // per node.
    ~AStarNode();
    AStarNode(const AStarNode&) = delete;
    AStarNode& operator=(const AStarNode&) = delete;

    int x = 0;
    int z = 0;
    float hCost = 0;  // estimate to the end
    float gCost = 0;  // cost from the start
    bool isWalkable = true;

    float fCost() const { return gCost + hCost; }
    int Weight() const { return weight_; }
    void SetWeight(int value) {
        weight_ = value;
        isWalkable = value != -1;
    }

    // During a search the predecessor; in a returned path the next step.
    std::shared_ptr<AStarNode> parentNode() const;
    void set_parentNode(std::shared_ptr<AStarNode> p);
    void ClearParent() {
        parentIndex_ = -1;
        parentRef_.reset();
    }

    // The store this node belongs to (nullptr for a standalone node).
    const AStarNodeStore* store() const { return store_; }

private:
    friend class AStar;
    friend class AStarNodeStore;
    int weight_ = 0;
    int32_t parentIndex_ = -1;            // grid parent in the same store
    const AStarNodeStore* store_ = nullptr;
    std::shared_ptr<AStarNode> parentRef_;  // any other parent
};

// The grid's cells, [x, z] at x * maxZ + z. Shared by every handle to one of
// its nodes, so a script may keep a node after its finder is gone.
class AStarNodeStore : public std::enable_shared_from_this<AStarNodeStore> {
public:
    AStarNodeStore(int maxX, int maxZ);
    int maxX() const { return maxX_; }
    int maxZ() const { return maxZ_; }
    bool Contains(int x, int z) const { return x >= 0 && x < maxX_ && z >= 0 && z < maxZ_; }
    int32_t IndexOf(int x, int z) const { return x * maxZ_ + z; }
    int32_t IndexOf(const AStarNode* n) const { return static_cast<int32_t>(n - nodes_.data()); }
    bool Owns(const AStarNode* n) const { return n && n->store_ == this; }
    AStarNode& at(int32_t i) { return nodes_[static_cast<size_t>(i)]; }
    const AStarNode& at(int32_t i) const { return nodes_[static_cast<size_t>(i)]; }
    size_t size() const { return nodes_.size(); }
    std::shared_ptr<AStarNode> Handle(int32_t i) const;

private:
    int maxX_;
    int maxZ_;
    std::vector<AStarNode> nodes_;
};

}  // namespace vaskor::worldmap
