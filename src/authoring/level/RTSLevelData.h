#pragma once
// The battle-level document, first format: the records the level tree is
// collected into and their JSON keys.
//
// Every record is a JSON object whose keys are its field names. Vectors are
// written as three float keys (listed with the record); enumerations as their
// integers; ids as 64-bit integers; parameter objects (engine::JsonValue) as
// the JSON objects they hold. Keys absent on reading keep their defaults.
//
// Root (RTSLevelData), in this order:
//   levelOverType, lastCameraType, enableCountdown, tmplId, name, configId,
//   distance, initX, initY, initZ (cameraPos), initRotX, initRotY (cameraRot;
//   its z is not written), morTarPosX, morTarPosY, morTarPosZ (morTarPos),
//   roadList (way points, read through WayPointConvert), milestoneList,
//   dropProcessList, sceneCenterX, sceneCenterY, sceneCenterZ.
// Not written: cameraLastPos and cameraLastRot.
//
// Way points carry the keys of RTSWPData, then those of their class:
//   RTSWPData (kind "1"): name, tmplId, initStatus, canShow, appearanceId,
//     rationValue, turnValue, worldX, worldY, worldZ, type, isCameraPoint,
//     isInitStatusPoint, radius
//   RTSWPBarrackData ("2"): wave, controlWaveWaitingTime, readyTime,
//     intervalTime, loopCount, levelFix, hasWarning, waveList,
//     concentrateX, concentrateY, concentrateZ (concentrate)
//   WaveInfoData: index, waveId, directed, rotationY, readyTime,
//     centreX, centreY, centreZ (centerPoint)
//   RTSWPGuardPointData ("5"): guardType, camp, guardRange
//   RTSWPWorkPointData ("6"): workType
//   RTSWPEscapePointData ("7"): camp, typelist
// The other records write their fields in declaration order.

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/level/DynObject.h"
#include "authoring/level/ListJsonConverter.h"
#include "engine/JsonValue.h"
#include "engine/Math.h"

namespace vaskor::authoring::rtslevel {

enum class LevelOverType : int32_t { LastHit = 0, OverUI = 1, Guide = 2 };
enum class RTSSMilestoneState : int32_t { UnActive = 0, Active = 1, Finish = 2 };
enum class DropMode : int32_t { RandomDrop = 0, NodeDrop = 1 };
enum class WPStatus : int32_t { Close = 1, Open = 2, Destory = 3 };
enum class RTSElementCamp : int32_t { Neutral = 1, Monster = 2, Player = 3 };
enum class GuardType : int32_t { Zandor = 1, Melee = 2, Ranged = 3 };
enum class WorkType : int32_t { Stand = 1, Squat = 2 };
enum class EscapeType : int32_t { NPC = 1, Zandor = 2, Soldier = 3 };

// The label of value v in a table of labels for the values 1, 2, 3 (the
// display tables below); empty for a value outside the table.
std::string_view LabelOf(std::span<const std::string_view> labels, int32_t v);

// ---- Way points ----

class RTSWPData {
public:
    RTSWPData() = default;
    virtual ~RTSWPData() = default;

    std::string name;
    int64_t tmplId = 0;
    WPStatus initStatus = WPStatus::Open;
    bool canShow = false;
    int64_t appearanceId = 0;
    float rationValue = 1;
    float turnValue = 0;
    float worldX = 0, worldY = 0, worldZ = 0;
    int32_t type = 0;  // the kind the document reads it back as
    bool isCameraPoint = false;
    bool isInitStatusPoint = false;
    float radius = 3;

    static const std::array<std::string_view, 3> CampTypeNames;  // by RTSElementCamp
    static const std::array<std::string_view, 3> WPTypeNames;    // by WPStatus

    virtual std::shared_ptr<RTSWPData> Clone() const { return std::make_shared<RTSWPData>(*this); }
    // Same class and equal fields.
    virtual bool Equals(const RTSWPData& o) const;
    virtual void WriteJson(nlohmann::ordered_json& out) const;
    virtual void ReadJson(const nlohmann::ordered_json& in);
    // The property view's table of this class (DynObject.h).
    virtual std::span<const DynFieldInfo> DynFields() const;

    bool operator==(const RTSWPData&) const = default;
};

inline std::span<const DynFieldInfo> DynFieldsOf(const RTSWPData* p) { return p->DynFields(); }

struct WaveInfoData {
    int32_t index = 0;
    int64_t waveId = 0;
    bool directed = false;
    float rotationY = 0;
    float readyTime = 0;
    engine::Vector3 centerPoint;  // written as centreX, centreY, centreZ
    bool operator==(const WaveInfoData&) const = default;
};

// The barrack's own fields, shared by both formats' barracks (which differ in
// the class of their waves).
template <class Wave>
struct BarrackFields {
    int64_t wave = 0;
    float controlWaveWaitingTime = 0;
    float readyTime = 0;
    float intervalTime = 0;
    int32_t loopCount = 0;
    int32_t levelFix = 0;
    bool hasWarning = false;
    std::vector<Wave> waveList;
    engine::Vector3 concentrate;  // written as concentrateX, concentrateY, concentrateZ
    bool operator==(const BarrackFields&) const = default;
};

class RTSWPBarrackData : public RTSWPData, public BarrackFields<WaveInfoData> {
public:
    RTSWPBarrackData() = default;
    std::shared_ptr<RTSWPData> Clone() const override { return std::make_shared<RTSWPBarrackData>(*this); }
    bool Equals(const RTSWPData& o) const override;
    void WriteJson(nlohmann::ordered_json& out) const override;
    void ReadJson(const nlohmann::ordered_json& in) override;
    std::span<const DynFieldInfo> DynFields() const override;
    bool operator==(const RTSWPBarrackData&) const = default;
};

class RTSWPGuardPointData : public RTSWPData {
public:
    RTSWPGuardPointData() {
        type = 5;
        radius = 0.5f;
    }
    GuardType guardType = GuardType::Zandor;
    RTSElementCamp camp = RTSElementCamp::Player;
    float guardRange = 0;

    std::shared_ptr<RTSWPData> Clone() const override { return std::make_shared<RTSWPGuardPointData>(*this); }
    bool Equals(const RTSWPData& o) const override;
    void WriteJson(nlohmann::ordered_json& out) const override;
    void ReadJson(const nlohmann::ordered_json& in) override;
    std::span<const DynFieldInfo> DynFields() const override;
    bool operator==(const RTSWPGuardPointData&) const = default;
};

class RTSWPWorkPointData : public RTSWPData {
public:
    RTSWPWorkPointData() {
        type = 6;
        radius = 0.5f;
    }
    WorkType workType = WorkType::Stand;

    std::shared_ptr<RTSWPData> Clone() const override { return std::make_shared<RTSWPWorkPointData>(*this); }
    bool Equals(const RTSWPData& o) const override;
    void WriteJson(nlohmann::ordered_json& out) const override;
    void ReadJson(const nlohmann::ordered_json& in) override;
    std::span<const DynFieldInfo> DynFields() const override;
    bool operator==(const RTSWPWorkPointData&) const = default;
};

class RTSWPEscapePointData : public RTSWPData {
public:
    // Leaves `type` at 0 (the author sets it).
    RTSWPEscapePointData() { radius = 1; }
    RTSElementCamp camp = RTSElementCamp::Player;
    std::vector<EscapeType> typelist;

    static const std::array<std::string_view, 3> EscapeTypeNames;  // by EscapeType

    std::shared_ptr<RTSWPData> Clone() const override { return std::make_shared<RTSWPEscapePointData>(*this); }
    bool Equals(const RTSWPData& o) const override;
    void WriteJson(nlohmann::ordered_json& out) const override;
    void ReadJson(const nlohmann::ordered_json& in) override;
    std::span<const DynFieldInfo> DynFields() const override;
    bool operator==(const RTSWPEscapePointData&) const = default;
};

using WayPointList = PolyList<RTSWPData>;

// The first format's way-point converter: "1" point, "2" barrack, "5" guard
// point, "6" work point, "7" escape point.
class WayPointConvert final : public AbstractListJsonConverter<RTSWPData> {
public:
    const TypeMap& typeMap() const override;
};

// ---- Milestones, triggers and the records they hold ----

struct RTSSkillInfoData {
    int64_t skillID = 0;
    bool operator==(const RTSSkillInfoData&) const = default;
};

struct RTSUnitInfoData {
    int64_t unitId = 0;
    float distance = 0;
    bool operator==(const RTSUnitInfoData&) const = default;
};

struct StartPTGroup {
    int32_t Index = 0;
    int64_t StartPt = 0;
    int64_t EndPt = 0;
    bool operator==(const StartPTGroup&) const = default;
};

struct MilestoneEventData {
    int32_t eventId = 0;
    std::string name;
    std::string eventLogic;
    engine::JsonValue eventLogicParams;
    bool operator==(const MilestoneEventData&) const = default;
};

struct RTSObjectiveData {
    int32_t objectiveId = 0;
    std::string name;
    std::string tips;
    std::string succTips;
    bool unMustTarget = false;  // not required to finish the milestone
    std::string objectiveLogic;
    int64_t succGuideId = 0;
    engine::JsonValue objectiveLogicParams;
    int64_t succRewardId = 0;
    bool operator==(const RTSObjectiveData&) const = default;
};

struct RTSTriggerEventData {
    std::string eventName;
    engine::JsonValue eventParams;
    bool operator==(const RTSTriggerEventData&) const = default;
};

struct RTSConditionData {
    std::string showName;
    std::string condName;
    engine::JsonValue condParams;
    static const std::array<std::string_view, 1> ConditionTypeNames;
    bool operator==(const RTSConditionData&) const = default;
};

struct RTSActionData {
    std::string name;
    std::string actionName;
    engine::JsonValue actionParams;
    bool operator==(const RTSActionData&) const = default;
};

struct RTSTriggerData {
    int64_t triggerId = 0;
    std::string name;
    RTSTriggerEventData triggerEvent;
    std::vector<RTSConditionData> condList;
    std::vector<RTSActionData> actionList;
    bool operator==(const RTSTriggerData&) const = default;
};

struct RTSMilestoneData {
    int64_t milestoneId = 0;
    std::string name;
    std::string showName;
    RTSSMilestoneState initStatus = RTSSMilestoneState::UnActive;
    int64_t startPt = 0;
    int64_t endPt = 0;
    int64_t supplyId = 0;
    bool hasFinalDrop = false;
    std::vector<RTSSkillInfoData> skillAddList;
    std::vector<RTSSkillInfoData> skillRemoveList;
    std::vector<RTSUnitInfoData> bossList;
    std::vector<MilestoneEventData> intialEventList;
    std::vector<RTSObjectiveData> objectiveList;
    std::vector<RTSTriggerData> triggerList;
    std::vector<StartPTGroup> startPtList;
    bool operator==(const RTSMilestoneData&) const = default;
};

// ---- Drops ----

// The score node's fields, shared by both formats.
struct DropScoreFields {
    int32_t score = 0;
    int64_t dropListId = 0;
    bool operator==(const DropScoreFields&) const = default;
};

// The drop process's fields, shared by both formats (each with its own
// DropMode and score node class).
template <class Mode, class Score>
struct DropProcessFields {
    int32_t dropId = 0;
    std::string name;
    Mode dropMode = Mode::NodeDrop;
    std::string scoreLogic;
    engine::JsonValue scoreParams;
    std::vector<Score> nodeList;
    bool operator==(const DropProcessFields&) const = default;
};

struct RTSDropScoreData : DropScoreFields {
    bool operator==(const RTSDropScoreData&) const = default;
};

struct RTSDropProcessData : DropProcessFields<DropMode, RTSDropScoreData> {
    bool operator==(const RTSDropProcessData&) const = default;
};

// ---- The root ----

struct RTSLevelData {
    LevelOverType levelOverType = LevelOverType::LastHit;
    int32_t lastCameraType = 0;
    bool enableCountdown = true;
    int64_t tmplId = -1;
    std::string name;
    int64_t configId = 0;
    float distance = 15;
    engine::Vector3 cameraPos;
    engine::Vector3 cameraLastPos;  // not written
    engine::Vector3 cameraRot;      // z not written
    engine::Vector3 cameraLastRot;  // not written
    engine::Vector3 morTarPos;
    WayPointList roadList;
    std::vector<RTSMilestoneData> milestoneList;
    std::vector<RTSDropProcessData> dropProcessList;
    float sceneCenterX = 0, sceneCenterY = 0, sceneCenterZ = 0;
    bool operator==(const RTSLevelData&) const = default;
};

// The document's text (compact, or indented by `indent` spaces).
std::string WriteLevel(const RTSLevelData& level, int indent = -1);
// False, with the reason in `error`, for text that is not JSON or a document
// that cannot be read (a way point without a known kind, a value of the
// wrong kind, ...); `out` is then left as it was.
bool ReadLevel(std::string_view text, RTSLevelData& out, std::string* error = nullptr);

// JSON forms of the records, for the JSON library (and the third format,
// which reuses most of them). from_json throws LevelReadError.
void to_json(nlohmann::ordered_json& j, const RTSLevelData& v);
void from_json(const nlohmann::ordered_json& j, RTSLevelData& v);
void to_json(nlohmann::ordered_json& j, const WaveInfoData& v);
void from_json(const nlohmann::ordered_json& j, WaveInfoData& v);
void to_json(nlohmann::ordered_json& j, const RTSSkillInfoData& v);
void from_json(const nlohmann::ordered_json& j, RTSSkillInfoData& v);
void to_json(nlohmann::ordered_json& j, const RTSUnitInfoData& v);
void from_json(const nlohmann::ordered_json& j, RTSUnitInfoData& v);
void to_json(nlohmann::ordered_json& j, const StartPTGroup& v);
void from_json(const nlohmann::ordered_json& j, StartPTGroup& v);
void to_json(nlohmann::ordered_json& j, const MilestoneEventData& v);
void from_json(const nlohmann::ordered_json& j, MilestoneEventData& v);
void to_json(nlohmann::ordered_json& j, const RTSObjectiveData& v);
void from_json(const nlohmann::ordered_json& j, RTSObjectiveData& v);
void to_json(nlohmann::ordered_json& j, const RTSTriggerEventData& v);
void from_json(const nlohmann::ordered_json& j, RTSTriggerEventData& v);
void to_json(nlohmann::ordered_json& j, const RTSConditionData& v);
void from_json(const nlohmann::ordered_json& j, RTSConditionData& v);
void to_json(nlohmann::ordered_json& j, const RTSActionData& v);
void from_json(const nlohmann::ordered_json& j, RTSActionData& v);
void to_json(nlohmann::ordered_json& j, const RTSTriggerData& v);
void from_json(const nlohmann::ordered_json& j, RTSTriggerData& v);
void to_json(nlohmann::ordered_json& j, const RTSMilestoneData& v);
void from_json(const nlohmann::ordered_json& j, RTSMilestoneData& v);
void to_json(nlohmann::ordered_json& j, const RTSDropScoreData& v);
void from_json(const nlohmann::ordered_json& j, RTSDropScoreData& v);
void to_json(nlohmann::ordered_json& j, const RTSDropProcessData& v);
void from_json(const nlohmann::ordered_json& j, RTSDropProcessData& v);

// ---- Property views (DynObject.h) ----

// Each record's fields under its document keys, in their order (a way point
// by its class, above). Labelled: the drop records. DropMode's values:
// "0-随机掉落", "1-节点掉落"; RTSDropProcessData: dropId "进程编号", name
// "名称", dropMode "掉落模式", scoreLogic, scoreParams and nodeList ignored;
// RTSDropScoreData: score "节点积分", dropListId "掉落库ID" (ignored).
extern const std::array<DynEnumValue, 2> DropModeValues;
std::span<const DynFieldInfo> DynFieldsOf(const WaveInfoData*);
std::span<const DynFieldInfo> DynFieldsOf(const RTSSkillInfoData*);
std::span<const DynFieldInfo> DynFieldsOf(const RTSUnitInfoData*);
std::span<const DynFieldInfo> DynFieldsOf(const StartPTGroup*);
std::span<const DynFieldInfo> DynFieldsOf(const MilestoneEventData*);
std::span<const DynFieldInfo> DynFieldsOf(const RTSObjectiveData*);
std::span<const DynFieldInfo> DynFieldsOf(const RTSTriggerEventData*);
std::span<const DynFieldInfo> DynFieldsOf(const RTSConditionData*);
std::span<const DynFieldInfo> DynFieldsOf(const RTSActionData*);
std::span<const DynFieldInfo> DynFieldsOf(const RTSTriggerData*);
std::span<const DynFieldInfo> DynFieldsOf(const RTSMilestoneData*);
std::span<const DynFieldInfo> DynFieldsOf(const RTSDropScoreData*);
std::span<const DynFieldInfo> DynFieldsOf(const RTSDropProcessData*);
std::span<const DynFieldInfo> DynFieldsOf(const RTSLevelData*);

}  // namespace vaskor::authoring::rtslevel

namespace vaskor::authoring {
extern template class AbstractListJsonConverter<rtslevel::RTSWPData>;
}
