#pragma once
// The path finders as scripts and templates see them: the map path grid
// with its followers (AStarPathFinding.Grid eager; AStarPathFinding.FindPath
// and AStarPathFinding.Move lazy) and the weighted grid A* (Vaskor.AStar,
// Vaskor.Node, lazy).

namespace engine::lua {
class Registry;
}

namespace vaskor::worldmap {

// Grid, Move and GridController, creatable by their class names.
void RegisterPathFindingComponents();
// The script rows of both path finders.
void RegisterPathFindingArea(engine::lua::Registry& r);

}  // namespace vaskor::worldmap
