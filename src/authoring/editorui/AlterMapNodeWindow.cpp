#include "authoring/editorui/AlterMapNodeWindow.h"

#include "authoring/DataManager.h"
#include "authoring/TableRows.h"
#include "authoring/editorui/DialogSupport.h"
#include "core/Log.h"

namespace vaskor::tools {

void AlterMapNodeWindow::Init(const std::any& obj) {
    if (!bound_) {
        bound_ = true;
        BindObjectType();
        OnClick(btnClose.get(), [this] { CloseWindow(NAME); });
        OnClick(btnConfirm.get(), [this] { OnConfirm(); });
        if (auto* f = iptNodeName.get())
            f->onValueChanged.AddListener([this](const std::string& t) { OnInputNodeName(t); });
    }
    MapNode* n = AnyAs<MapNode>(obj);
    if (!n) return;
    node = engine::Ref<MapNode>(n);
    Show(*n);
}

void AlterMapNodeWindow::Show(MapNode& n) {
    const MapNodeData& d = n.data;
    if (auto* f = iptNodeId.get()) f->set_text(std::to_string(d.tmplId));
    if (auto* f = iptNodeName.get()) f->set_text(d.name);
    NodeLists::FillNodeTypes(ddNodeType.get());
    if (auto* dd = ddNodeType.get()) dd->set_value(d.Cell() ? d.Cell()->xIndex : 0);
    NodeLists::FillTriggers(ddTriggerType.get());
    // A record keeps its last trigger row after the trigger is removed.
    if (auto* dd = ddTriggerType.get()) dd->set_value(d.triggerId > 0 && d.Trigger() ? d.Trigger()->xIndex + 1 : 0);
    NodeLists::FillObjectTypes(ddObjectType.get());
    if (auto* dd = ddObjectType.get()) dd->set_value(d.objectType);
    NodeLists::FillObjects(ddObjectId.get(), d.objectType);
    if (d.objectType != 0) {
        auto row = DataManager::I().GetObjectDataByTmplId(d.objectType, d.objectId);
        if (auto* dd = ddObjectId.get()) dd->set_value(row ? row->xIndex : 0);
    }
}

void AlterMapNodeWindow::Rename(MapNode& n, const std::string& name) {
    n.gameObject()->set_name(name);
    n.data.name = name;
}

void AlterMapNodeWindow::OnInputNodeName(const std::string& text) {
    MapNode* n = node.get();
    if (!n) return;
    if (!text.empty()) {
        Rename(*n, text);
        return;
    }
    core::Log::t(kEmptyName);
    if (auto* f = iptNodeName.get()) f->set_text(n->gameObject()->name());
}

void AlterMapNodeWindow::OnConfirm() {
    if (MapNode* n = node.get()) {
        const std::string name = iptNodeName ? iptNodeName->text() : n->data.name;
        if (!name.empty()) Rename(*n, name);
        // -1: no cell template row for the entry; the shape stays.
        const int32_t cell = ChosenCellId();
        if (cell >= 0 && cell != n->data.gridType) {
            n->data.SetGridType(cell);
            n->ChangeGridType();
        }
        n->SetTrigger(ChosenTriggerId());
        const int32_t type = ChosenObjectType();
        n->SetObject(type, ChosenObjectId());
    }
    CloseWindow(NAME);
}

}  // namespace vaskor::tools
