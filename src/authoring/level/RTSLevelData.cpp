#include "authoring/level/RTSLevelData.h"

#include <typeinfo>

#include "authoring/level/LevelRecords_private.h"

namespace vaskor::authoring {
template class AbstractListJsonConverter<rtslevel::RTSWPData>;
}

namespace vaskor::authoring::rtslevel {

using namespace level_json;

const std::array<std::string_view, 3> RTSWPData::CampTypeNames = {"中立(1)", "敌对(2)", "友方(3)"};
const std::array<std::string_view, 3> RTSWPData::WPTypeNames = {"关闭(1)", "激活(2)", "销毁(3)"};
const std::array<std::string_view, 3> RTSWPEscapePointData::EscapeTypeNames = {"NPC(1)", "Zandor(2)", "士兵(3)"};
const std::array<std::string_view, 1> RTSConditionData::ConditionTypeNames = {"通用条件(1)"};

std::string_view LabelOf(std::span<const std::string_view> labels, int32_t v) {
    return v >= 1 && static_cast<size_t>(v) <= labels.size() ? labels[static_cast<size_t>(v - 1)] : std::string_view();
}

namespace {

// Same runtime class and equal fields.
template <class T>
bool SameAs(const T& self, const RTSWPData& o) {
    return typeid(self) == typeid(o) && self == static_cast<const T&>(o);
}

}  // namespace

// ---- Way points ----

bool RTSWPData::Equals(const RTSWPData& o) const { return SameAs(*this, o); }

void RTSWPData::WriteJson(ojson& j) const {
    Put(j, "name", name);
    Put(j, "tmplId", tmplId);
    Put(j, "initStatus", initStatus);
    Put(j, "canShow", canShow);
    Put(j, "appearanceId", appearanceId);
    Put(j, "rationValue", rationValue);
    Put(j, "turnValue", turnValue);
    Put(j, "worldX", worldX);
    Put(j, "worldY", worldY);
    Put(j, "worldZ", worldZ);
    Put(j, "type", type);
    Put(j, "isCameraPoint", isCameraPoint);
    Put(j, "isInitStatusPoint", isInitStatusPoint);
    Put(j, "radius", radius);
}

void RTSWPData::ReadJson(const ojson& j) {
    RequireObject(j, "way point");
    Take(j, "name", name);
    Take(j, "tmplId", tmplId);
    Take(j, "initStatus", initStatus);
    Take(j, "canShow", canShow);
    Take(j, "appearanceId", appearanceId);
    Take(j, "rationValue", rationValue);
    Take(j, "turnValue", turnValue);
    Take(j, "worldX", worldX);
    Take(j, "worldY", worldY);
    Take(j, "worldZ", worldZ);
    TakeKind(j, type);
    Take(j, "isCameraPoint", isCameraPoint);
    Take(j, "isInitStatusPoint", isInitStatusPoint);
    Take(j, "radius", radius);
}

bool RTSWPBarrackData::Equals(const RTSWPData& o) const { return SameAs(*this, o); }

void RTSWPBarrackData::WriteJson(ojson& j) const {
    RTSWPData::WriteJson(j);
    PutBarrack(j, *this);
}

void RTSWPBarrackData::ReadJson(const ojson& j) {
    RTSWPData::ReadJson(j);
    TakeBarrack(j, *this);
}

bool RTSWPGuardPointData::Equals(const RTSWPData& o) const { return SameAs(*this, o); }

void RTSWPGuardPointData::WriteJson(ojson& j) const {
    RTSWPData::WriteJson(j);
    Put(j, "guardType", guardType);
    Put(j, "camp", camp);
    Put(j, "guardRange", guardRange);
}

void RTSWPGuardPointData::ReadJson(const ojson& j) {
    RTSWPData::ReadJson(j);
    Take(j, "guardType", guardType);
    Take(j, "camp", camp);
    Take(j, "guardRange", guardRange);
}

bool RTSWPWorkPointData::Equals(const RTSWPData& o) const { return SameAs(*this, o); }

void RTSWPWorkPointData::WriteJson(ojson& j) const {
    RTSWPData::WriteJson(j);
    Put(j, "workType", workType);
}

void RTSWPWorkPointData::ReadJson(const ojson& j) {
    RTSWPData::ReadJson(j);
    Take(j, "workType", workType);
}

bool RTSWPEscapePointData::Equals(const RTSWPData& o) const { return SameAs(*this, o); }

void RTSWPEscapePointData::WriteJson(ojson& j) const {
    RTSWPData::WriteJson(j);
    Put(j, "camp", camp);
    ojson list = ojson::array();
    for (EscapeType t : typelist) list.push_back(static_cast<int32_t>(t));
    j["typelist"] = std::move(list);
}

void RTSWPEscapePointData::ReadJson(const ojson& j) {
    RTSWPData::ReadJson(j);
    Take(j, "camp", camp);
    std::vector<int32_t> list;
    if (j.contains("typelist")) {
        Take(j, "typelist", list);
        typelist.clear();
        for (int32_t t : list) typelist.push_back(static_cast<EscapeType>(t));
    }
}

const WayPointConvert::TypeMap& WayPointConvert::typeMap() const {
    static const TypeMap map = {
        {"1", [] { return std::shared_ptr<RTSWPData>(std::make_shared<RTSWPData>()); }},
        {"2", [] { return std::shared_ptr<RTSWPData>(std::make_shared<RTSWPBarrackData>()); }},
        {"5", [] { return std::shared_ptr<RTSWPData>(std::make_shared<RTSWPGuardPointData>()); }},
        {"6", [] { return std::shared_ptr<RTSWPData>(std::make_shared<RTSWPWorkPointData>()); }},
        {"7", [] { return std::shared_ptr<RTSWPData>(std::make_shared<RTSWPEscapePointData>()); }},
    };
    return map;
}

// ---- Records ----

void to_json(ojson& j, const WaveInfoData& v) {
    j = ojson::object();
    Put(j, "index", v.index);
    Put(j, "waveId", v.waveId);
    Put(j, "directed", v.directed);
    Put(j, "rotationY", v.rotationY);
    Put(j, "readyTime", v.readyTime);
    PutVector(j, "centreX", "centreY", "centreZ", v.centerPoint);
}

void from_json(const ojson& j, WaveInfoData& v) {
    RequireObject(j, "wave");
    Take(j, "index", v.index);
    Take(j, "waveId", v.waveId);
    Take(j, "directed", v.directed);
    Take(j, "rotationY", v.rotationY);
    Take(j, "readyTime", v.readyTime);
    TakeVector(j, "centreX", "centreY", "centreZ", v.centerPoint);
}

void to_json(ojson& j, const RTSSkillInfoData& v) { j = ojson{{"skillID", v.skillID}}; }

void from_json(const ojson& j, RTSSkillInfoData& v) {
    RequireObject(j, "skill");
    Take(j, "skillID", v.skillID);
}

void to_json(ojson& j, const RTSUnitInfoData& v) {
    j = ojson::object();
    Put(j, "unitId", v.unitId);
    Put(j, "distance", v.distance);
}

void from_json(const ojson& j, RTSUnitInfoData& v) {
    RequireObject(j, "unit");
    Take(j, "unitId", v.unitId);
    Take(j, "distance", v.distance);
}

void to_json(ojson& j, const StartPTGroup& v) {
    j = ojson::object();
    Put(j, "Index", v.Index);
    Put(j, "StartPt", v.StartPt);
    Put(j, "EndPt", v.EndPt);
}

void from_json(const ojson& j, StartPTGroup& v) {
    RequireObject(j, "start point group");
    Take(j, "Index", v.Index);
    Take(j, "StartPt", v.StartPt);
    Take(j, "EndPt", v.EndPt);
}

void to_json(ojson& j, const MilestoneEventData& v) {
    j = ojson::object();
    Put(j, "eventId", v.eventId);
    Put(j, "name", v.name);
    Put(j, "eventLogic", v.eventLogic);
    Put(j, "eventLogicParams", v.eventLogicParams);
}

void from_json(const ojson& j, MilestoneEventData& v) {
    RequireObject(j, "milestone event");
    Take(j, "eventId", v.eventId);
    Take(j, "name", v.name);
    Take(j, "eventLogic", v.eventLogic);
    Take(j, "eventLogicParams", v.eventLogicParams);
}

void to_json(ojson& j, const RTSObjectiveData& v) {
    j = ojson::object();
    Put(j, "objectiveId", v.objectiveId);
    Put(j, "name", v.name);
    Put(j, "tips", v.tips);
    Put(j, "succTips", v.succTips);
    Put(j, "unMustTarget", v.unMustTarget);
    Put(j, "objectiveLogic", v.objectiveLogic);
    Put(j, "succGuideId", v.succGuideId);
    Put(j, "objectiveLogicParams", v.objectiveLogicParams);
    Put(j, "succRewardId", v.succRewardId);
}

void from_json(const ojson& j, RTSObjectiveData& v) {
    RequireObject(j, "objective");
    Take(j, "objectiveId", v.objectiveId);
    Take(j, "name", v.name);
    Take(j, "tips", v.tips);
    Take(j, "succTips", v.succTips);
    Take(j, "unMustTarget", v.unMustTarget);
    Take(j, "objectiveLogic", v.objectiveLogic);
    Take(j, "succGuideId", v.succGuideId);
    Take(j, "objectiveLogicParams", v.objectiveLogicParams);
    Take(j, "succRewardId", v.succRewardId);
}

void to_json(ojson& j, const RTSTriggerEventData& v) {
    j = ojson::object();
    Put(j, "eventName", v.eventName);
    Put(j, "eventParams", v.eventParams);
}

void from_json(const ojson& j, RTSTriggerEventData& v) {
    RequireObject(j, "trigger event");
    Take(j, "eventName", v.eventName);
    Take(j, "eventParams", v.eventParams);
}

void to_json(ojson& j, const RTSConditionData& v) {
    j = ojson::object();
    Put(j, "showName", v.showName);
    Put(j, "condName", v.condName);
    Put(j, "condParams", v.condParams);
}

void from_json(const ojson& j, RTSConditionData& v) {
    RequireObject(j, "condition");
    Take(j, "showName", v.showName);
    Take(j, "condName", v.condName);
    Take(j, "condParams", v.condParams);
}

void to_json(ojson& j, const RTSActionData& v) {
    j = ojson::object();
    Put(j, "name", v.name);
    Put(j, "actionName", v.actionName);
    Put(j, "actionParams", v.actionParams);
}

void from_json(const ojson& j, RTSActionData& v) {
    RequireObject(j, "action");
    Take(j, "name", v.name);
    Take(j, "actionName", v.actionName);
    Take(j, "actionParams", v.actionParams);
}

void to_json(ojson& j, const RTSTriggerData& v) {
    j = ojson::object();
    Put(j, "triggerId", v.triggerId);
    Put(j, "name", v.name);
    Put(j, "triggerEvent", v.triggerEvent);
    Put(j, "condList", v.condList);
    Put(j, "actionList", v.actionList);
}

void from_json(const ojson& j, RTSTriggerData& v) {
    RequireObject(j, "trigger");
    Take(j, "triggerId", v.triggerId);
    Take(j, "name", v.name);
    Take(j, "triggerEvent", v.triggerEvent);
    Take(j, "condList", v.condList);
    Take(j, "actionList", v.actionList);
}

void to_json(ojson& j, const RTSMilestoneData& v) {
    j = ojson::object();
    Put(j, "milestoneId", v.milestoneId);
    Put(j, "name", v.name);
    Put(j, "showName", v.showName);
    Put(j, "initStatus", v.initStatus);
    Put(j, "startPt", v.startPt);
    Put(j, "endPt", v.endPt);
    Put(j, "supplyId", v.supplyId);
    Put(j, "hasFinalDrop", v.hasFinalDrop);
    Put(j, "skillAddList", v.skillAddList);
    Put(j, "skillRemoveList", v.skillRemoveList);
    Put(j, "bossList", v.bossList);
    Put(j, "intialEventList", v.intialEventList);
    Put(j, "objectiveList", v.objectiveList);
    Put(j, "triggerList", v.triggerList);
    Put(j, "startPtList", v.startPtList);
}

void from_json(const ojson& j, RTSMilestoneData& v) {
    RequireObject(j, "milestone");
    Take(j, "milestoneId", v.milestoneId);
    Take(j, "name", v.name);
    Take(j, "showName", v.showName);
    Take(j, "initStatus", v.initStatus);
    Take(j, "startPt", v.startPt);
    Take(j, "endPt", v.endPt);
    Take(j, "supplyId", v.supplyId);
    Take(j, "hasFinalDrop", v.hasFinalDrop);
    Take(j, "skillAddList", v.skillAddList);
    Take(j, "skillRemoveList", v.skillRemoveList);
    Take(j, "bossList", v.bossList);
    Take(j, "intialEventList", v.intialEventList);
    Take(j, "objectiveList", v.objectiveList);
    Take(j, "triggerList", v.triggerList);
    Take(j, "startPtList", v.startPtList);
}

void to_json(ojson& j, const RTSDropScoreData& v) { PutDropScore(j, v); }
void from_json(const ojson& j, RTSDropScoreData& v) { TakeDropScore(j, v); }
void to_json(ojson& j, const RTSDropProcessData& v) { PutDropProcess(j, v); }
void from_json(const ojson& j, RTSDropProcessData& v) { TakeDropProcess(j, v); }

// ---- The root ----

void to_json(ojson& j, const RTSLevelData& v) {
    j = ojson::object();
    Put(j, "levelOverType", v.levelOverType);
    Put(j, "lastCameraType", v.lastCameraType);
    Put(j, "enableCountdown", v.enableCountdown);
    Put(j, "tmplId", v.tmplId);
    Put(j, "name", v.name);
    Put(j, "configId", v.configId);
    Put(j, "distance", v.distance);
    PutVector(j, "initX", "initY", "initZ", v.cameraPos);
    Put(j, "initRotX", v.cameraRot.x);
    Put(j, "initRotY", v.cameraRot.y);
    PutVector(j, "morTarPosX", "morTarPosY", "morTarPosZ", v.morTarPos);
    WayPointConvert().WriteJson(j["roadList"], v.roadList);
    Put(j, "milestoneList", v.milestoneList);
    Put(j, "dropProcessList", v.dropProcessList);
    Put(j, "sceneCenterX", v.sceneCenterX);
    Put(j, "sceneCenterY", v.sceneCenterY);
    Put(j, "sceneCenterZ", v.sceneCenterZ);
}

void from_json(const ojson& j, RTSLevelData& v) {
    RequireObject(j, "level");
    Take(j, "levelOverType", v.levelOverType);
    Take(j, "lastCameraType", v.lastCameraType);
    Take(j, "enableCountdown", v.enableCountdown);
    Take(j, "tmplId", v.tmplId);
    Take(j, "name", v.name);
    Take(j, "configId", v.configId);
    Take(j, "distance", v.distance);
    TakeVector(j, "initX", "initY", "initZ", v.cameraPos);
    Take(j, "initRotX", v.cameraRot.x);
    Take(j, "initRotY", v.cameraRot.y);
    TakeVector(j, "morTarPosX", "morTarPosY", "morTarPosZ", v.morTarPos);
    if (auto it = j.find("roadList"); it != j.end()) v.roadList = WayPointConvert().ReadJson(*it);
    Take(j, "milestoneList", v.milestoneList);
    Take(j, "dropProcessList", v.dropProcessList);
    Take(j, "sceneCenterX", v.sceneCenterX);
    Take(j, "sceneCenterY", v.sceneCenterY);
    Take(j, "sceneCenterZ", v.sceneCenterZ);
}

std::string WriteLevel(const RTSLevelData& level, int indent) { return ojson(level).dump(indent); }

bool ReadLevel(std::string_view text, RTSLevelData& out, std::string* error) {
    try {
        RTSLevelData level;
        from_json(ojson::parse(text), level);
        out = std::move(level);
        return true;
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
}

// ---- Property labels ----

const std::array<DynEnumValue, 2> DropModeValues = {{
    {0, "RandomDrop", DynPropInfo{"0-随机掉落"}},
    {1, "NodeDrop", DynPropInfo{"1-节点掉落"}},
}};

std::span<const DynFieldInfo> DynFieldsOf(const RTSDropProcessData*) {
    static const auto fields = DropProcessFieldTable<RTSDropProcessData, DropMode>(DropModeValues);
    return fields;
}

std::span<const DynFieldInfo> DynFieldsOf(const RTSDropScoreData*) {
    static const auto fields = DropScoreFieldTable<RTSDropScoreData>();
    return fields;
}

}  // namespace vaskor::authoring::rtslevel
