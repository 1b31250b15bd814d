#pragma once
// The key lists that both level formats share (the level's head and tail,
// the barrack's keys, the drop records), for this folder's .cpp files.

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

// The way-point list through a format's converter.
template <class Convert>
void RoadKeys(FieldWriter& f, const rtslevel::WayPointList& list) {
    Convert().WriteJson(f.j["roadList"], list);
}
template <class Convert>
void RoadKeys(FieldReader& f, rtslevel::WayPointList& list) {
    if (auto it = f.j.find("roadList"); it != f.j.end()) list = Convert().ReadJson(*it);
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

// The field tables of the two drop records (both formats label them alike).
template <class Process>
std::array<DynFieldInfo, 6> DropProcessFieldTable(std::span<const DynEnumValue> modeValues) {
    return {DynField<Process, &Process::dropId>("dropId", DynPropInfo{"进程编号"}),
            DynField<Process, &Process::name>("name", DynPropInfo{"名称"}),
            DynField<Process, &Process::dropMode>("dropMode", DynPropInfo{"掉落模式"}, modeValues),
            DynField<Process, &Process::scoreLogic>("scoreLogic", DynPropInfo{"", true}),
            DynField<Process, &Process::scoreParams>("scoreParams", DynPropInfo{"", true}),
            DynField<Process, &Process::nodeList>("nodeList", DynPropInfo{"", true})};
}

template <class Score>
std::array<DynFieldInfo, 2> DropScoreFieldTable() {
    return {DynField<Score, &Score::score>("score", DynPropInfo{"节点积分"}),
            DynField<Score, &Score::dropListId>("dropListId", DynPropInfo{"掉落库ID", true})};
}

}  // namespace vaskor::authoring::level_json
