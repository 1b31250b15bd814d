#include "worldmap/AStarNode.h"

#include <utility>

namespace vaskor::worldmap {

AStarNode::~AStarNode() {
    // Unlink the chain while this node is the only owner of the next one, so
    // that a path of n nodes is freed in a loop, not n nested destructors.
    std::shared_ptr<AStarNode> next = std::move(parentRef_);
    while (next && next.use_count() == 1) {
        std::shared_ptr<AStarNode> after = std::move(next->parentRef_);
        next = std::move(after);
    }
}

std::shared_ptr<AStarNode> AStarNode::parentNode() const {
    if (parentIndex_ >= 0 && store_) return store_->Handle(parentIndex_);
    return parentRef_;
}

void AStarNode::set_parentNode(std::shared_ptr<AStarNode> p) {
    if (p && store_ && p->store_ == store_) {
        // A node of the same grid: kept as an index (the store must not own
        // a handle to itself).
        parentIndex_ = store_->IndexOf(p.get());
        parentRef_.reset();
        return;
    }
    parentIndex_ = -1;
    parentRef_ = std::move(p);
}

AStarNodeStore::AStarNodeStore(int maxX, int maxZ)
    : maxX_(maxX), maxZ_(maxZ), nodes_(static_cast<size_t>(maxX) * static_cast<size_t>(maxZ)) {
    for (int x = 0; x < maxX; ++x)
        for (int z = 0; z < maxZ; ++z) {
            AStarNode& n = nodes_[static_cast<size_t>(IndexOf(x, z))];
            n.x = x;
            n.z = z;
            n.store_ = this;
        }
}

std::shared_ptr<AStarNode> AStarNodeStore::Handle(int32_t i) const {
    auto self = std::const_pointer_cast<AStarNodeStore>(shared_from_this());
    return std::shared_ptr<AStarNode>(self, &self->nodes_[static_cast<size_t>(i)]);
}

}  // namespace vaskor::worldmap
