#pragma once
// The data of dynamic instancing (GPUInstancingDynamic): group keys, members,
// the per-group working lists rebuilt every frame, and what one instanced
// draw call uses. Every per-instance array is allocated once at
// kDynamicGroupCapacity entries and set whole, so a shader array never
// changes size; growable lists are reserved to the same capacity, so a
// steady frame allocates nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/MainThreadRef.h"
#include "engine/Math.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "engine/render/SphericalHarmonics.h"

namespace engine {
class Camera;
class Transform;
}

namespace vaskor::animation {

class AnimationRendererBase;
class SoliderLineControl;
struct CustomMatProperty;
struct SoliderLineMatProps;

inline constexpr int kDynamicGroupCapacity = 600;

enum class InstancedType { None = 0, GPUAnimation = 1, DrawLine = 2 };

// The key of a group. Two keys are equal when their meshes and materials
// carry the same names, the meshes the same vertex count and the materials'
// shaders the same name; kind, layer and identity are not compared. Tables
// hold keys by identity and find equal ones by walking in order.
struct InstancedItem {
    engine::Ref<engine::Mesh> _mesh;
    engine::Ref<engine::Material> _mat;
    InstancedType _type = InstancedType::None;
    int32_t _layer = 0;

    // The compared values, taken when the key is built.
    std::string meshName, materialName, shaderName;
    size_t vertexCount = 0;

    static InstancedItem From(engine::Mesh* mesh, engine::Material* material);
    bool operator==(const InstancedItem& o) const {
        return meshName == o.meshName && materialName == o.materialName && vertexCount == o.vertexCount &&
               shaderName == o.shaderName;
    }
};

// One member: a mesh renderer taken over from a handed-in object. Its
// handles are read for every member on every frame, so they keep the
// objects' addresses (main thread only).
struct BaseValue {
    virtual ~BaseValue() = default;
    engine::MainThreadRef<engine::GameObject> _self;  // the object the script handed in
    engine::MainThreadRef<engine::Renderer> _meshRenderer;
    InstancedType _type = InstancedType::None;
    virtual void syncMatProps() {}
};

struct GPUAnimationItemValue : BaseValue {
    engine::MainThreadRef<AnimationRendererBase> _animRenderer;
    float _currFrameIndex = 0, _preFrameIndex = 0, _currFrameWeight = 0, _currDissolution = 0;
    engine::Vector4 _particleColor;
    float _particleOnOff = 0, _grayInt = 0;
    void syncMatProps() override;
    void SyncFrom(const CustomMatProperty& p);
};

struct DrawLineItemValue : BaseValue {
    engine::MainThreadRef<SoliderLineControl> _lineControl;
    float _wide = 0, _high = 0, _tiling = 0;
    engine::Vector4 _color;
    float _speed = 0;
    void syncMatProps() override;
    void SyncFrom(const SoliderLineMatProps& p);
};

using MemberList = std::vector<std::shared_ptr<BaseValue>>;

// Per-member values of one group in member order, rebuilt every frame.
struct SourceDataList {
    virtual ~SourceDataList() = default;
    virtual void Init() {}
    virtual void Clear() {}
};

struct GPUAnimationSourceDataList : SourceDataList {
    std::vector<engine::SphericalHarmonicsL2> _lightprobes;  // kDynamicGroupCapacity, overwritten in place
    std::vector<engine::Vector4> _occlusionprobes;           // kDynamicGroupCapacity, overwritten in place
    std::vector<float> _currFrameIndex, _preFrameIndex, _currFrameWeight, _currDissolution;
    std::vector<engine::Vector4> _particleColor;
    std::vector<float> _particleOnOff, _grayInt;
    void Init() override;
    void Clear() override;
    void Append(const GPUAnimationItemValue& v);
};

struct DrawLineSourceDataList : SourceDataList {
    std::vector<float> _wideList, _heightList, _tilingList;
    std::vector<engine::Vector4> _colorList;
    std::vector<float> _speedList;
    std::vector<engine::Matrix4x4> _rotaList;
    void Init() override;
    void Clear() override;
    void Append(const DrawLineItemValue& v, const engine::Matrix4x4& rotation);
};

// The values of the instances drawn this frame, compacted to the front.
struct FinalDataList {
    virtual ~FinalDataList() = default;
    virtual void Init() {}
    virtual void Clear() {}
};

struct GPUAnimationFinalDataList : FinalDataList {
    std::vector<engine::SphericalHarmonicsL2> _lightprobes;
    std::vector<engine::Vector4> _occlusionprobes;
    std::vector<float> _currFrameIndex, _preFrameIndex, _currFrameWeight, _currDissolution;
    std::vector<engine::Vector4> _particleColor;
    std::vector<float> _particleOnOff, _grayInt;
    void Init() override;  // every array at kDynamicGroupCapacity
};

struct DrawLineFinalDataList : FinalDataList {
    std::vector<float> _wideList, _heightList, _tilingList;
    std::vector<engine::Vector4> _colorList;
    std::vector<float> _speedList;
    std::vector<engine::Matrix4x4> _rota;
    void Init() override;  // every array at kDynamicGroupCapacity
};

// What one draw call uses.
struct InstancedFinalData {
    engine::Ref<engine::Mesh> _mesh;
    engine::Ref<engine::Material> _mat;
    InstancedType _type = InstancedType::None;
    int32_t _layer = 0;
    std::shared_ptr<engine::MaterialPropertyBlock> _matBlock;
    // Member indices drawn this frame: in the order they became visible
    // (units) or in member order (lines).
    std::vector<int32_t> _indexList;
    std::vector<engine::Matrix4x4> _pos;  // kDynamicGroupCapacity; the first _posLength are drawn
    int32_t _posLength = 0;
    std::unique_ptr<FinalDataList> _finalList;

    void Init(InstancedType type);
    void RemoveIndex(int32_t index);
};

// The working data of one group.
struct InstancedSourcesData {
    std::shared_ptr<InstancedFinalData> _finalData;
    std::shared_ptr<MemberList> _valueList;  // the group table's own list
    InstancedType _type = InstancedType::None;
    int32_t _layer = 0;
    engine::Ref<engine::Mesh> _mesh;
    engine::Ref<engine::Material> _mat;
    std::shared_ptr<engine::MaterialPropertyBlock> _matBlock;
    std::vector<engine::Matrix4x4> _pos;    // one per member
    std::vector<engine::Vector3> _positions;
    // Per member: whether this frame's entries hold its values (a member
    // whose object is gone keeps its index with empty entries).
    std::vector<unsigned char> _hasData;
    std::unique_ptr<SourceDataList> _sourceList;
    std::vector<engine::BoundingSphere> _boundsSphere;  // units: kDynamicGroupCapacity
    int32_t _boundLength = 0;
    std::unique_ptr<engine::CullingGroup> _cull;        // units only
    // Per member, the objects a refresh reads, looked up and checked once:
    // they hold while the member list keeps the same members and no object
    // has been destroyed since (engine::DestroyedObjectCount). A member whose
    // objects are gone has no `self`.
    struct MemberView {
        BaseValue* member = nullptr;
        engine::GameObject* self = nullptr;
        engine::Transform* selfTransform = nullptr;
        engine::Transform* transform = nullptr;  // the renderer's
        AnimationRendererBase* anim = nullptr;
        SoliderLineControl* line = nullptr;
    };
    std::vector<MemberView> _views;
    uint64_t _viewsDestroyed = ~uint64_t{0};

    void Init(engine::Camera* camera);
    void Clear();
    void Dispose();
    // Units: a new culling group over the same spheres (after Dispose);
    // nothing is drawn until it reports the spheres visible again.
    void RebuildCulling(engine::Camera* camera);
    void OnChangeCallBack(const engine::CullingGroupEvent& e);

private:
    void MakeCullingGroup(engine::Camera* camera);
};

}  // namespace vaskor::animation
