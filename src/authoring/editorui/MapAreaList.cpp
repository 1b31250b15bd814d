/*
 * Keeps the list view in step with MapAreaManager and turns a row click into the current area.
 * OnSelectItem stores the area before it informs the manager and dispatches the event. RefreshView
 * hands the view a new copy of the area pointers after an addition, a deletion or an update event,
 * so a changed manager list shows only after it has run.
 */
#include "authoring/editorui/MapAreaList.h"

#include <any>
#include <vector>

#include "authoring/EventManager.h"
#include "authoring/MapAreaManager.h"
#include "authoring/editorui/MapAreaEditorPanel.h"
#include "engine/GameObject.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::tools {

void MapAreaList::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    ui::ReadSceneRef(fields, "dilr", dilr, scope);
    ui::ReadSceneRef(fields, "btnAddArea", btnAddArea, scope);
    ui::ReadSceneRef(fields, "btnDelArea", btnDelArea, scope);
}

void MapAreaList::Awake() {
    updateListener_.Listen(Events::UPDATE_MAP_AREA_LIST, [this](IEvent*) { RefreshView(); });
    if (engine::ui::Button* b = btnAddArea.get()) b->onClick.AddListener([this] { OnAdd(); });
    if (engine::ui::Button* b = btnDelArea.get()) b->onClick.AddListener([this] { OnDel(); });
    EnableDelete(false);
}

void MapAreaList::OnDestroy() { updateListener_.Stop(); }

void MapAreaList::Show() {
    // Activated before the refresh, because RefreshView skips a view that is not active in the
    // hierarchy.
    gameObject()->SetActive(true);
    if (RecyclingListView* view = dilr.get()) {
        view->SetSelectHandler([this](ListItem* item) { OnSelectItem(item); });
        RefreshView();
    }
}

void MapAreaList::Hide() { gameObject()->SetActive(false); }

void MapAreaList::OnAdd() {
    MapAreaManager::I().CreateArea();
    RefreshView();
}

void MapAreaList::OnDel() {
    if (!selectedArea_) return;
    // `selectedArea_` is released only after this call, so the record stays alive during the
    // removal even if the manager drops its own pointer.
    MapAreaManager::I().RemoveArea(*selectedArea_);
    selectedArea_.reset();
    selectedItem.reset();
    RefreshView();
    EnableDelete(false);
}

void MapAreaList::OnSelectItem(ListItem* item) {
    auto* row = dynamic_cast<MapAreaItem*>(item);
    if (!row || !row->area()) return;
    selectedItem = engine::Ref<MapAreaItem>(row);
    selectedArea_ = row->area();
    EnableDelete(true);
    CentreViewOnBorn(*selectedArea_);
    MapAreaManager::I().OnSelecArea(selectedArea_);
    ObjEvent e{std::any(selectedArea_)};
    EventManager::I().Dispatch(Events::SELECT_MAP_AREA, &e);
}

void MapAreaList::RefreshView() {
    RecyclingListView* view = dilr.get();
    // A hidden list catches up when it is shown.
    if (!view || !view->gameObject()->activeInHierarchy()) return;
    const auto& areas = MapAreaManager::I().listArea;
    view->SetData(std::vector<std::any>(areas.begin(), areas.end()));
    view->Refresh();
}

void MapAreaList::EnableDelete(bool on) {
    if (engine::ui::Button* b = btnDelArea.get()) b->set_interactable(on);
}

}  // namespace vaskor::tools
