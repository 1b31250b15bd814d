#pragma once
// The first format's authoring tree below the level: the components that
// hold one record each, collect their children's records (fillData through
// FillListData) and name themselves after their record. The third format
// reuses the base, the collection rule and the naming rules.

#include <string>
#include <string_view>
#include <vector>

#include "authoring/level/RTSLevelData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace vaskor::authoring::rtslevel {

// A component holding one record of the level.
template <class T>
class RTSBehavior : public engine::MonoBehaviour {
public:
    T data;
    // Fills `data` from the component's children (nothing in the base).
    virtual void fillData() {}
};

// The empty marker on every container object of the first format.
class RTSListOp final : public engine::MonoBehaviour {
    ENGINE_CLASS("RTSLevel.RTSListOp")
};

// The records of the children of `parent`'s child `childName`, in order:
// each child with a component C has its fillData run first, then its data
// appended; children without C are skipped, and no such child gives an
// empty list.
template <class C, class D>
std::vector<D> FillListData(const engine::Transform* parent, std::string_view childName) {
    std::vector<D> out;
    const engine::Transform* list = parent ? parent->Find(childName) : nullptr;
    if (!list) return out;
    for (engine::Transform* child : list->children()) {
        C* c = child->gameObject()->template GetComponent<C>();
        if (!c) continue;
        c->fillData();
        out.push_back(c->data);
    }
    return out;
}

// The child of `parent` named `name`; when there is none, a new empty child
// of that name at local position zero carrying a Marker.
template <class Marker>
engine::Transform* FindOrCreateList(engine::Transform* parent, const std::string& name) {
    if (engine::Transform* found = parent->Find(name)) return found;
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(engine::Vector3());
    go->AddComponent<Marker>();
    return go->transform();
}

// A cube named "CenterObject" under `parent` at local position zero.
engine::Transform* CreateCenterCube(engine::Transform* parent);

// The world position of the centre object into the three scene-centre
// fields; nothing changes without a centre object.
void CollectCentre(const engine::Transform* centre, float& x, float& y, float& z);

// ---- Names the authoring tool shows ----

template <class Milestone>
std::string MilestoneName(const Milestone& d) {
    std::string s = std::to_string(d.milestoneId) + "-" + d.name;
    if (d.initStatus == RTSSMilestoneState::Active) s += "-进行中";
    return s;
}
std::string ObjectiveName(const RTSObjectiveData& d);
std::string EventName(const MilestoneEventData& d);
std::string TriggerName(const RTSTriggerData& d);
std::string ActionName(const RTSActionData& d);
std::string ConditionName(const RTSConditionData& d);
std::string WaveName(const WaveInfoData& d);

// ---- Components ----

class RTSMilestone final : public RTSBehavior<RTSMilestoneData> {
    ENGINE_CLASS("RTSLevel.RTSMilestone")
public:
    // The child containers "SkillAddList", "SkillRemoveList", "BossList",
    // "IntialEventList", "ObjectiveList" and "TriggerList".
    void InitCreate();
    void fillData() override;
    std::string ObjectName() const { return MilestoneName(data); }
};

class RTSMilestoneEvent final : public RTSBehavior<MilestoneEventData> {
    ENGINE_CLASS("RTSLevel.RTSMilestoneEvent")
public:
    std::string ObjectName() const { return EventName(data); }
};

class RTSObjective final : public RTSBehavior<RTSObjectiveData> {
    ENGINE_CLASS("RTSLevel.RTSObjective")
public:
    std::string ObjectName() const { return ObjectiveName(data); }
};

class RTSTrigger final : public RTSBehavior<RTSTriggerData> {
    ENGINE_CLASS("RTSLevel.RTSTrigger")
public:
    void fillData() override;
    std::string ObjectName() const { return TriggerName(data); }
};

class RTSAction final : public RTSBehavior<RTSActionData> {
    ENGINE_CLASS("RTSLevel.RTSAction")
public:
    std::string ObjectName() const { return ActionName(data); }
};

class RTSCondition final : public RTSBehavior<RTSConditionData> {
    ENGINE_CLASS("RTSLevel.RTSCondition")
public:
    std::string ObjectName() const { return ConditionName(data); }
};

class RTSSkillInfo final : public RTSBehavior<RTSSkillInfoData> {
    ENGINE_CLASS("RTSLevel.RTSSkillInfo")
};

class RTSUnitInfo final : public RTSBehavior<RTSUnitInfoData> {
    ENGINE_CLASS("RTSLevel.RTSUnitInfo")
};

class RTSDropProcess final : public RTSBehavior<RTSDropProcessData> {
    ENGINE_CLASS("RTSLevel.RTSDropProcess")
public:
    // The child container "ScoreNodeList".
    void InitCreate();
    void fillData() override;
};

class RTSDropScoreNode final : public RTSBehavior<RTSDropScoreData> {
    ENGINE_CLASS("RTSLevel.RTSDropScoreNode")
};

class RTSWaveInfo final : public engine::MonoBehaviour {
    ENGINE_CLASS("RTSLevel.RTSWaveInfo")
public:
    WaveInfoData data;
    std::string ObjectName() const { return WaveName(data); }
};

}  // namespace vaskor::authoring::rtslevel
