/*
 * Fills the alter dialog from a node and writes the choices back to it. Init remembers the node,
 * and the edit and confirm handlers work on that reference, doing nothing to a node that is gone.
 */
#include "authoring/editorui/AlterMapNodeWindow.h"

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
    // Set before the fields are filled, so a name edit reported during Show reaches this node and
    // not the one shown before.
    node = engine::Ref<MapNode>(n);
    Show(*n);
}

void AlterMapNodeWindow::Show(MapNode& n) {
    const MapNodeData& d = n.data;
    if (auto* f = iptNodeId.get()) f->set_text(std::to_string(d.tmplId));
    if (auto* f = iptNodeName.get()) f->set_text(d.name);
    Choices().Show(n);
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
        const NodeChoiceLists chosen = Choices();
        const int32_t cell = chosen.CellId();
        // With gridType 2, a choice of 2 or -1 leaves the shape alone, while 3 updates the record
        // first and then reshapes the node, as ChangeGridType is given no type of its own.
        if (cell >= 0 && cell != n->data.gridType) {
            n->data.SetGridType(cell);
            n->ChangeGridType();
        }
        n->SetTrigger(chosen.TriggerId());
        n->SetObject(chosen.ObjectType(), chosen.ObjectId());
    }
    CloseWindow(NAME);
}

}  // namespace vaskor::tools
