#include "ui/NoviceGuideComponent.h"

#include "script/NotificationCenter.h"

namespace vaskor::ui {

using script::NotificationCenter;

bool NoviceGuideComponent::isInForceGuide = false;
int32_t NoviceGuideComponent::curComponentId = -1;

void NoviceGuideComponent::AddGuideGameObject() {
    if (componentId > 0) NotificationCenter::Instance().Dispatcher("addGuideGameObject", componentId, gameObject());
}

void NoviceGuideComponent::OnPointerClick() {
    if (componentId > 0) NotificationCenter::Instance().Dispatcher("startNextGuide", componentId);
}

void NoviceGuideComponent::Awake() {
    if (componentId > 0 && !isOnEnable && isExecuteFunctionOnAwake) AddGuideGameObject();
}

void NoviceGuideComponent::OnEnable() {
    if (isOnEnable) AddGuideGameObject();
}

void NoviceGuideComponent::OnDestroy() {
    if (isRemoveGuideObj) NotificationCenter::Instance().Dispatcher("removeGuideGameObject", componentId, gameObject());
}

void NoviceGuideComponent::ApplySerializedFields(const nlohmann::json& j) {
    UIBehaviour::ApplySerializedFields(j);
    engine::ui::fields::Read(j, "componentId", componentId);
    engine::ui::fields::Read(j, "isOnEnable", isOnEnable);
    engine::ui::fields::Read(j, "isExecuteFunctionOnAwake", isExecuteFunctionOnAwake);
    engine::ui::fields::Read(j, "isRemoveGuideObj", isRemoveGuideObj);
    engine::ui::fields::Read(j, "guideId", guideId);
    engine::ui::fields::Read(j, "isOpenGuide", isOpenGuide);
}

}  // namespace vaskor::ui
