/*
 * Turns the value a view hands over into a row's text. The pointer form of std::any_cast gives
 * null unless the stored type matches exactly, so a row keeps its old text when given another
 * type.
 */
#include "authoring/editorui/MapAreaRows.h"

#include <string>

#include "authoring/DataManager.h"
#include "engine/Format.h"

namespace vaskor::tools {

void MapAreaItem::OnDraw(const std::any& data) {
    const auto* area = std::any_cast<std::shared_ptr<MapAreaData>>(&data);
    if (!area || !*area) return;
    area_ = *area;
    SetText(std::to_string(area_->id) + ":" + area_->name);
}

void MapConditionItem::OnDraw(const std::any& data) {
    const auto* tmplId = std::any_cast<int32_t>(&data);
    if (!tmplId) return;
    id = *tmplId;
    if (const tpl_adventure_unlock* row = DataManager::I().unlocks.GetByTmplId(id)) SetText(row->name);
}

void MapCloudItem::OnDraw(const std::any& data) {
    if (const auto* cloud = std::any_cast<MapAreaCloudData>(&data)) SetText(std::to_string(cloud->index));
}

void MapScopeItem::OnDraw(const std::any& data) {
    // Placeholders go by argument number: x 2, y 5, name "Gate" and tmplId 7 give "7, Gate,
    // (2,5)".
    if (const auto* node = std::any_cast<MapNodeData>(&data))
        SetText(engine::FormatV("{3}, {2}, ({0},{1})", node->x, node->y, node->name, node->tmplId));
}

}  // namespace vaskor::tools
