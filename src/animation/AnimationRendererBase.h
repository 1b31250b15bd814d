#pragma once
// Base of the interchangeable animation renderers. It sits on the object
// that holds the model's renderers (a child of the unit root that carries
// the AnimationPlayer) and keeps:
// - one clip manifest per model identity, shared by every renderer of that
//   identity and counted per renderer (the first renderer of an identity
//   decides its clips; the last one to go removes it);
// - the forwarding of material values to the model's renderers, either into
//   their shared materials (every unit using them changes) or through one
//   shared property block into each renderer's own block;
// - the visibility test and the values dynamic instancing reads.
//
// Operations a renderer kind does not replace throw NotImplementedError and
// change nothing.
//
// Template data: {"Renderers": ["Body", ""], "ForceVisible": true}; each
// entry is a path below this object ("" is the object itself), resolved on
// first use; a missing object leaves its entry empty.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "animation/AnimationRecords.h"
#include "engine/Component.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"

namespace vaskor::animation {

class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class AnimationRendererBase : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Animation.Runtime.AnimationRendererBase")
public:
    AnimationRendererBase();
    ~AnimationRendererBase() override;

    // --- serialized and run-time fields
    bool ForceVisible = true;
    // Set once by dynamic instancing when it takes the unit over.
    bool startCutomInstanced = false;
    // The values dynamic instancing reads each frame, with the clip bounds
    // it reads beside them: 40 + 24 bytes, one cache line.
    CustomMatProperty _myInsatncedMatProp;
    engine::Bounds _currAnimBounds;
    std::string Identity;
    int32_t InstanceId = -1;

    // The model's renderers; none (not set) differs from an empty list.
    void SetRenderers(std::optional<std::vector<engine::Renderer*>> renderers);
    const std::optional<std::vector<engine::Ref<engine::Renderer>>>& Renderers();

    // --- virtual operations (slot order)
    virtual bool Init(const std::string& identity, int32_t instanceId);
    virtual ClipRecord PlayAnimation(const std::string& clipName, bool startBlend);
    virtual void PlayAnimationFrame(int frame);
    virtual void PlayAnimationFrame_Timeline(int frame);
    virtual void PlayBlendAnimationFrame(int frame);
    virtual void PlayBlendAnimationFrame_Timeline(int frame);
    virtual void SetCurrentAnimtionWeight(float weight);
    virtual void SetPreAnimMetaData_Timeline(const ClipRecord& record);
    virtual void SetCurrAnimMetaData_Timeline(const ClipRecord& record);
    virtual void UpdateMaterialProperties();
    virtual ClipRecord GetCurrentAnimationMetadata();
    virtual void Release() {}
    virtual void SetPlaySpeed(float speed) {}
    virtual void SetColor(int id, engine::Color value, bool share);
    virtual void SetFloat(int id, float value, bool share);
    virtual void SetMatrix(int id, const engine::Matrix4x4& value, bool share);
    virtual void SetTexture(int id, engine::Texture2D* value, bool share);
    virtual void SetVector(int id, engine::Vector4 value, bool share);

    // --- by property name
    void SetColor(std::string_view name, engine::Color value, bool share);
    void SetFloat(std::string_view name, float value, bool share);
    void SetMatrix(std::string_view name, const engine::Matrix4x4& value, bool share);
    void SetTexture(std::string_view name, engine::Texture2D* value, bool share);
    void SetVector(std::string_view name, engine::Vector4 value, bool share);

    // False without a renderer list or while any listed renderer is off
    // screen; otherwise ForceVisible.
    bool Visible();
    // Dynamic instancing draws this unit (its clock runs off screen too).
    bool IsInstanced() const { return startCutomInstanced; }
    static engine::MaterialPropertyBlock& PropertyBlock();

    ClipRecord GetAnimationMetadataByName(const std::string& clipName);
    int GetAnimationFrameCount(const std::string& clipName);
    // Every clip record in map order, in an array of the array pool (hand it
    // back with ArrayPool::SetArrayCache); none without a manifest.
    std::optional<std::vector<ClipRecord>> GetAllAnimationMetadata();
    // Registers a manifest for the identity and takes it; an identity that
    // is already registered keeps its manifest (logged).
    // `capacity`: the clip map's size (the record count when 0).
    void SetAnimationManifest(const std::string& identity, std::optional<std::vector<ClipRecord>> clips,
                              size_t capacity = 0);
    const std::shared_ptr<AnimationManifest>& Manifest() const { return mManifest; }

    // The registry of manifests by identity (for tests and reports).
    static const AnimationManifest* RegisteredManifest(const std::string& identity);
    static size_t RegisteredManifestCount();

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void OnDestroy() override;
    // The unit root's name ({0} of this class's messages): the parent's
    // name, or this object's without one.
    std::string OwnerName() const;
    // Takes (once) a reference on the manifest.
    void TakeManifest(std::shared_ptr<AnimationManifest> m);
    [[noreturn]] void NotImplemented(const char* op) const;

    std::shared_ptr<AnimationManifest> mManifest;

private:
    void ResolveRenderers();
    void ReleaseManifest();

    std::optional<std::vector<engine::Ref<engine::Renderer>>> renderers_;
    std::optional<std::vector<std::string>> rendererPaths_;  // from template data, until resolved
    bool manifestReferenced_ = false;
};

}  // namespace vaskor::animation
