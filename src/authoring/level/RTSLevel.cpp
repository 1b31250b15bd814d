#include "authoring/level/RTSLevel.h"

#include "authoring/level/RTSBehaviors.h"
#include "authoring/level/RTSWayPoints.h"
#include "engine/GameObject.h"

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
    data.roadList.clear();
    if (const engine::Transform* list = t->Find("WayPointList"))
        for (engine::Transform* child : list->children())
            if (auto* wp = child->gameObject()->GetComponent<RTSWPBase>()) data.roadList.push_back(wp->getData().Clone());
    const engine::Transform* centre = CenterObject ? CenterObject.get() : t->Find("CenterObject");
    if (centre) {
        const engine::Vector3 p = centre->position();
        data.sceneCenterX = p.x;
        data.sceneCenterY = p.y;
        data.sceneCenterZ = p.z;
    }
    return data;
}

}  // namespace vaskor::authoring::rtslevel
