// What scripts see of the movement agents.
//
//   local agent = obj:GetComponent(typeof(Vaskor.RVOComponent))
//   agent.maxSpeed = 3; agent:Goto(x, 0, z)      -- moves once its path comes
//   if not agent.isMoving then ... end
//
//   local unit = obj:GetComponent(typeof(Vaskor.Logic.ZandorController))
//   unit:Init(self, function(self, state) ... end)  -- 3 Run, 2 Stand
//   unit:ChangeTarget(x, y, z)
//
//   local path = Engine.AI.NavMeshPath.New()
//   if NavMeshHelp.CalculatePath1(from, to, -1, path) then print(path.status) end

#include "worldmap/pathfinding/lua_movement.h"

#include <memory>

#include "engine/ComponentFactory.h"
#include "engine/lua/Lua.h"
#include "engine/navigation/NavMesh.h"
#include "engine/pathfinding/Seeker.h"
#include "worldmap/pathfinding/NavMeshHelp.h"
#include "worldmap/pathfinding/RVOComponent.h"
#include "worldmap/pathfinding/ZandorController.h"

namespace vaskor::worldmap {
namespace {

using namespace engine::lua;
using engine::Vector3;

}  // namespace

// RVOComponent::Init looks for a Seeker and an RVOController on its own object, and
// ZandorController::Init for a NavMeshAgent, so the engine's components are registered along with
// the agents that depend on them.
void RegisterMovementComponents() {
    engine::RegisterNavigationComponents();
    engine::Seeker::RegisterComponents();
    engine::ComponentFactory::Register<RVOComponent>();
    engine::ComponentFactory::Register<ZandorController>();
    engine::ComponentFactory::Register<ViewRVOAgentAttr>();
}

// Field rows bind a data member directly, while the Property rows here supply a getter alone.
// NavMeshPath is the one class given a constructor row, since scripts make that object themselves
// and pass it in to be filled.
void RegisterMovementArea(Registry& r) {
    r.List<Vector3>("System.Collections.Generic.List_Engine_Vector3", RowKind::Lazy);
    r.Class<engine::NavMeshPath>("Engine.AI.NavMeshPath", RowKind::Lazy)
        .Constructor<>()
        .Property("status", [](const engine::NavMeshPath& p) { return static_cast<int>(p.status()); })
        .Property("corners", [](const engine::NavMeshPath& p) { return p.corners(); })
        .Method("ClearCorners", &engine::NavMeshPath::ClearCorners);
    // vectorPath is returned by value, so a script that edits the list it gets does not alter the
    // path an agent may be holding.
    r.Class<engine::Path>("Pathfinding.Path", RowKind::Lazy)
        .Field("error", &engine::Path::error)
        .Field("errorLog", &engine::Path::errorLog)
        .Field("originalStartPoint", &engine::Path::originalStartPoint)
        .Field("originalEndPoint", &engine::Path::originalEndPoint)
        .Property("vectorPath", [](const engine::Path& p) { return p.vectorPath; });

    // Values written to these fields reach the members unchecked and are picked up when the
    // methods next read them: a new targetPos counts for the arrival test at once, but the route
    // changes with the next re-plan. A groundMask written before the first Goto is lost if that
    // call runs Init.
    r.Class<RVOComponent, engine::Object>("Vaskor.RVOComponent", RowKind::Eager)
        .Method("SetOnCompletePath",
                [](RVOComponent& c, LuaFunction f, LuaTable t) { c.SetOnCompletePath(std::move(f), std::move(t)); })
        .Method("StartPath", &RVOComponent::StartPath)
        .Method("OnPathComplete", [](RVOComponent& c, std::shared_ptr<engine::Path> p) {
            // The C++ method takes a null path as a failed answer and drops the current corners; a
            // script that passes nil gets an error instead, and the agent keeps its path.
            if (!p) throw ScriptError("the path is nil");
            c.OnPathComplete(p);
        })
        .Method("Goto", &RVOComponent::Goto)
        .Method("Stop", &RVOComponent::Stop)
        .Method("RecalculatePath", &RVOComponent::RecalculatePath)
        .Field("groundMask", &RVOComponent::groundMask)
        .Field("targetPos", &RVOComponent::targetPos)
        .Field("isMoving", &RVOComponent::isMoving)
        .Field("isFinding", &RVOComponent::isFinding)
        .Field("moveNextDist", &RVOComponent::moveNextDist)
        .Field("maxSpeed", &RVOComponent::maxSpeed)
        .Field("slowdownDistance", &RVOComponent::slowdownDistance)
        .Field("repathRate", &RVOComponent::repathRate)
        .Field("distance", &RVOComponent::distance);

    r.Class<NavMeshHelp>("NavMeshHelp", RowKind::Eager)
        .Method("CalculatePath1", [](Vector3 from, Vector3 to, int areaMask, engine::NavMeshPath* path) {
            // CalculatePath1 takes a reference, so nil has to be refused before the pointer is
            // dereferenced.
            if (!path) throw ScriptError("the path is nil");
            return NavMeshHelp::CalculatePath1(from, to, areaMask, *path);
        });

    using V = ViewRVOAgentAttr;
    // Data rows only: what a script stores here stays as written, with no method acting on it.
    r.Class<V, engine::Object>("ViewRVOAgentAttr", RowKind::Eager)
        .Field("agentNo", &V::agentNo)
        .Field("enable", &V::enable)
        .Field("uid", &V::uid)
        .Field("maxSpeed", &V::maxSpeed)
        .Field("speed", &V::speed)
        .Field("velocity", &V::velocity)
        .Field("destination", &V::destination)
        .Field("nextPoint", &V::nextPoint)
        .Field("nextTime", &V::nextTime)
        .Field("nextIndex", &V::nextIndex)
        .Field("pathLength", &V::pathLength)
        .Field("currPos", &V::currPos);

    // The walking state is not bound as a field; scripts learn of it through the function given to
    // Init. Until Init has found an agent, ChangeTarget logs an error and returns.
    r.Class<ZandorController, engine::Object>("Vaskor.Logic.ZandorController", RowKind::Lazy)
        .Method("Init",
                [](ZandorController& z, LuaTable self, LuaFunction f) { z.Init(std::move(self), std::move(f)); })
        .Method("ChangeTarget", &ZandorController::ChangeTarget);
}

}  // namespace vaskor::worldmap
