/*
 * Binds the panel's widgets to handlers once in Awake, and those handlers look up the current node
 * at the moment they run, so Init can switch the panel to another node without rebinding. A
 * trigger choice or removal goes straight to the node through SetTrigger. Area editing and
 * confirming instead go through shared managers: the camera's mode, the node manager's curNode and
 * the event bus.
 */
#include "authoring/editorui/MapTriggerEditorPanel.h"

#include <string>

#include "authoring/CameraManager.h"
#include "authoring/DataManager.h"
#include "authoring/EventManager.h"
#include "authoring/MapNodeManager.h"
#include "authoring/editorui/DialogSupport.h"
#include "authoring/editorui/NodeChoiceLists.h"
#include "core/Log.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::tools {

void MapTriggerEditorPanel::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    ui::ReadSceneRef(fields, "iptNodeId", iptNodeId, scope);
    ui::ReadSceneRef(fields, "iptNodeName", iptNodeName, scope);
    ui::ReadSceneRef(fields, "ddTriggerId", ddTriggerId, scope);
    ui::ReadSceneRef(fields, "btnConfirm", btnConfirm, scope);
    ui::ReadSceneRef(fields, "btnTriggerArea", btnTriggerArea, scope);
    ui::ReadSceneRef(fields, "btnDelTrigger", btnDelTrigger, scope);
}

void MapTriggerEditorPanel::Awake() {
    if (auto* b = btnConfirm.get()) b->onClick.AddListener([this] { OnConfirm(); });
    if (auto* b = btnTriggerArea.get()) b->onClick.AddListener([this] { OnTriggerArea(); });
    if (auto* b = btnDelTrigger.get()) b->onClick.AddListener([this] { OnDelTrigger(); });
    if (auto* dd = ddTriggerId.get()) dd->onValueChanged.AddListener([this](int i) { OnChangeTriggerID(i); });
}

void MapTriggerEditorPanel::Init(MapNode* n) {
    // Stored before the trigger list is filled: choosing an entry there runs OnChangeTriggerID,
    // which writes to this reference. With the previous node still in it, the new node's trigger
    // would be set on the wrong one.
    node = engine::Ref<MapNode>(n);
    if (!n) return;
    if (auto* f = iptNodeId.get()) f->set_text(std::to_string(n->data.tmplId));
    if (auto* f = iptNodeName.get()) f->set_text(n->data.name);
    // Selecting the node's own entry re-applies the same trigger (its area stays).
    NodeChoiceLists(nullptr, ddTriggerId.get(), nullptr, nullptr).ShowTrigger(*n);
}

void MapTriggerEditorPanel::OnChangeTriggerID(int entry) {
    // Entry 0 (and an entry past the table) stands for template id -1: no trigger.
    if (MapNode* n = node.get()) n->SetTrigger(DataManager::I().triggers.GetTmplId(entry - 1), {});
}

void MapTriggerEditorPanel::OnTriggerArea() {
    MapNode* n = node.get();
    if (!n || !n->trigger()) {
        core::Log::t(kNoTriggerNotice);
        return;
    }
    // The current node is in place before the mode changes, so whatever reacts to eTrigger already
    // finds the node whose area is edited.
    MapNodeManager::I().curNode = engine::Ref<MapNode>(n);
    CameraManager::I()->SetModeState(ModeState::eTrigger);
}

void MapTriggerEditorPanel::OnConfirm() {
    CameraManager::I()->SetModeState(ModeState::eInteractive);
    MapNode* n = node.get();
    if (!n) return;
    // The payload is a MapNode* inside std::any, so a receiver must cast to exactly that pointer
    // type. The event lives on this stack frame, and its address must not be kept after Dispatch
    // returns.
    ObjEvent e{std::any(n)};
    EventManager::I().Dispatch(Events::ALTER_MAP_NODE, &e);
}

void MapTriggerEditorPanel::OnDelTrigger() {
    Refill(ddTriggerId.get(), {});
    if (MapNode* n = node.get()) n->SetTrigger(0, {});
}

}  // namespace vaskor::tools
