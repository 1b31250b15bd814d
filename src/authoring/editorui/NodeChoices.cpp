#include "authoring/editorui/NodeChoices.h"

#include "authoring/DataManager.h"
#include "authoring/MapNode.h"

namespace vaskor::tools {

void Refill(engine::ui::Dropdown* dd, const std::vector<std::string>& options) {
    if (!dd) return;
    dd->ClearOptions();
    dd->AddOptions(options);
}

int32_t TriggerIdOfEntry(int entry) { return DataManager::I().triggers.GetTmplId(entry - 1); }

int TriggerEntryOf(const MapNode* node) {
    // The record keeps its last trigger row after a removal: the node's own
    // trigger says whether it has one.
    if (!node || !node->trigger()) return 0;
    const tpl_adventure_trigger* row = DataManager::I().triggers.GetByTmplId(node->data.triggerId);
    return row ? row->xIndex + 1 : 0;
}

}  // namespace vaskor::tools
