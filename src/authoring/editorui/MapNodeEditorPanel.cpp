#include "authoring/editorui/MapNodeEditorPanel.h"

#include <cmath>
#include <optional>

#include "authoring/CameraManager.h"
#include "authoring/DataManager.h"
#include "authoring/EventManager.h"
#include "authoring/MapNodeManager.h"
#include "authoring/TextForms.h"
#include "authoring/editorui/DragWindow.h"
#include "authoring/editorui/NodeChoices.h"
#include "core/Log.h"
#include "core/StringExpansion.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::tools {

namespace {

// The field's text as a finite number; none (logged) otherwise: a node's
// height or scale of infinity or NaN would corrupt the map file.
std::optional<float> NumberIn(const engine::ui::InputField* field, std::string_view what) {
    const std::string text = field ? field->text() : std::string();
    std::optional<float> v = core::StringExpansion::ParseInvariantFloat(text);
    if (v && std::isfinite(*v)) return v;
    core::Log::e("com.vaskor.tools.MapNodeEditorPanel: the " + std::string(what) + " \"" + text +
                 "\" is not a number; the edits stop there");
    return std::nullopt;
}

void SetText(engine::ui::InputField* field, std::string text) {
    if (field) field->set_text(std::move(text));
}

void SetEntry(engine::ui::Dropdown* dd, int entry) {
    if (dd) dd->set_value(entry);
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
    if (auto* dd = ddObjectType.get()) dd->onValueChanged.AddListener([this](int type) { OnChangeObjectType(type); });
    if (auto* f = iptNodeName.get()) f->onValueChanged.AddListener([this](const std::string& t) { OnInputNodeName(t); });
    const std::pair<engine::ui::Button*, void (MapNodeEditorPanel::*)()> buttons[] = {
        {btnConfirm.get(), &MapNodeEditorPanel::OnConfirm},     {btnRotate.get(), &MapNodeEditorPanel::OnRotate},
        {btnTriggerArea.get(), &MapNodeEditorPanel::OnTriggerArea}, {btnDelObj.get(), &MapNodeEditorPanel::OnDelObj},
        {btnDelNode.get(), &MapNodeEditorPanel::OnDelNode},     {btnMove.get(), &MapNodeEditorPanel::OnMoveNode},
    };
    for (const auto& [button, op] : buttons)
        if (button) button->onClick.AddListener([this, op] { (this->*op)(); });
    modeChange_.Listen(Events::Editor_Mode_Change, [this](IEvent* e) { OnChangeEditorMode(e); });
}

void MapNodeEditorPanel::Init(MapGrid* cell) {
    grid = engine::Ref<MapGrid>(cell);
    node.reset();
    const DataManager& tables = DataManager::I();
    Refill(ddNodeType.get(), tables.cells.keys);
    SetEntry(ddNodeType.get(), 0);
    Refill(ddTriggerType.get(), tables.triggerList);
    SetEntry(ddTriggerType.get(), 0);
    // No kind chosen: the list's first entry is the empty one.
    Refill(ddObjectType.get(), tables.objTypeList);
    Refill(ddObjectId.get(), {});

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
    grid = n->baseGrid;
    const MapNodeData& d = n->data;
    // The name first: writing it into the field runs the name handler.
    nodeName = d.name;
    SetText(iptNodePosY.get(), FloatText(d.offsetY));
    SetText(iptNodeScale.get(), FloatText(d.scale));
    SetText(iptNodeId.get(), std::to_string(d.tmplId));
    SetText(iptNodeName.get(), d.name);

    const DataManager& tables = DataManager::I();
    Refill(ddNodeType.get(), tables.cells.keys);
    SetEntry(ddNodeType.get(), d.Cell() ? d.Cell()->xIndex : 0);
    Refill(ddTriggerType.get(), tables.triggerList);
    SetEntry(ddTriggerType.get(), TriggerEntryOf(n));
    Refill(ddObjectType.get(), tables.objTypeList);
    const int32_t type = d.objectType;
    SetEntry(ddObjectType.get(), type);
    RefillObjectIds(type);
    if (type != 0)
        if (auto row = tables.GetObjectDataByTmplId(type, d.objectId)) SetEntry(ddObjectId.get(), row->xIndex);
    OnChangeMode(EditorMode::Alter);
    ShowTriggerArea();
}

void MapNodeEditorPanel::OnChangeMode(EditorMode m) {
    CloseDragWindow();
    mode = m;
    const MapNode* n = node.get();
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
            if (MapNode* n = node.get(); n && !ApplyEdits(*n)) return;
            break;
        case EditorMode::Create: {
            const MapGrid* cell = grid.get();
            if (!cell) {
                core::Log::e("com.vaskor.tools.MapNodeEditorPanel: no cell to create the node on");
                return;
            }
            MapNode* made = MapNodeManager::I().CreateMapNode(nodeName, ChosenCellId(), ChosenTriggerId(),
                                                              ChosenObjectType(), ChosenObjectId(), *cell);
            // A refused node (logged by the manager) leaves the panel creating.
            if (!made) return;
            node = engine::Ref<MapNode>(made);
            SetText(iptNodeScale.get(), FloatText(made->data.scale));
            SetText(iptNodePosY.get(), FloatText(made->data.offsetY));
            break;
        }
    }
    OnChangeMode(EditorMode::Alter);
    ShowTriggerArea();
}

bool MapNodeEditorPanel::ApplyEdits(MapNode& n) {
    n.gameObject()->set_name(nodeName);
    n.data.name = nodeName;
    if (const int32_t cellId = ChosenCellId(); cellId != n.data.gridType) {
        n.data.SetGridType(cellId);
        n.ResetGrids();
        n.Refresh();
    }
    n.SetTrigger(ChosenTriggerId(), {});
    n.SetObject(ChosenObjectType(), ChosenObjectId());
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
    if ((mode == EditorMode::Alter && ev->state != static_cast<int32_t>(ModeState::eInteractive)) ||
        (mode == EditorMode::Trigger && ev->state != static_cast<int32_t>(ModeState::eTrigger)))
        OnConfirm();
}

void MapNodeEditorPanel::OnMoveNode() {
    MapNode* n = node.get();
    const MapGrid* base = n ? n->baseGrid.get() : nullptr;
    if (!base) return;
    UIEvent open(std::string(DragWindow::NAME), CameraManager::I()->WorldPos2UguiPos(base->transform()->position()),
                 std::any(n));
    EventManager::I().Dispatch(Events::UI_OPEN, &open);
}

void MapNodeEditorPanel::OnRotate() {
    if (MapNode* n = node.get()) n->Rotate();
}

void MapNodeEditorPanel::OnTriggerArea() {
    MapNode* n = node.get();
    if (!n || !n->trigger()) {
        core::Log::t(kNoTriggerNotice);
        return;
    }
    CloseDragWindow();
    MapNodeManager::I().curNode = engine::Ref<MapNode>(n);
    CameraManager::I()->SetModeState(ModeState::eTrigger);
    OnChangeMode(EditorMode::Trigger);
}

void MapNodeEditorPanel::OnDelObj() {
    MapNode* n = node.get();
    if (!n) return;
    n->SetObject(0, 0);
    Refill(ddObjectType.get(), DataManager::I().objTypeList);
    SetEntry(ddObjectType.get(), 0);
    RefillObjectIds(0);
    OnChangeMode(EditorMode::Alter);
}

void MapNodeEditorPanel::OnDelNode() {
    MapNode* n = node.get();
    if (!n) return;
    MapNodeManager::I().DelMapNode(n);
    node.reset();
    Init(grid.get());
}

void MapNodeEditorPanel::OnInputNodeName(const std::string& text) {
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

void MapNodeEditorPanel::OnChangeObjectType(int type) { RefillObjectIds(type); }

void MapNodeEditorPanel::RefillObjectIds(int type) {
    Refill(ddObjectId.get(), DataManager::I().GetObjectListByType(type));
    SetEntry(ddObjectId.get(), 0);
}

int32_t MapNodeEditorPanel::ChosenCellId() const {
    return DataManager::I().cells.GetTmplId(ddNodeType ? ddNodeType->value() : 0);
}

int32_t MapNodeEditorPanel::ChosenTriggerId() const { return TriggerIdOfEntry(ddTriggerType ? ddTriggerType->value() : 0); }

int32_t MapNodeEditorPanel::ChosenObjectType() const { return ddObjectType ? ddObjectType->value() : 0; }

int32_t MapNodeEditorPanel::ChosenObjectId() const {
    const BTable* row = DataManager::I().GetObjectData(ChosenObjectType(), ddObjectId ? ddObjectId->value() : 0);
    return row ? row->tmplId : 0;
}

void MapNodeEditorPanel::ShowTriggerArea() {
    if (MapTriggerList* list = mMapTriggerList.get()) list->Show(node.get());
}

void MapNodeEditorPanel::CloseDragWindow() {
    UIEvent close{std::string(DragWindow::NAME)};
    EventManager::I().Dispatch(Events::UI_CLOSE, &close);
}

}  // namespace vaskor::tools
