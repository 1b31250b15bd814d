#pragma once
// Dynamic GPU instancing: draws crowds of moving units and the march lines
// of troops with one instanced draw call per group of like renderers instead
// of one draw per renderer. It lives on a camera.
//
// Scripts hand in scene objects (a unit, a march line); every qualifying mesh
// renderer inside (material with instancing, a mesh filter with a mesh;
// inactive objects included) is switched off and sorted into a group keyed
// by mesh and material (InstancedItem), at most kDynamicGroupCapacity
// members a group. Unit members are driven by an animation renderer, whose
// per-instance values they read; line members by a SoliderLineControl.
//
// Each frame, before the camera culls: the visible members' values are
// copied to the front of fixed arrays, set whole on the group's property
// block, and the group is drawn once; then every member's values are
// gathered again for the next frame. Units are culled by bounding spheres in
// a culling group during the camera's cull, so what is drawn lags one frame;
// lines are never culled.
//
//   local inst = cam:GetComponent("Vaskor.GPUInstancing.Dynamic.GPUInstancingDynamic")
//   inst:ADDInstancedItemToDic(unit)           -- or a list of objects
//   inst:SubtractInstancedItemFromDic(unit)    -- renderers switched on again
//   inst:SetDrawState(false)                   -- data kept, nothing drawn
//   local groups = inst._dyInstancdItemDic     -- {[key] = {member, ...}}
//   inst._dyInstancdItemDic = groups           -- replaces the group table
//
// Replacing the group table (ReplaceGroupTable) keeps the component whole:
// members that left every group get their renderers back (as a removal),
// members new to it are taken over (as an addition), the per-object table
// follows the members' handed-in objects, groups whose key left are no
// longer drawn, and a group whose member list changed has its visibility
// reported afresh. A table the groups cannot hold (a missing key or member,
// a member of another kind than its group, a member in two places, more
// than kDynamicGroupCapacity members) is refused whole
// (std::invalid_argument) and nothing changes.

#include <memory>
#include <utility>
#include <vector>

#include "animation/InstancedGroupData.h"
#include "animation/InstancedGroupIndex.h"
#include "engine/Component.h"
#include "engine/render/Camera.h"

namespace vaskor::animation {

class GPUInstancingDynamic : public engine::MonoBehaviour, public engine::ICameraRenderCallbacks {
    ENGINE_CLASS("Vaskor.GPUInstancing.Dynamic.GPUInstancingDynamic")
public:
    using Key = std::shared_ptr<InstancedItem>;
    // The handed-in objects of one group with their members there.
    using ObjectMembers = std::vector<std::pair<int, MemberList>>;  // object instance id

    // Group table: key to members, in creation order.
    std::vector<std::pair<Key, std::shared_ptr<MemberList>>> _dyInstancdItemDic;
    std::vector<std::pair<Key, ObjectMembers>> _goBaseValueList;
    std::vector<std::pair<Key, std::shared_ptr<InstancedSourcesData>>> _executeDataList;
    std::vector<std::shared_ptr<InstancedFinalData>> _finalDataList;
    std::vector<engine::MeshRenderer*> _renderer_t;
    std::vector<Key> _itemKeys;
    MemberList _baseValue;
    engine::Ref<engine::Camera> _targetCamera;
    bool _drawState = true;
    bool _soliderLineMode = false;
    bool openShadow = true;
    engine::Renderer::ShadowCastingMode _shadowModel = engine::Renderer::ShadowCastingMode::On;

    void ADDInstancedItemToDic(engine::GameObject* object);
    void ADDInstancedItemToDic(const std::vector<engine::GameObject*>& objects);
    void SubtractInstancedItemFromDic(engine::GameObject* object);
    void SubtractInstancedItemFromDic(const std::vector<engine::GameObject*>& objects);
    void SetDrawState(bool state) { _drawState = state; }
    // The group table as scripts replace it; kept keys keep their order,
    // new ones follow in the given order.
    using GroupTable = std::vector<std::pair<Key, std::shared_ptr<MemberList>>>;
    void ReplaceGroupTable(GroupTable table);

    // The members of the group of an equal key, or none.
    const MemberList* MembersOf(const InstancedItem& key) const;
    int groupCount() const { return static_cast<int>(_dyInstancdItemDic.size()); }

    void OnPreCull(engine::Camera& camera) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool InstancingSupported() const;
    // Fills _renderer_t; false (logged) when none qualifies.
    bool Qualify(engine::GameObject* object);
    void TakeIn(engine::GameObject* object);
    void TakeOut(engine::GameObject* object);
    std::shared_ptr<BaseValue> MakeMember(engine::GameObject* object, engine::MeshRenderer* renderer,
                                          InstancedType kind) const;
    InstancedType KindOf(engine::GameObject* object, engine::MeshRenderer* renderer) const;
    ObjectMembers* ObjectsOf(const Key& key);
    void RebuildSources();
    void RefreshSources();
    void RefreshGroup(InstancedSourcesData& src);
    void SyncViews(InstancedSourcesData& src);
    void CopyVisible();
    void DrawGroups();

    bool disposed_ = false;
    // Adoption's questions to the group table (checked against the table at
    // each add and remove).
    InstancedGroupIndex index_;
};

}  // namespace vaskor::animation
