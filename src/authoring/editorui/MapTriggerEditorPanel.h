#pragma once
// A panel that edits one node's trigger on its own: the node's id and name,
// the trigger chosen from the trigger list (entry 0: none), the trigger
// area editing switch, a confirm that hands the node back to the node
// editor (ALTER_MAP_NODE) and the trigger's removal. It works on the node
// its host gives to Init; without one its controls do nothing.
//
// Template fields: "iptNodeId", "iptNodeName", "ddTriggerId", "btnConfirm",
// "btnTriggerArea", "btnDelTrigger".

#include <string_view>

#include "authoring/MapNode.h"
#include "engine/Component.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace vaskor::tools {

class MapTriggerEditorPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapTriggerEditorPanel";
    std::string_view ClassName() const override { return kClassName; }
    static constexpr std::string_view kNoTriggerNotice = "请先选择触发器!!!!";

    void Init(MapNode* node);
    void OnChangeTriggerID(int entry);
    void OnTriggerArea();
    void OnConfirm();
    void OnDelTrigger();

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    engine::Ref<MapNode> node;
    engine::Ref<engine::ui::InputField> iptNodeId, iptNodeName;
    engine::Ref<engine::ui::Dropdown> ddTriggerId;
    engine::Ref<engine::ui::Button> btnConfirm, btnTriggerArea, btnDelTrigger;

protected:
    void Awake() override;
};

}  // namespace vaskor::tools
