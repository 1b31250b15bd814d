/*
 * Runs the map editor's main screen: it wires the widgets to the editor's managers and answers
 * events from the bus. Awake subscribes first and then sets up the buttons, choosers, toggles and
 * radius, after which control arrives through widget callbacks and bus events. Node and area
 * events swap the editor in the side bar, while OnChangeMode rearranges panels, grid and areas for
 * the chosen mode. The visibility flags and the radius are the state kept here; the rest is passed
 * on to the camera, grid, node and area managers.
 */
#include "authoring/editorui/AdventureMapEditorPanel.h"

#include <algorithm>
#include <string>

#include "authoring/CameraManager.h"
#include "authoring/DataManager.h"
#include "authoring/EventManager.h"
#include "authoring/MapAreaManager.h"
#include "authoring/MapGridManager.h"
#include "authoring/MapNodeManager.h"
#include "authoring/TextForms.h"
#include "authoring/editorui/DialogSupport.h"
#include "authoring/editorui/DragWindow.h"
#include "authoring/editorui/LoadMapDataWindow.h"
#include "authoring/editorui/MapAreaEditorPanel.h"
#include "authoring/editorui/MapAreaList.h"
#include "authoring/editorui/MapNodeEditorPanel.h"
#include "authoring/editorui/MapNodeList.h"
#include "authoring/editorui/NewMapDataWindow.h"
#include "authoring/editorui/SaveMapDataWindow.h"
#include "authoring/editorui/UIRecover.h"
#include "core/Log.h"
#include "engine/ui/SerializedFields.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::tools {

namespace {
// The event travels as a plain pointer and callers may pass a local, as OnChangeMode does, so a
// listener must not keep it after the call.
void Dispatch(Events id, IEvent* e = nullptr) { EventManager::I().Dispatch(id, e); }

// Copies the first `count` options, or all of them when `count` is larger. Five options with a
// count of 4 give the first four, in the same order, so a list index still matches the option's
// position.
std::vector<std::string> Texts(const auto& options, size_t count) {
    std::vector<std::string> out;
    for (size_t i = 0; i < count && i < options.size(); ++i) out.emplace_back(options[i]);
    return out;
}
}  // namespace

// Has to run before Awake: the Set methods attach their handlers to the references present at that
// moment and skip missing choosers, toggles and radius controls without trying again.
void AdventureMapEditorPanel::ApplyTemplateData(const nlohmann::json& f, const engine::TemplateScope& s) {
    using ui::ReadSceneRef;
    ReadSceneRef(f, "btnNew", btnNew, s);
    ReadSceneRef(f, "btnImport", btnImport, s);
    ReadSceneRef(f, "btnExport", btnExport, s);
    ReadSceneRef(f, "btnSaveAs", btnSaveAs, s);
    ReadSceneRef(f, "menusBar", menusBar, s);
    ReadSceneRef(f, "infoBar", infoBar, s);
    ReadSceneRef(f, "itemsBar", itemsBar, s);
    ReadSceneRef(f, "walkableToolBar", walkableToolBar, s);
    ReadSceneRef(f, "walkableTool", walkableTool, s);
    ReadSceneRef(f, "radiusSlider", radiusSlider, s);
    ReadSceneRef(f, "radiusField", radiusField, s);
    ReadSceneRef(f, "sceneName", sceneName, s);
    ReadSceneRef(f, "meshFileID", meshFileID, s);
    ReadSceneRef(f, "pMapNodeEditor", pMapNodeEditor, s);
    ReadSceneRef(f, "pMapAreaEditor", pMapAreaEditor, s);
    ReadSceneRef(f, "mMapNodeList", mMapNodeList, s);
    ReadSceneRef(f, "mMapAreaList", mMapAreaList, s);
    ReadSceneRef(f, "togPaths", togPaths, s);
    ReadSceneRef(f, "togNodes", togNodes, s);
    ReadSceneRef(f, "togTrigger", togTrigger, s);
    ReadSceneRef(f, "togModel", togModel, s);
    ReadSceneRef(f, "view", view, s);
    ReadSceneRef(f, "mode", mode, s);
    engine::ui::fields::Read(f, "min", min);
    engine::ui::fields::Read(f, "max", max);
}

// The camera manager must exist by now, because SetRadius ends by handing it the starting radius.
void AdventureMapEditorPanel::Awake() {
    AddEventListeners();
    SetFile();
    SetView();
    SetMode();
    SetShow();
    SetWalkableTool();
    SetRadius();
}

void AdventureMapEditorPanel::OnDestroy() {
    // The bus outlives the scene; a destroyed panel must not be called.
    for (BusListener* l : {&onLoadScene_, &onSceneLoaded_, &onNewNode_, &onAlterNode_, &onSelectArea_, &onRemoveArea_})
        l->Stop();
}

void AdventureMapEditorPanel::AddEventListeners() {
    onLoadScene_.Listen(Events::Editor_LoadScene, [this](IEvent* e) { OnLoadScene(e); });
    onSceneLoaded_.Listen(Events::EDITOR_SCENE_LOADED, [this](IEvent*) { ShowInfoBar(); });
    onNewNode_.Listen(Events::CREATE_MAP_NODE, [this](IEvent* e) { OnNewMapNode(e); });
    onAlterNode_.Listen(Events::ALTER_MAP_NODE, [this](IEvent* e) { OnAlterMapNode(e); });
    onSelectArea_.Listen(Events::SELECT_MAP_AREA, [this](IEvent* e) { OnSelectedArea(e); });
    onRemoveArea_.Listen(Events::REMOVE_MAP_AREA, [this](IEvent*) {
        if (UIRecover* bar = itemsBar.get()) bar->Hide();
    });
}

void AdventureMapEditorPanel::OnLoadScene(IEvent*) {
    if (menusBar) menusBar->SetActive(true);
    ShowInfoBar();
}

// Without a current file the bar is still switched on, but its texts stay as they were.
void AdventureMapEditorPanel::ShowInfoBar() {
    if (infoBar) infoBar->SetActive(true);
    const auto& file = DataManager::I().curSceneNodeFile;
    if (!file) return;
    if (sceneName) sceneName->set_text(file->sceneName);
    if (meshFileID) meshFileID->set_text(file->fileName);
}

// Returns null when the template names no node editor; the side bar and the area editor are
// switched even then, so callers test the result before using it.
MapNodeEditorPanel* AdventureMapEditorPanel::ShowNodeEditor() {
    if (itemsBar) itemsBar->Show();
    if (pMapAreaEditor) pMapAreaEditor->gameObject()->SetActive(false);
    MapNodeEditorPanel* editor = pMapNodeEditor.get();
    if (editor) editor->gameObject()->SetActive(true);
    return editor;
}

// The cell is checked before anything is shown, so an event of another kind or without a cell
// leaves the screen unchanged. OnAlterMapNode differs: it brings up the node editor first and
// passes on a null node.
void AdventureMapEditorPanel::OnNewMapNode(IEvent* e) {
    auto* oe = dynamic_cast<ObjEvent*>(e);
    MapGrid* cell = oe ? AnyAs<MapGrid>(oe->obj) : nullptr;
    if (!cell) return;
    if (MapNodeEditorPanel* editor = ShowNodeEditor()) editor->Init(cell);
}

void AdventureMapEditorPanel::OnAlterMapNode(IEvent* e) {
    auto* oe = dynamic_cast<ObjEvent*>(e);
    // Without a node the editor logs why and stays as it was.
    if (MapNodeEditorPanel* editor = ShowNodeEditor()) editor->Init(oe ? AnyAs<MapNode>(oe->obj) : nullptr);
}

void AdventureMapEditorPanel::OnSelectedArea(IEvent* e) {
    auto* oe = dynamic_cast<ObjEvent*>(e);
    // any_cast matches the exact type, so the sender must store a std::shared_ptr<MapAreaData>; a
    // raw pointer or a pointer to const gives null here. The next line also turns away an empty
    // shared pointer.
    const auto* area = oe ? std::any_cast<std::shared_ptr<MapAreaData>>(&oe->obj) : nullptr;
    if (!area || !*area) return;
    if (itemsBar) itemsBar->Show();
    if (pMapNodeEditor) pMapNodeEditor->Hide();
    if (pMapAreaEditor) {
        pMapAreaEditor->Show();
        pMapAreaEditor->Init(*area);
    }
}

void AdventureMapEditorPanel::SetFile() {
    OnClick(btnNew.get(), [] { OpenWindow(NewMapDataWindow::NAME); });
    OnClick(btnImport.get(), [] { OpenWindow(LoadMapDataWindow::NAME); });
    // Export opens no window: it sends an event without payload and leaves the work to whoever
    // listens.
    OnClick(btnExport.get(), [] { Dispatch(Events::Editor_Export_Data); });
    OnClick(btnSaveAs.get(), [] { OpenWindow(SaveMapDataWindow::NAME); });
}

void AdventureMapEditorPanel::SetView() {
    if (!view) return;
    Refill(view.get(), Texts(kViewOptions, kViewOptions.size()));
    // The list index becomes the ViewState directly, so kViewOptions must keep the order of that
    // enum's values. The mode and brush lists depend on their enums in the same way.
    view->onValueChanged.AddListener([](int i) { CameraManager::I()->SetViewState(static_cast<ViewState>(i)); });
}

void AdventureMapEditorPanel::SetMode() {
    if (!mode) return;
    // Every mode but the trigger mode, which only the node editor enters.
    Refill(mode.get(), Texts(kModeOptions, static_cast<size_t>(ModeState::eTrigger)));
    // The first entry is chosen silently and before the listener is attached, so OnChangeMode does
    // not run at start and the panels stay as the scene set them.
    mode->SetValueWithoutNotify(0);
    mode->onValueChanged.AddListener([this](int i) { OnChangeMode(i); });
}

void AdventureMapEditorPanel::SetWalkableTool() {
    if (!walkableTool) return;
    Refill(walkableTool.get(), Texts(kWalkableToolOptions, kWalkableToolOptions.size()));
    walkableTool->onValueChanged.AddListener(
        [](int i) { CameraManager::I()->SetWalkableToolState(static_cast<WalkableToolState>(i)); });
}

void AdventureMapEditorPanel::SetShow() {
    if (togPaths) {
        togPaths->SetIsOnWithoutNotify(showPaths);
        togPaths->onValueChanged.AddListener([this](bool on) {
            showPaths = on;
            MapGridManager::I().SetPathsVisible(on);
        });
    }
    if (togNodes) {
        togNodes->SetIsOnWithoutNotify(showNodes);
        togNodes->onValueChanged.AddListener([this](bool on) { OnToggleNodes(on); });
    }
    if (togTrigger) {
        togTrigger->SetIsOnWithoutNotify(showTrigger);
        togTrigger->onValueChanged.AddListener([this](bool on) {
            // While the nodes are hidden a change of this toggle is not stored. That lets
            // OnToggleNodes clear the tick without losing the user's choice; the model toggle
            // below has the same guard.
            if (!showNodes) return;
            showTrigger = on;
            MapNodeManager::I().SetTriggerVisible(on);
        });
    }
    if (togModel) {
        togModel->SetIsOnWithoutNotify(showModel);
        togModel->onValueChanged.AddListener([this](bool on) {
            if (!showNodes) return;
            showModel = on;
            MapNodeManager::I().SetModelVisible(on);
        });
    }
}

// Hiding clears both dependent toggles, and showing restores them from the saved flags. With
// showModel true and showTrigger false, hiding unticks both, and the next show ticks the model
// toggle alone.
void AdventureMapEditorPanel::OnToggleNodes(bool on) {
    if (on) {
        // Their handlers run while the nodes are still hidden and change nothing.
        if (togModel) togModel->set_isOn(showModel);
        if (togTrigger) togTrigger->set_isOn(showTrigger);
        showNodes = true;
        MapNodeManager::I().SetNodesVisible(true);
    } else {
        // Must come before the toggles are cleared: with showNodes still true, their handlers
        // would store false in showModel and showTrigger.
        showNodes = false;
        // The user's choices stay in showModel and showTrigger for the next show.
        if (togModel) togModel->set_isOn(false);
        if (togTrigger) togTrigger->set_isOn(false);
        MapNodeManager::I().SetNodesVisible(false);
    }
}

void AdventureMapEditorPanel::SetRadius() {
    if (radiusSlider) {
        radiusSlider->set_minValue(static_cast<float>(min));
        radiusSlider->set_maxValue(static_cast<float>(max));
        // Attached after the range is set, so adjusting the limits cannot call set_radius during
        // setup.
        radiusSlider->onValueChanged.AddListener([this](float v) { set_radius(v); });
    }
    if (radiusField)
        radiusField->onValueChanged.AddListener([this](const std::string& text) { OnRadiusText(text); });
    set_radius(static_cast<float>(min));
}

// Text that is not a number is logged and the radius kept. A number is clamped and written back:
// with the default range 0 to 1, "2.5" becomes 1, "-3" becomes 0 and "0.25" stays. std::clamp
// requires that min is not greater than max.
void AdventureMapEditorPanel::OnRadiusText(const std::string& text) {
    float v = 0;
    if (!TryParseFloat(text, v)) {
        core::Log::e(kNotANumber);
        return;
    }
    set_radius(std::clamp(v, static_cast<float>(min), static_cast<float>(max)));
}

// Takes the value as given, since the clamp is in OnRadiusText; other callers must stay within min
// and max themselves.
void AdventureMapEditorPanel::set_radius(float value) {
    _radius = value;
    if (radiusSlider) radiusSlider->set_value(value);
    if (radiusField) radiusField->set_text(FloatText(value));
    CameraManager::I()->SetWalkableToolRadius(value);
}

// Listeners hear of the change first, while the panels and the camera manager still have the
// previous mode; the camera manager is told last. Choosing the area mode, for example, folds the
// side bar and hides the node panels in the first branch, then shows the area panels and swaps the
// grid for the areas in the second.
void AdventureMapEditorPanel::OnChangeMode(int32_t m) {
    // The payload is an int32_t, not a ModeState, so listeners have to read it as that type.
    ObjEvent change{m};
    Dispatch(Events::Editor_Mode_Change, &change);
    const auto state = static_cast<ModeState>(m);
    if (state == ModeState::eInteractive) {
        if (pMapNodeEditor) pMapNodeEditor->Show();
        if (mMapNodeList) mMapNodeList->Show();
    } else {
        if (itemsBar) itemsBar->Hide();
        CloseWindow(DragWindow::NAME);
        if (pMapNodeEditor) pMapNodeEditor->Hide();
        if (mMapNodeList) mMapNodeList->Hide();
    }
    if (state == ModeState::eArea) {
        if (pMapAreaEditor) pMapAreaEditor->Show();
        if (mMapAreaList) mMapAreaList->Show();
        MapGridManager::I().Hide();
        MapAreaManager::I().Show();
    } else {
        if (pMapAreaEditor) pMapAreaEditor->Hide();
        if (mMapAreaList) mMapAreaList->Hide();
        MapAreaManager::I().Hide();
        MapGridManager::I().Show();
    }
    if (walkableToolBar)
        walkableToolBar->SetActive(state == ModeState::eWalkable || state == ModeState::eArea);
    CameraManager::I()->SetModeState(state);
}

}  // namespace vaskor::tools
