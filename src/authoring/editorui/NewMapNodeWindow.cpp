/*
 * Prepares a node's starting values in Init and passes the final choices to MapNodeManager in
 * OnConfirm. The drop-downs are reached through Choices(), shared with the base dialog, while the
 * name is tracked in nodeName by its listener.
 */
#include "authoring/editorui/NewMapNodeWindow.h"

#include "authoring/MapNodeManager.h"
#include "authoring/editorui/DialogSupport.h"
#include "core/Log.h"

namespace vaskor::tools {

void NewMapNodeWindow::Awake() {
    OnClick(btnClose.get(), [this] { CloseWindow(NAME); });
    OnClick(btnConfirm.get(), [this] { OnConfirm(); });
    BindObjectType();
    if (auto* f = iptNodeName.get()) f->onValueChanged.AddListener([this](const std::string& t) { OnInputNodeName(t); });
}

void NewMapNodeWindow::Init(const std::any& obj) {
    if (MapGrid* g = AnyAs<MapGrid>(obj)) grid = engine::Ref<MapGrid>(g);
    Choices().Fill();
    // With a NodeCount of 7 the dialog shows id 7 and the name "Node-7". The id is for display and
    // the default name; CreateMapNode is not given it.
    nodeId = MapNodeManager::I().NodeCount;
    nodeName = "Node-" + std::to_string(nodeId);
    if (auto* f = iptNodeId.get()) f->set_text(std::to_string(nodeId));
    if (auto* f = iptNodeName.get()) f->set_text(nodeName);
}

void NewMapNodeWindow::OnInputNodeName(const std::string& text) {
    if (!text.empty()) {
        // Holds the last non-empty text, which is what an emptied field gets back. Deleting "Gate"
        // letter by letter stores "Gat", "Ga" and "G", so "G" is restored.
        nodeName = text;
        return;
    }
    if (auto* f = iptNodeName.get()) f->set_text(nodeName);
    Refocus(iptNodeName.get());
    core::Log::t(kEmptyName);
}

void NewMapNodeWindow::OnConfirm() {
    const MapGrid* cell = grid.get();
    if (!cell) {
        core::Log::e("com.vaskor.tools.NewMapNodeWindow: no map cell to create the node on");
        return;
    }
    const NodeChoiceLists chosen = Choices();
    MapNodeManager::I().CreateMapNode(nodeName, chosen.CellId(), chosen.TriggerId(), chosen.ObjectType(),
                                      chosen.ObjectId(), *cell);
    CloseWindow(NAME);
}

}  // namespace vaskor::tools
