/*
 * Places the window and its node from one pointer position, converted once to UI coordinates and
 * once to world coordinates. Init has to run first, as it fills both references.
 */
#include "authoring/editorui/DragWindow.h"

#include "authoring/CameraManager.h"

namespace vaskor::tools {

void DragWindow::Init(const std::any& obj) {
    node = engine::Ref<MapNode>(AnyAs<MapNode>(obj));
    rect = engine::Ref<engine::ui::RectTransform>(engine::ui::GetRectTransform(gameObject()));
}

void DragWindow::OnDrag(engine::Vector3 screenPos) {
    CameraManager* cameras = CameraManager::I();
    const engine::Vector3 ui = cameras->ScreePos2UguiPos(screenPos);
    if (rect) rect->SetAnchoredPosition({ui.x, ui.y});
    // Opened without a node, the window only follows the pointer.
    if (MapNode* n = node.get()) n->OnMove(cameras->MousePos2WorldPos(screenPos));
}

}  // namespace vaskor::tools
