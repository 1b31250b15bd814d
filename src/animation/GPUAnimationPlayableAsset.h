#pragma once
// A timeline clip that drives a GPU-skinned unit's baked animation from
// timeline time instead of the player's own clock.
//
// While a graph holding such clips runs, the player is in timeline mode. The
// player's `animBehaviour` list keeps the clips that drive it, two at most:
// the previous one (pass 1), whose frames go to the blend slot, and the
// current one (pass 0), whose weight follows the clip's weight in the mix;
// a third clip starting pushes the oldest out. Each evaluation shows the
// frame at the clip's local time, after `freeFrame` frames of waiting and
// offset by `startFrame`; past the animation's end a looping clip wraps and
// another stops placing frames (its last frame stays shown). Only one
// evaluation in GPUSkipFrameNumber + 1 does the work (the camera zoom's frame
// skipping, GPUSkipFrameController).
//
// Authored clip data: {"AnimationPlayer": {"exposedName": "...", "defaultValue": ref},
//   "AnimationName": "run", "IsLoop": false, "startFrame": 0, "freeFrame": 0}

#include <cstdint>
#include <memory>
#include <string>

#include "animation/AnimationRecords.h"
#include "engine/Object.h"
#include "engine/timeline/Playables.h"

namespace vaskor::animation {
class AnimationPlayer;
}

class GPUAnimationBehaviour final : public engine::PlayableBehaviour,
                                    public std::enable_shared_from_this<GPUAnimationBehaviour> {
public:
    engine::Ref<vaskor::animation::AnimationPlayer> AnimationPlayer;
    std::string AnimationName;
    bool IsLoop = false;
    int32_t startFrame = 0;
    int32_t freeFrame = 0;

    vaskor::animation::ClipRecord data;  // GPU-skinned clip record, or none
    int32_t pass = 0;                    // 0 current animation, 1 the one it blends from
    int32_t frame = 0;
    int32_t targetFrame = 0;
    double timer = 0;
    bool execute = false;

    // Shared by every clip; the skip controller writes it.
    static int32_t GPUSkipFrameNumber;
    int32_t curSkipFrame = 0;

    void OnGraphStart(engine::Playable& playable) override;
    void OnGraphStop(engine::Playable& playable) override;
    void OnBehaviourPlay(engine::Playable& playable, const engine::FrameData& info) override;
    void OnBehaviourPause(engine::Playable& playable, const engine::FrameData& info) override;
    void ProcessFrame(engine::Playable& playable, const engine::FrameData& info, engine::Object* playerData) override;
};

class GPUAnimationPlayableAsset final : public engine::PlayableAsset {
public:
    static constexpr std::string_view kClassName = "GPUAnimationPlayableAsset";
    std::string_view ClassName() const override { return kClassName; }

    engine::ExposedReference AnimationPlayer;
    std::string AnimationName;
    bool IsLoop = false;
    int32_t startFrame = 0;
    int32_t freeFrame = 0;

    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableGraph& graph,
                                                               engine::GameObject* owner) override;
    bool ApplyData(const nlohmann::json& data, const engine::TemplateScope& scope, std::string& error) override;
    std::shared_ptr<engine::PlayableAsset> Clone() const override {
        return std::make_shared<GPUAnimationPlayableAsset>(*this);
    }
};
