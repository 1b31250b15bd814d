/*
 * Turns clip names and clip-relative frames into absolute bone-texture frames and passes them on
 * with the blend weight and effect values. ApplyTemplateData fills AnimationMetadatas, Init hands
 * those clips to the base and prepares the shared materials, and PlayAnimation picks the clip that
 * later frame calls address. The non-timeline setters share one routing rule: they write to
 * _myInsatncedMatProp when IsInstanced() holds and to the base's property setters otherwise. The
 * manager at the end holds the process-wide instancing decision and the table that keeps render
 * queues stable per key.
 */
#include "animation/GPUSkinnedAnimationRenderer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "animation/ClipRecordReader.h"
#include "core/Log.h"
#include "engine/AssetBundle.h"
#include "engine/AssetDecoder.h"
#include "engine/GameObject.h"
#include "engine/SystemInfo.h"

namespace vaskor::animation {

using core::Log;

// The ids are resolved on the first call and kept in a function-local static. The initializers are
// positional, so their order must match the field order of the struct; swapping two would silently
// send values to the wrong shader property.
const GPUSkinnedShaderPropertys& GPUSkinnedShaderPropertys::Get() {
    static const GPUSkinnedShaderPropertys ids{
        engine::Shader::PropertyToID("_FrameIndex"),         engine::Shader::PropertyToID("_FrameBlendIndex"),
        engine::Shader::PropertyToID("_CurrentAniBlendWeight"), engine::Shader::PropertyToID("_AnimationTex"),
        engine::Shader::PropertyToID("_NumPixelsPerFrame"),  engine::Shader::PropertyToID("_DissolutionFactor"),
        engine::Shader::PropertyToID("_ParticleColor"),      engine::Shader::PropertyToID("_ParticleOnOff"),
        engine::Shader::PropertyToID("_GrayIntensity"),
    };
    return ids;
}

// --- renderer

bool GPUSkinnedAnimationRenderer::Init(const std::string& identity, int32_t instanceId) {
    // When the base returns false, the clips from the template data are registered here under this
    // identity. Either way the materials are set up and the method returns true.
    if (!AnimationRendererBase::Init(identity, instanceId)) {
        std::optional<std::vector<ClipRecord>> clips;
        // Without template data the optional stays empty, which SetAnimationManifest can tell
        // apart from a present list with no clips.
        if (AnimationMetadatas) {
            clips.emplace();
            clips->reserve(AnimationMetadatas->Metadatas.size());
            for (auto& m : AnimationMetadatas->Metadatas) clips->push_back(m);
        }
        SetAnimationManifest(identity, std::move(clips));
    }
    SetUpMaterials();
    return true;
}

// Writes queue and instancing flag into the shared material, so every renderer using that material
// sees them. If two parts share one material, the queue of the part visited last stays. Null
// renderers and materials of another type are skipped.
void GPUSkinnedAnimationRenderer::SetUpMaterials() {
    auto& mgr = GPUSkinnedAnimationManager::Instance();
    const auto& list = Renderers();
    if (!list) return;
    for (const auto& ref : *list) {
        engine::Renderer* r = ref.get();
        if (!r) continue;
        const int32_t queue = mgr.GetMaterialQueue(Identity + r->gameObject()->name());
        if (auto* m = dynamic_cast<engine::Material*>(r->sharedMaterial())) {
            m->renderQueue = queue;
            m->enableInstancing = GPUSkinnedAnimationManager::Instancing();
        }
    }
}

// An unknown clip name returns null and leaves the current clip, the blend clip and the frame as
// they were.
ClipRecord GPUSkinnedAnimationRenderer::PlayAnimation(const std::string& clipName, bool startBlend) {
    ClipRecord r = GetAnimationMetadataByName(clipName);
    if (!r) return nullptr;
    // The outgoing clip must be saved before mCurrentMetadata is overwritten below, since
    // PlayBlendAnimationFrame reads it from mPreMetadata. Without startBlend the earlier blend
    // clip stays in place.
    if (startBlend) mPreMetadata = mCurrentMetadata;
    CurrentAnimationframe = 0;
    // A record of another type casts to null; the frame setters then return early and the caller
    // gets null.
    mCurrentMetadata = std::dynamic_pointer_cast<GPUSkinnedAnimationMetadata>(r);
    return mCurrentMetadata;
}

int32_t GPUSkinnedAnimationRenderer::TextureFrame(const GPUSkinnedAnimationMetadata& clip, int frame) {
    // An empty clip would give -1 here, and std::clamp needs an upper bound no lower than 0. With
    // StartIndex 40 and TotalFrame 20, last is 19, so frame 25 gives 59 and frame -3 gives 40.
    const int last = std::max(clip.TotalFrame - 1, 0);
    return clip.StartIndex + std::clamp(frame, 0, last);
}

void GPUSkinnedAnimationRenderer::PlayAnimationFrame(int frame) {
    if (!mCurrentMetadata) return;
    CurrentAnimationframe = TextureFrame(*mCurrentMetadata, frame);
    // This branch dereferences _myInsatncedMatProp directly, so IsInstanced() may hold only while
    // that pointer is set.
    if (IsInstanced()) {
        _myInsatncedMatProp->_currFrameIndex = CurrentAnimationframe;
        return;
    }
    AnimationRendererBase::SetFloat(GPUSkinnedShaderPropertys::Get().GPUSkinnedFrame,
                                    static_cast<float>(CurrentAnimationframe), false);
}

// Unlike PlayAnimationFrame, the timeline variant goes through the base's SetFloat whatever
// IsInstanced() says, and leaves _myInsatncedMatProp unchanged.
void GPUSkinnedAnimationRenderer::PlayAnimationFrame_Timeline(int frame) {
    if (!mCurrentMetadata) return;
    CurrentAnimationframe = TextureFrame(*mCurrentMetadata, frame);
    AnimationRendererBase::SetFloat(GPUSkinnedShaderPropertys::Get().GPUSkinnedFrame,
                                    static_cast<float>(CurrentAnimationframe), false);
}

void GPUSkinnedAnimationRenderer::PlayBlendAnimationFrame(int frame) {
    // There is no blend clip until a PlayAnimation with startBlend or the timeline setter has
    // stored one.
    if (!mPreMetadata) return;
    PreAnimationframe = TextureFrame(*mPreMetadata, frame);
    if (IsInstanced()) {
        _myInsatncedMatProp->_preFrameIndex = PreAnimationframe;
        return;
    }
    AnimationRendererBase::SetFloat(GPUSkinnedShaderPropertys::Get().GPUSkinnedBlendFrame,
                                    static_cast<float>(PreAnimationframe), false);
}

void GPUSkinnedAnimationRenderer::PlayBlendAnimationFrame_Timeline(int frame) {
    if (!mPreMetadata) return;
    PreAnimationframe = TextureFrame(*mPreMetadata, frame);
    AnimationRendererBase::SetFloat(GPUSkinnedShaderPropertys::Get().GPUSkinnedBlendFrame,
                                    static_cast<float>(PreAnimationframe), false);
}

void GPUSkinnedAnimationRenderer::SetCurrentAnimtionWeight(float weight) {
    if (IsInstanced()) {
        _myInsatncedMatProp->_currFrameWeight = weight;
        return;
    }
    AnimationRendererBase::SetFloat(GPUSkinnedShaderPropertys::Get().CurrentAnimationBlendWeight, weight, false);
}

// Passing null or a record of another type clears the blend clip, which turns the blend frame
// calls into no-ops.
void GPUSkinnedAnimationRenderer::SetPreAnimMetaData_Timeline(const ClipRecord& record) {
    mPreMetadata = std::dynamic_pointer_cast<GPUSkinnedAnimationMetadata>(record);
}

void GPUSkinnedAnimationRenderer::SetCurrAnimMetaData_Timeline(const ClipRecord& record) {
    mCurrentMetadata = std::dynamic_pointer_cast<GPUSkinnedAnimationMetadata>(record);
}

void GPUSkinnedAnimationRenderer::UpdateMaterialProperties() {
    if (!AnimationMetadatas) return;
    const auto& ids = GPUSkinnedShaderPropertys::Get();
    AnimationRendererBase::SetTexture(ids.GPUSkinnedAnimationTex, AnimationMetadatas->AnimationTexture.get(), false);
    // Three texels per bone, so 24 bones give 72 pixels per frame. ApplyTemplateData divides by
    // the same product when it counts the texture's frames, so both must change together.
    AnimationRendererBase::SetFloat(ids.GPUSkinnedPixelsPerFrame, 3.0f * static_cast<float>(AnimationMetadatas->BoneCount),
                                    false);
}

void GPUSkinnedAnimationRenderer::SetCurrentDissolution(float d) {
    if (IsInstanced()) {
        _myInsatncedMatProp->_dissolution = d;
        return;
    }
    AnimationRendererBase::SetFloat(GPUSkinnedShaderPropertys::Get().CurrentDissolution, d, false);
}

void GPUSkinnedAnimationRenderer::SetParticlProperty(float onOff, engine::Color color) {
    if (IsInstanced()) {
        _myInsatncedMatProp->_particleColor = {color.r, color.g, color.b, color.a};
        _myInsatncedMatProp->_particleOnOff = onOff;
        return;
    }
    const auto& ids = GPUSkinnedShaderPropertys::Get();
    AnimationRendererBase::SetColor(ids.ParticleColor, color, false);
    AnimationRendererBase::SetFloat(ids.ParticleOnOff, onOff, false);
}

void GPUSkinnedAnimationRenderer::SetCurrentGrayIntensity(float g) {
    if (IsInstanced()) {
        _myInsatncedMatProp->_grayInt = g;
        return;
    }
    AnimationRendererBase::SetFloat(GPUSkinnedShaderPropertys::Get().GrayIntensity, g, false);
}

namespace {

using nlohmann::json;

// A clip record of downloaded bake data; false with the reason.
bool ReadClip(const json& j, GPUSkinnedAnimationMetadata& c, std::string& why) {
    // The common fields come first because the messages below use AnimationName and the range
    // check uses TotalFrame.
    if (!ReadClipFields(j, c, why)) return false;
    if (!ReadInt32(j, "StartIndex", c.StartIndex)) {
        why = "clip " + c.AnimationName + " has a value of the wrong type";
        return false;
    }
    // StartIndex is compared with the cap minus TotalFrame because the sum of two unchecked values
    // could overflow int32_t. The earlier tests have already bounded TotalFrame when the
    // subtraction runs.
    if (c.TotalFrame < 0 || c.TotalFrame > kMaxClipFrames || c.StartIndex < 0 ||
        c.StartIndex > kMaxTextureFrames - c.TotalFrame) {
        why = "clip " + c.AnimationName + " has a frame count or start index out of range";
        return false;
    }
    return true;
}

}  // namespace

void GPUSkinnedAnimationRenderer::ApplyTemplateData(const nlohmann::json& f) {
    AnimationRendererBase::ApplyTemplateData(f);
    auto it = f.find("AnimationMetadatas");
    // Missing or malformed data keeps whatever AnimationMetadatas held before.
    if (it == f.end() || !it->is_object()) return;
    // Replaces earlier metadata with an empty set. The early returns further down therefore leave
    // AnimationMetadatas present but without clips.
    auto& md = AnimationMetadatas.emplace();
    const std::string owner = gameObject() ? gameObject()->name() : name();
    if (auto tex = it->find("AnimationTexture"); tex != it->end()) {
        const std::string path = engine::decode::AssetRef(*tex);
        // The cast yields null for an asset of another type, which is logged just like one that
        // was not found.
        md.AnimationTexture = engine::Ref<engine::Texture2D>(dynamic_cast<engine::Texture2D*>(
            engine::AssetBundle::LoadFromLoadedBundles(path, engine::Type::Of<engine::Texture2D>())));
        if (!md.AnimationTexture) Log::e("{0} bone texture {1} is not loaded", owner, path);
    }
    if (!ReadInt32(*it, "BoneCount", md.BoneCount) || md.BoneCount < 0 || md.BoneCount > 1024) {
        Log::e("{0} BoneCount is not a whole number from 0 to 1024", owner);
        // Zero replaces a rejected value, so the division below is skipped and the clips are still
        // read, only without the check against the texture.
        md.BoneCount = 0;
    }
    // With a texture and bones, every clip must lie inside the texture's frames.
    int64_t textureFrames = -1;
    // The product is formed in 64 bits. A 512 x 256 texture with 24 bones holds 131072 / 72 = 1820
    // whole frames; -1 stays when the size cannot be worked out.
    if (engine::Texture2D* t = md.AnimationTexture.get(); t && md.BoneCount > 0)
        textureFrames = static_cast<int64_t>(t->width) * t->height / (3 * md.BoneCount);
    auto list = it->find("Metadatas");
    if (list == it->end() || !list->is_array()) return;
    // A list over the cap is refused whole, not cut short.
    if (list->size() > kMaxClips) {
        Log::e("{0} has more than 4096 clip records; none taken", owner);
        return;
    }
    md.Metadatas.reserve(list->size());
    for (auto& r : *list) {
        auto c = std::make_shared<GPUSkinnedAnimationMetadata>();
        std::string why;
        if (!ReadClip(r, *c, why)) {
            Log::e("{0} {1}; the clip is left out", owner, why);
            continue;
        }
        // An exact fit passes: with 1820 texture frames, StartIndex 1800 and TotalFrame 20 is
        // kept, while StartIndex 1801 is dropped.
        if (textureFrames >= 0 && static_cast<int64_t>(c->StartIndex) + c->TotalFrame > textureFrames) {
            Log::e("{0} clip {1} reads past the bone texture's {2} frames; the clip is left out", owner,
                   c->AnimationName, textureFrames);
            continue;
        }
        md.Metadatas.push_back(std::move(c));
    }
}

// --- manager

GPUSkinnedAnimationManager::GPUSkinnedAnimationManager() {
    // Room for 512 keys up front avoids regrowth; it is not a limit.
    m_MaterialQueue.reserve(512);
    m_QueueIndex.reserve(512);
}

bool GPUSkinnedAnimationManager::Instancing() {
    if (!m_Init) {
        m_Init = true;
        // Matches the text anywhere in the version string, so a device reporting "OpenGL ES 3.2"
        // keeps instancing.
        m_Instancing = engine::SystemInfo::Get().graphicsDeviceVersion.find("OpenGL ES 3.0") == std::string::npos;
    }
    return m_Instancing;
}

// The next Instancing() call reads the device again. Queue numbers already handed out stay in the
// table.
void GPUSkinnedAnimationManager::ResetInstancingDecision() {
    m_Init = false;
    m_Instancing = true;
}

int32_t GPUSkinnedAnimationManager::GetMaterialQueue(const std::string& key) {
    // Returns before the key is registered, so keys asked for without instancing take up no
    // position.
    if (!Instancing()) return 2000;
    auto it = m_QueueIndex.find(key);
    int32_t index;
    if (it != m_QueueIndex.end()) {
        index = it->second;
    } else {
        // The size is read before push_back, so it equals the position the key is about to take
        // and the map mirrors the vector. The first key gets 2100, the second 2101, and asking for
        // the first again gives 2100.
        index = static_cast<int32_t>(m_MaterialQueue.size());
        m_MaterialQueue.push_back(key);
        m_QueueIndex.emplace(key, index);
    }
    return index + GPUSkinnedMaterialQueueStartAt;
}

engine::Material* GPUSkinnedAnimationManager::getMaterial(engine::Material* origin) {
    if (!origin) {
        Log::e("GPUSkinnedAnimationManager.getMaterial 源材质球为空!");
        return nullptr;
    }
    engine::Material* m = engine::Material::CreateCopy(*origin);
    // Only the copy loses the flag; the origin keeps its own.
    m->enableInstancing = false;
    return m;
}

// Sets the flag as asked, without consulting Instancing().
void GPUSkinnedAnimationManager::enableInstancing(engine::Material* material, bool on) {
    if (!material) {
        Log::e("GPUSkinnedAnimationManager.enableInstancing 材质球为空!!");
        return;
    }
    material->enableInstancing = on;
}

}  // namespace vaskor::animation
