/*
 * Stores the values behind instanced draws and keeps track of which units are visible.
 * syncMatProps pulls a member's current values from its renderer or line control, and Append adds
 * them to the source lists, one entry per list. InstancedSourcesData::Init builds the source and
 * final sides together and lets them share mesh, material and property block. For units a culling
 * group feeds visible member indices into the final data through OnChangeCallBack.
 */
#include "animation/InstancedGroupData.h"

#include <algorithm>

#include "animation/AnimationRendererBase.h"
#include "animation/SoliderLineControl.h"
#include "engine/render/Camera.h"

namespace vaskor::animation {

namespace {
constexpr size_t kCap = kDynamicGroupCapacity;

template <class... V>
void ReserveAll(V&... lists) {
    (lists.reserve(kCap), ...);
}
template <class... V>
void ClearAll(V&... lists) {
    (lists.clear(), ...);
}
// Unlike ReserveAll, this gives the lists their full size with default values, so entries can be
// written by index.
template <class... V>
void SizeAll(V&... lists) {
    (lists.assign(kCap, {}), ...);
}
}  // namespace

// Names and vertex count are copied now, so renaming the mesh or material later does not change
// the key. A null mesh or material leaves its fields at their defaults. _type and _layer are left
// for the caller to set.
InstancedItem InstancedItem::From(engine::Mesh* mesh, engine::Material* material) {
    InstancedItem k;
    k._mesh = engine::Ref<engine::Mesh>(mesh);
    k._mat = engine::Ref<engine::Material>(material);
    if (mesh) {
        k.meshName = mesh->name();
        k.vertexCount = mesh->vertices.size();
    }
    if (material) {
        k.materialName = material->name();
        k.shaderName = material->shaderName();
    }
    return k;
}

void GPUAnimationItemValue::syncMatProps() {
    AnimationRendererBase* r = _animRenderer.get();
    // With the renderer or its property struct gone, the member keeps the values of its last sync.
    if (r && r->_myInsatncedMatProp) SyncFrom(*r->_myInsatncedMatProp);
}

// Frame numbers are stored as floats because the lists they are appended to hold floats.
void GPUAnimationItemValue::SyncFrom(const CustomMatProperty& p) {
    _currFrameIndex = static_cast<float>(p._currFrameIndex);
    _preFrameIndex = static_cast<float>(p._preFrameIndex);
    _currFrameWeight = p._currFrameWeight;
    _currDissolution = p._dissolution;
    _particleColor = p._particleColor;
    _particleOnOff = p._particleOnOff;
    _grayInt = p._grayInt;
}

void DrawLineItemValue::syncMatProps() {
    SoliderLineControl* c = _lineControl.get();
    if (c && c->_lineItem) SyncFrom(*c->_lineItem);
}

void DrawLineItemValue::SyncFrom(const SoliderLineMatProps& p) {
    _wide = p._wide;
    _high = p._height;
    _tiling = p._tiling;
    _color = engine::Vector4(p._color.r, p._color.g, p._color.b, p._color.a);
    _speed = p._speed;
}


// The two probe lists get their full size because they are overwritten in place; the others only
// reserve room and grow through Append. Clear therefore leaves the probe lists alone.
void GPUAnimationSourceDataList::Init() {
    _lightprobes.assign(kCap, {});
    _occlusionprobes.assign(kCap, {});
    ReserveAll(_currFrameIndex, _preFrameIndex, _currFrameWeight, _currDissolution, _particleColor, _particleOnOff,
               _grayInt);
}

void GPUAnimationSourceDataList::Clear() {
    ClearAll(_currFrameIndex, _preFrameIndex, _currFrameWeight, _currDissolution, _particleColor, _particleOnOff,
             _grayInt);
}

// Every appended list gets exactly one entry per call, so one index means the same member in each
// of them. A new per-instance value needs its line here and in Init and Clear.
void GPUAnimationSourceDataList::Append(const GPUAnimationItemValue& v) {
    _currFrameIndex.push_back(v._currFrameIndex);
    _preFrameIndex.push_back(v._preFrameIndex);
    _currFrameWeight.push_back(v._currFrameWeight);
    _currDissolution.push_back(v._currDissolution);
    _particleColor.push_back(v._particleColor);
    _particleOnOff.push_back(v._particleOnOff);
    _grayInt.push_back(v._grayInt);
}

void DrawLineSourceDataList::Init() {
    ReserveAll(_wideList, _heightList, _tilingList, _colorList, _speedList, _rotaList);
}

void DrawLineSourceDataList::Clear() { ClearAll(_wideList, _heightList, _tilingList, _colorList, _speedList, _rotaList); }

// The rotation comes in as an argument because the item holds none.
void DrawLineSourceDataList::Append(const DrawLineItemValue& v, const engine::Matrix4x4& rotation) {
    _wideList.push_back(v._wide);
    _heightList.push_back(v._high);
    _tilingList.push_back(v._tiling);
    _colorList.push_back(v._color);
    _speedList.push_back(v._speed);
    _rotaList.push_back(rotation);
}

void GPUAnimationFinalDataList::Init() {
    SizeAll(_lightprobes, _occlusionprobes, _currFrameIndex, _preFrameIndex, _currFrameWeight, _currDissolution,
            _particleColor, _particleOnOff, _grayInt);
}

void DrawLineFinalDataList::Init() { SizeAll(_wideList, _heightList, _tilingList, _colorList, _speedList, _rota); }

void InstancedFinalData::Init(InstancedType type) {
    _type = type;
    _indexList.clear();
    _indexList.reserve(kCap);
    _pos.assign(kCap, engine::Matrix4x4::identity());
    switch (type) {
        case InstancedType::GPUAnimation: _finalList = std::make_unique<GPUAnimationFinalDataList>(); break;
        case InstancedType::DrawLine: _finalList = std::make_unique<DrawLineFinalDataList>(); break;
        // For None the base list is used, whose Init does nothing, so _finalList is never null
        // after this.
        default: _finalList = std::make_unique<FinalDataList>(); break;
    }
    _finalList->Init();
}

// Erasing keeps the order of the remaining indices; an index that is not listed is ignored.
void InstancedFinalData::RemoveIndex(int32_t index) {
    auto it = std::find(_indexList.begin(), _indexList.end(), index);
    if (it != _indexList.end()) _indexList.erase(it);
}

// _type, _mesh and _mat must be set before this call: _type picks the lists and decides on
// culling, and all three are passed on to the final data.
void InstancedSourcesData::Init(engine::Camera* camera) {
    _matBlock = std::make_shared<engine::MaterialPropertyBlock>();
    _pos.clear();
    _pos.reserve(kCap);
    _positions.clear();
    _positions.reserve(kCap);
    _hasData.clear();
    _hasData.reserve(kCap);
    _views.clear();
    _views.reserve(kCap);
    if (_type == InstancedType::DrawLine) {
        _sourceList = std::make_unique<DrawLineSourceDataList>();
        _sourceList->Init();
    } else if (_type == InstancedType::GPUAnimation) {
        _sourceList = std::make_unique<GPUAnimationSourceDataList>();
        _sourceList->Init();
        // The spheres must have their full size before MakeCullingGroup hands them to the group.
        _boundsSphere.assign(kCap, {});
        MakeCullingGroup(camera);
    }
    _finalData = std::make_shared<InstancedFinalData>();
    _finalData->Init(_type);
    _finalData->_mesh = _mesh;
    _finalData->_mat = _mat;
    // Both sides hold the same block, so properties set through one are seen by the other.
    _finalData->_matBlock = _matBlock;
}

void InstancedSourcesData::MakeCullingGroup(engine::Camera* camera) {
    _cull = std::make_unique<engine::CullingGroup>();
    _cull->set_targetCamera(camera);
    // The callback captures this object's address, so the object must stay in place while the
    // group lives.
    _cull->onStateChanged = [this](const engine::CullingGroupEvent& e) { OnChangeCallBack(e); };
    _cull->SetBoundingSpheres(_boundsSphere);
    _cull->SetBoundingSphereCount(_boundLength);
}

// _indexList is kept on purpose: the culling group reports only changes, so a unit that stays
// visible would not be added again.
void InstancedSourcesData::Clear() {
    _pos.clear();
    _positions.clear();
    _hasData.clear();
    if (_sourceList) _sourceList->Clear();
}

void InstancedSourcesData::Dispose() {
    if (!_cull) return;
    _cull->Dispose();
    _cull.reset();
}

void InstancedSourcesData::RebuildCulling(engine::Camera* camera) {
    // An existing group is left alone, so Dispose has to come first for a rebuild to take effect.
    if (_type != InstancedType::GPUAnimation || _cull) return;
    if (_finalData) _finalData->_indexList.clear();  // the new group reports every visible sphere afresh
    MakeCullingGroup(camera);
}

void InstancedSourcesData::OnChangeCallBack(const engine::CullingGroupEvent& e) {
    // Init creates the group before _finalData, so on a first Init an event arriving in between
    // has no list to go to.
    if (!_finalData) return;
    if (e.hasBecomeInvisible()) {
        _finalData->RemoveIndex(e.index);
    } else if (e.hasBecomeVisible()) {
        auto& l = _finalData->_indexList;
        // The search keeps an index from being listed twice, which would draw the same member
        // twice.
        if (std::find(l.begin(), l.end(), e.index) == l.end()) l.push_back(e.index);
    }
}

}  // namespace vaskor::animation
