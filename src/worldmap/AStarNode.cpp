/*
 * Lets one node class serve two layouts: with store_ set, the accessors reach into the grid's
 * arrays at index_, otherwise they use the node's own fields. The store builds node objects on
 * demand and hands them out as pointers that keep the whole store alive. Parent links within a
 * grid are bare indexes, which Parent turns back into handles; links to other nodes are owned in a
 * map beside the cells.
 */
#include "worldmap/AStarNode.h"

#include <utility>

namespace vaskor::worldmap {

AStarNode::~AStarNode() {
    // Unlink the chain while this node is the only owner of the next one, so
    // that a path of n nodes is freed in a loop, not n nested destructors.
    std::shared_ptr<AStarNode> next = std::move(parent_);
    // A node with another owner ends the loop, since its chain must stay whole. The link is moved
    // out before next is replaced, so the node freed there has no parent_ left to destroy.
    while (next && next.use_count() == 1) {
        std::shared_ptr<AStarNode> after = std::move(next->parent_);
        next = std::move(after);
    }
}

int AStarNode::x() const { return store_ ? store_->coords_[static_cast<size_t>(index_)].x : x_; }
int AStarNode::z() const { return store_ ? store_->coords_[static_cast<size_t>(index_)].z : z_; }

void AStarNode::set_x(int v) {
    if (!store_) {
        x_ = v;
        return;
    }
    auto& c = store_->coords_[static_cast<size_t>(index_)];
    // Writing the same value leaves the flag alone; once set, moving the node back does not clear
    // it.
    if (c.x != v) store_->moved_ = true;
    c.x = v;
}

void AStarNode::set_z(int v) {
    if (!store_) {
        z_ = v;
        return;
    }
    auto& c = store_->coords_[static_cast<size_t>(index_)];
    if (c.z != v) store_->moved_ = true;
    c.z = v;
}

float AStarNode::hCost() const { return store_ ? store_->cell(index_).h : h_; }
float AStarNode::gCost() const { return store_ ? store_->cell(index_).g : g_; }
void AStarNode::set_hCost(float v) { (store_ ? store_->cell(index_).h : h_) = v; }
void AStarNode::set_gCost(float v) { (store_ ? store_->cell(index_).g : g_) = v; }
bool AStarNode::isWalkable() const { return store_ ? store_->walk(index_) != 0 : walk_; }

void AStarNode::set_isWalkable(bool v) {
    if (store_) store_->walk(index_) = v ? 1 : 0;
    else walk_ = v;
}

int AStarNode::Weight() const { return store_ ? store_->weight(index_) : weight_; }

void AStarNode::SetWeight(int value) {
    if (store_) {
        store_->weight(index_) = value;
        // The range must cover the stored weight, -1 included. It only grows here: storing 5 and
        // then 0 in a new store leaves 0 to 5.
        store_->NoteWeight(value);
    }
    else weight_ = value;
    set_isWalkable(value != -1);
}

std::shared_ptr<AStarNode> AStarNode::parentNode() const { return store_ ? store_->Parent(index_) : parent_; }

void AStarNode::set_parentNode(std::shared_ptr<AStarNode> p) {
    if (store_) store_->SetParent(index_, std::move(p));
    else parent_ = std::move(p);
}

// walk_ and weight_ take their size from cells_, so cells_ must stay declared before them.
AStarNodeStore::AStarNodeStore(int maxX, int maxZ)
    : maxX_(maxX),
      maxZ_(maxZ),
      cells_(static_cast<size_t>(maxX) * static_cast<size_t>(maxZ)),
      walk_(cells_.size(), 1),
      weight_(cells_.size(), 0),
      coords_(cells_.size()) {
    for (int x = 0; x < maxX; ++x)
        for (int z = 0; z < maxZ; ++z) coords_[static_cast<size_t>(IndexOf(x, z))] = {x, z};
}

AStarNode* AStarNodeStore::Node(int32_t i) const {
    auto& slot = nodes_[i];
    if (!slot) {
        slot = std::make_unique<AStarNode>();
        slot->store_ = const_cast<AStarNodeStore*>(this);
        slot->index_ = i;
    }
    return slot.get();
}

std::shared_ptr<AStarNode> AStarNodeStore::Handle(int32_t i) const {
    AStarNode* n = Node(i);
    // Shares the store's reference count but points at the node, so the store must already be
    // owned by a shared_ptr.
    return std::shared_ptr<AStarNode>(std::const_pointer_cast<AStarNodeStore>(shared_from_this()), n);
}

std::shared_ptr<AStarNode> AStarNodeStore::Parent(int32_t i) const {
    const int32_t p = cells_[static_cast<size_t>(i)].parent;
    if (p >= 0) return Handle(p);
    if (p == kForeignParent) {
        auto it = foreignParents_.find(i);
        if (it != foreignParents_.end()) return it->second;
    }
    return nullptr;
}

void AStarNodeStore::SetParent(int32_t i, std::shared_ptr<AStarNode> p) {
    // Drops an earlier foreign parent first, so its map entry cannot outlive the marker. p is held
    // by value, so it survives even when that entry owned the same node.
    ClearParent(i);
    if (!p) return;
    if (p->store_ == this) {
        // A node of the same grid: an index (the store must not own a
        // handle to itself).
        cells_[static_cast<size_t>(i)].parent = p->index_;
        return;
    }
    cells_[static_cast<size_t>(i)].parent = kForeignParent;
    foreignParents_[i] = std::move(p);
}

void AStarNodeStore::ClearAllParents() {
    for (Cell& c : cells_) c.parent = kNoParent;
    foreignParents_.clear();
}

}  // namespace vaskor::worldmap
