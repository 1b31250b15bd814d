#pragma once
// The battle-level document, third format. It keeps the first format's JSON
// conventions (RTSLevelData.h) and its way-point, unit, event, objective,
// trigger, condition and action records, and adds level processes, timers,
// isolated areas, skill-slot limits and the barrack's wave position; it has
// no skill lists, supply id or start-point groups.
//
// Root (Tovra3LevelData), in this order:
//   levelOverType, lastCameraType, enableCountdown, tmplId, name, configId,
//   distance, initX, initY, initZ (cameraPos), initRotX, initRotY (cameraRot),
//   maxWeaponSkillSlot, maxPassiveSkillSlot, roadList (read through this
//   format's WayPointConvert), milestoneList, dropProcessList,
//   levelProcessList, timerList, isoLatedAreaList, sceneCenterX,
//   sceneCenterY, sceneCenterZ.
// Not written: cameraLastPos and cameraLastRot.
//
// Way points are the first format's, except kind "2": Tovra3WPBarrackData,
// the first format's barrack keys (its waves Tovra3WaveInfoData, with the
// same keys as WaveInfoData) followed by wavePosType.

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
#include "authoring/level/RTSLevelData.h"
#include "engine/JsonValue.h"
#include "engine/Math.h"

namespace vaskor::authoring::tovra {

using rtslevel::MilestoneEventData;
using rtslevel::RTSObjectiveData;
using rtslevel::RTSSMilestoneState;
using rtslevel::RTSTriggerData;
using rtslevel::RTSUnitInfoData;
using rtslevel::RTSWPData;

// The same values as the first format's, kept as this format's own types.
enum class LevelOverType : int32_t { LastHit = 0, OverUI = 1, Guide = 2 };
enum class DropMode : int32_t { RandomDrop = 0, NodeDrop = 1 };

enum class TimerState : int32_t { Pause = 0, Active = 1, Finish = 2 };
enum class TimerType : int32_t { Inc = 0, Dec = 1 };
enum class IsoLatedShape : int32_t { Circle = 0, Rect = 1 };
enum class IsoLatedAreaType : int32_t { AirWall = 0, SafeZone = 1, MonsterWall = 2 };

struct Tovra3WaveInfoData : rtslevel::WaveInfoData {
    bool operator==(const Tovra3WaveInfoData&) const = default;
};

class Tovra3WPBarrackData : public RTSWPData, public rtslevel::BarrackFields<Tovra3WaveInfoData> {
public:
    enum class WavePosType : int32_t { Zandor = 0, Barrack = 1 };
    WavePosType wavePosType = WavePosType::Zandor;

    std::shared_ptr<RTSWPData> Clone() const override { return std::make_shared<Tovra3WPBarrackData>(*this); }
    bool Equals(const RTSWPData& o) const override;
    void WriteJson(nlohmann::ordered_json& out) const override;
    void ReadJson(const nlohmann::ordered_json& in) override;
    std::span<const DynFieldInfo> DynFields() const override;
    bool operator==(const Tovra3WPBarrackData&) const = default;
};

// The third format's way-point converter: "1" point, "2" Tovra3WPBarrackData,
// "5" guard point, "6" work point, "7" escape point.
class WayPointConvert final : public AbstractListJsonConverter<RTSWPData> {
public:
    const TypeMap& typeMap() const override;
};

struct Tovra3MilestoneData {
    int64_t milestoneId = 0;
    std::string name;
    std::string showName;
    RTSSMilestoneState initStatus = RTSSMilestoneState::UnActive;
    int64_t startPt = 0;
    bool hasFinalDrop = false;
    int32_t switchFrame = 0;
    std::vector<RTSUnitInfoData> bossList;
    std::vector<MilestoneEventData> intialEventList;
    std::vector<RTSObjectiveData> objectiveList;
    std::vector<RTSTriggerData> triggerList;
    bool operator==(const Tovra3MilestoneData&) const = default;
};

struct Tovra3DropScoreData : rtslevel::DropScoreFields {
    bool operator==(const Tovra3DropScoreData&) const = default;
};

struct Tovra3DropProcessData : rtslevel::DropProcessFields<DropMode, Tovra3DropScoreData> {
    bool operator==(const Tovra3DropProcessData&) const = default;
};

struct Tovra3LevelScoreData {
    int32_t score = 0;
    int32_t monsterChallengeLevel = 0;
    bool operator==(const Tovra3LevelScoreData&) const = default;
};

struct Tovra3LevelProcessData {
    int32_t Id = 0;
    std::string name;
    std::string scoreLogic;
    engine::JsonValue scoreParams;
    std::vector<Tovra3LevelScoreData> nodeList;
    bool operator==(const Tovra3LevelProcessData&) const = default;
};

struct Tovra3TimerData {
    int32_t Id = 1;
    std::string name;
    std::string showName;
    TimerState initState = TimerState::Active;
    TimerType typ = TimerType::Inc;
    float time = -1;
    bool operator==(const Tovra3TimerData&) const = default;
};

struct Tovra3IsoLatedAreaData {
    int32_t Id = 1;
    std::string name;
    IsoLatedShape shape = IsoLatedShape::Circle;
    float radius = 0;
    float width = 0;
    float height = 0;
    float rotationX = 0;
    IsoLatedAreaType areaType = IsoLatedAreaType::AirWall;
    engine::JsonValue areaTypeParams;  // text keys to values

    // The parameter `name` when it is there and of kind T; otherwise the
    // entry is set to T's default and that default answered. T is one of
    // bool, int32_t, int64_t, float, double, std::string. Integers are of a
    // floating kind too (a JSON number 3 is 3.0); a floating value is not an
    // integer, and an integer out of T's range is not of kind T.
    template <class T>
    T GetTypeParam(const std::string& name);
    // Replaces or adds the parameter.
    template <class T>
    void SetTypeParam(const std::string& name, const T& value);

    bool operator==(const Tovra3IsoLatedAreaData&) const = default;
};

struct Tovra3LevelData {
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
    int32_t maxWeaponSkillSlot = 0;
    int32_t maxPassiveSkillSlot = 0;
    rtslevel::WayPointList roadList;
    std::vector<Tovra3MilestoneData> milestoneList;
    std::vector<Tovra3DropProcessData> dropProcessList;
    std::vector<Tovra3LevelProcessData> levelProcessList;
    std::vector<Tovra3TimerData> timerList;
    std::vector<Tovra3IsoLatedAreaData> isoLatedAreaList;
    float sceneCenterX = 0, sceneCenterY = 0, sceneCenterZ = 0;
    bool operator==(const Tovra3LevelData&) const = default;
};

// As the first format's WriteLevel and ReadLevel.
std::string WriteLevel(const Tovra3LevelData& level, int indent = -1);
bool ReadLevel(std::string_view text, Tovra3LevelData& out, std::string* error = nullptr);

void to_json(nlohmann::ordered_json& j, const Tovra3LevelData& v);
void from_json(const nlohmann::ordered_json& j, Tovra3LevelData& v);
void to_json(nlohmann::ordered_json& j, const Tovra3WaveInfoData& v);
void from_json(const nlohmann::ordered_json& j, Tovra3WaveInfoData& v);
void to_json(nlohmann::ordered_json& j, const Tovra3MilestoneData& v);
void from_json(const nlohmann::ordered_json& j, Tovra3MilestoneData& v);
void to_json(nlohmann::ordered_json& j, const Tovra3DropScoreData& v);
void from_json(const nlohmann::ordered_json& j, Tovra3DropScoreData& v);
void to_json(nlohmann::ordered_json& j, const Tovra3DropProcessData& v);
void from_json(const nlohmann::ordered_json& j, Tovra3DropProcessData& v);
void to_json(nlohmann::ordered_json& j, const Tovra3LevelScoreData& v);
void from_json(const nlohmann::ordered_json& j, Tovra3LevelScoreData& v);
void to_json(nlohmann::ordered_json& j, const Tovra3LevelProcessData& v);
void from_json(const nlohmann::ordered_json& j, Tovra3LevelProcessData& v);
void to_json(nlohmann::ordered_json& j, const Tovra3TimerData& v);
void from_json(const nlohmann::ordered_json& j, Tovra3TimerData& v);
void to_json(nlohmann::ordered_json& j, const Tovra3IsoLatedAreaData& v);
void from_json(const nlohmann::ordered_json& j, Tovra3IsoLatedAreaData& v);

// ---- Property labels ----

extern const std::array<DynEnumValue, 2> DropModeValues;       // "0-随机掉落", "1-节点掉落"
extern const std::array<DynEnumValue, 2> TimerTypeValues;      // "0-正计时", "1-倒计时"
extern const std::array<DynEnumValue, 2> IsoLatedShapeValues;  // "0-圆形", "1-矩形"
extern const std::array<DynEnumValue, 3> TimerStateValues;     // no labels

// Each record's fields under its document keys (as the first format's).
// Labelled: the drop records as the first format's; Tovra3LevelProcessData:
// Id "进程编号", name "名称", scoreLogic, scoreParams, nodeList ignored;
// Tovra3LevelScoreData: score "节点积分", monsterChallengeLevel "怪物挑战等级";
// Tovra3TimerData: Id "编号", name "名称", showName "显示名称", initState
// "初始状态", typ "计时类型", time "时间"; Tovra3IsoLatedAreaData: Id "编号",
// name "名称", shape "形状", the other fields ignored.
std::span<const DynFieldInfo> DynFieldsOf(const Tovra3WaveInfoData*);
std::span<const DynFieldInfo> DynFieldsOf(const Tovra3MilestoneData*);
std::span<const DynFieldInfo> DynFieldsOf(const Tovra3DropProcessData*);
std::span<const DynFieldInfo> DynFieldsOf(const Tovra3DropScoreData*);
std::span<const DynFieldInfo> DynFieldsOf(const Tovra3LevelProcessData*);
std::span<const DynFieldInfo> DynFieldsOf(const Tovra3LevelScoreData*);
std::span<const DynFieldInfo> DynFieldsOf(const Tovra3TimerData*);
std::span<const DynFieldInfo> DynFieldsOf(const Tovra3IsoLatedAreaData*);
std::span<const DynFieldInfo> DynFieldsOf(const Tovra3LevelData*);

}  // namespace vaskor::authoring::tovra
