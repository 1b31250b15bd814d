#pragma once
// The renderer of models that keep ordinary skinned meshes and the engine's
// animator: the animator runs the clips, this renderer only starts the
// state of a clip's name and sets the animator's speed. The player drives
// it as the animator-driven kind (its clock, attach points and end
// callbacks stay idle).
//
// Every operation first checks the animator on this object: none logs
// "{0} Animator 组件为空!", one without a controller "{0} AnimatorController
// 组件为空!" ({0} the unit root's name), and the operation does nothing.
// The manifest of a new identity is built from AnimationMetadatas (first
// record of a name wins), sized for the controller's clips. The states of
// the controller must carry the clip names.
//
// Template data, beside the base's: {"AnimationMetadatas": [{"AnimationName":
// "run", "Loop": true, "TotalFrame": 20, "FrameRate": 30, "Length": 0.667,
// "FrameStep": 0.0333}, ...]}; a malformed record is logged and left out.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "animation/AnimationRendererBase.h"
#include "engine/animator/Animator.h"

namespace vaskor::animation {

class NativeAnimationRenderer final : public AnimationRendererBase {
    ENGINE_CLASS("Vaskor.Animation.Runtime.SkinnedAnimation.Native.NativeAnimationRenderer")
public:
    std::optional<std::vector<ClipRecord>> AnimationMetadatas;

    bool Init(const std::string& identity, int32_t instanceId) override;
    ClipRecord PlayAnimation(const std::string& clipName, bool startBlend) override;
    void PlayAnimationFrame(int frame) override {}
    void PlayBlendAnimationFrame(int frame) override {}
    void SetCurrentAnimtionWeight(float weight) override {}
    void SetPlaySpeed(float speed) override;

    const ClipRecord& CurrentMetadata() const { return mCurrentMetadata; }
    engine::Animator* animator() const { return mAnimator.get(); }
    // Made on first read; nothing else uses it.
    engine::MaterialPropertyBlock& MaterialBlock();

    void ApplyTemplateData(const nlohmann::json& fields) override;

private:
    bool CheckAnimator();

    engine::Ref<engine::Animator> mAnimator;
    ClipRecord mCurrentMetadata;
    std::unique_ptr<engine::MaterialPropertyBlock> mMaterialBlock;
};

}  // namespace vaskor::animation
