#include "authoring/level/RTSLevel.h"

#include "authoring/level/RTSBehaviors.h"
#include "authoring/level/RTSWayPoints.h"

namespace vaskor::authoring::rtslevel {

void RTSLevel::CheckInit() {
    inst_ = this;
    engine::Transform* t = transform();
    WayPointList = FindOrCreateList<RTSListOp>(t, "WayPointList");
    MilestoneList = FindOrCreateList<RTSListOp>(t, "MilestoneList");
    DropProcessList = FindOrCreateList<RTSListOp>(t, "DropProcessList");
    // The centre is taken by name when the tree already has one (a tree
    // built from a template carries no references between its objects).
    if (!CenterObject) CenterObject = t->Find("CenterObject");
    if (!CenterObject) CenterObject = CreateCenterCube(t);

    MilestoneList->SetSiblingIndex(0);
    DropProcessList->SetSiblingIndex(1);
    WayPointList->SetSiblingIndex(2);
    if (CenterObject) CenterObject->SetAsLastSibling();
}

const RTSLevelData& RTSLevel::Collect() {
    const engine::Transform* t = transform();
    data.milestoneList = FillListData<RTSMilestone, RTSMilestoneData>(t, "MilestoneList");
    data.dropProcessList = FillListData<RTSDropProcess, RTSDropProcessData>(t, "DropProcessList");
    data.roadList = CollectWayPoints(t);
    const engine::Transform* centre = CenterObject ? CenterObject.get() : t->Find("CenterObject");
    CollectCentre(centre, data.sceneCenterX, data.sceneCenterY, data.sceneCenterZ);
    return data;
}

}  // namespace vaskor::authoring::rtslevel
