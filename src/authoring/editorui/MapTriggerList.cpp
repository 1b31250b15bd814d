/*
 * Takes the grids of a node's trigger as MapGrid pointers wrapped in std::any and passes them to
 * the recycling view, which has a MapTriggerItem draw each visible one. A selected row comes back
 * through the handler set in Awake, and its value is unwrapped to move the camera.
 */
#include "authoring/editorui/MapTriggerList.h"

#include "authoring/CameraManager.h"
#include "authoring/MapGridManager.h"
#include "authoring/editorui/UIBase.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::tools {

void MapTriggerList::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    ui::ReadSceneRef(fields, "dilr", dilr, scope);
}

void MapTriggerList::Awake() {
    if (!dilr) dilr = engine::Ref<RecyclingListView>(gameObject()->GetComponentInChildren<RecyclingListView>(true));
    if (RecyclingListView* view = dilr.get()) view->SetSelectHandler([this](ListItem* row) { OnSelect(row); });
}

void MapTriggerList::Show(MapNode* n) {
    gameObject()->SetActive(true);
    node = engine::Ref<MapNode>(n);
    std::vector<std::any> cells;
    const MapTrigger* trigger = n ? n->trigger() : nullptr;
    // Means that there is no trigger, not that there are no cells: a trigger with zero grids
    // leaves it false and still shows an empty list.
    isEmpty = trigger == nullptr;
    if (trigger)
        for (MapGrid* g : trigger->GetTriggerGrids()) cells.emplace_back(g);
    if (RecyclingListView* view = dilr.get()) {
        // SetData only stores the values, so Refresh must follow for the rows to change. The
        // conditional copies the empty member and moves from the local vector.
        view->SetData(isEmpty ? empty : std::move(cells));
        view->Refresh();
    }
}

void MapTriggerList::OnSelect(ListItem* row) {
    MapGrid* cell = row ? AnyAs<MapGrid>(row->data()) : nullptr;
    if (cell) CameraManager::I()->MoveCameraViewToWorldPoint(cell->transform()->position());
}

void MapTriggerItem::OnDraw(const std::any& data) {
    const MapGrid* cell = AnyAs<MapGrid>(data);
    if (!cell) return;
    const V2Int site = MapGridManager::GetRowColByPos(cell->transform()->position() - AdventureConst::MapOffset);
    SetText(engine::FormatV("({0},{1})", site.x, site.y));
}

}  // namespace vaskor::tools
