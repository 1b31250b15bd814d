#pragma once
// The four drop-down lists a node is edited with, over the template tables:
// the cell templates (entry i: the cell template of row i), the triggers
// (entry 0: no trigger, entry i: the trigger template of row i - 1), the
// object kinds (entry i: kind i, 0 none) and the objects of the chosen kind
// (entry i: the object template of row i). The node editor panel and the
// node dialogs fill them, show a node in them and read the choice back
// through this; missing or destroyed lists are skipped.

#include <cstdint>

#include "engine/ui/Dropdown.h"

namespace vaskor::tools {

class MapNode;

class NodeChoiceLists {
public:
    NodeChoiceLists(engine::ui::Dropdown* cells, engine::ui::Dropdown* triggers, engine::ui::Dropdown* objTypes,
                    engine::ui::Dropdown* objects)
        : cells_(cells), triggers_(triggers), objTypes_(objTypes), objects_(objects) {}

    // Fills all four lists for a new node: entry 0 chosen in each, no kind,
    // so no objects.
    void Fill() const;
    // Fills the lists and chooses the node's cell template, trigger, object
    // kind and object.
    void Show(const MapNode& node) const;
    // Fills the trigger list alone and chooses the node's trigger.
    void ShowTrigger(const MapNode& node) const;
    // Refills the object list with the objects of `objType`, entry 0 chosen.
    void RefillObjects(int32_t objType) const;
    // The object kind list back at no kind, the object list empty.
    void ClearObject() const;

    // The template ids of the chosen entries: the cell template (-1 past the
    // table), the trigger (0 for none, and past the table), the object kind,
    // the object (0 for none or an empty list).
    int32_t CellId() const;
    int32_t TriggerId() const;
    int32_t ObjectType() const;
    int32_t ObjectId() const;

    // The trigger list entry of a node's own trigger: its template's row + 1,
    // or 0 when the node has none (a record keeps its last trigger row after
    // a removal) or its template is not in the table.
    static int TriggerEntryOf(const MapNode& node);

private:
    engine::ui::Dropdown* cells_;
    engine::ui::Dropdown* triggers_;
    engine::ui::Dropdown* objTypes_;
    engine::ui::Dropdown* objects_;
};

}  // namespace vaskor::tools
