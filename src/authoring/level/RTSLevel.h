#pragma once
// The level component of the first format: the root of a level's authoring
// tree. CheckInit gives the tree its standard containers; Collect gathers
// the tree into the level's record, which WriteLevel turns into the
// document.
//
// The tree:
//   level (RTSLevel)
//     MilestoneList     RTSMilestone objects (their own containers below)
//     DropProcessList   RTSDropProcess objects
//     WayPointList      way-point objects (RTSWPBase and its kinds)
//     CenterObject      a cube marking the scene centre

#include <cstdint>

#include "authoring/level/RTSLevelData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace vaskor::authoring::rtslevel {

class RTSLevel final : public engine::MonoBehaviour {
    ENGINE_CLASS("RTSLevel.RTSLevel")
public:
    RTSLevelData data;
    int64_t curEditTmplId = -1;
    engine::Ref<engine::Transform> WayPointList;
    engine::Ref<engine::Transform> MilestoneList;
    engine::Ref<engine::Transform> DropProcessList;
    engine::Ref<engine::Transform> CenterObject;

    // The level component last woken or initialised (nullptr once destroyed).
    static RTSLevel* Inst() { return inst_.get(); }

    // Finds or creates the containers "WayPointList", "MilestoneList" and
    // "DropProcessList" (each with an RTSListOp) and the centre cube, then
    // orders them MilestoneList, DropProcessList, WayPointList, ...,
    // CenterObject last.
    void CheckInit();
    // Fills `data` from the tree: the milestones (with everything below
    // them), the drop processes, the way points in child order, and the
    // scene centre from the centre object's position. Answers `data`.
    const RTSLevelData& Collect();

protected:
    void Awake() override { inst_ = this; }

private:
    static inline engine::Ref<RTSLevel> inst_;
};

}  // namespace vaskor::authoring::rtslevel
