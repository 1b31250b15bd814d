#pragma once
// Units whose animation was baked into one mesh per frame and per model
// part: showing a frame gives each part's mesh filter the mesh of that
// frame; nothing is skinned at run time. Per-unit material values go
// through the shared material pool (MeshAnimationManager), since a whole
// mesh swap leaves no room for per-unit property blocks. No cross-fades and
// no timeline operations.
//
// Template data, beside the base's:
//   {"AnimationMetadatas": [{"AnimationName": "run", "Loop": true,
//     "TotalFrame": 20, "FrameRate": 30, "Length": 0.667, "FrameStep": 0.0333,
//     "BakedMeshs": [{"NodeName": "Body", "BakedMeshs": [{"$asset": ...}, ...]}]}]}
// Records are downloaded content and checked: frame counts within the
// caps and a part's mesh array no longer than its clip's frames; a bad
// record is logged and left out. A part whose
// array is shorter than the clip keeps its mesh on the missing frames.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "animation/AnimationRendererBase.h"
#include "animation/MaterialPropertyContainer.h"
#include "engine/render/MeshFilter.h"

namespace vaskor::animation {

struct MeshAnimationMeshMetadata {
    std::string NodeName;  // the part's object name
    std::vector<engine::Ref<engine::Mesh>> BakedMeshs;  // one per frame
};

struct MeshAnimationMetadata : AnimationMetadataBase {
    std::vector<MeshAnimationMeshMetadata> BakedMeshs;  // one per model part
};

struct MeshAnimationRenderNode {
    engine::Ref<engine::MeshRenderer> Renderer;
    engine::Ref<engine::MeshFilter> Filter;
    engine::Ref<engine::Material> OriginMaterial;
    int32_t OriginMaterialInstanceId = 0;
    MaterialPropertyContainer* CurrentContainer = nullptr;  // lives in the pool
};

class MeshAnimationRenderer : public AnimationRendererBase {
    ENGINE_CLASS("Vaskor.Animation.Runtime.MeshAnimation.MeshAnimationRenderer")
public:
    std::optional<std::vector<std::shared_ptr<MeshAnimationMetadata>>> AnimationMetadatas;

    bool Init(const std::string& identity, int32_t instanceId) override;
    ClipRecord PlayAnimation(const std::string& clipName, bool startBlend) override;
    ClipRecord GetCurrentAnimationMetadata() override { return mCurrentMetadata; }
    void PlayAnimationFrame(int frame) override;
    void PlayBlendAnimationFrame(int) override {}
    void SetCurrentAnimtionWeight(float) override {}
    void SetPlaySpeed(float) override {}
    void Release() override;

    using AnimationRendererBase::SetColor;
    using AnimationRendererBase::SetFloat;
    using AnimationRendererBase::SetMatrix;
    using AnimationRendererBase::SetTexture;
    using AnimationRendererBase::SetVector;
    void SetColor(int id, engine::Color value, bool share) override;
    void SetFloat(int id, float value, bool share) override;
    void SetMatrix(int id, const engine::Matrix4x4& value, bool share) override;
    void SetTexture(int id, engine::Texture2D* value, bool share) override;
    void SetVector(int id, engine::Vector4 value, bool share) override;

    // The node of a part, by its object name (tests and reports).
    const MeshAnimationRenderNode* Node(const std::string& name) const;
    size_t NodeCount() const { return nodes_.size(); }

    void ApplyTemplateData(const nlohmann::json& fields) override;

private:
    void BuildNodes();
    template <class T, class Direct>
    void SetOnNodes(int id, const T& value, bool share, Direct&& direct);

    std::shared_ptr<MeshAnimationMetadata> mCurrentMetadata;
    // Nodes in the order of Renderers; the first part of a name wins.
    std::vector<MeshAnimationRenderNode> nodes_;
    std::unordered_map<std::string, size_t> mNodes;
};

}  // namespace vaskor::animation
