/*
 * Translates between drop-down entries and template ids, using the DataManager tables in both
 * directions. It keeps no choice of its own: the getters read the widgets at the time of the call.
 * Filling and reading must therefore agree on the entry numbering, above all on the trigger list's
 * shift by one.
 */
#include "authoring/editorui/NodeChoiceLists.h"

#include <string>
#include <vector>

#include "authoring/DataManager.h"
#include "authoring/MapNode.h"
#include "authoring/MapTrigger.h"
#include "authoring/editorui/DialogSupport.h"
#include "engine/Object.h"

namespace vaskor::tools {

namespace {

void Choose(engine::ui::Dropdown* dd, int entry) {
    if (engine::IsAlive(dd)) dd->set_value(entry);
}

int Chosen(const engine::ui::Dropdown* dd) { return engine::IsAlive(dd) ? dd->value() : 0; }

}  // namespace

void NodeChoiceLists::Fill() const {
    const DataManager& tables = DataManager::I();
    Refill(cells_, tables.cells.keys);
    Refill(triggers_, tables.triggerList);
    Refill(objTypes_, tables.objTypeList);
    Refill(objects_, {});
}

void NodeChoiceLists::Show(const MapNode& node) const {
    const DataManager& tables = DataManager::I();
    const MapNodeData& d = node.data;
    Refill(cells_, tables.cells.keys);
    Choose(cells_, d.Cell() ? d.Cell()->xIndex : 0);
    ShowTrigger(node);
    Refill(objTypes_, tables.objTypeList);
    Choose(objTypes_, d.objectType);
    // The options must be in place before an object is chosen, and RefillObjects resets the choice
    // to entry 0, so it has to precede the lookup below. An object absent from its table leaves
    // entry 0 chosen.
    RefillObjects(d.objectType);
    if (d.objectType != 0)
        if (auto row = tables.GetObjectDataByTmplId(d.objectType, d.objectId)) Choose(objects_, row->xIndex);
}

void NodeChoiceLists::ShowTrigger(const MapNode& node) const {
    Refill(triggers_, DataManager::I().triggerList);
    Choose(triggers_, TriggerEntryOf(node));
}

void NodeChoiceLists::RefillObjects(int32_t objType) const {
    Refill(objects_, DataManager::I().GetObjectListByType(objType));
    Choose(objects_, 0);
}

void NodeChoiceLists::ClearObject() const {
    Refill(objTypes_, DataManager::I().objTypeList);
    Choose(objTypes_, 0);
    // The object list is emptied directly, so the result does not depend on the kind list raising
    // a change event.
    RefillObjects(0);
}

int32_t NodeChoiceLists::CellId() const { return DataManager::I().cells.GetTmplId(Chosen(cells_)); }

int32_t NodeChoiceLists::TriggerId() const {
    const int entry = Chosen(triggers_);
    // Entry 0 has no table row. Entry 3 reads row 2, and an id that is not positive, such as the
    // table's -1, is returned as 0.
    if (entry < 1) return 0;
    const int32_t id = DataManager::I().triggers.GetTmplId(entry - 1);
    return id > 0 ? id : 0;
}

int32_t NodeChoiceLists::ObjectType() const { return Chosen(objTypes_); }

int32_t NodeChoiceLists::ObjectId() const {
    // An empty list chooses nothing, whatever its index says.
    if (!engine::IsAlive(objects_) || objects_->options().empty()) return 0;
    const BTable* row = DataManager::I().GetObjectData(ObjectType(), objects_->value());
    return row ? row->tmplId : 0;
}

int NodeChoiceLists::TriggerEntryOf(const MapNode& node) {
    const MapTrigger* trigger = node.trigger();
    if (!trigger) return 0;
    const tpl_adventure_trigger* row = DataManager::I().triggers.GetByTmplId(trigger->triggerId);
    // The inverse of TriggerId: a template in row 4 is shown as entry 5, and reading entry 5 looks
    // up row 4 again. Changing the shift in one place requires changing it in the other.
    return row ? row->xIndex + 1 : 0;
}

}  // namespace vaskor::tools
