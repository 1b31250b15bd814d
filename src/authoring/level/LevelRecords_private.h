#pragma once
// Writers and readers of the records both level formats build from the same
// fields (the barrack's and the drop process's), for this folder's .cpp files.

#include "authoring/level/LevelJson_private.h"
#include "authoring/level/RTSLevelData.h"

namespace vaskor::authoring::level_json {

template <class Wave>
void PutBarrack(ojson& j, const rtslevel::BarrackFields<Wave>& b) {
    Put(j, "wave", b.wave);
    Put(j, "controlWaveWaitingTime", b.controlWaveWaitingTime);
    Put(j, "readyTime", b.readyTime);
    Put(j, "intervalTime", b.intervalTime);
    Put(j, "loopCount", b.loopCount);
    Put(j, "levelFix", b.levelFix);
    Put(j, "hasWarning", b.hasWarning);
    Put(j, "waveList", b.waveList);
    PutVector(j, "concentrateX", "concentrateY", "concentrateZ", b.concentrate);
}

template <class Wave>
void TakeBarrack(const ojson& j, rtslevel::BarrackFields<Wave>& b) {
    Take(j, "wave", b.wave);
    Take(j, "controlWaveWaitingTime", b.controlWaveWaitingTime);
    Take(j, "readyTime", b.readyTime);
    Take(j, "intervalTime", b.intervalTime);
    Take(j, "loopCount", b.loopCount);
    Take(j, "levelFix", b.levelFix);
    Take(j, "hasWarning", b.hasWarning);
    Take(j, "waveList", b.waveList);
    TakeVector(j, "concentrateX", "concentrateY", "concentrateZ", b.concentrate);
}

inline void PutDropScore(ojson& j, const rtslevel::DropScoreFields& s) {
    j = ojson::object();
    Put(j, "score", s.score);
    Put(j, "dropListId", s.dropListId);
}

inline void TakeDropScore(const ojson& j, rtslevel::DropScoreFields& s) {
    RequireObject(j, "score node");
    Take(j, "score", s.score);
    Take(j, "dropListId", s.dropListId);
}

template <class Mode, class Score>
void PutDropProcess(ojson& j, const rtslevel::DropProcessFields<Mode, Score>& d) {
    j = ojson::object();
    Put(j, "dropId", d.dropId);
    Put(j, "name", d.name);
    Put(j, "dropMode", d.dropMode);
    Put(j, "scoreLogic", d.scoreLogic);
    Put(j, "scoreParams", d.scoreParams);
    Put(j, "nodeList", d.nodeList);
}

template <class Mode, class Score>
void TakeDropProcess(const ojson& j, rtslevel::DropProcessFields<Mode, Score>& d) {
    RequireObject(j, "drop process");
    Take(j, "dropId", d.dropId);
    Take(j, "name", d.name);
    Take(j, "dropMode", d.dropMode);
    Take(j, "scoreLogic", d.scoreLogic);
    Take(j, "scoreParams", d.scoreParams);
    Take(j, "nodeList", d.nodeList);
}

// The field tables of the two drop records (both formats label them alike).
template <class Process, class Mode>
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
