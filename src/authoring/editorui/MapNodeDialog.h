#pragma once
// The controls the node and object dialogs share (identity fields, the
// cell-type, trigger, object-type and object lists, close and confirm), read
// from the template under their field names: "iptNodeId", "iptNodeName",
// "ddNodeType", "ddTriggerType", "ddObjectType", "ddObjectId", "btnClose",
// "btnConfirm". The object dialogs use no object lists.

#include <cstdint>

#include "authoring/editorui/NodeChoiceLists.h"
#include "authoring/editorui/UIBase.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace vaskor::tools {

class MapNodeDialog : public UIBase {
public:
    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    engine::Ref<engine::ui::InputField> iptNodeId, iptNodeName;
    engine::Ref<engine::ui::Dropdown> ddNodeType, ddTriggerType, ddObjectType, ddObjectId;
    engine::Ref<engine::ui::Button> btnClose, btnConfirm;

protected:
    // The cell-type, trigger, object-type and object lists.
    NodeChoiceLists Choices() const;
    // Refills the object list for `objType`, entry 0 chosen.
    void OnChangeObjectType(int32_t objType);
    // Binds the object-type list to OnChangeObjectType.
    void BindObjectType();
};

}  // namespace vaskor::tools
