#pragma once
// A path follower on a unit (AStarPathFinding.Move): walks the cells of its
// path at moveSpeed world units per second, and plans again when its finder
// reports that cells on its way changed.
//
// Each frame, with a finder: while there is a current cell, the unit moves
// towards the cell's position by at most deltaTime * moveSpeed and turns to
// look at it; within 0.001 it takes the next cell of its path. With no
// current cell it tries to take one every frame, so a new path is picked up
// the frame after it is planned. A follower joins the finder's moveList when
// a plan yields a path and leaves it when it runs out of cells.
//
// A target outside the grid (the strict lookup's outside cell) has no path:
// the follower does not move towards it.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "worldmap/Grid.h"

namespace vaskor::worldmap {

class FindPath;

class Move : public engine::MonoBehaviour {
    ENGINE_CLASS("AStarPathFinding.Move")
public:
    using NodeItemPtr = Grid::NodeItemPtr;

    NodeItemPtr target;      // the cell it is heading for
    float moveSpeed = 0.5f;  // world units per second

    void SetFindPath(std::shared_ptr<FindPath> find) { findPath_ = std::move(find); }
    const std::shared_ptr<FindPath>& findPath() const { return findPath_; }

    // target = the strict lookup of (x, y), then plan.
    void SetTarget(int x, int y);
    void SetIndexTarget(int x, int y) { SetTarget(x, y); }
    void SetGridTarget(engine::Vector2 cell);
    // target = the clamped lookup of a world position, then plan.
    void SetTarget(engine::Vector3 position);

    // The clamped cell of the unit's present position.
    NodeItemPtr NowPoint() const;
    bool IsArrived() const { return !currentTarget_; }
    // Forgets the current cell and the path; stays in the finder's list.
    void Stop();
    // Cells that just changed: plan again when they touch the target or the
    // remaining path (never when one of them is the unit's own cell).
    void CheckPathChange(const std::vector<NodeItemPtr>& cells);

    static engine::Vector2 GetVector2Int(engine::Vector2 v);

    const NodeItemPtr& currentTarget() const { return currentTarget_; }
    const std::vector<NodeItemPtr>& pathPoints() const { return pathPoints_; }

protected:
    void Update() override;

private:
    FindPath& RequireFinder() const;
    void GetPath();
    void TargetNode();

    std::shared_ptr<FindPath> findPath_;
    NodeItemPtr currentTarget_;
    std::vector<NodeItemPtr> pathPoints_;
};

}  // namespace vaskor::worldmap
