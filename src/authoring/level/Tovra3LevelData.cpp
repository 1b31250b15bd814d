/*
 * Converts the third format's level records to and from JSON and builds the field tables that
 * describe them. A Fields template names a record's keys once and leaves the action on each key to
 * the IO object it is given. Way points go through virtual methods instead, with WayPointConvert
 * choosing the record class from the kind. Keys and members shared with the first format come from
 * its helpers, so a change there reaches both formats.
 */
#include "authoring/level/Tovra3LevelData.h"

#include <limits>
#include <typeinfo>

#include "authoring/level/LevelRecords_private.h"

namespace vaskor::authoring::tovra {

using namespace level_json;

// ---- Key lists ----

template <class IO>
void Fields(IO& f, RecordOf<Tovra3MilestoneData> auto& v) {
    // An ordered_json object keeps its keys in the order they are added, so the order of these
    // calls matters for the written text.
    f("milestoneId", v.milestoneId);
    f("name", v.name);
    f("showName", v.showName);
    f("initStatus", v.initStatus);
    f("startPt", v.startPt);
    f("hasFinalDrop", v.hasFinalDrop);
    f("switchFrame", v.switchFrame);
    f("bossList", v.bossList);
    // The key is a separate string from the member name and part of the document format;
    // respelling it would stop existing documents from matching.
    f("intialEventList", v.intialEventList);
    f("objectiveList", v.objectiveList);
    f("triggerList", v.triggerList);
}

template <class IO>
void Fields(IO& f, RecordOf<Tovra3DropScoreData> auto& v) {
    // Tovra3DropScoreData adds no member to DropScoreFields, so the shared key list is enough. A
    // member added to the derived struct would need its own f call here.
    DropScoreKeys(f, v);
}

template <class IO>
void Fields(IO& f, RecordOf<Tovra3DropProcessData> auto& v) {
    DropProcessKeys(f, v);
}

template <class IO>
void Fields(IO& f, RecordOf<Tovra3LevelScoreData> auto& v) {
    f("score", v.score);
    f("monsterChallengeLevel", v.monsterChallengeLevel);
}

template <class IO>
void Fields(IO& f, RecordOf<Tovra3LevelProcessData> auto& v) {
    f("Id", v.Id);
    f("name", v.name);
    f("scoreLogic", v.scoreLogic);
    f("scoreParams", v.scoreParams);
    f("nodeList", v.nodeList);
}

template <class IO>
void Fields(IO& f, RecordOf<Tovra3TimerData> auto& v) {
    f("Id", v.Id);
    f("name", v.name);
    f("showName", v.showName);
    f("initState", v.initState);
    f("typ", v.typ);
    f("time", v.time);
}

template <class IO>
void Fields(IO& f, RecordOf<Tovra3IsoLatedAreaData> auto& v) {
    f("Id", v.Id);
    f("name", v.name);
    f("shape", v.shape);
    f("radius", v.radius);
    f("width", v.width);
    f("height", v.height);
    f("rotationX", v.rotationX);
    f("areaType", v.areaType);
    f("areaTypeParams", v.areaTypeParams);
}

template <class IO>
void Fields(IO& f, RecordOf<Tovra3LevelData> auto& v) {
    LevelHeadKeys(f, v);
    f("maxWeaponSkillSlot", v.maxWeaponSkillSlot);
    f("maxPassiveSkillSlot", v.maxPassiveSkillSlot);
    // The unqualified WayPointConvert is this namespace's class. The first format's converter
    // would not create Tovra3WPBarrackData for kind "2".
    RoadKeys<WayPointConvert>(f, v.roadList);
    f("milestoneList", v.milestoneList);
    f("dropProcessList", v.dropProcessList);
    f("levelProcessList", v.levelProcessList);
    f("timerList", v.timerList);
    f("isoLatedAreaList", v.isoLatedAreaList);
    SceneCentreKeys(f, v);
}

// ---- Way points ----

bool Tovra3WPBarrackData::Equals(const RTSWPData& o) const {
    // The type test has to come first: the cast is valid only when o really is a
    // Tovra3WPBarrackData, and && stops before it otherwise. The defaulted == then compares both
    // base parts and wavePosType.
    return typeid(*this) == typeid(o) && *this == static_cast<const Tovra3WPBarrackData&>(o);
}

void Tovra3WPBarrackData::WriteJson(ojson& j) const {
    // The qualified name calls the base version directly; a plain WriteJson(j) would dispatch back
    // to this override without end.
    RTSWPData::WriteJson(j);
    FieldWriter w{j};
    BarrackKeys(w, *this);
    w("wavePosType", wavePosType);
}

// Mirrors WriteJson key by key. A new barrack member has to be added in WriteJson, here and in
// DynFields.
void Tovra3WPBarrackData::ReadJson(const ojson& j) {
    RTSWPData::ReadJson(j);
    FieldReader r{j};
    BarrackKeys(r, *this);
    r("wavePosType", wavePosType);
}

const WayPointConvert::TypeMap& WayPointConvert::typeMap() const {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const TypeMap map = [] {
        // The first format's kinds, with this format's barrack.
        TypeMap m = rtslevel::WayPointConvert().typeMap();
        // Replaces the entry in the copy m, which leaves the first format's own map as it was.
        // Each call of the entry makes a new record with default values.
        m["2"] = [] { return std::shared_ptr<RTSWPData>(std::make_shared<Tovra3WPBarrackData>()); };
        return m;
    }();
    return map;
}

// ---- JSON forms ----

void to_json(ojson& j, const Tovra3WaveInfoData& v) { rtslevel::to_json(j, static_cast<const rtslevel::WaveInfoData&>(v)); }
// The cast selects the first format's overload, which is enough because Tovra3WaveInfoData has no
// members of its own; without it the call could not fill anything more either.
void from_json(const ojson& j, Tovra3WaveInfoData& v) { rtslevel::from_json(j, static_cast<rtslevel::WaveInfoData&>(v)); }

// The JSON library finds these functions by argument-dependent lookup, so they must stand in the
// records' namespace. Lists such as milestoneList rely on them for their elements.
#define VASKOR_RECORD_JSON(Type, what)                                       \
    void to_json(ojson& j, const Type& v) { WriteRecord(j, v); }            \
    void from_json(const ojson& j, Type& v) { ReadRecord(j, v, what); }
VASKOR_RECORD_JSON(Tovra3MilestoneData, "milestone")
VASKOR_RECORD_JSON(Tovra3DropScoreData, "score node")
VASKOR_RECORD_JSON(Tovra3DropProcessData, "drop process")
VASKOR_RECORD_JSON(Tovra3LevelScoreData, "level score node")
VASKOR_RECORD_JSON(Tovra3LevelProcessData, "level process")
VASKOR_RECORD_JSON(Tovra3TimerData, "timer")
VASKOR_RECORD_JSON(Tovra3IsoLatedAreaData, "isolated area")
VASKOR_RECORD_JSON(Tovra3LevelData, "level")
#undef VASKOR_RECORD_JSON

std::string WriteLevel(const Tovra3LevelData& level, int indent) { return WriteDocument(level, indent); }

bool ReadLevel(std::string_view text, Tovra3LevelData& out, std::string* error) { return ReadDocument(text, out, error); }

// ---- Isolated-area parameters ----

namespace {

// Tells whether a stored value can be read as T without changing its kind or overflowing. bool is
// tested first because it also has numeric limits and would otherwise fall into the integer
// branch, where the number 1 would pass as a bool.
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
        // Unsigned values must be handled before the signed test, since is_number_integer is true
        // for them too. Read as int64_t, 9223372036854775808 would turn negative and pass the
        // range check. For int32_t, 3000000000 is above 2147483647 and is refused here.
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
    // Looking up by key needs an object, as operator[] with a text key throws on an array or a
    // plain value. Whatever else was stored is dropped.
    if (!params.is_object()) params = nlohmann::json::object();
    auto it = params.find(name);
    // The end test protects the dereference, and IsKind keeps get from throwing on a wrong kind or
    // narrowing an integer. If "5" is stored as text and int32_t is asked for, the text is
    // overwritten with 0 and 0 is returned, so a read can change the record.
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

// The template bodies are visible only in this source file, so other files can link only against
// the kinds instantiated below. A new kind needs a line here.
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

// ---- Property labels ----

const std::array<DynEnumValue, 2> DropModeValues = {{
    {0, "RandomDrop", DynPropInfo{"0-随机掉落"}},
    {1, "NodeDrop", DynPropInfo{"1-节点掉落"}},
}};
// The numbers and names repeat the TimerType enumerators by hand; a new enumerator needs a row
// here and a larger array size here and in the header.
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

// Rows are matched to fields by document key, so the text must equal the key in Fields. The flag
// true marks a field as ignored.
const std::array<DynLabel, 5> kLevelProcessLabels = {{{"Id", {"进程编号"}},
                                                      {"name", {"名称"}},
                                                      {"scoreLogic", {"", true}},
                                                      {"scoreParams", {"", true}},
                                                      {"nodeList", {"", true}}}};
const std::array<DynLabel, 2> kLevelScoreLabels = {{{"score", {"节点积分"}}, {"monsterChallengeLevel", {"怪物挑战等级"}}}};
// A third element links a field to its table of enum values: typ 1 corresponds to the row "Dec".
const std::array<DynLabel, 6> kTimerLabels = {{{"Id", {"编号"}},
                                               {"name", {"名称"}},
                                               {"showName", {"显示名称"}},
                                               {"initState", {"初始状态"}, TimerStateValues},
                                               {"typ", {"计时类型"}, TimerTypeValues},
                                               {"time", {"时间"}}}};
const std::array<DynLabel, 9> kIsoLatedAreaLabels = {{{"Id", {"编号"}},
                                                      {"name", {"名称"}},
                                                      {"shape", {"形状"}, IsoLatedShapeValues},
                                                      {"radius", {"", true}},
                                                      {"width", {"", true}},
                                                      {"height", {"", true}},
                                                      {"rotationX", {"", true}},
                                                      {"areaType", {"", true}},
                                                      {"areaTypeParams", {"", true}}}};

// A wave has the first format's keys.
std::span<const DynFieldInfo> DynFieldsOf(const Tovra3WaveInfoData*) {
    // The pointer parameter is unnamed and never read; its type alone selects the overload. The
    // table is static because the returned span only refers to it.
    static const auto table = DynTable<Tovra3WaveInfoData>(
        {}, [](auto& b, const auto& r) { WaveKeys(b, r); });
    return table;
}
VASKOR_RECORD_DYN_FIELDS(Tovra3MilestoneData, {})
VASKOR_RECORD_DYN_FIELDS(Tovra3DropScoreData, kDropScoreLabels)
VASKOR_RECORD_DYN_FIELDS(Tovra3DropProcessData, DropProcessLabels(DropModeValues))
VASKOR_RECORD_DYN_FIELDS(Tovra3LevelScoreData, kLevelScoreLabels)
VASKOR_RECORD_DYN_FIELDS(Tovra3LevelProcessData, kLevelProcessLabels)
VASKOR_RECORD_DYN_FIELDS(Tovra3TimerData, kTimerLabels)
VASKOR_RECORD_DYN_FIELDS(Tovra3IsoLatedAreaData, kIsoLatedAreaLabels)
VASKOR_RECORD_DYN_FIELDS(Tovra3LevelData, {})

std::span<const DynFieldInfo> Tovra3WPBarrackData::DynFields() const {
    // Uses the same BarrackKeys list as the JSON methods, so the shared barrack fields cannot
    // drift apart from the document; wavePosType is repeated by hand.
    static const auto table = DynTable<Tovra3WPBarrackData>({}, [](auto& b, const auto& r) {
        WayPointKeys(b, r);
        BarrackKeys(b, r);
        b("wavePosType", r.wavePosType);
    });
    return table;
}

}  // namespace vaskor::authoring::tovra
