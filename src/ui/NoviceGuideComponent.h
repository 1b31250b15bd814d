#pragma once
// Tutorial marker on a UI object. The tutorial scripts learn of marked
// objects through the notification centre:
//   "addGuideGameObject"     (componentId, object)  on wake / enable, see below
//   "startNextGuide"         (componentId)          OnPointerClick
//   "removeGuideGameObject"  (componentId, object)  on destroy, when isRemoveGuideObj
// Ids of 0 or less mark nothing (except for the removal, which is posted
// whatever the id is).

#include <cstdint>

#include "engine/ui/UIBehaviour.h"

namespace vaskor::ui {

class NoviceGuideComponent : public engine::ui::UIBehaviour {
    ENGINE_CLASS("Vaskor.NoviceGuide.NoviceGuideComponent")
public:
    // State of the tutorial scripts, shared by every marker; not read here.
    static bool isInForceGuide;
    static int32_t curComponentId;

    int32_t componentId = -1;
    bool isOnEnable = false;               // announce on every enable instead of on wake
    bool isExecuteFunctionOnAwake = true;  // announce on wake (when not isOnEnable)
    bool isRemoveGuideObj = true;
    // Data for the tutorial scripts.
    int32_t guideId = 0;
    bool isOpenGuide = false;

    void AddGuideGameObject();
    void OnPointerClick();

    // Fields: "enabled", "componentId", "isOnEnable",
    // "isExecuteFunctionOnAwake", "isRemoveGuideObj", "guideId", "isOpenGuide".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace vaskor::ui
