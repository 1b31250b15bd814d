/*
 * Creates the child containers of the authoring components and gathers the records below them into
 * each component's own data. InitCreate and fillData share nothing but the container names, so a
 * name has to change in both at once. Each fillData assigns whole lists, so a repeated call
 * replaces the earlier result instead of adding to it.
 */
#include "authoring/level/Tovra3Behaviors.h"

namespace vaskor::authoring::tovra {

using rtslevel::FillListData;
using rtslevel::FindOrCreateList;

void Tovra3Milestone::InitCreate() {
    for (const char* name : {"BossList", "IntialEventList", "ObjectiveList", "TriggerList"})
        FindOrCreateList<Tovra3ListOp>(transform(), name);
}

void Tovra3Milestone::fillData() {
    // The spelling "IntialEventList" is also the one InitCreate uses; correcting it in one place
    // alone would make the lookup miss the container.
    data.intialEventList = FillListData<Tovra3MilestoneEvent, MilestoneEventData>(transform(), "IntialEventList");
    data.bossList = FillListData<Tovra3UnitInfo, RTSUnitInfoData>(transform(), "BossList");
    data.objectiveList = FillListData<Tovra3Objective, RTSObjectiveData>(transform(), "ObjectiveList");
    data.triggerList = FillListData<Tovra3Trigger, RTSTriggerData>(transform(), "TriggerList");
}

void Tovra3Trigger::fillData() {
    data.actionList = FillListData<Tovra3Action, rtslevel::RTSActionData>(transform(), "ActionList");
    data.condList = FillListData<rtslevel::RTSCondition, rtslevel::RTSConditionData>(transform(), "ConditionList");
}

void Tovra3DropProcess::InitCreate() { FindOrCreateList<Tovra3ListOp>(transform(), "ScoreNodeList"); }

void Tovra3DropProcess::fillData() {
    data.nodeList = FillListData<Tovra3DropScoreNode, Tovra3DropScoreData>(transform(), "ScoreNodeList");
}

void Tovra3LevelProcess::InitCreate() { FindOrCreateList<Tovra3ListOp>(transform(), "LevelScoreNodeList"); }

void Tovra3LevelProcess::fillData() {
    data.nodeList = FillListData<Tovra3LevelScoreNode, Tovra3LevelScoreData>(transform(), "LevelScoreNodeList");
}

}  // namespace vaskor::authoring::tovra
