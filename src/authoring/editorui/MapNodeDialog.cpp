/*
 * Reads the shared dialog controls from the template and passes the four lists to NodeChoiceLists,
 * which does the filling. A derived dialog calls BindObjectType once to have the object list
 * follow the chosen object type.
 */
#include "authoring/editorui/MapNodeDialog.h"

#include <nlohmann/json.hpp>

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

NodeChoiceLists MapNodeDialog::Choices() const {
    // Built anew on each call from the current references, so it can be used only after
    // ApplyTemplateData has read them.
    return NodeChoiceLists(ddNodeType.get(), ddTriggerType.get(), ddObjectType.get(), ddObjectId.get());
}

void MapNodeDialog::OnChangeObjectType(int32_t objType) { Choices().RefillObjects(objType); }

void MapNodeDialog::BindObjectType() {
    // Without an object-type list nothing is bound.
    if (auto* dd = ddObjectType.get()) dd->onValueChanged.AddListener([this](int type) { OnChangeObjectType(type); });
}

}  // namespace vaskor::tools
