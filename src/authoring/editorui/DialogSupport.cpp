#include "authoring/editorui/DialogSupport.h"

#include <string>
#include <vector>

#include "authoring/DataManager.h"
#include "authoring/EventManager.h"
#include "authoring/Events.h"

namespace vaskor::tools {

void CloseWindow(std::string_view name) {
    UIEvent e{std::string(name)};
    EventManager::I().Dispatch(Events::UI_CLOSE, &e);
}

void Refocus(engine::ui::InputField* field) {
    if (engine::IsAlive(field)) field->ActivateInputField();
}

void OnClick(engine::ui::Button* button, std::function<void()> fn) {
    if (engine::IsAlive(button)) button->onClick.AddListener(std::move(fn));
}

namespace NodeLists {
namespace {
void Fill(engine::ui::Dropdown* dd, const std::vector<std::string>& options) {
    if (!engine::IsAlive(dd)) return;
    dd->ClearOptions();
    dd->AddOptions(options);
}
}  // namespace

void FillNodeTypes(engine::ui::Dropdown* dd) { Fill(dd, DataManager::I().cells.keys); }
void FillTriggers(engine::ui::Dropdown* dd) { Fill(dd, DataManager::I().triggerList); }
void FillObjectTypes(engine::ui::Dropdown* dd) { Fill(dd, DataManager::I().objTypeList); }
void FillObjects(engine::ui::Dropdown* dd, int32_t objType) { Fill(dd, DataManager::I().GetObjectListByType(objType)); }

int32_t CellId(int entry) { return DataManager::I().cells.GetTmplId(entry); }

int32_t TriggerId(int entry) {
    if (entry < 1) return 0;
    const int32_t id = DataManager::I().triggers.GetTmplId(entry - 1);
    return id > 0 ? id : 0;
}

int32_t ObjectId(int32_t objType, int entry) {
    const BTable* row = DataManager::I().GetObjectData(objType, entry);
    return row ? row->tmplId : 0;
}

}  // namespace NodeLists

}  // namespace vaskor::tools
