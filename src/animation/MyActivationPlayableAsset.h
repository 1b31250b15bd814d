#pragma once
// A timeline clip that hides an object while it plays: the object goes
// inactive when the clip starts, and active or inactive as `isActive` says
// when the clip is left or paused.
//
// Authored clip data: {"target": {"exposedName": "...", "defaultValue": ref},
//   "isActive": true}

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/timeline/Playables.h"

namespace vaskor::animation {

class MyActivationPlayableBehaviour final : public engine::PlayableBehaviour {
public:
    engine::Ref<engine::GameObject> target;
    bool isActive = false;

    void OnBehaviourPlay(engine::Playable& playable, const engine::FrameData& info) override;
    void OnBehaviourPause(engine::Playable& playable, const engine::FrameData& info) override;
};

class MyActivationPlayableAsset final : public engine::PlayableAsset {
public:
    static constexpr std::string_view kClassName = "Vaskor.MyActivationPlayableAsset";
    std::string_view ClassName() const override { return kClassName; }

    engine::ExposedReference target;
    bool isActive = false;

    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableGraph& graph,
                                                               engine::GameObject* owner) override;
    bool ApplyData(const nlohmann::json& data, const engine::TemplateScope& scope, std::string& error) override;
    std::shared_ptr<engine::PlayableAsset> Clone() const override {
        return std::make_shared<MyActivationPlayableAsset>(*this);
    }
};

}  // namespace vaskor::animation
