#pragma once
// The key lists that both level formats share (the level's head and tail,
// the barrack's keys, the drop records) and the property view's tables
// made from key lists, for this folder's .cpp files.

#include "authoring/level/LevelJson_private.h"
#include "authoring/level/RTSLevelData.h"

namespace vaskor::authoring::level_json {

// The root keys before the formats part ways: levelOverType ... initRotY.
template <class IO>
void LevelHeadKeys(IO& f, auto& v) {
    f("levelOverType", v.levelOverType);
    f("lastCameraType", v.lastCameraType);
    f("enableCountdown", v.enableCountdown);
    f("tmplId", v.tmplId);
    f("name", v.name);
    f("configId", v.configId);
    f("distance", v.distance);
    f.Vector("initX", "initY", "initZ", v.cameraPos);
    f("initRotX", v.cameraRot.x);
    f("initRotY", v.cameraRot.y);
}

// The last root keys of both formats.
template <class IO>
void SceneCentreKeys(IO& f, auto& v) {
    f("sceneCenterX", v.sceneCenterX);
    f("sceneCenterY", v.sceneCenterY);
    f("sceneCenterZ", v.sceneCenterZ);
}

// The way-point list through a format's converter (other visitors, the
// property view's, see it as a plain key).
template <class Convert>
void RoadKeys(FieldWriter& f, const rtslevel::WayPointList& list) {
    Convert().WriteJson(f.j["roadList"], list);
}
template <class Convert>
void RoadKeys(FieldReader& f, rtslevel::WayPointList& list) {
    if (auto it = f.j.find("roadList"); it != f.j.end()) list = Convert().ReadJson(*it);
}
template <class Convert, class IO>
void RoadKeys(IO& f, const rtslevel::WayPointList& list) {
    f("roadList", list);
}

// The keys of every way point (RTSWPData), before those of its class.
template <class IO>
void WayPointKeys(IO& f, auto& v) {
    f("name", v.name);
    f("tmplId", v.tmplId);
    f("initStatus", v.initStatus);
    f("canShow", v.canShow);
    f("appearanceId", v.appearanceId);
    f("rationValue", v.rationValue);
    f("turnValue", v.turnValue);
    f("worldX", v.worldX);
    f("worldY", v.worldY);
    f("worldZ", v.worldZ);
    f.Kind(v.type);
    f("isCameraPoint", v.isCameraPoint);
    f("isInitStatusPoint", v.isInitStatusPoint);
    f("radius", v.radius);
}

// A wave's keys (both formats' waves).
template <class IO>
void WaveKeys(IO& f, auto& v) {
    f("index", v.index);
    f("waveId", v.waveId);
    f("directed", v.directed);
    f("rotationY", v.rotationY);
    f("readyTime", v.readyTime);
    f.Vector("centreX", "centreY", "centreZ", v.centerPoint);
}

// The barrack's own keys, after those of RTSWPData.
template <class IO>
void BarrackKeys(IO& f, auto& b) {
    f("wave", b.wave);
    f("controlWaveWaitingTime", b.controlWaveWaitingTime);
    f("readyTime", b.readyTime);
    f("intervalTime", b.intervalTime);
    f("loopCount", b.loopCount);
    f("levelFix", b.levelFix);
    f("hasWarning", b.hasWarning);
    f("waveList", b.waveList);
    f.Vector("concentrateX", "concentrateY", "concentrateZ", b.concentrate);
}

template <class IO>
void DropScoreKeys(IO& f, auto& s) {
    f("score", s.score);
    f("dropListId", s.dropListId);
}

template <class IO>
void DropProcessKeys(IO& f, auto& d) {
    f("dropId", d.dropId);
    f("name", d.name);
    f("dropMode", d.dropMode);
    f("scoreLogic", d.scoreLogic);
    f("scoreParams", d.scoreParams);
    f("nodeList", d.nodeList);
}

// A record type's property-view table from its key list: `visit(builder,
// record)` names the keys as the record's writer does.
template <class R, class Visit>
std::vector<DynFieldInfo> DynTable(std::span<const DynLabel> labels, Visit&& visit) {
    const R prototype{};
    DynTableBuilder b(prototype, labels);
    visit(b, prototype);
    return b.Take();
}

// The table of a record whose key list is Fields(io, record).
#define VASKOR_RECORD_DYN_FIELDS(Type, labels)                                                \
    std::span<const DynFieldInfo> DynFieldsOf(const Type*) {                                \
        static const auto table = DynTable<Type>(labels, [](auto& b, const auto& r) { Fields(b, r); }); \
        return table;                                                                        \
    }

// The labels of the two drop records (both formats label them alike).
inline std::array<DynLabel, 6> DropProcessLabels(std::span<const DynEnumValue> modeValues) {
    return {{{"dropId", {"进程编号"}},
             {"name", {"名称"}},
             {"dropMode", {"掉落模式"}, modeValues},
             {"scoreLogic", {"", true}},
             {"scoreParams", {"", true}},
             {"nodeList", {"", true}}}};
}
inline constexpr std::array<DynLabel, 2> kDropScoreLabels = {{{"score", {"节点积分"}}, {"dropListId", {"掉落库ID", true}}}};

}  // namespace vaskor::authoring::level_json
