/*
 * Turns authoring objects into level records and builds the text the tool shows for them.
 * InitCreate gives an object its list containers by name, authors hang child objects under them,
 * and fillData later reads the same names back into the component's record. FillListData runs a
 * child's own fillData before copying its record, so collection works from the leaves upward. The
 * naming functions only read a record and change nothing.
 */
#include "authoring/level/RTSBehaviors.h"

#include "core/MeshUtil.h"
#include "engine/Format.h"

namespace vaskor::authoring::rtslevel {

engine::Transform* CreateCenterCube(engine::Transform* parent) {
    engine::GameObject* cube = core::GameObjectUtil::CreatePrimitive(engine::PrimitiveType::Cube);
    if (!cube) return nullptr;
    cube->set_name("CenterObject");
    cube->transform()->SetParent(parent, false);
    cube->transform()->SetLocalPosition(engine::Vector3());
    // Null only when the cube could not be made, which is why CheckInit tests the centre again
    // before moving it last.
    return cube->transform();
}

void CollectCentre(const engine::Transform* centre, float& x, float& y, float& z) {
    if (!centre) return;
    const engine::Vector3 p = centre->position();
    x = p.x;
    y = p.y;
    z = p.z;
}

namespace {

// The part after the last '_' (the whole text when there is none).
std::string LastPart(const std::string& s) {
    // "Act_Unit_Move" finds the second '_' at 8 and gives "Move"; a text ending in '_' gives an
    // empty string.
    const size_t at = s.rfind('_');
    return at == std::string::npos ? s : s.substr(at + 1);
}

}  // namespace

std::string ObjectiveName(const RTSObjectiveData& d) {
    std::string s = std::to_string(d.objectiveId) + "-" + d.name;
    // Objective 4 named "Hold" shows as "4-Hold", and as "4-Hold-非必要" when it is optional.
    if (d.unMustTarget) s += "-非必要";
    return s;
}

std::string EventName(const MilestoneEventData& d) { return std::to_string(d.eventId) + "-" + d.name; }

std::string TriggerName(const RTSTriggerData& d) { return std::to_string(d.triggerId) + "-" + d.name; }

std::string ActionName(const RTSActionData& d) {
    // A name typed by the author wins; otherwise the tail of the logic name stands in, and with
    // both empty the result is empty.
    if (!d.name.empty()) return d.name;
    return d.actionName.empty() ? d.name : LastPart(d.actionName);
}

std::string ConditionName(const RTSConditionData& d) {
    return d.showName.empty() ? LastPart(d.condName) : d.showName;
}

std::string WaveName(const WaveInfoData& d) {
    return std::to_string(d.waveId) + "-" + engine::NumberToText(d.readyTime, true) + "s";
}

void RTSMilestone::InitCreate() {
    // These names must match the ones fillData looks up, letter for letter: a container under
    // another name is collected as an empty list.
    for (const char* name : {"SkillAddList", "SkillRemoveList", "BossList", "IntialEventList", "ObjectiveList", "TriggerList"})
        FindOrCreateList<RTSListOp>(transform(), name);
}

void RTSMilestone::fillData() {
    data.skillAddList = FillListData<RTSSkillInfo, RTSSkillInfoData>(transform(), "SkillAddList");
    data.skillRemoveList = FillListData<RTSSkillInfo, RTSSkillInfoData>(transform(), "SkillRemoveList");
    data.intialEventList = FillListData<RTSMilestoneEvent, MilestoneEventData>(transform(), "IntialEventList");
    data.bossList = FillListData<RTSUnitInfo, RTSUnitInfoData>(transform(), "BossList");
    data.objectiveList = FillListData<RTSObjective, RTSObjectiveData>(transform(), "ObjectiveList");
    data.triggerList = FillListData<RTSTrigger, RTSTriggerData>(transform(), "TriggerList");
    // Start point groups have no container in the tree and live in the record alone. Their Index
    // follows list position from 1, so three groups get 1, 2, 3 whatever they held before.
    for (size_t i = 0; i < data.startPtList.size(); ++i) data.startPtList[i].Index = static_cast<int32_t>(i + 1);
}

void RTSTrigger::fillData() {
    // Both lists are replaced whole, so a trigger without these containers ends up with none, even
    // if its record held some.
    data.actionList = FillListData<RTSAction, RTSActionData>(transform(), "ActionList");
    data.condList = FillListData<RTSCondition, RTSConditionData>(transform(), "ConditionList");
}

void RTSDropProcess::InitCreate() { FindOrCreateList<RTSListOp>(transform(), "ScoreNodeList"); }

void RTSDropProcess::fillData() {
    data.nodeList = FillListData<RTSDropScoreNode, RTSDropScoreData>(transform(), "ScoreNodeList");
}

}  // namespace vaskor::authoring::rtslevel
