/*
 * Shows one menu entry and passes its index to its callback on a click. The click handler reads
 * `data` when it runs, so Setup can replace the entry without binding the button again.
 */
#include "authoring/editorui/MapMenuItem.h"

#include <nlohmann/json.hpp>

#include "authoring/editorui/DialogSupport.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::tools {

void MapMenuItem::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    ui::ReadSceneRef(fields, "btnMenu", btnMenu, scope);
    ui::ReadSceneRef(fields, "txtName", txtName, scope);
}

void MapMenuItem::Start() { OnClick(btnMenu.get(), [this] { OnClickMenu(); }); }

void MapMenuItem::Setup(MapMenuItemData d) {
    data = std::move(d);
    if (auto* t = txtName.get()) t->set_text(data.name);
}

void MapMenuItem::OnClickMenu() {
    if (data.callback) data.callback(data.index);
}

}  // namespace vaskor::tools
