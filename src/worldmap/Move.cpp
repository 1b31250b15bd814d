/*
 * Plans a route to a target cell through the finder and walks it one cell at a time. The target
 * setters store a cell and call GetPath, which replaces the remaining path; Update moves towards
 * the current cell, and TargetNode takes the next from the front. Planning leaves the current cell
 * alone, so the unit finishes its present step before following a new path. Setting a target needs
 * a finder and throws without one, while Update and CheckPathChange simply return.
 */
#include "worldmap/Move.h"

#include <cmath>
#include <stdexcept>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "worldmap/FindPath.h"

namespace vaskor::worldmap {
namespace {

engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float maxDelta) {
    const engine::Vector3 d = to - from;
    const float dist = d.Magnitude();
    // Landing exactly on the goal prevents overshoot: at speed 0.5 and a 0.02 s frame the step is
    // 0.01, so a goal 0.004 away is reached outright. The zero test keeps the division below from
    // dividing by zero.
    if (dist <= maxDelta || dist == 0.0f) return to;
    return from + d / dist * maxDelta;
}

bool SameCell(const Grid::NodeItem& a, const Grid::NodeItem& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

FindPath& Move::RequireFinder() const {
    if (!findPath_) throw std::logic_error("Move: the follower has no path finder");
    return *findPath_;
}

void Move::SetTarget(int x, int y) {
    target = RequireFinder().GetNodeItem(x, y);
    GetPath();
}

void Move::SetGridTarget(engine::Vector2 cell) {
    int x = 0, y = 0;
    FindPath& f = RequireFinder();
    // A cell that cannot be truncated is looked up at (-1, -1), so that GetPath finds an outside
    // target and clears the path.
    target = Grid::TruncateCell(cell, x, y) ? f.GetNodeItem(x, y) : f.GetNodeItem(-1, -1);
    GetPath();
}

void Move::SetTarget(engine::Vector3 position) {
    target = RequireFinder().GetNodeItem(position);
    GetPath();
}

Move::NodeItemPtr Move::NowPoint() const { return RequireFinder().GetNodeItem(transform()->position()); }

void Move::Stop() {
    currentTarget_.reset();
    pathPoints_.clear();
}

// Rounds towards zero: (1.9, -1.9) becomes (1, -1).
engine::Vector2 Move::GetVector2Int(engine::Vector2 v) { return {std::trunc(v.x), std::trunc(v.y)}; }

void Move::GetPath() {
    FindPath& f = RequireFinder();
    if (!target || target->outside) {
        // Planning towards the outside cell's (0, 0) would walk the unit to
        // a corner it was never sent to.
        pathPoints_.clear();
        return;
    }
    NodeItemPtr from = f.GetNodeItem(transform()->position());
    NodeItemPtr to = f.GetNodeItem(target->x, target->y);
    pathPoints_ = f.FindingPath(*from, *to);
    if (!pathPoints_.empty()) f.AddMove(this);
}

void Move::CheckPathChange(const std::vector<NodeItemPtr>& cells) {
    if (!findPath_) return;
    const NodeItemPtr now = NowPoint();
    for (const auto& c : cells)
        if (c && SameCell(*c, *now)) return;
    if (cells.empty()) return;
    if (target) {
        bool hitsTarget = false;
        for (const auto& c : cells)
            if (c && SameCell(*c, *target)) hitsTarget = true;
        if (hitsTarget) {
            // The last cell of the remaining path that is still walkable
            // becomes the target.
            for (auto it = pathPoints_.rbegin(); it != pathPoints_.rend(); ++it) {
                // Searched from the far end: if D in the path B, C, D has become a wall and C is
                // open, C becomes the target. When no cell is open, the check below still runs.
                NodeItemPtr cell = findPath_->GetNodeItem((*it)->x, (*it)->y);
                if (!cell->isWall) {
                    target = *it;
                    GetPath();
                    return;
                }
            }
        }
    }
    for (const auto& c : cells) {
        if (!c) continue;
        for (const auto& p : pathPoints_)
            if (SameCell(*c, *p)) {
                // Returning at once matters, since GetPath replaces the list this loop is
                // iterating over.
                GetPath();
                return;
            }
    }
}

void Move::TargetNode() {
    if (pathPoints_.empty()) {
        // Only a unit that was walking leaves the finder's list, so idle frames do not repeat the
        // removal.
        if (currentTarget_ && findPath_) findPath_->RemoveMove(this);
        currentTarget_.reset();
        return;
    }
    currentTarget_ = pathPoints_.front();
    pathPoints_.erase(pathPoints_.begin());
}

void Move::Update() {
    if (!findPath_) return;
    // Taking a cell uses up this frame; movement starts on the next.
    if (!currentTarget_) {
        TargetNode();
        return;
    }
    engine::Transform* t = transform();
    const engine::Vector3 goal = currentTarget_->pos;
    t->SetPosition(MoveTowards(t->position(), goal, engine::Time::deltaTime() * moveSpeed));
    t->LookAt(goal, engine::Vector3::up());
    if (engine::Vector3::Distance(t->position(), goal) <= 0.001f) TargetNode();
}

}  // namespace vaskor::worldmap
