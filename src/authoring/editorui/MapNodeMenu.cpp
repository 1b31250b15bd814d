/*
 * Acts on the node of the cell passed to Init, which stores both for the button handlers and
 * OnDrag. Each handler checks `node` first, so one menu serves cells with and without a node.
 * Changes go straight to the node or its manager, while altering and trigger editing hand the node
 * on to a dialog or the camera mode.
 */
#include "authoring/editorui/MapNodeMenu.h"

#include <nlohmann/json.hpp>

#include "authoring/CameraManager.h"
#include "authoring/MapGridManager.h"
#include "authoring/MapNodeManager.h"
#include "authoring/editorui/AlterMapNodeWindow.h"
#include "authoring/editorui/DialogSupport.h"
#include "core/Log.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::tools {

void MapNodeMenu::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    ui::ReadSceneRef(fields, "btnDelNode", btnDelNode, scope);
    ui::ReadSceneRef(fields, "btnConfirm", btnConfirm, scope);
    ui::ReadSceneRef(fields, "btnDelObject", btnDelObject, scope);
    ui::ReadSceneRef(fields, "btnAlter", btnAlter, scope);
    ui::ReadSceneRef(fields, "btnRotate", btnRotate, scope);
    ui::ReadSceneRef(fields, "btnAlterTrigger", btnAlterTrigger, scope);
}

void MapNodeMenu::Awake() {
    rect = engine::Ref<engine::ui::RectTransform>(engine::ui::GetRectTransform(gameObject()));
    OnClick(btnDelObject.get(), [this] { OnDelObject(); });
    OnClick(btnConfirm.get(), [this] { CloseWindow(NAME); });
    OnClick(btnDelNode.get(), [this] { OnDelNode(); });
    OnClick(btnAlter.get(), [this] { OnAlter(); });
    OnClick(btnRotate.get(), [this] { OnRotate(); });
    OnClick(btnAlterTrigger.get(), [this] { OnAlterTrigger(); });
}

void MapNodeMenu::Init(const std::any& obj) {
    MapGrid* g = AnyAs<MapGrid>(obj);
    if (!g) return;
    grid = engine::Ref<MapGrid>(g);
    // A cell without a node clears the one left from an earlier opening, so the buttons cannot act
    // on it.
    node = engine::Ref<MapNode>(dynamic_cast<MapNode*>(g->node.get()));
}

void MapNodeMenu::OnDelObject() {
    // Kind 0 means no object.
    if (MapNode* n = node.get()) n->SetObject(0, -1);
}

void MapNodeMenu::OnDelNode() {
    if (MapNode* n = node.get()) MapNodeManager::I().DelMapNode(n);
    // The deleted node stays in the scene: forget it, so the other buttons
    // cannot reach it.
    node.reset();
    CloseWindow(NAME);
}

void MapNodeMenu::OnAlter() {
    MapNode* n = node.get();
    if (!n) return;
    // The dialog receives a plain MapNode pointer, and this menu stays open.
    OpenWindow(AlterMapNodeWindow::NAME, {}, std::any(n));
}

void MapNodeMenu::OnRotate() {
    if (MapNode* n = node.get()) n->Rotate();
}

void MapNodeMenu::OnAlterTrigger() {
    MapNode* n = node.get();
    if (!n) return;
    if (!n->trigger()) {
        core::Log::t(kNoTrigger);
        return;
    }
    // The node is made current before the camera enters trigger mode, so it is already in place
    // for whatever reacts to the switch.
    MapNodeManager::I().curNode = engine::Ref<MapNode>(n);
    CameraManager::I()->SetModeState(ModeState::eTrigger);
    CloseWindow(NAME);
}

void MapNodeMenu::OnDrag(engine::Vector3 screenPos) {
    CameraManager* cameras = CameraManager::I();
    // The pointer is converted twice: to UI coordinates for the menu and to world coordinates for
    // the node.
    const engine::Vector3 ui = cameras->ScreePos2UguiPos(screenPos);
    if (auto* r = rect.get()) r->SetAnchoredPosition({ui.x, ui.y});
    MapNode* n = node.get();
    if (!n) return;
    // Subtracting MapOffset gives map coordinates, the reverse of the addition in
    // MapNodeList::SelectNode. The position and the base cell both come from this one value, so
    // they must be updated together.
    const engine::Vector3 w = cameras->MousePos2WorldPos(screenPos) - AdventureConst::MapOffset;
    n->transform()->SetLocalPosition(MapGridManager::GetPosByWorldPos(w));
    n->SetBaseGrid(MapGridManager::I().GetGridByPos(w));
}

}  // namespace vaskor::tools
