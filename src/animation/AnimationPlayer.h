#pragma once
// The one component through which scripts and the other parts play a unit's
// baked animations. It sits on the unit's root and drives one animation
// renderer (AnimationRendererBase) that the template names. It owns the
// clock: aliases resolve to clip names through a map shared by every player
// of the same identity; frames advance at each fixed step (frame length =
// the clip's FrameStep, times the speed); a play that starts while the
// previous clip is under way cross-fades over a few frames; attach points
// follow the frames; the clip's model bounds come from the bounds manifest.
//
// Clock, per fixed step: every GPUSkipFrameNumber + 1-th step advances with
// the time of the skipped steps added; invisible units (unless instanced),
// the animator-driven kind, timeline mode, pauses, frozen clocks (after
// PlayFrame) and non-looping clips on their last frame do not advance.
//
// End callbacks are called when a step lands on the clip's last frame in its
// direction; true from the callback drops it. A script callback (function,
// table) is wrapped: the function gets the table and counts as done only
// when it answers true; its references are released when it is done, when
// the next play replaces it and when the player is destroyed.
//
// Template data: {"Identity": "...", "AnimationType": 1,
//   "AnimationAlias": [{"AliasName": "run", "Name": "Run01"}, ...],
//   "AttachManifest": {"$asset": ...}, "AnimationBoundsManifest": {"$asset": ...},
//   "AnimationRenderer": "Model" (path below this object of the renderer's
//   object, "" for this object), "blendTime": 0.1, "activeBlend": true}

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "animation/AnimationRecords.h"
#include "animation/AnimationRendererBase.h"
#include "engine/Component.h"
#include "engine/lua/LuaRef.h"

class GPUAnimationBehaviour;

namespace vaskor::animation {

enum class EAnimationType : int32_t { MeshAnimation = 0, SkinnedAnimation = 1, NativeSkinnedAnimation = 2 };

class AnimationPlayer : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.Animation.Runtime.AnimationPlayer")
public:
    // Takes the callback's parameters; true: done, drop it.
    using AnimationCallback = std::function<bool(std::vector<int32_t>)>;
    using AliasMapType = std::unordered_map<std::string, std::string>;

    AnimationPlayer();
    ~AnimationPlayer() override;

    // --- serialized fields
    std::string Identity;
    EAnimationType AnimationType = EAnimationType::SkinnedAnimation;
    std::vector<Alias> AnimationAlias;
    std::shared_ptr<AttachManifest> AttachManifestAsset;           // kept alive while the player lives
    std::shared_ptr<AnimationBoundsManifest> AnimationBoundsManifestAsset;
    engine::Ref<AnimationRendererBase> AnimationRenderer;
    float blendTime = 0.1f;
    bool activeBlend = true;

    // --- play state (script-visible ones are public)
    std::string CurrentName;
    int32_t CurrentFrame = 0;
    float PreFrame = 0;
    int32_t blendFrameCount = 0;
    std::vector<float> blendWeightList;
    bool timelineMode = false;
    // The timeline clips driving the player: at most the previous (pass 1)
    // and the current one (pass 0).
    std::vector<std::shared_ptr<::GPUAnimationBehaviour>> animBehaviour;
    bool startBlend = false;
    float mTimer = 0;
    float mSpeed = 1;
    bool mLoop = false;
    bool mReverse = false;
    bool mPause = false;
    bool mPreReverse = false;
    int32_t curSkipFrame = 0;
    float fixDeltaTime = 0;
    const ClipRecord& CurrentMetadata() const { return mCurrentAnimationMetadata; }
    const ClipRecord& PreMetadata() const { return mPreAnimationMetadata; }
    bool HasCallback() const { return static_cast<bool>(mCallback); }
    const std::map<std::string, AttachNode>& AttachNodes() const { return mAttach; }

    // --- shared state
    static std::unordered_map<std::string, std::shared_ptr<AliasMapType>> AnimationAliasMap;
    static const engine::Bounds ZeroBounds;
    static int32_t GPUSkipFrameNumber;
    // Forgets the shared alias maps and the skip count (tests).
    static void ResetSharedState();

    bool isNativeSkinned() const { return AnimationType == EAnimationType::NativeSkinnedAnimation; }
    int32_t GetAnimationTypeInt() const { return static_cast<int32_t>(AnimationType); }
    const std::shared_ptr<AliasMapType>& AliasMap() const { return mAliasMap; }

    // --- operations
    void Play(const std::string& alias, bool loop = true, bool reverse = false,
              engine::lua::LuaFunction fn = {}, engine::lua::LuaTable table = {}, float blendTime = 0.1f);
    // The native callers' form.
    void Play(const std::string& alias, bool loop, bool reverse, AnimationCallback callback, float blendTime,
              std::vector<int32_t> callbackParams);
    void PlayFrame(const std::string& alias, int32_t frame);
    void Pause() { mPause = true; }
    void Continue() { mPause = false; }
    // A NaN or infinite speed (a script's 0/0) is refused: the old one stays
    // and the first refusal is logged.
    void SetPlaySpeed(float speed);
    int32_t GetFrameCount(const std::string& alias);
    std::vector<std::string> GetAllAnimationName() const;
    engine::Bounds GetBounds();
    engine::Bounds GetBounds(const std::string& alias);
    void Attach(const std::string& alias, engine::GameObject* obj);
    void Detach(const std::string& alias, engine::GameObject* obj);
    void GetAttachPosition(const std::string& alias, engine::Vector3& position, engine::Quaternion& rotation);
    void SetVisible(bool visible);
    void SetColor(int id, engine::Color v, bool share);
    void SetColor(std::string_view name, engine::Color v, bool share);
    void SetFloat(int id, float v, bool share);
    void SetFloat(std::string_view name, float v, bool share);
    void SetMatrix(int id, const engine::Matrix4x4& v, bool share);
    void SetMatrix(std::string_view name, const engine::Matrix4x4& v, bool share);
    void SetTexture(int id, engine::Texture2D* v, bool share);
    void SetTexture(std::string_view name, engine::Texture2D* v, bool share);
    void SetVector(int id, engine::Vector4 v, bool share);
    void SetVector(std::string_view name, engine::Vector4 v, bool share);
    void UpdateMaterialProperties();
    void SetCurrentDissolution(float d);
    void SetParticleProperty(bool on, engine::Color color);
    void SetCurrentGrayIntensity(float g);
    void SyncInspecterSerializedData();
    void SetPreFrameData(bool startBlendFlag);

    // --- timeline
    void PlayCurrFrame_Timeline(int32_t frame);
    void PlayPreFrame_Timeline(int32_t frame);
    void SetCurrentAnimWeight(float weight);
    ClipRecord GetAnimMetaDataByAliasName_Timeline(const std::string& alias);
    ClipRecord InitAnimMetaDataByAliasName_Timeline(const std::string& alias, bool loop);
    void SetPreMetaData(ClipRecord record);
    void SetCurrMetaData(ClipRecord record);

    // One fixed step of the clock (FixedUpdate passes the engine's step).
    // Any finite speed keeps the frame inside the clip: a step of more
    // frames than an int holds is reduced in double precision (modulo the
    // clip while looping, to its end otherwise).
    void StepClock(float fixedStep);

    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void StartClip(const std::string& alias, bool loop, bool reverse, int32_t startFrame,
                   std::vector<int32_t> params, AnimationCallback callback, float clock, float blendTime);
    // The clip name of an alias; empty (logged) when not found.
    std::string ResolveAlias(const std::string& alias) const;
    bool OnLastFrame() const;
    void ComputeBlendLength(float t);
    void BlendStep();
    void ReResolveAttach();
    void SyncAttach(int32_t frame);
    void BuildAliasMap();
    bool CheckRenderer() const;
    std::string ObjectName() const;

    ClipRecord mCurrentAnimationMetadata;
    ClipRecord mPreAnimationMetadata;
    AnimationCallback mCallback;
    std::vector<int32_t> mCallbackParams;
    bool hasCallbackParams_ = false;
    std::map<std::string, AttachNode> mAttach;
    std::shared_ptr<AliasMapType> mAliasMap;
    std::string rendererPath_;
    bool hasRendererPath_ = false;
    bool warnedSpeed_ = false;
};

}  // namespace vaskor::animation
