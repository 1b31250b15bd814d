#pragma once
// The movement agents as scripts and templates see them: Vaskor.RVOComponent,
// NavMeshHelp and ViewRVOAgentAttr (eager), Vaskor.Logic.ZandorController
// (lazy), with the engine's path objects they take.

namespace engine::lua {
class Registry;
}

namespace vaskor::worldmap {

// The agents, and the engine's navigation and path-finding components they
// stand on, creatable by class name.
void RegisterMovementComponents();
// The agents' script rows.
void RegisterMovementArea(engine::lua::Registry& r);

}  // namespace vaskor::worldmap
