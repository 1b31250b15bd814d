/*
 * Hands playback to the animator: Init finds it and sets up the clip manifest, PlayAnimation looks
 * up a record by name and starts the state of that name. ApplyTemplateData fills the list that
 * Init builds the manifest from, so it has to run before Init for its records to count.
 */
#include "animation/NativeAnimationRenderer.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace vaskor::animation {

using core::Log;

bool NativeAnimationRenderer::Init(const std::string& identity, int32_t instanceId) {
    // This pass only reports: a null or non-skinned entry, or a missing material, is logged and
    // does not make Init fail.
    if (const auto& list = Renderers()) {
        for (const auto& ref : *list) {
            auto* smr = dynamic_cast<engine::SkinnedMeshRenderer*>(ref.get());
            if (!smr) {
                engine::Debug::LogError(identity + " NativeAnimationRenderer 包含空的渲染器！");
                continue;
            }
            if (!smr->sharedMaterial()) Log::e("{0} : {1} 材质球为空!!", smr->gameObject()->name(), OwnerName());
        }
    }
    if (!mAnimator) mAnimator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    if (!CheckAnimator()) return false;
    // A false result from the base is the cue to build the manifest here. The clip count is read
    // through the controller, so CheckAnimator must have passed first.
    if (!AnimationRendererBase::Init(identity, instanceId))
        SetAnimationManifest(identity, AnimationMetadatas, mAnimator->runtimeAnimatorController()->animationClips.size());
    return true;
}

bool NativeAnimationRenderer::CheckAnimator() {
    engine::Animator* a = mAnimator.get();
    if (!a) {
        Log::e("{0} Animator 组件为空!", OwnerName());
        return false;
    }
    if (!a->runtimeAnimatorController()) {
        Log::e("{0} AnimatorController 组件为空!", OwnerName());
        return false;
    }
    return true;
}

ClipRecord NativeAnimationRenderer::PlayAnimation(const std::string& clipName, bool) {
    if (!CheckAnimator()) return nullptr;
    // An unknown name returns before anything changes, so the previous record stays current and
    // the animator is not touched.
    ClipRecord r = GetAnimationMetadataByName(clipName);
    if (!r) return nullptr;
    mCurrentMetadata = r;
    mAnimator->Play(clipName);
    return r;
}

void NativeAnimationRenderer::SetPlaySpeed(float speed) {
    if (CheckAnimator()) mAnimator->set_speed(speed);
}

engine::MaterialPropertyBlock& NativeAnimationRenderer::MaterialBlock() {
    if (!mMaterialBlock) mMaterialBlock = std::make_unique<engine::MaterialPropertyBlock>();
    return *mMaterialBlock;
}

void NativeAnimationRenderer::ApplyTemplateData(const nlohmann::json& f) {
    AnimationRendererBase::ApplyTemplateData(f);
    auto it = f.find("AnimationMetadatas");
    if (it == f.end() || !it->is_array()) return;
    const std::string owner = gameObject() ? gameObject()->name() : name();
    // Replaces any earlier list. An empty array leaves an empty list, while an absent or non-array
    // key leaves the old one alone.
    auto& list = AnimationMetadatas.emplace();
    for (const auto& j : *it) {
        // Counts accepted records only, since malformed ones are never pushed and use up no room.
        if (list.size() >= kMaxClips) {
            Log::e("{0} has more than {1} clip records; the rest are left out", owner, kMaxClips);
            break;
        }
        auto c = std::make_shared<AnimationMetadataBase>();
        bool ok = j.is_object();
        // A missing key keeps the default, but a present key of the wrong type throws: "Loop": 1
        // is not a boolean, so that record is dropped and the loop goes on.
        try {
            if (ok) {
                c->AnimationName = j.value("AnimationName", c->AnimationName);
                c->Loop = j.value("Loop", c->Loop);
                c->TotalFrame = j.value("TotalFrame", c->TotalFrame);
                c->FrameRate = j.value("FrameRate", c->FrameRate);
                c->Length = j.value("Length", c->Length);
                c->FrameStep = j.value("FrameStep", c->FrameStep);
            }
        } catch (const nlohmann::json::exception&) {
            ok = false;
        }
        if (!ok || c->TotalFrame < 0 || c->TotalFrame > kMaxClipFrames) {
            Log::e("{0} a clip record is malformed; the clip is left out", owner);
            continue;
        }
        list.push_back(std::move(c));
    }
}

}  // namespace vaskor::animation
