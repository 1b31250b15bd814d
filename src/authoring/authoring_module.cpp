/*
 * Hands the adventure-map editor's component classes to the engine's component factory and wraps
 * that step in a module record. The record stores the address of the registering function, so
 * building the record registers nothing; the components become known when the function is called
 * through it or directly. Registration runs in groups: the editor's own components, its UI classes
 * through a separate function, the hex-map prototype, then the two battle-level formats.
 */
#include "authoring/authoring_module.h"

#include "authoring/CameraManager.h"
#include "authoring/Events.h"
#include "authoring/ICameraController.h"
#include "authoring/Launcher.h"
#include "authoring/MapGrid.h"
#include "authoring/MapNode.h"
#include "authoring/OrthCameraController.h"
#include "authoring/PersCameraController.h"
#include "authoring/editorui/EditorUiClasses.h"
#include "authoring/hexmap/Player.h"
#include "authoring/hexmap/a_AdditionalMapStream.h"
#include "authoring/hexmap/a_MapNode.h"
#include "authoring/level/RTSBehaviors.h"
#include "authoring/level/RTSLevel.h"
#include "authoring/level/RTSWayPoints.h"
#include "authoring/level/Tovra3Behaviors.h"
#include "authoring/level/Tovra3Level.h"
#include "engine/ComponentFactory.h"

namespace vaskor::authoring {

// Each call passes the class as a template argument, so every registered type must be complete
// here, which is why the component headers are included above. A new component class needs its
// header and a line in this function.
void RegisterAuthoringComponents() {
    engine::ComponentFactory::Register<tools::Launcher>();
    engine::ComponentFactory::Register<tools::MapObjectEvent>();
    engine::ComponentFactory::Register<tools::MapGrid>();
    engine::ComponentFactory::Register<tools::MapNode>();
    engine::ComponentFactory::Register<tools::CameraManager>();
    engine::ComponentFactory::Register<tools::PersCameraController>();
    engine::ComponentFactory::Register<tools::OrthCameraController>();
    engine::ComponentFactory::Register<tools::InputManager>();
    tools::RegisterEditorUiClasses();

    // The hex-map prototype's development scene.
    namespace hex = hexmap::HexMapEditor;
    // This is a different type from the tools::MapNode registered above. The hex:: qualifier keeps
    // the two apart, so it must stay on this line.
    engine::ComponentFactory::Register<hex::MapNode>();
    engine::ComponentFactory::Register<hex::a_AdditionalMapStream>();
    engine::ComponentFactory::Register<hex::Player>();

    // The battle-level trees, first format.
    using namespace rtslevel;
    // The using directive above lasts to the end of the function, so the rtslevel names are still
    // visible when tovra's are added below. A class name declared in both namespaces would be
    // ambiguous there; the RTS and Tovra3 prefixes keep them distinct.
    engine::ComponentFactory::Register<RTSLevel>();
    engine::ComponentFactory::Register<RTSListOp>();
    engine::ComponentFactory::Register<RTSMilestone>();
    engine::ComponentFactory::Register<RTSMilestoneEvent>();
    engine::ComponentFactory::Register<RTSObjective>();
    engine::ComponentFactory::Register<RTSTrigger>();
    engine::ComponentFactory::Register<RTSAction>();
    engine::ComponentFactory::Register<RTSCondition>();
    engine::ComponentFactory::Register<RTSSkillInfo>();
    engine::ComponentFactory::Register<RTSUnitInfo>();
    engine::ComponentFactory::Register<RTSDropProcess>();
    engine::ComponentFactory::Register<RTSDropScoreNode>();
    engine::ComponentFactory::Register<RTSWaveInfo>();
    engine::ComponentFactory::Register<RTSWPBase>();
    engine::ComponentFactory::Register<RTSWPBarrack>();
    engine::ComponentFactory::Register<RTSWPGuardPoint>();
    engine::ComponentFactory::Register<RTSWPWorkPoint>();
    engine::ComponentFactory::Register<RTSWPEscapePoint>();
    // Third format.
    using namespace tovra;
    engine::ComponentFactory::Register<Tovra3Level>();
    engine::ComponentFactory::Register<Tovra3ListOp>();
    engine::ComponentFactory::Register<Tovra3Milestone>();
    engine::ComponentFactory::Register<Tovra3MilestoneEvent>();
    engine::ComponentFactory::Register<Tovra3Objective>();
    engine::ComponentFactory::Register<Tovra3Trigger>();
    engine::ComponentFactory::Register<Tovra3Action>();
    engine::ComponentFactory::Register<Tovra3UnitInfo>();
    engine::ComponentFactory::Register<Tovra3DropProcess>();
    engine::ComponentFactory::Register<Tovra3DropScoreNode>();
    engine::ComponentFactory::Register<Tovra3LevelProcess>();
    engine::ComponentFactory::Register<Tovra3LevelScoreNode>();
    engine::ComponentFactory::Register<Tovra3Timer>();
    engine::ComponentFactory::Register<Tovra3IsoLatedArea>();
    engine::ComponentFactory::Register<Tovra3WPBarrack>();
    engine::ComponentFactory::Register<Tovra3WaveInfo>();
}

// The record is built on the first call and lives until the program ends, so callers may keep the
// reference.
const script::AreaModule& Module() {
    static const script::AreaModule m{"authoring", &RegisterAuthoringComponents, nullptr};
    return m;
}

}  // namespace vaskor::authoring
