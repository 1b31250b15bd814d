/*
 * Fills the recycling list with one row per node and handles the selection of a row. Rows hold
 * MapNodeData values rather than node pointers, so a row can outlast its node; SelectNode
 * therefore looks the node up again by `tmplId`.
 */
#include "authoring/editorui/MapNodeList.h"

#include <vector>

#include "authoring/CameraManager.h"
#include "authoring/MapGridManager.h"
#include "authoring/MapNodeManager.h"
#include "engine/Format.h"
#include "engine/GameObject.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::tools {

void MapNodeList::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    ui::ReadSceneRef(fields, "dilr", dilr, scope);
}

void MapNodeList::Awake() {
    // A view given by the template wins over the search.
    if (!dilr) dilr = engine::Ref<RecyclingListView>(gameObject()->GetComponentInChildren<RecyclingListView>(true));
    if (RecyclingListView* view = dilr.get()) {
        view->SetSelectHandler([this](ListItem* row) { OnSelectNode(row); });
        view->SetData({});
    }
    listUpdate_.Listen(Events::UI_NODE_LIST_UPDATE, [this](IEvent*) { OnUpdateList(); });
}

void MapNodeList::Show() {
    gameObject()->SetActive(true);
    OnUpdateList();
}

void MapNodeList::Hide() { gameObject()->SetActive(false); }

void MapNodeList::OnUpdateList() {
    RecyclingListView* view = dilr.get();
    if (!view) return;
    std::vector<std::any> rows;
    for (MapNodeData& d : MapNodeManager::I().GetNodeData()) rows.emplace_back(std::move(d));
    view->SetData(std::move(rows));
    view->Refresh();
}

void MapNodeList::OnSelectNode(ListItem* item) {
    // A null row or one holding another type is ignored.
    if (const auto* d = item ? std::any_cast<MapNodeData>(&item->data()) : nullptr) SelectNode(*d);
}

void MapNodeList::SelectNode(const MapNodeData& data) {
    // The row is `y` and the column `x`, so a node at x 3, y 5 is looked up as (5, 3). MapOffset
    // turns the map position into a world position.
    CameraManager::I()->MoveCameraViewToWorldPoint(MapGridManager::GetPosByRowCol(data.y, data.x) +
                                                   AdventureConst::MapOffset);
    if (MapNode* node = MapNodeManager::I().GetNode(data.tmplId)) {
        // The event lives on the stack, so handlers must not keep its pointer.
        ObjEvent e{std::any(node)};
        EventManager::I().Dispatch(Events::ALTER_MAP_NODE, &e);
    }
}

void MapNodeItem::OnDraw(const std::any& data) {
    if (const auto* d = std::any_cast<MapNodeData>(&data))
        SetText(engine::FormatV("{3}, {2}, ({0},{1})", d->x, d->y, d->name, d->tmplId));
}

}  // namespace vaskor::tools
