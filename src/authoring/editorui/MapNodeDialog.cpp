#include "authoring/editorui/MapNodeDialog.h"

#include <nlohmann/json.hpp>

#include "authoring/editorui/DialogSupport.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::tools {

void MapNodeDialog::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    ui::ReadSceneRef(fields, "iptNodeId", iptNodeId, scope);
    ui::ReadSceneRef(fields, "iptNodeName", iptNodeName, scope);
    ui::ReadSceneRef(fields, "ddNodeType", ddNodeType, scope);
    ui::ReadSceneRef(fields, "ddTriggerType", ddTriggerType, scope);
    ui::ReadSceneRef(fields, "ddObjectType", ddObjectType, scope);
    ui::ReadSceneRef(fields, "ddObjectId", ddObjectId, scope);
    ui::ReadSceneRef(fields, "btnClose", btnClose, scope);
    ui::ReadSceneRef(fields, "btnConfirm", btnConfirm, scope);
}

int32_t MapNodeDialog::ChosenCellId() const { return NodeLists::CellId(ddNodeType ? ddNodeType->value() : 0); }

int32_t MapNodeDialog::ChosenTriggerId() const {
    return NodeLists::TriggerId(ddTriggerType ? ddTriggerType->value() : 0);
}

int32_t MapNodeDialog::ChosenObjectType() const { return ddObjectType ? ddObjectType->value() : 0; }

int32_t MapNodeDialog::ChosenObjectId() const {
    const engine::ui::Dropdown* dd = ddObjectId.get();
    // An empty list chooses nothing, whatever its index says.
    if (!dd || dd->options().empty()) return 0;
    return NodeLists::ObjectId(ChosenObjectType(), dd->value());
}

void MapNodeDialog::OnChangeObjectType(int32_t objType) {
    NodeLists::FillObjects(ddObjectId.get(), objType);
    if (auto* dd = ddObjectId.get()) dd->set_value(0);
}

void MapNodeDialog::BindObjectType() {
    if (auto* dd = ddObjectType.get()) dd->onValueChanged.AddListener([this](int type) { OnChangeObjectType(type); });
}

}  // namespace vaskor::tools
