/*
 * Prepares the level object's child containers and gathers the records below them into one level
 * record. CheckInit stores references to the containers, but Collect looks the lists up by name
 * from the level's transform, so of those references it reads only CenterObject. The reference
 * Collect returns is to the component's own data, which the next call overwrites.
 */
#include "authoring/level/Tovra3Level.h"

#include "authoring/level/Tovra3Behaviors.h"

namespace vaskor::authoring::tovra {

using rtslevel::FillListData;
using rtslevel::FindOrCreateList;

void Tovra3Level::CheckInit() {
    inst_ = this;
    engine::Transform* t = transform();
    WayPointList = FindOrCreateList<Tovra3ListOp>(t, "WayPointList");
    MilestoneList = FindOrCreateList<Tovra3ListOp>(t, "MilestoneList");
    DropProcessList = FindOrCreateList<Tovra3ListOp>(t, "DropProcessList");
    LevelProcessList = FindOrCreateList<Tovra3ListOp>(t, "LevelProcessList");
    TimerList = FindOrCreateList<Tovra3ListOp>(t, "TimerList");
    IsoLatedAreaList = FindOrCreateList<Tovra3ListOp>(t, "IsoLatedAreaList");
    // As in the first format, an existing centre is taken by name.
    if (!CenterObject) CenterObject = t->Find("CenterObject");
    if (!CenterObject) CenterObject = rtslevel::CreateCenterCube(t);

    // Indices are given in ascending order so that a later move cannot shift a container already
    // placed. WayPointList, created first in a new level, thus ends at index 2, behind
    // MilestoneList and DropProcessList.
    MilestoneList->SetSiblingIndex(0);
    DropProcessList->SetSiblingIndex(1);
    WayPointList->SetSiblingIndex(2);
    LevelProcessList->SetSiblingIndex(3);
    TimerList->SetSiblingIndex(4);
    IsoLatedAreaList->SetSiblingIndex(5);
}

const Tovra3LevelData& Tovra3Level::Collect() {
    const engine::Transform* t = transform();
    data.milestoneList = FillListData<Tovra3Milestone, Tovra3MilestoneData>(t, "MilestoneList");
    data.dropProcessList = FillListData<Tovra3DropProcess, Tovra3DropProcessData>(t, "DropProcessList");
    data.levelProcessList = FillListData<Tovra3LevelProcess, Tovra3LevelProcessData>(t, "LevelProcessList");
    data.timerList = FillListData<Tovra3Timer, Tovra3TimerData>(t, "TimerList");
    data.isoLatedAreaList = FillListData<Tovra3IsoLatedArea, Tovra3IsoLatedAreaData>(t, "IsoLatedAreaList");
    data.roadList = rtslevel::CollectWayPoints(t);
    // Falls back to the name so that a centre is also found when CheckInit has not set the
    // reference.
    const engine::Transform* centre = CenterObject ? CenterObject.get() : t->Find("CenterObject");
    rtslevel::CollectCentre(centre, data.sceneCenterX, data.sceneCenterY, data.sceneCenterZ);
    return data;
}

}  // namespace vaskor::authoring::tovra
