/*
 * Turns authored clip data into a behaviour that switches one object's active flag. ApplyData
 * fills the asset, then CreateBehaviour resolves the target through the graph's resolver and
 * copies isActive, so a later change to the asset's flag does not reach behaviours already made.
 */
#include "animation/MyActivationPlayableAsset.h"

#include <nlohmann/json.hpp>

namespace vaskor::animation {

void MyActivationPlayableBehaviour::OnBehaviourPlay(engine::Playable&, const engine::FrameData&) {
    if (engine::GameObject* go = target.get()) go->SetActive(false);
}

void MyActivationPlayableBehaviour::OnBehaviourPause(engine::Playable&, const engine::FrameData&) {
    if (engine::GameObject* go = target.get()) go->SetActive(isActive);
}

std::shared_ptr<engine::PlayableBehaviour> MyActivationPlayableAsset::CreateBehaviour(engine::PlayableGraph& graph,
                                                                                      engine::GameObject*) {
    auto b = std::make_shared<MyActivationPlayableBehaviour>();
    b->target = target.ResolveAs<engine::GameObject>(graph.GetResolver());
    b->isActive = isActive;
    return b;
}

bool MyActivationPlayableAsset::ApplyData(const nlohmann::json& d, const engine::TemplateScope& scope,
                                          std::string& error) {
    // An absent key keeps the field's current value. A target that fails to read ends the load
    // before isActive is looked at.
    if (auto t = d.find("target"); t != d.end() && !target.Read(*t, scope, error)) return false;
    if (auto a = d.find("isActive"); a != d.end()) {
        if (!a->is_boolean()) return error = "\"isActive\" is not a flag", false;
        isActive = a->get<bool>();
    }
    return true;
}

}  // namespace vaskor::animation
