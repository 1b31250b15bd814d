#pragma once
// Renderer shells: what makes a scene object drawable, as data. A renderer
// has materials (engine object handles: the material class lives with the
// assets), a sorting layer and order, light-map placement and bounds. Its
// world bounds are its local bounds (set by whoever gives it geometry)
// through the object's transform. Cameras cull renderers by layer and
// frustum when they render and mark the ones they saw.
//
// Template data (every renderer): {"materials": [{"$asset": ...}, ...]},
// materials of the loaded bundles; a path that is not loaded gives an
// empty slot.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/LightProbeUsage.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

class Renderer : public Component {
    ENGINE_CLASS("Engine.Renderer")
public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool e) { enabled_ = e; }

    // First material, or none.
    Object* sharedMaterial() const;
    void set_sharedMaterial(Object* m);
    // Dead handles read as none, in place.
    std::vector<Object*> sharedMaterials() const;
    void set_sharedMaterials(const std::vector<Object*>& ms);
    int materialCount() const { return static_cast<int>(materials_.size()); }
    // Material i (0 .. materialCount() - 1), none when out of range or dead;
    // for per-frame walks that must not copy the list.
    Object* sharedMaterialAt(int i) const {
        return i >= 0 && i < materialCount() ? materials_[static_cast<size_t>(i)].get() : nullptr;
    }
    // This renderer's own copy of its first material, made on first access
    // (it replaces the shared one on this renderer only); none without a
    // material. Whoever takes it destroys it when done.
    Material* material();
    // The same for every slot: this renderer's own copies of all its
    // materials, in slot order (a slot without a material stays none).
    std::vector<Material*> materials();

    // The per-renderer values, as copies: Get copies them into `out`, Set
    // replaces them with `block`'s.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = propertyBlock_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock_ = block; }
    bool HasPropertyBlock() const { return !propertyBlock_.isEmpty(); }

    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int o) { sortingOrder_ = o; }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void set_sortingLayerName(std::string n) { sortingLayerName_ = std::move(n); }

    int lightmapIndex() const { return lightmapIndex_; }  // -1: none
    void set_lightmapIndex(int i) { lightmapIndex_ = i; }
    Vector4 lightmapScaleOffset() const { return lightmapScaleOffset_; }
    void set_lightmapScaleOffset(Vector4 v) { lightmapScaleOffset_ = v; }

    // Shadows, as data: whether the renderer casts shadows and receives them.
    enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
    ShadowCastingMode shadowCastingMode() const { return shadowCastingMode_; }
    void set_shadowCastingMode(ShadowCastingMode m) { shadowCastingMode_ = m; }
    bool receiveShadows() const { return receiveShadows_; }
    void set_receiveShadows(bool r) { receiveShadows_ = r; }
    // Light probes, as data: blended from the scene's probes unless switched.
    LightProbeUsage lightProbeUsage() const { return lightProbeUsage_; }
    void set_lightProbeUsage(LightProbeUsage u) { lightProbeUsage_ = u; }

    Bounds localBounds() const { return localBounds_; }
    void set_localBounds(Bounds b) { localBounds_ = b; }
    // World-aligned box around the local bounds under the object's transform.
    Bounds bounds() const;

    // Seen by any camera in the last frame's render pass (or by a one-off
    // render since).
    bool isVisible() const;
    // Can a camera draw it now: enabled, object active.
    bool IsDrawable() const;
    // Static batching (StaticBatching.h): whether the renderer was combined
    // into a static batch, and the batch's root (none: the scene's root).
    bool isPartOfStaticBatch() const { return staticBatched_; }
    Transform* staticBatchRootTransform() const { return staticBatchRoot_.get(); }

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    // Register with and leave the cameras' culling list; subclasses that
    // override them call these first.
    void Awake() override;
    void OnDestroy() override;

private:
    friend class Camera;
    template <class> friend class OrderedRegistry;
    bool enabled_ = true;
    bool registered_ = false;
    size_t registrySlot_ = 0;  // in the cameras' culling list
    std::vector<Ref<Object>> materials_;
    int sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";
    int lightmapIndex_ = -1;
    Vector4 lightmapScaleOffset_{1, 1, 0, 0};
    Bounds localBounds_{{0, 0, 0}, {1, 1, 1}};
    int lastVisibleFrame_ = -1;
    Ref<Material> ownMaterial_;
    std::vector<Ref<Material>> ownExtraMaterials_;  // copies made for slots past the first
    MaterialPropertyBlock propertyBlock_;
    bool seenInLastPass_ = false;  // for the became-visible / invisible calls
    ShadowCastingMode shadowCastingMode_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
    LightProbeUsage lightProbeUsage_ = LightProbeUsage::BlendProbes;
    friend struct StaticBatchingUtility;
    bool staticBatched_ = false;
    Ref<Transform> staticBatchRoot_;
};

class MeshRenderer : public Renderer {
    ENGINE_CLASS("Engine.MeshRenderer")
};

// Particle drawing shell: the render mode and the sorting nudge.
class ParticleSystemRenderer : public Renderer {
    ENGINE_CLASS("Engine.ParticleSystemRenderer")
public:
    enum class RenderMode { Billboard = 0, Stretch = 1, HorizontalBillboard = 2, VerticalBillboard = 3, Mesh = 4, None = 5 };
    RenderMode renderMode = RenderMode::Billboard;
    float sortingFudge = 0;
    float maxParticleSize = 0.5f;
};

}  // namespace engine
