#pragma once
// Draws one group of static scenery copies (same mesh, material and light
// map) with one instanced draw a frame over the copies its camera sees.
//
// Its data comes from the scene manager's table under `_assetID`, or, when
// the table has none, from the mesh renderers under its own object (which
// are switched off). A player that starts while no scene manager exists
// logs the failed lookup and draws nothing; its renderers stay as they are
// (the device check and the asset id check come first, as always).
// Visibility arrives as change events of a culling group
// over the copies' bounding spheres; the player keeps the visible copies'
// indices in the order they became visible, and the visible matrices and
// light-map vectors are built from those indices, so equal values never
// lose their pairing. On a device without instancing it switches the
// group's own renderers on instead.

#include <vector>

#include "animation/GPUInstancedMetaData.h"
#include "engine/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingGroup.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace vaskor::animation {

class GPUInstancingPlayer : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.GPUInstancing.GPUInstancingPlayer")
public:
    GPUInstancingPlayer();

    int _assetID = -1;
    std::vector<engine::Ref<engine::GameObject>> _parentNode;
    engine::Ref<engine::Material> _mat;
    engine::Ref<engine::Mesh> _mesh;
    std::vector<engine::Matrix4x4> _pos;
    std::vector<engine::Vector4> _props_LM_ST;
    std::vector<engine::Matrix4x4> _PosBucket;
    std::vector<engine::Vector4> _props_LM_ST_Bucket;
    std::vector<engine::Vector4> _props_LM_ST_tmp;  // always 1023 entries, the visible ones in front
    engine::MaterialPropertyBlock matBlock;
    std::vector<engine::BoundingSphere> _bunds;    // always 1023 entries
    int _boundCount = 0;
    engine::Ref<engine::Texture2D> _lightMap;
    engine::Ref<engine::Texture2D> _lightMap_dir;
    engine::Ref<engine::Camera> _cullCamera;
    bool _receiveShadow = true;
    engine::Renderer::ShadowCastingMode _castShadow = engine::Renderer::ShadowCastingMode::On;

    void InitInstancedData();
    // Switches the group's own renderers on (devices without instancing).
    void ActiveGos();
    // The active mesh renderers under the objects that share the first
    // one's material; the others are logged and left out.
    std::vector<engine::MeshRenderer*> ExtractInstancedRenderers(const std::vector<engine::Ref<engine::GameObject>>& objects) const;
    void OnChangeCallBack(const engine::CullingGroupEvent& event);
    // Authoring: writes the group under _parentNode into the manager's table.
    void RefreshInstancedMetaData();

    // The visible copies' indices, in the order they became visible.
    const std::vector<int>& visibleIndices() const { return visible_; }
    engine::CullingGroup* cullingGroup() const { return cull_.get(); }

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CreateCullingGroup();
    bool BuildFromOwnRenderers(GPUInstancedMetaData& out);
    void RebuildBuckets();

    std::unique_ptr<engine::CullingGroup> cull_;
    std::vector<int> visible_;
    std::vector<unsigned char> isVisible_;
    bool ready_ = false;
};

// Beside a player: keeps it unique on its object and links it to its
// metadata during the frame the manager loaded the table in.
class GPUinstancingAssistant : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.GPUInstancing.GPUinstancingAssistant")
public:
    engine::Ref<GPUInstancingPlayer> _instancing;
    int _assetID = -1;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace vaskor::animation
