/*
 * Runs the node editor as a small state machine over `mode`. The two Init overloads load the
 * fields for a cell or a node, OnChangeMode sets which buttons work, and OnConfirm finishes the
 * current mode and ends in Alter unless a step fails. Name edits go into `nodeName` as they are
 * made, while the lists and number fields are read only on confirm. Rotating and deleting act on
 * the node at once. `node` is empty while a new node is being prepared, and `grid` is the cell it
 * will be made on.
 */
#include "authoring/editorui/MapNodeEditorPanel.h"

#include <optional>

#include "authoring/CameraManager.h"
#include "authoring/EventManager.h"
#include "authoring/MapNodeManager.h"
#include "authoring/TextForms.h"
#include "authoring/editorui/DialogSupport.h"
#include "authoring/editorui/DragWindow.h"
#include "authoring/editorui/NodeChoiceLists.h"
#include "core/Log.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::tools {

namespace {

// The field's text as a finite number; none (logged) otherwise: a node's
// height or scale of infinity or NaN would corrupt the map file.
std::optional<float> NumberIn(const engine::ui::InputField* field, std::string_view what) {
    const std::string text = field ? field->text() : std::string();
    float v = 0;
    if (TryParseFloat(text, v)) return v;
    core::Log::e("com.vaskor.tools.MapNodeEditorPanel: the " + std::string(what) + " \"" + text +
                 "\" is not a number; the edits stop there");
    return std::nullopt;
}

void SetText(engine::ui::InputField* field, std::string text) {
    if (field) field->set_text(std::move(text));
}

}  // namespace

void MapNodeEditorPanel::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    ui::ReadSceneRef(fields, "mMapTriggerList", mMapTriggerList, scope);
    ui::ReadSceneRef(fields, "textGridSite", textGridSite, scope);
    ui::ReadSceneRef(fields, "iptNodeId", iptNodeId, scope);
    ui::ReadSceneRef(fields, "iptNodeName", iptNodeName, scope);
    ui::ReadSceneRef(fields, "iptNodePosY", iptNodePosY, scope);
    ui::ReadSceneRef(fields, "iptNodeScale", iptNodeScale, scope);
    ui::ReadSceneRef(fields, "ddNodeType", ddNodeType, scope);
    ui::ReadSceneRef(fields, "ddTriggerType", ddTriggerType, scope);
    ui::ReadSceneRef(fields, "ddObjectType", ddObjectType, scope);
    ui::ReadSceneRef(fields, "ddObjectId", ddObjectId, scope);
    ui::ReadSceneRef(fields, "btnConfirm", btnConfirm, scope);
    ui::ReadSceneRef(fields, "btnRotate", btnRotate, scope);
    ui::ReadSceneRef(fields, "btnTriggerArea", btnTriggerArea, scope);
    ui::ReadSceneRef(fields, "btnDelObj", btnDelObj, scope);
    ui::ReadSceneRef(fields, "btnDelNode", btnDelNode, scope);
    ui::ReadSceneRef(fields, "btnMove", btnMove, scope);
}

void MapNodeEditorPanel::Awake() {
    // The handlers are bound once here, and each looks up `node` or `grid` when it runs, so a
    // later Init needs no new binding.
    if (auto* dd = ddObjectType.get()) dd->onValueChanged.AddListener([this](int type) { OnChangeObjectType(type); });
    if (auto* f = iptNodeName.get()) f->onValueChanged.AddListener([this](const std::string& t) { OnInputNodeName(t); });
    const std::pair<engine::ui::Button*, void (MapNodeEditorPanel::*)()> buttons[] = {
        {btnConfirm.get(), &MapNodeEditorPanel::OnConfirm},     {btnRotate.get(), &MapNodeEditorPanel::OnRotate},
        {btnTriggerArea.get(), &MapNodeEditorPanel::OnTriggerArea}, {btnDelObj.get(), &MapNodeEditorPanel::OnDelObj},
        {btnDelNode.get(), &MapNodeEditorPanel::OnDelNode},     {btnMove.get(), &MapNodeEditorPanel::OnMoveNode},
    };
    // `op` is copied into the handler because the table is local and gone when Awake returns.
    for (const auto& [button, op] : buttons)
        if (button) button->onClick.AddListener([this, op = op] { (this->*op)(); });
    modeChange_.Listen(Events::Editor_Mode_Change, [this](IEvent* e) { OnChangeEditorMode(e); });
}

void MapNodeEditorPanel::Init(MapGrid* cell) {
    grid = engine::Ref<MapGrid>(cell);
    // Dropping the old node keeps the edit buttons and a later confirm from reaching it.
    node.reset();
    Choices().Fill();

    // The number only fills the id field and the default name: with a NodeCount of 7 the panel
    // shows 7 and "Node-7". CreateMapNode is not given it.
    nodeId = MapNodeManager::I().NodeCount;
    SetText(iptNodeId.get(), std::to_string(nodeId));
    nodeName = "Node-" + std::to_string(nodeId);
    SetText(iptNodeName.get(), nodeName);
    SetText(iptNodePosY.get(), "0");
    SetText(iptNodeScale.get(), "1");
    OnChangeMode(EditorMode::Create);
}

void MapNodeEditorPanel::Init(MapNode* n) {
    if (!engine::IsAlive(n)) {
        core::Log::e(kNoNodeError);
        return;
    }
    node = engine::Ref<MapNode>(n);
    // The cell is kept so that OnDelNode can go on to prepare a new node there.
    grid = n->baseGrid;
    const MapNodeData& d = n->data;
    // The name first: writing it into the field runs the name handler.
    nodeName = d.name;
    SetText(iptNodePosY.get(), FloatText(d.offsetY));
    SetText(iptNodeScale.get(), FloatText(d.scale));
    SetText(iptNodeId.get(), std::to_string(d.tmplId));
    SetText(iptNodeName.get(), d.name);
    Choices().Show(*n);
    OnChangeMode(EditorMode::Alter);
    ShowTriggerArea();
}

void MapNodeEditorPanel::OnChangeMode(EditorMode m) {
    CloseDragWindow();
    mode = m;
    const MapNode* n = node.get();
    // Create and Trigger mode switch these buttons off, and so does Alter mode once the node is
    // gone. Deleting the object also needs an object on the node, so this must run again whenever
    // the object changes.
    const bool alter = m == EditorMode::Alter && n;
    for (engine::ui::Button* b : {btnMove.get(), btnRotate.get(), btnDelNode.get(), btnTriggerArea.get()})
        if (b) b->set_interactable(alter);
    if (auto* b = btnDelObj.get()) b->set_interactable(alter && n->object());
}

void MapNodeEditorPanel::OnConfirm() {
    CloseDragWindow();
    switch (mode) {
        case EditorMode::Trigger:
            CameraManager::I()->SetModeState(ModeState::eInteractive);
            MapNodeManager::I().curNode.reset();
            break;
        case EditorMode::Alter:
            // A number that does not parse leaves the panel in Alter mode with its fields
            // untouched, so the user can correct it and confirm again. With no node left there is
            // nothing to apply.
            if (MapNode* n = node.get(); n && !ApplyEdits(*n)) return;
            break;
        case EditorMode::Create: {
            const MapGrid* cell = grid.get();
            if (!cell) {
                core::Log::e("com.vaskor.tools.MapNodeEditorPanel: no cell to create the node on");
                return;
            }
            const NodeChoiceLists chosen = Choices();
            MapNode* made = MapNodeManager::I().CreateMapNode(nodeName, chosen.CellId(), chosen.TriggerId(),
                                                              chosen.ObjectType(), chosen.ObjectId(), *cell);
            // A refused node (logged by the manager) leaves the panel creating.
            if (!made) return;
            node = engine::Ref<MapNode>(made);
            // CreateMapNode takes no height or scale, so both fields are rewritten with the values
            // the new node has. Different ones can be typed in and confirmed in Alter mode.
            SetText(iptNodeScale.get(), FloatText(made->data.scale));
            SetText(iptNodePosY.get(), FloatText(made->data.offsetY));
            break;
        }
    }
    // After a successful create this turns the panel to the new node, so the next confirm edits it
    // instead of making a second one.
    OnChangeMode(EditorMode::Alter);
    ShowTriggerArea();
}

bool MapNodeEditorPanel::ApplyEdits(MapNode& n) {
    n.gameObject()->set_name(nodeName);
    n.data.name = nodeName;
    const NodeChoiceLists chosen = Choices();
    // The cells are rebuilt only when the shape has changed. The new type is stored before
    // ResetGrids and Refresh run on the node.
    if (const int32_t cellId = chosen.CellId(); cellId != n.data.gridType) {
        n.data.SetGridType(cellId);
        n.ResetGrids();
        n.Refresh();
    }
    n.SetTrigger(chosen.TriggerId(), {});
    n.SetObject(chosen.ObjectType(), chosen.ObjectId());
    // The number fields come last, each parsed just before use. With height "2" and scale "abc"
    // the name, shape, trigger, object and height 2 are applied, the old scale stays and the
    // result is false.
    const std::optional<float> height = NumberIn(iptNodePosY.get(), "height");
    if (!height) return false;
    n.data.offsetY = *height;
    n.RefreshOffsetY();
    const std::optional<float> scale = NumberIn(iptNodeScale.get(), "scale");
    if (!scale) return false;
    n.data.scale = *scale;
    n.RefreshScale();
    return true;
}

void MapNodeEditorPanel::OnChangeEditorMode(IEvent* e) {
    const auto* ev = dynamic_cast<ObjEvent*>(e);
    if (!ev) return;
    // Alter belongs to eInteractive and Trigger to eTrigger; any other state confirms. Create mode
    // is left out, so a mode change does not create a half-prepared node.
    if ((mode == EditorMode::Alter && ev->state != static_cast<int32_t>(ModeState::eInteractive)) ||
        (mode == EditorMode::Trigger && ev->state != static_cast<int32_t>(ModeState::eTrigger)))
        OnConfirm();
}

void MapNodeEditorPanel::OnMoveNode() {
    MapNode* n = node.get();
    const MapGrid* base = n ? n->baseGrid.get() : nullptr;
    if (!base) return;
    OpenWindow(DragWindow::NAME, CameraManager::I()->WorldPos2UguiPos(base->transform()->position()), std::any(n));
}

void MapNodeEditorPanel::OnRotate() {
    if (MapNode* n = node.get()) n->Rotate();
}

void MapNodeEditorPanel::OnTriggerArea() {
    MapNode* n = node.get();
    // This looks at the trigger the node has, not at the list: a trigger just chosen there counts
    // only after a confirm.
    if (!n || !n->trigger()) {
        core::Log::t(kNoTriggerNotice);
        return;
    }
    CloseDragWindow();
    MapNodeManager::I().curNode = engine::Ref<MapNode>(n);
    CameraManager::I()->SetModeState(ModeState::eTrigger);
    // The panel's mode changes last. If the camera switch sends its mode event at once, the panel
    // is still in Alter mode, so OnChangeEditorMode confirms the pending edits and returns to
    // Alter, which this line then replaces.
    OnChangeMode(EditorMode::Trigger);
}

void MapNodeEditorPanel::OnDelObj() {
    MapNode* n = node.get();
    if (!n) return;
    n->SetObject(0, 0);
    // The lists must be cleared too, or the next confirm would put the object back from them.
    Choices().ClearObject();
    OnChangeMode(EditorMode::Alter);
}

void MapNodeEditorPanel::OnDelNode() {
    MapNode* n = node.get();
    if (!n) return;
    MapNodeManager::I().DelMapNode(n);
    // The reference is dropped before Init, which then prepares a new node on the cell in `grid`.
    node.reset();
    Init(grid.get());
}

void MapNodeEditorPanel::OnInputNodeName(const std::string& text) {
    // Only a non-empty text is stored; an empty one is replaced in the field by the last stored
    // name. After "N" and then "", the field shows "N" again.
    if (!text.empty()) {
        nodeName = text;
        return;
    }
    if (auto* f = iptNodeName.get()) {
        f->set_text(nodeName);
        f->ActivateInputField();
    }
    core::Log::t(kEmptyNameNotice);
}

void MapNodeEditorPanel::OnChangeObjectType(int type) { Choices().RefillObjects(type); }

NodeChoiceLists MapNodeEditorPanel::Choices() const {
    return NodeChoiceLists(ddNodeType.get(), ddTriggerType.get(), ddObjectType.get(), ddObjectId.get());
}

void MapNodeEditorPanel::ShowTriggerArea() {
    if (MapTriggerList* list = mMapTriggerList.get()) list->Show(node.get());
}

// The drag window holds a plain pointer to the node, so it is closed on every mode change.
void MapNodeEditorPanel::CloseDragWindow() { CloseWindow(DragWindow::NAME); }

}  // namespace vaskor::tools
