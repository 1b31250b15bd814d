#pragma once
// The level component of the third format: the root of a level's authoring
// tree, as the first format's RTSLevel with three more containers.
//
// The tree:
//   level (Tovra3Level)
//     MilestoneList      Tovra3Milestone objects
//     DropProcessList    Tovra3DropProcess objects
//     WayPointList       way-point objects (RTSWPBase and its kinds,
//                        Tovra3WPBarrack for barracks)
//     LevelProcessList   Tovra3LevelProcess objects
//     TimerList          Tovra3Timer objects
//     IsoLatedAreaList   Tovra3IsoLatedArea objects
//     CenterObject       a cube marking the scene centre (not reordered)

#include <cstdint>

#include "authoring/level/Tovra3LevelData.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace vaskor::authoring::tovra {

class Tovra3Level final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Tovra.Tovra3Level")
public:
    Tovra3LevelData data;
    int64_t curEditTmplId = -1;
    engine::Ref<engine::Transform> WayPointList;
    engine::Ref<engine::Transform> MilestoneList;
    engine::Ref<engine::Transform> DropProcessList;
    engine::Ref<engine::Transform> LevelProcessList;
    engine::Ref<engine::Transform> TimerList;
    engine::Ref<engine::Transform> IsoLatedAreaList;
    engine::Ref<engine::Transform> CenterObject;

    // The level component last woken or initialised (nullptr once destroyed).
    static Tovra3Level* Inst() { return inst_.get(); }

    // Finds or creates the six containers (each with a Tovra3ListOp) and the
    // centre cube, then orders the containers MilestoneList, DropProcessList,
    // WayPointList, LevelProcessList, TimerList, IsoLatedAreaList; the centre
    // keeps its place.
    void CheckInit();
    // As RTSLevel::Collect, with the level processes, timers and isolated
    // areas.
    const Tovra3LevelData& Collect();

protected:
    void Awake() override { inst_ = this; }

private:
    static inline engine::Ref<Tovra3Level> inst_;
};

}  // namespace vaskor::authoring::tovra
