#pragma once
// What scripts see of the map objects' data components: Vaskor.NpcInfo and
// UnionFlagObject (eager), Vaskor.BuildInfo, Vaskor.AdventureStage and
// Vaskor.ElementData (opened by require). Every field reads and writes;
// ElementData's GetSpeed and GetTargetPosition answer three numbers.
//
//   local e = go:GetComponent(typeof(ElementData))
//   local x, y, z = e:GetSpeed(nil, nil, nil)
//   if e:IsDurationSpeed() == 1 then ... end

namespace engine::lua {
class Registry;
}

namespace vaskor::worldmap {

// The data components and the terrain painter, creatable by class name.
void RegisterMapObjectComponents();
void RegisterMapObjectArea(engine::lua::Registry& r);

}  // namespace vaskor::worldmap
