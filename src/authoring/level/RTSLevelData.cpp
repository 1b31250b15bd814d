/*
 * Defines how the level records become JSON, come back from it and appear in the property view. A
 * record's keys stand in one Fields template (or a shared ...Keys helper), and the writer, the
 * reader and the property table builder all run through that same list, so the three agree on
 * names and order. Plain records reach it through to_json and from_json, while way points go
 * through virtual methods because a list mixes several classes. A way point's base keys are
 * handled before those of its own class. On reading, WayPointConvert supplies the object for a
 * kind.
 */
#include "authoring/level/RTSLevelData.h"

#include <typeinfo>

#include "authoring/level/LevelRecords_private.h"

namespace vaskor::authoring {
// The header declares this instantiation extern, so other source files rely on this one definition
// when linking.
template class AbstractListJsonConverter<rtslevel::RTSWPData>;
}

namespace vaskor::authoring::rtslevel {

using namespace level_json;

// Entry i labels the enum value i + 1, and the number in brackets repeats that value. Reordering
// an enum or a table breaks the match.
const std::array<std::string_view, 3> RTSWPData::CampTypeNames = {"中立(1)", "敌对(2)", "友方(3)"};
const std::array<std::string_view, 3> RTSWPData::WPTypeNames = {"关闭(1)", "激活(2)", "销毁(3)"};
const std::array<std::string_view, 3> RTSWPEscapePointData::EscapeTypeNames = {"NPC(1)", "Zandor(2)", "士兵(3)"};
const std::array<std::string_view, 1> RTSConditionData::ConditionTypeNames = {"通用条件(1)"};

// With CampTypeNames, 2 gives entry 1, "敌对(2)", while 0 and 4 give an empty view. Testing v >= 1
// first keeps negative values away from the unsigned cast.
std::string_view LabelOf(std::span<const std::string_view> labels, int32_t v) {
    return v >= 1 && static_cast<size_t>(v) <= labels.size() ? labels[static_cast<size_t>(v - 1)] : std::string_view();
}

namespace {

// Same runtime class and equal fields.
template <class T>
bool SameAs(const T& self, const RTSWPData& o) {
    // The class test has to come first, since the cast is valid only when o really is a T. It also
    // keeps a guard point from equalling a plain point whose base fields happen to match.
    return typeid(self) == typeid(o) && self == static_cast<const T&>(o);
}

}  // namespace

// ---- Key lists ----

template <class IO>
void Fields(IO& f, RecordOf<RTSWPData> auto& v) {
    // The record parameter is a constrained auto so that one list serves the writer, which passes
    // a const record, and the reader, which passes one it fills.
    WayPointKeys(f, v);
}

template <class IO>
void Fields(IO& f, RecordOf<RTSWPGuardPointData> auto& v) {
    // Only the class's own keys; the base keys are put in by the caller. A Ranged guard of the
    // Player camp with range 2.5 adds guardType 3, camp 3 and guardRange 2.5.
    f("guardType", v.guardType);
    f("camp", v.camp);
    f("guardRange", v.guardRange);
}

template <class IO>
void Fields(IO& f, RecordOf<RTSWPWorkPointData> auto& v) {
    f("workType", v.workType);
}

template <class IO>
void Fields(IO& f, RecordOf<RTSWPEscapePointData> auto& v) {
    f("camp", v.camp);
    f("typelist", v.typelist);
}

template <class IO>
void Fields(IO& f, RecordOf<WaveInfoData> auto& v) {
    WaveKeys(f, v);
}

template <class IO>
void Fields(IO& f, RecordOf<RTSSkillInfoData> auto& v) {
    // Serves both skillAddList and skillRemoveList; the list a record sits in tells whether the
    // skill is added or removed.
    f("skillID", v.skillID);
}

template <class IO>
void Fields(IO& f, RecordOf<RTSUnitInfoData> auto& v) {
    f("unitId", v.unitId);
    f("distance", v.distance);
}

template <class IO>
void Fields(IO& f, RecordOf<StartPTGroup> auto& v) {
    // Collecting a milestone renumbers Index from the list order, so a value read from a document
    // lasts only until then.
    f("Index", v.Index);
    f("StartPt", v.StartPt);
    f("EndPt", v.EndPt);
}

template <class IO>
void Fields(IO& f, RecordOf<MilestoneEventData> auto& v) {
    f("eventId", v.eventId);
    f("name", v.name);
    f("eventLogic", v.eventLogic);
    f("eventLogicParams", v.eventLogicParams);
}

template <class IO>
void Fields(IO& f, RecordOf<RTSObjectiveData> auto& v) {
    f("objectiveId", v.objectiveId);
    f("name", v.name);
    f("tips", v.tips);
    f("succTips", v.succTips);
    // The flag is inverted: false, also the default when the key is absent, means the objective is
    // required.
    f("unMustTarget", v.unMustTarget);
    f("objectiveLogic", v.objectiveLogic);
    f("succGuideId", v.succGuideId);
    f("objectiveLogicParams", v.objectiveLogicParams);
    f("succRewardId", v.succRewardId);
}

template <class IO>
void Fields(IO& f, RecordOf<RTSTriggerEventData> auto& v) {
    f("eventName", v.eventName);
    f("eventParams", v.eventParams);
}

template <class IO>
void Fields(IO& f, RecordOf<RTSConditionData> auto& v) {
    // showName may stay empty; ConditionName then shows the last part of condName.
    f("showName", v.showName);
    f("condName", v.condName);
    f("condParams", v.condParams);
}

template <class IO>
void Fields(IO& f, RecordOf<RTSActionData> auto& v) {
    f("name", v.name);
    f("actionName", v.actionName);
    f("actionParams", v.actionParams);
}

template <class IO>
void Fields(IO& f, RecordOf<RTSTriggerData> auto& v) {
    f("triggerId", v.triggerId);
    f("name", v.name);
    // A nested record, written as an object of its own inside the trigger.
    f("triggerEvent", v.triggerEvent);
    f("condList", v.condList);
    f("actionList", v.actionList);
}

template <class IO>
void Fields(IO& f, RecordOf<RTSMilestoneData> auto& v) {
    f("milestoneId", v.milestoneId);
    f("name", v.name);
    f("showName", v.showName);
    // Stored as the integer, so Active is 1; renumbering the enum would change the meaning of
    // existing documents.
    f("initStatus", v.initStatus);
    f("startPt", v.startPt);
    f("endPt", v.endPt);
    f("supplyId", v.supplyId);
    f("hasFinalDrop", v.hasFinalDrop);
    f("skillAddList", v.skillAddList);
    f("skillRemoveList", v.skillRemoveList);
    f("bossList", v.bossList);
    // The spelling is part of the document format. Under a changed key, existing documents would
    // read back with an empty list, because absent keys keep their defaults.
    f("intialEventList", v.intialEventList);
    f("objectiveList", v.objectiveList);
    f("triggerList", v.triggerList);
    f("startPtList", v.startPtList);
}

template <class IO>
void Fields(IO& f, RecordOf<RTSDropScoreData> auto& v) {
    DropScoreKeys(f, v);
}

template <class IO>
void Fields(IO& f, RecordOf<RTSDropProcessData> auto& v) {
    DropProcessKeys(f, v);
}

template <class IO>
void Fields(IO& f, RecordOf<RTSLevelData> auto& v) {
    LevelHeadKeys(f, v);
    // One vector spread over three float keys: (1, 2, 3) gives morTarPosX 1, morTarPosY 2 and
    // morTarPosZ 3.
    f.Vector("morTarPosX", "morTarPosY", "morTarPosZ", v.morTarPos);
    // The converter is a template argument because the kinds a road list may hold belong to the
    // format, not to the shared key helper.
    RoadKeys<WayPointConvert>(f, v.roadList);
    f("milestoneList", v.milestoneList);
    f("dropProcessList", v.dropProcessList);
    SceneCentreKeys(f, v);
}

// ---- Way points ----

bool RTSWPData::Equals(const RTSWPData& o) const { return SameAs(*this, o); }
// Handles the base fields only; the derived classes call it and then add their own keys.
void RTSWPData::WriteJson(ojson& j) const { WriteRecord(j, *this); }
void RTSWPData::ReadJson(const ojson& j) { ReadRecord(j, *this, "way point"); }

bool RTSWPBarrackData::Equals(const RTSWPData& o) const { return SameAs(*this, o); }

// Written out rather than made by the macro below, because the barrack's keys come from
// BarrackKeys, shared by both formats, and not from a Fields overload.
void RTSWPBarrackData::WriteJson(ojson& j) const {
    // ordered_json keeps insertion order, so running the base first is what puts its keys ahead of
    // the barrack's.
    RTSWPData::WriteJson(j);
    FieldWriter w{j};
    BarrackKeys(w, *this);
}

void RTSWPBarrackData::ReadJson(const ojson& j) {
    RTSWPData::ReadJson(j);
    FieldReader r{j};
    BarrackKeys(r, *this);
}

// The derived kinds: the base keys, then their own.
#define VASKOR_WAY_POINT_JSON(Type)                                                 \
    bool Type::Equals(const RTSWPData& o) const { return SameAs(*this, o); }      \
    void Type::WriteJson(ojson& j) const {                                         \
        RTSWPData::WriteJson(j);                                                   \
        FieldWriter w{j};                                                          \
        Fields(w, *this);                                                          \
    }                                                                              \
    void Type::ReadJson(const ojson& j) {                                          \
        RTSWPData::ReadJson(j);                                                    \
        FieldReader r{j};                                                          \
        Fields(r, *this);                                                          \
    }
// A new way-point kind needs a Fields overload, a line here, a line in the DynFields group below
// and an entry in typeMap.
VASKOR_WAY_POINT_JSON(RTSWPGuardPointData)
VASKOR_WAY_POINT_JSON(RTSWPWorkPointData)
VASKOR_WAY_POINT_JSON(RTSWPEscapePointData)
#undef VASKOR_WAY_POINT_JSON

const WayPointConvert::TypeMap& WayPointConvert::typeMap() const {
    // Built on the first call and shared from then on. Each factory returns the base pointer type
    // around an object of the real class, so the virtual ReadJson reaches the right keys: "5"
    // gives a guard point that starts with radius 0.5. There is no entry for "0", the default
    // type, so a point's type must be set before it is written if it is to be read back.
    static const TypeMap map = {
        {"1", [] { return std::shared_ptr<RTSWPData>(std::make_shared<RTSWPData>()); }},
        {"2", [] { return std::shared_ptr<RTSWPData>(std::make_shared<RTSWPBarrackData>()); }},
        {"5", [] { return std::shared_ptr<RTSWPData>(std::make_shared<RTSWPGuardPointData>()); }},
        {"6", [] { return std::shared_ptr<RTSWPData>(std::make_shared<RTSWPWorkPointData>()); }},
        {"7", [] { return std::shared_ptr<RTSWPData>(std::make_shared<RTSWPEscapePointData>()); }},
    };
    return map;
}

// ---- JSON forms ----

#define VASKOR_RECORD_JSON(Type, what)                                       \
    void to_json(ojson& j, const Type& v) { WriteRecord(j, v); }            \
    void from_json(const ojson& j, Type& v) { ReadRecord(j, v, what); }
// The JSON library finds these functions by argument type, which is what lets a vector of records
// inside another record convert element by element.
VASKOR_RECORD_JSON(WaveInfoData, "wave")
VASKOR_RECORD_JSON(RTSSkillInfoData, "skill")
VASKOR_RECORD_JSON(RTSUnitInfoData, "unit")
VASKOR_RECORD_JSON(StartPTGroup, "start point group")
VASKOR_RECORD_JSON(MilestoneEventData, "milestone event")
VASKOR_RECORD_JSON(RTSObjectiveData, "objective")
VASKOR_RECORD_JSON(RTSTriggerEventData, "trigger event")
VASKOR_RECORD_JSON(RTSConditionData, "condition")
VASKOR_RECORD_JSON(RTSActionData, "action")
VASKOR_RECORD_JSON(RTSTriggerData, "trigger")
VASKOR_RECORD_JSON(RTSMilestoneData, "milestone")
VASKOR_RECORD_JSON(RTSDropScoreData, "score node")
VASKOR_RECORD_JSON(RTSDropProcessData, "drop process")
VASKOR_RECORD_JSON(RTSLevelData, "level")
#undef VASKOR_RECORD_JSON

std::string WriteLevel(const RTSLevelData& level, int indent) { return WriteDocument(level, indent); }

// Nested records report trouble by throwing LevelReadError; callers of this function see it as a
// false result instead.
bool ReadLevel(std::string_view text, RTSLevelData& out, std::string* error) { return ReadDocument(text, out, error); }

// ---- Property views ----

const std::array<DynEnumValue, 2> DropModeValues = {{
    {0, "RandomDrop", DynPropInfo{"0-随机掉落"}},
    {1, "NodeDrop", DynPropInfo{"1-节点掉落"}},
}};

// The second argument holds the labels, and {} means none. The drop process passes its format's
// own DropModeValues into a label set built for both formats.
VASKOR_RECORD_DYN_FIELDS(WaveInfoData, {})
VASKOR_RECORD_DYN_FIELDS(RTSSkillInfoData, {})
VASKOR_RECORD_DYN_FIELDS(RTSUnitInfoData, {})
VASKOR_RECORD_DYN_FIELDS(StartPTGroup, {})
VASKOR_RECORD_DYN_FIELDS(MilestoneEventData, {})
VASKOR_RECORD_DYN_FIELDS(RTSObjectiveData, {})
VASKOR_RECORD_DYN_FIELDS(RTSTriggerEventData, {})
VASKOR_RECORD_DYN_FIELDS(RTSConditionData, {})
VASKOR_RECORD_DYN_FIELDS(RTSActionData, {})
VASKOR_RECORD_DYN_FIELDS(RTSTriggerData, {})
VASKOR_RECORD_DYN_FIELDS(RTSMilestoneData, {})
VASKOR_RECORD_DYN_FIELDS(RTSDropScoreData, kDropScoreLabels)
VASKOR_RECORD_DYN_FIELDS(RTSDropProcessData, DropProcessLabels(DropModeValues))
VASKOR_RECORD_DYN_FIELDS(RTSLevelData, {})

// Way points: the keys of RTSWPData, then those of their class, as their
// writers put them.
std::span<const DynFieldInfo> RTSWPData::DynFields() const {
    // The table is static because the returned span points into it and must outlive the call.
    static const auto table = DynTable<RTSWPData>({}, [](auto& b, const auto& r) { Fields(b, r); });
    return table;
}

std::span<const DynFieldInfo> RTSWPBarrackData::DynFields() const {
    static const auto table = DynTable<RTSWPBarrackData>({}, [](auto& b, const auto& r) {
        // The cast selects the base key list, so the table follows the same order as WriteJson:
        // base keys, then the barrack's.
        Fields(b, static_cast<const RTSWPData&>(r));
        BarrackKeys(b, r);
    });
    return table;
}

#define VASKOR_WAY_POINT_DYN_FIELDS(Type)                                                \
    std::span<const DynFieldInfo> Type::DynFields() const {                              \
        static const auto table = DynTable<Type>({}, [](auto& b, const auto& r) {        \
            Fields(b, static_cast<const RTSWPData&>(r));                                 \
            Fields(b, r);                                                                \
        });                                                                              \
        return table;                                                                    \
    }
// The same kinds as in the JSON group above; a class declared with DynFields but left out here
// would fail to link.
VASKOR_WAY_POINT_DYN_FIELDS(RTSWPGuardPointData)
VASKOR_WAY_POINT_DYN_FIELDS(RTSWPWorkPointData)
VASKOR_WAY_POINT_DYN_FIELDS(RTSWPEscapePointData)
#undef VASKOR_WAY_POINT_DYN_FIELDS

}  // namespace vaskor::authoring::rtslevel
