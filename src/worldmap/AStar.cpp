#include "worldmap/AStar.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "worldmap/AStarDebug.h"

namespace vaskor::worldmap {
namespace {

std::string CellText(int x, int z) { return "(" + std::to_string(x) + ", " + std::to_string(z) + ")"; }

int Saturate(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

std::shared_ptr<AStarNodeStore> MakeStore(int maxX, int maxZ) {
    if (maxX < 0 || maxZ < 0 || maxX > AStar::kMaxSide || maxZ > AStar::kMaxSide ||
        static_cast<int64_t>(maxX) * maxZ > AStar::kMaxCells)
        throw std::invalid_argument("AStar: grid size " + std::to_string(maxX) + " x " + std::to_string(maxZ) +
                                    " outside 0.." + std::to_string(AStar::kMaxSide) + " per side, " +
                                    std::to_string(AStar::kMaxCells) + " cells");
    return std::make_shared<AStarNodeStore>(maxX, maxZ);
}

}  // namespace

AStar::AStar(int maxX, int maxZ) : store_(MakeStore(maxX, maxZ)) {
    for (size_t i = 0; i < store_->size(); ++i) store_->at(static_cast<int32_t>(i)).SetWeight(1);
    stamp_.assign(store_->size(), 0);
    heapPos_.assign(store_->size(), -1);
}

AStar::~AStar() = default;

AStarNode& AStar::Checked(int x, int z) {
    if (!Contains(x, z)) throw std::out_of_range("AStar: cell " + CellText(x, z) + " is outside the grid");
    return store_->at(store_->IndexOf(x, z));
}

const AStarNode& AStar::Checked(int x, int z) const { return const_cast<AStar*>(this)->Checked(x, z); }

void AStar::SetCells(int starX, int starZ, int endX, int endZ, const std::vector<int>& values) {
    if (starX >= endX || starZ >= endZ) return;
    if (starX < 0 || starZ < 0 || endX > maxX() || endZ > maxZ())
        throw std::out_of_range("AStar.SetCell: cells " + CellText(starX, starZ) + " to " + CellText(endX, endZ) +
                                " reach outside the grid");
    const size_t width = static_cast<size_t>(endZ - starZ);
    if (values.size() != static_cast<size_t>(endX - starX) * width)
        throw std::invalid_argument("AStar.SetCell: value count does not match the cell range");
    for (int x = starX; x < endX; ++x)
        for (int z = starZ; z < endZ; ++z) {
            store_->at(store_->IndexOf(x, z)).SetWeight(values[static_cast<size_t>(x - starX) * width + (z - starZ)]);
            if (debug_) debug_->SetCell(x, z);
        }
}

void AStar::SetCell(int x, int z, bool walk) {
    Checked(x, z).isWalkable = walk;
    if (debug_) debug_->SetCell(x, z);
}

void AStar::SetCell(int x, int z, int weight) {
    Checked(x, z).SetWeight(weight);
    if (debug_) debug_->SetCell(x, z);
}

bool AStar::GetCellWalkable(int x, int z) const { return Checked(x, z).isWalkable; }
int AStar::GetCellWeight(int x, int z) const { return Checked(x, z).Weight(); }

void AStar::SetGrid(const std::vector<int>& values) {
    if (values.size() != store_->size()) throw std::invalid_argument("AStar.SetGrid: value count does not match the grid");
    for (size_t i = 0; i < values.size(); ++i) store_->at(static_cast<int32_t>(i)).isWalkable = values[i] == 0;
}

void AStar::ResetGrid() {
    for (size_t i = 0; i < store_->size(); ++i) {
        AStarNode& n = store_->at(static_cast<int32_t>(i));
        n.SetWeight(1);
        n.gCost = 0;
        n.hCost = 0;
        n.ClearParent();
    }
}

std::shared_ptr<AStarNode> AStar::GetNode(int x, int z) const {
    if (!Contains(x, z)) return nullptr;
    return store_->Handle(store_->IndexOf(x, z));
}

int AStar::GetDistance(const AStarNode& a, const AStarNode& b) {
    int64_t dx = static_cast<int64_t>(a.x) - b.x;
    int64_t dz = static_cast<int64_t>(a.z) - b.z;
    if (dx < 0) dx = -dx;
    if (dz < 0) dz = -dz;
    const int64_t lo = std::min(dx, dz);
    const int64_t hi = std::max(dx, dz);
    return Saturate(14 * lo + 10 * (hi - lo));
}

std::shared_ptr<AStarNode> AStar::GetNeighbourNode(int adjX, int adjZ, bool, const AStarNode& current) const {
    if (!Contains(adjX, adjZ)) return nullptr;
    const AStarNode& adj = store_->at(store_->IndexOf(adjX, adjZ));
    if (!adj.isWalkable) return nullptr;
    const int64_t dx = static_cast<int64_t>(adjX) - current.x;
    const int64_t dz = static_cast<int64_t>(adjZ) - current.z;
    if ((dx == 1 || dx == -1) && (dz == 1 || dz == -1)) {
        const int64_t sx = current.x + dx, sz = current.z + dz;
        auto walkable = [&](int64_t x, int64_t z) {
            return x >= 0 && z >= 0 && x < maxX() && z < maxZ() &&
                   store_->at(store_->IndexOf(static_cast<int>(x), static_cast<int>(z))).isWalkable;
        };
        if (!walkable(sx, current.z) || !walkable(current.x, sz)) return nullptr;
    }
    return store_->Handle(store_->IndexOf(adjX, adjZ));
}

// ---------------------------------------------------------------- search

void AStar::NextStamp() {
    if (open_ >= std::numeric_limits<uint32_t>::max() - 2) {
        std::fill(stamp_.begin(), stamp_.end(), 0u);
        open_ = 0;
    }
    open_ += 2;
}

void AStar::Place(size_t i, const HeapEntry& e) {
    heap_[i] = e;
    heapPos_[static_cast<size_t>(e.node)] = static_cast<int32_t>(i);
}

void AStar::SiftUp(size_t i) {
    const HeapEntry e = heap_[i];
    while (i > 0) {
        size_t parent = (i - 1) / 2;
        if (!Before(e, heap_[parent])) break;
        Place(i, heap_[parent]);
        i = parent;
    }
    Place(i, e);
}

void AStar::SiftDown(size_t i) {
    const HeapEntry e = heap_[i];
    const size_t n = heap_.size();
    for (;;) {
        size_t child = 2 * i + 1;
        if (child >= n) break;
        if (child + 1 < n && Before(heap_[child + 1], heap_[child])) ++child;
        if (!Before(heap_[child], e)) break;
        Place(i, heap_[child]);
        i = child;
    }
    Place(i, e);
}

std::vector<std::shared_ptr<AStarNode>> AStar::FindPath(int startX, int startZ, int endX, int endZ) {
    return FindPath(NodeAt(startX, startZ), NodeAt(endX, endZ));
}

std::vector<std::shared_ptr<AStarNode>> AStar::FindPath(const AStarNode* start, const AStarNode* end) {
    lastExpanded_ = 0;
    std::vector<std::shared_ptr<AStarNode>> path;
    if (!store_->Owns(start)) return path;
    if (!store_->Owns(end)) end = nullptr;  // never reached: every reachable node is expanded

    NextStamp();
    const uint32_t open = open_;
    const uint32_t closed = open_ + 1;
    heap_.clear();
    uint32_t seq = 0;
    const int32_t startIndex = store_->IndexOf(start);
    heap_.push_back({start->Weight(), start->fCost(), start->hCost, seq++, startIndex});
    heapPos_[static_cast<size_t>(startIndex)] = 0;
    stamp_[static_cast<size_t>(startIndex)] = open;

    const int mx = maxX(), mz = maxZ();
    while (!heap_.empty()) {
        const int32_t ci = heap_.front().node;
        if (heap_.size() > 1) {
            heap_.front() = heap_.back();
            heap_.pop_back();
            heapPos_[static_cast<size_t>(heap_.front().node)] = 0;
            SiftDown(0);
        } else {
            heap_.pop_back();
        }
        stamp_[static_cast<size_t>(ci)] = closed;
        ++lastExpanded_;
        AStarNode& cur = store_->at(ci);
        if (&cur == end) {
            // Trace back from the end to the start: new nodes, the grid
            // nodes left without parents.
            const AStarNode* n = end;
            while (n != start) {
                auto copy = std::make_shared<AStarNode>(n->x, n->z);
                copy->hCost = n->hCost;
                path.push_back(std::move(copy));
                AStarNode& gn = store_->at(store_->IndexOf(n));
                const int32_t p = gn.parentIndex_;
                gn.ClearParent();
                if (p < 0) break;
                n = &store_->at(p);
            }
            std::reverse(path.begin(), path.end());
            return path;
        }
        const int64_t cx = cur.x, cz = cur.z;
        for (int i = -1; i <= 1; ++i) {
            const int64_t nx = cx + i;
            if (nx < 0 || nx >= mx) continue;
            for (int j = -1; j <= 1; ++j) {
                if (i == 0 && j == 0) continue;
                const int64_t nz = cz + j;
                if (nz < 0 || nz >= mz) continue;
                const int32_t ni = static_cast<int32_t>(nx * mz + nz);
                AStarNode& nb = store_->at(ni);
                if (!nb.isWalkable) continue;
                const uint32_t st = stamp_[static_cast<size_t>(ni)];
                if (st == closed) continue;
                const float cost = cur.gCost + static_cast<float>(GetDistance(cur, nb));
                const bool inOpen = st == open;
                if (cost < nb.gCost || !inOpen) {
                    nb.gCost = cost;
                    nb.hCost = end ? static_cast<float>(GetDistance(nb, *end)) : 0.0f;
                    nb.parentIndex_ = ci;
                    if (nb.parentRef_) nb.parentRef_.reset();
                    if (!inOpen) {
                        stamp_[static_cast<size_t>(ni)] = open;
                        heap_.push_back({nb.Weight(), nb.fCost(), nb.hCost, seq++, ni});
                        SiftUp(heap_.size() - 1);
                    } else {
                        const size_t at = static_cast<size_t>(heapPos_[static_cast<size_t>(ni)]);
                        heap_[at].f = nb.fCost();
                        heap_[at].h = nb.hCost;
                        SiftUp(at);
                    }
                }
            }
        }
    }
    return path;
}

std::shared_ptr<AStarNode> AStar::NodePath(int startX, int startZ, int endX, int endZ) {
    std::vector<std::shared_ptr<AStarNode>> path = FindPath(startX, startZ, endX, endZ);
    if (path.empty()) return nullptr;
    for (size_t i = 0; i + 1 < path.size(); ++i) path[i]->set_parentNode(path[i + 1]);
    path.back()->set_parentNode(nullptr);
    if (debug_) debug_->ShowPath(path.front().get());
    return path.front();
}

}  // namespace vaskor::worldmap
