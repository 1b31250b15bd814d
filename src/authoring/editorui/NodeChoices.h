#pragma once
// The template choices the node and trigger panels share: refilling a
// drop-down list, and the trigger list's entries (entry 0 is no trigger,
// entry i >= 1 the trigger template of row i - 1).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"

namespace vaskor::tools {

class MapNode;

// Empties the list and fills it with `options`; the value is 0 without an event.
void Refill(engine::ui::Dropdown* dd, const std::vector<std::string>& options);
// The trigger template id of a trigger list entry: -1 (no trigger) for entry 0
// and for entries past the table.
int32_t TriggerIdOfEntry(int entry);
// The trigger list entry of a node's trigger: its template's row + 1, or 0
// when the node has none (or its template is not in the table).
int TriggerEntryOf(const MapNode* node);

}  // namespace vaskor::tools
