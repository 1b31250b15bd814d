#pragma once
// Leaves fading snapshots ("ghosts") of an animated skinned model.
//
// Before its first frame it takes the first skinned mesh renderer on its
// object or its active descendants. Each frame after all updates:
//   1. with openGhostTrail, every intervalTime seconds a ghost is made: the
//      model's current pose baked into a new mesh, the object's
//      local-to-world matrix and a copy of ghostMaterial;
//   2. ghosts older than lifeTime fade: FadeLerp grows by dt / fadeTime,
//      "_Opacity" = 1 - FadeLerp; past 1 a ghost's mesh and material are
//      destroyed and it is dropped;
//   3. every ghost is drawn once for this frame on the object's layer and
//      ages by the frame (a new ghost is drawn once before it ages).
// With the defaults a ghost is made every 0.2 s, stays fully visible for
// 0.5 s and fades out over 0.3 s. Turning openGhostTrail off stops new
// ghosts while the others fade out. Without a skinned mesh renderer or a
// ghost material no ghost is made. The ghosts left when the component is
// destroyed go with it.
//
// Template data: {"openGhostTrail": b, "ghostMaterial": {"$asset": path},
//                 "intervalTime": s, "lifeTime": s, "fadeTime": s}.

#include <vector>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace vaskor::render {

// One ghost.
struct AboutVFXGhostItem {
    AboutVFXGhostItem(engine::Mesh* mesh, const engine::Matrix4x4& matrix, engine::Material* material)
        : Mesh(mesh), Matrix(matrix), Mat(material) {}
    engine::Ref<engine::Mesh> Mesh;
    engine::Matrix4x4 Matrix;
    engine::Ref<engine::Material> Mat;
    float Age = 0;
    float FadeLerp = 0;
    float Alpha = 1;
};

class AboutVFXGhostTrail : public engine::MonoBehaviour {
    ENGINE_CLASS("AboutVFXGhostTrail")
public:
    bool openGhostTrail = false;
    engine::Ref<engine::Material> ghostMaterial;
    float intervalTime = 0.2f;
    float lifeTime = 0.5f;
    float fadeTime = 0.3f;

    const std::vector<AboutVFXGhostItem>& ghosts() const { return ghostList; }

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void AddGhost();
    static void Release(AboutVFXGhostItem& ghost);

    float updateTime = 0;
    std::vector<AboutVFXGhostItem> ghostList;
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMesh;
};

}  // namespace vaskor::render
