#include "authoring/level/Tovra3LevelData.h"

#include <limits>
#include <typeinfo>

#include "authoring/level/LevelRecords_private.h"

namespace vaskor::authoring::tovra {

using namespace level_json;

// ---- Way points ----

bool Tovra3WPBarrackData::Equals(const RTSWPData& o) const {
    return typeid(*this) == typeid(o) && *this == static_cast<const Tovra3WPBarrackData&>(o);
}

void Tovra3WPBarrackData::WriteJson(ojson& j) const {
    RTSWPData::WriteJson(j);
    PutBarrack(j, *this);
    Put(j, "wavePosType", wavePosType);
}

void Tovra3WPBarrackData::ReadJson(const ojson& j) {
    RTSWPData::ReadJson(j);
    TakeBarrack(j, *this);
    Take(j, "wavePosType", wavePosType);
}

const WayPointConvert::TypeMap& WayPointConvert::typeMap() const {
    static const TypeMap map = [] {
        // The first format's kinds, with this format's barrack.
        TypeMap m = rtslevel::WayPointConvert().typeMap();
        m["2"] = [] { return std::shared_ptr<RTSWPData>(std::make_shared<Tovra3WPBarrackData>()); };
        return m;
    }();
    return map;
}

// ---- Records ----

void to_json(ojson& j, const Tovra3WaveInfoData& v) { rtslevel::to_json(j, static_cast<const rtslevel::WaveInfoData&>(v)); }
void from_json(const ojson& j, Tovra3WaveInfoData& v) { rtslevel::from_json(j, static_cast<rtslevel::WaveInfoData&>(v)); }

void to_json(ojson& j, const Tovra3MilestoneData& v) {
    j = ojson::object();
    Put(j, "milestoneId", v.milestoneId);
    Put(j, "name", v.name);
    Put(j, "showName", v.showName);
    Put(j, "initStatus", v.initStatus);
    Put(j, "startPt", v.startPt);
    Put(j, "hasFinalDrop", v.hasFinalDrop);
    Put(j, "switchFrame", v.switchFrame);
    Put(j, "bossList", v.bossList);
    Put(j, "intialEventList", v.intialEventList);
    Put(j, "objectiveList", v.objectiveList);
    Put(j, "triggerList", v.triggerList);
}

void from_json(const ojson& j, Tovra3MilestoneData& v) {
    RequireObject(j, "milestone");
    Take(j, "milestoneId", v.milestoneId);
    Take(j, "name", v.name);
    Take(j, "showName", v.showName);
    Take(j, "initStatus", v.initStatus);
    Take(j, "startPt", v.startPt);
    Take(j, "hasFinalDrop", v.hasFinalDrop);
    Take(j, "switchFrame", v.switchFrame);
    Take(j, "bossList", v.bossList);
    Take(j, "intialEventList", v.intialEventList);
    Take(j, "objectiveList", v.objectiveList);
    Take(j, "triggerList", v.triggerList);
}

void to_json(ojson& j, const Tovra3DropScoreData& v) { PutDropScore(j, v); }
void from_json(const ojson& j, Tovra3DropScoreData& v) { TakeDropScore(j, v); }
void to_json(ojson& j, const Tovra3DropProcessData& v) { PutDropProcess(j, v); }
void from_json(const ojson& j, Tovra3DropProcessData& v) { TakeDropProcess(j, v); }

void to_json(ojson& j, const Tovra3LevelScoreData& v) {
    j = ojson::object();
    Put(j, "score", v.score);
    Put(j, "monsterChallengeLevel", v.monsterChallengeLevel);
}

void from_json(const ojson& j, Tovra3LevelScoreData& v) {
    RequireObject(j, "level score node");
    Take(j, "score", v.score);
    Take(j, "monsterChallengeLevel", v.monsterChallengeLevel);
}

void to_json(ojson& j, const Tovra3LevelProcessData& v) {
    j = ojson::object();
    Put(j, "Id", v.Id);
    Put(j, "name", v.name);
    Put(j, "scoreLogic", v.scoreLogic);
    Put(j, "scoreParams", v.scoreParams);
    Put(j, "nodeList", v.nodeList);
}

void from_json(const ojson& j, Tovra3LevelProcessData& v) {
    RequireObject(j, "level process");
    Take(j, "Id", v.Id);
    Take(j, "name", v.name);
    Take(j, "scoreLogic", v.scoreLogic);
    Take(j, "scoreParams", v.scoreParams);
    Take(j, "nodeList", v.nodeList);
}

void to_json(ojson& j, const Tovra3TimerData& v) {
    j = ojson::object();
    Put(j, "Id", v.Id);
    Put(j, "name", v.name);
    Put(j, "showName", v.showName);
    Put(j, "initState", v.initState);
    Put(j, "typ", v.typ);
    Put(j, "time", v.time);
}

void from_json(const ojson& j, Tovra3TimerData& v) {
    RequireObject(j, "timer");
    Take(j, "Id", v.Id);
    Take(j, "name", v.name);
    Take(j, "showName", v.showName);
    Take(j, "initState", v.initState);
    Take(j, "typ", v.typ);
    Take(j, "time", v.time);
}

void to_json(ojson& j, const Tovra3IsoLatedAreaData& v) {
    j = ojson::object();
    Put(j, "Id", v.Id);
    Put(j, "name", v.name);
    Put(j, "shape", v.shape);
    Put(j, "radius", v.radius);
    Put(j, "width", v.width);
    Put(j, "height", v.height);
    Put(j, "rotationX", v.rotationX);
    Put(j, "areaType", v.areaType);
    Put(j, "areaTypeParams", v.areaTypeParams);
}

void from_json(const ojson& j, Tovra3IsoLatedAreaData& v) {
    RequireObject(j, "isolated area");
    Take(j, "Id", v.Id);
    Take(j, "name", v.name);
    Take(j, "shape", v.shape);
    Take(j, "radius", v.radius);
    Take(j, "width", v.width);
    Take(j, "height", v.height);
    Take(j, "rotationX", v.rotationX);
    Take(j, "areaType", v.areaType);
    Take(j, "areaTypeParams", v.areaTypeParams);
}

// ---- Isolated-area parameters ----

namespace {

template <class T>
bool IsKind(const nlohmann::json& v) {
    if constexpr (std::is_same_v<T, bool>) {
        return v.is_boolean();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v.is_string();
    } else if constexpr (std::is_floating_point_v<T>) {
        return v.is_number();
    } else {
        using L = std::numeric_limits<T>;
        if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(L::max());
        if (v.is_number_integer()) {
            const int64_t i = v.get<int64_t>();
            return i >= static_cast<int64_t>(L::min()) && i <= static_cast<int64_t>(L::max());
        }
        return false;
    }
}

}  // namespace

template <class T>
T Tovra3IsoLatedAreaData::GetTypeParam(const std::string& name) {
    nlohmann::json& params = *areaTypeParams;
    if (!params.is_object()) params = nlohmann::json::object();
    auto it = params.find(name);
    if (it != params.end() && IsKind<T>(*it)) return it->get<T>();
    params[name] = T{};
    return T{};
}

template <class T>
void Tovra3IsoLatedAreaData::SetTypeParam(const std::string& name, const T& value) {
    nlohmann::json& params = *areaTypeParams;
    if (!params.is_object()) params = nlohmann::json::object();
    params[name] = value;
}

#define VASKOR_TYPE_PARAM(T)                                                       \
    template T Tovra3IsoLatedAreaData::GetTypeParam<T>(const std::string& name); \
    template void Tovra3IsoLatedAreaData::SetTypeParam<T>(const std::string& name, const T& value);
VASKOR_TYPE_PARAM(bool)
VASKOR_TYPE_PARAM(int32_t)
VASKOR_TYPE_PARAM(int64_t)
VASKOR_TYPE_PARAM(float)
VASKOR_TYPE_PARAM(double)
VASKOR_TYPE_PARAM(std::string)
#undef VASKOR_TYPE_PARAM

// ---- The root ----

void to_json(ojson& j, const Tovra3LevelData& v) {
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
    Put(j, "maxWeaponSkillSlot", v.maxWeaponSkillSlot);
    Put(j, "maxPassiveSkillSlot", v.maxPassiveSkillSlot);
    WayPointConvert().WriteJson(j["roadList"], v.roadList);
    Put(j, "milestoneList", v.milestoneList);
    Put(j, "dropProcessList", v.dropProcessList);
    Put(j, "levelProcessList", v.levelProcessList);
    Put(j, "timerList", v.timerList);
    Put(j, "isoLatedAreaList", v.isoLatedAreaList);
    Put(j, "sceneCenterX", v.sceneCenterX);
    Put(j, "sceneCenterY", v.sceneCenterY);
    Put(j, "sceneCenterZ", v.sceneCenterZ);
}

void from_json(const ojson& j, Tovra3LevelData& v) {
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
    Take(j, "maxWeaponSkillSlot", v.maxWeaponSkillSlot);
    Take(j, "maxPassiveSkillSlot", v.maxPassiveSkillSlot);
    if (auto it = j.find("roadList"); it != j.end()) v.roadList = WayPointConvert().ReadJson(*it);
    Take(j, "milestoneList", v.milestoneList);
    Take(j, "dropProcessList", v.dropProcessList);
    Take(j, "levelProcessList", v.levelProcessList);
    Take(j, "timerList", v.timerList);
    Take(j, "isoLatedAreaList", v.isoLatedAreaList);
    Take(j, "sceneCenterX", v.sceneCenterX);
    Take(j, "sceneCenterY", v.sceneCenterY);
    Take(j, "sceneCenterZ", v.sceneCenterZ);
}

std::string WriteLevel(const Tovra3LevelData& level, int indent) { return ojson(level).dump(indent); }

bool ReadLevel(std::string_view text, Tovra3LevelData& out, std::string* error) {
    try {
        Tovra3LevelData level;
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
const std::array<DynEnumValue, 2> TimerTypeValues = {{
    {0, "Inc", DynPropInfo{"0-正计时"}},
    {1, "Dec", DynPropInfo{"1-倒计时"}},
}};
const std::array<DynEnumValue, 2> IsoLatedShapeValues = {{
    {0, "Circle", DynPropInfo{"0-圆形"}},
    {1, "Rect", DynPropInfo{"1-矩形"}},
}};
const std::array<DynEnumValue, 3> TimerStateValues = {{
    {0, "Pause", std::nullopt},
    {1, "Active", std::nullopt},
    {2, "Finish", std::nullopt},
}};

std::span<const DynFieldInfo> DynFieldsOf(const Tovra3DropProcessData*) {
    static const auto fields = DropProcessFieldTable<Tovra3DropProcessData, DropMode>(DropModeValues);
    return fields;
}

std::span<const DynFieldInfo> DynFieldsOf(const Tovra3DropScoreData*) {
    static const auto fields = DropScoreFieldTable<Tovra3DropScoreData>();
    return fields;
}

std::span<const DynFieldInfo> DynFieldsOf(const Tovra3LevelProcessData*) {
    using P = Tovra3LevelProcessData;
    static const std::array<DynFieldInfo, 5> fields = {
        DynField<P, &P::Id>("Id", DynPropInfo{"进程编号"}),
        DynField<P, &P::name>("name", DynPropInfo{"名称"}),
        DynField<P, &P::scoreLogic>("scoreLogic", DynPropInfo{"", true}),
        DynField<P, &P::scoreParams>("scoreParams", DynPropInfo{"", true}),
        DynField<P, &P::nodeList>("nodeList", DynPropInfo{"", true})};
    return fields;
}

std::span<const DynFieldInfo> DynFieldsOf(const Tovra3LevelScoreData*) {
    using S = Tovra3LevelScoreData;
    static const std::array<DynFieldInfo, 2> fields = {
        DynField<S, &S::score>("score", DynPropInfo{"节点积分"}),
        DynField<S, &S::monsterChallengeLevel>("monsterChallengeLevel", DynPropInfo{"怪物挑战等级"})};
    return fields;
}

std::span<const DynFieldInfo> DynFieldsOf(const Tovra3TimerData*) {
    using T = Tovra3TimerData;
    static const std::array<DynFieldInfo, 6> fields = {
        DynField<T, &T::Id>("Id", DynPropInfo{"编号"}),
        DynField<T, &T::name>("name", DynPropInfo{"名称"}),
        DynField<T, &T::showName>("showName", DynPropInfo{"显示名称"}),
        DynField<T, &T::initState>("initState", DynPropInfo{"初始状态"}, TimerStateValues),
        DynField<T, &T::typ>("typ", DynPropInfo{"计时类型"}, TimerTypeValues),
        DynField<T, &T::time>("time", DynPropInfo{"时间"})};
    return fields;
}

std::span<const DynFieldInfo> DynFieldsOf(const Tovra3IsoLatedAreaData*) {
    using A = Tovra3IsoLatedAreaData;
    static const std::array<DynFieldInfo, 9> fields = {
        DynField<A, &A::Id>("Id", DynPropInfo{"编号"}),
        DynField<A, &A::name>("name", DynPropInfo{"名称"}),
        DynField<A, &A::shape>("shape", DynPropInfo{"形状"}, IsoLatedShapeValues),
        DynField<A, &A::radius>("radius", DynPropInfo{"", true}),
        DynField<A, &A::width>("width", DynPropInfo{"", true}),
        DynField<A, &A::height>("height", DynPropInfo{"", true}),
        DynField<A, &A::rotationX>("rotationX", DynPropInfo{"", true}),
        DynField<A, &A::areaType>("areaType", DynPropInfo{"", true}),
        DynField<A, &A::areaTypeParams>("areaTypeParams", DynPropInfo{"", true})};
    return fields;
}

}  // namespace vaskor::authoring::tovra
