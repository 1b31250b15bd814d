#pragma once
// GPU-skinned units: the bone matrices of every baked frame of every clip
// stand in one texture per model (3 texels per bone, the frames of all clips
// one after another), and the vertex shader skins. The renderer only tells
// the material which texture frame to read ("_FrameIndex"), which to blend
// with ("_FrameBlendIndex") and how strongly ("_CurrentAniBlendWeight"),
// each in the renderer's own property block, so units sharing a material
// keep their own frames. Once dynamic instancing adopts the unit the values
// go to its CustomMatProperty instead.
//
// Frame addressing: the player passes 0-based frames of a clip; the
// renderer clamps the frame into the clip and adds its StartIndex.
//
// The manager gives every model part (identity + renderer object name) its
// own render queue, 2100 + n in order of first request, and decides once
// whether instancing may be used (not on "OpenGL ES 3.0" devices, which get
// queue 2000).
//
// Template data, beside the base's:
//   {"AnimationMetadatas": {"AnimationTexture": {"$asset": ...}, "BoneCount": 24,
//     "Metadatas": [{"AnimationName": "run", "Loop": true, "TotalFrame": 20,
//       "FrameRate": 30, "Length": 0.667, "FrameStep": 0.0333, "StartIndex": 0}, ...]}}
// Records are checked (frame counts, start indices within the caps and, with
// a texture, within its frames); a bad record is logged and left out.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "animation/AnimationRendererBase.h"
#include "core/Singleton.h"

namespace vaskor::animation {

struct GPUSkinnedAnimationMetadata : AnimationMetadataBase {
    int32_t StartIndex = 0;  // texture frame of the clip's frame 0
};

struct GPUSkinnedAnimationMetadatas {
    engine::Ref<engine::Texture2D> AnimationTexture;
    int32_t BoneCount = 0;
    std::vector<std::shared_ptr<GPUSkinnedAnimationMetadata>> Metadatas;
};

// Shader property ids, turned from names once.
struct GPUSkinnedShaderPropertys {
    int GPUSkinnedFrame;              // "_FrameIndex"
    int GPUSkinnedBlendFrame;         // "_FrameBlendIndex"
    int CurrentAnimationBlendWeight;  // "_CurrentAniBlendWeight"
    int GPUSkinnedAnimationTex;       // "_AnimationTex"
    int GPUSkinnedPixelsPerFrame;     // "_NumPixelsPerFrame"
    int CurrentDissolution;           // "_DissolutionFactor"
    int ParticleColor;                // "_ParticleColor"
    int ParticleOnOff;                // "_ParticleOnOff"
    int GrayIntensity;                // "_GrayIntensity"
    static const GPUSkinnedShaderPropertys& Get();
};

class GPUSkinnedAnimationRenderer : public AnimationRendererBase {
    ENGINE_CLASS("Vaskor.Animation.Runtime.SkinnedAnimation.GPU.GPUSkinnedAnimationRenderer")
public:
    std::optional<GPUSkinnedAnimationMetadatas> AnimationMetadatas;
    int32_t CurrentAnimationframe = 0;
    int32_t PreAnimationframe = 0;
    int32_t CullingIndex = -1;

    const std::shared_ptr<GPUSkinnedAnimationMetadata>& CurrentMetadata() const { return mCurrentMetadata; }
    const std::shared_ptr<GPUSkinnedAnimationMetadata>& PreMetadata() const { return mPreMetadata; }

    bool Init(const std::string& identity, int32_t instanceId) override;
    ClipRecord PlayAnimation(const std::string& clipName, bool startBlend) override;
    void PlayAnimationFrame(int frame) override;
    void PlayAnimationFrame_Timeline(int frame) override;
    void PlayBlendAnimationFrame(int frame) override;
    void PlayBlendAnimationFrame_Timeline(int frame) override;
    void SetCurrentAnimtionWeight(float weight) override;
    void SetPreAnimMetaData_Timeline(const ClipRecord& record) override;
    void SetCurrAnimMetaData_Timeline(const ClipRecord& record) override;
    void UpdateMaterialProperties() override;

    void SetCurrentDissolution(float d);
    void SetParticlProperty(float onOff, engine::Color color);
    void SetCurrentGrayIntensity(float g);

    void ApplyTemplateData(const nlohmann::json& fields) override;

private:
    // StartIndex + the frame clamped into the clip.
    static int32_t TextureFrame(const GPUSkinnedAnimationMetadata& clip, int frame);
    void SetUpMaterials();

    std::shared_ptr<GPUSkinnedAnimationMetadata> mCurrentMetadata;
    std::shared_ptr<GPUSkinnedAnimationMetadata> mPreMetadata;
};

class GPUSkinnedAnimationManager : public core::Singleton<GPUSkinnedAnimationManager> {
public:
    static constexpr int32_t GPUSkinnedMaterialQueueStartAt = 2100;

    GPUSkinnedAnimationManager();
    // Whether instancing may be used: decided once per process from the
    // graphics device version.
    static bool Instancing();
    // Forgets the decision (tests switch devices).
    static void ResetInstancingDecision();

    // 2000 without instancing, else 2100 + the key's position in order of
    // first request.
    int32_t GetMaterialQueue(const std::string& key);
    // A new material copied from `origin` with instancing off; none (logged)
    // without an origin.
    engine::Material* getMaterial(engine::Material* origin);
    void enableInstancing(engine::Material* material, bool on);

    const std::vector<std::string>& MaterialQueue() const { return m_MaterialQueue; }

private:
    std::vector<std::string> m_MaterialQueue;
    std::unordered_map<std::string, int32_t> m_QueueIndex;
    static inline bool m_Init = false;
    static inline bool m_Instancing = true;
};

}  // namespace vaskor::animation
