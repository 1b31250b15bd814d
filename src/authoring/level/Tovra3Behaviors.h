#pragma once
// The third format's authoring tree below the level: the first format's
// RTSBehavior base, collection rule and naming rules over the third
// format's records. Conditions use the first format's RTSCondition, and
// way points other than the barrack the first format's components.

#include <string>

#include "authoring/level/RTSBehaviors.h"
#include "authoring/level/RTSWayPoints.h"
#include "authoring/level/Tovra3LevelData.h"

namespace vaskor::authoring::tovra {

using rtslevel::RTSBehavior;

// The empty marker on every container object of the third format.
class Tovra3ListOp final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Tovra.Tovra3ListOp")
};

class Tovra3Milestone final : public RTSBehavior<Tovra3MilestoneData> {
    ENGINE_CLASS("Vaskor.Tovra.Tovra3Milestone")
public:
    // The child containers "BossList", "IntialEventList", "ObjectiveList"
    // and "TriggerList".
    void InitCreate();
    void fillData() override;
    std::string ObjectName() const { return rtslevel::MilestoneName(data); }
};

class Tovra3MilestoneEvent final : public RTSBehavior<MilestoneEventData> {
    ENGINE_CLASS("Vaskor.Tovra.Tovra3MilestoneEvent")
public:
    std::string ObjectName() const { return rtslevel::EventName(data); }
};

class Tovra3Objective final : public RTSBehavior<RTSObjectiveData> {
    ENGINE_CLASS("Vaskor.Tovra.Tovra3Objective")
public:
    std::string ObjectName() const { return rtslevel::ObjectiveName(data); }
};

class Tovra3Trigger final : public RTSBehavior<RTSTriggerData> {
    ENGINE_CLASS("Vaskor.Tovra.Tovra3Trigger")
public:
    void fillData() override;
    std::string ObjectName() const { return rtslevel::TriggerName(data); }
};

class Tovra3Action final : public RTSBehavior<rtslevel::RTSActionData> {
    ENGINE_CLASS("Vaskor.Tovra.Tovra3Action")
public:
    std::string ObjectName() const { return rtslevel::ActionName(data); }
};

class Tovra3UnitInfo final : public RTSBehavior<RTSUnitInfoData> {
    ENGINE_CLASS("Vaskor.Tovra.Tovra3UnitInfo")
};

class Tovra3DropProcess final : public RTSBehavior<Tovra3DropProcessData> {
    ENGINE_CLASS("Vaskor.Tovra.Tovra3DropProcess")
public:
    // The child container "ScoreNodeList".
    void InitCreate();
    void fillData() override;
};

class Tovra3DropScoreNode final : public RTSBehavior<Tovra3DropScoreData> {
    ENGINE_CLASS("Vaskor.Tovra.Tovra3DropScoreNode")
};

class Tovra3LevelProcess final : public RTSBehavior<Tovra3LevelProcessData> {
    ENGINE_CLASS("Vaskor.Tovra.Tovra3LevelProcess")
public:
    // The child container "LevelScoreNodeList".
    void InitCreate();
    void fillData() override;
};

class Tovra3LevelScoreNode final : public RTSBehavior<Tovra3LevelScoreData> {
    ENGINE_CLASS("Vaskor.Tovra.Tovra3LevelScoreNode")
};

class Tovra3Timer final : public RTSBehavior<Tovra3TimerData> {
    ENGINE_CLASS("Vaskor.Tovra.Tovra3Timer")
};

class Tovra3IsoLatedArea final : public RTSBehavior<Tovra3IsoLatedAreaData> {
    ENGINE_CLASS("Vaskor.Tovra.Tovra3IsoLatedArea")
};

class Tovra3WPBarrack final : public rtslevel::RTSWPOf<Tovra3WPBarrackData> {
    ENGINE_CLASS("Vaskor.Tovra.Tovra3WPBarrack")
protected:
    std::string_view AreaPath() const override { return "direction/Area"; }
};

class Tovra3WaveInfo final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Tovra.Tovra3WaveInfo")
public:
    Tovra3WaveInfoData data;
    std::string ObjectName() const { return rtslevel::WaveName(data); }
};

}  // namespace vaskor::authoring::tovra
