/*
 * Reads a map file by its path and hands it to DataManager as the current one. ApplyTemplateData
 * must run before Start, which binds handlers to the references it filled; OnConfirm then uses
 * whatever `nodefilePath` holds.
 */
#include "authoring/editorui/LoadMapDataWindow.h"

#include <nlohmann/json.hpp>

#include "authoring/AdventureMap.h"
#include "authoring/DataManager.h"
#include "authoring/JsonUtils.h"
#include "authoring/editorui/DialogSupport.h"
#include "engine/ui/SerializedFields.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::tools {

void LoadMapDataWindow::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    ui::ReadSceneRef(fields, "btnClose", btnClose, scope);
    ui::ReadSceneRef(fields, "btnConfirm", btnConfirm, scope);
    ui::ReadSceneRef(fields, "ddScene", ddScene, scope);
    ui::ReadSceneRef(fields, "btnSelectFile", btnSelectFile, scope);
    ui::ReadSceneRef(fields, "iptFileName", iptFileName, scope);
    engine::ui::fields::Read(fields, "nodefilePath", nodefilePath);
}

void LoadMapDataWindow::Start() {
    OnClick(btnClose.get(), [this] { CloseWindow(NAME); });
    OnClick(btnConfirm.get(), [this] { OnConfirm(); });
    Refill(ddScene.get(), DataManager::I().scenes.keys);
    if (auto* f = iptFileName.get()) {
        // Cleared before the listener is added, so that clearing the field does not overwrite a
        // path that came from the template.
        f->set_text({});
        f->onValueChanged.AddListener([this](const std::string& t) { nodefilePath = t; });
    }
    OnClick(btnSelectFile.get(), [this] { OnSelectFile(); });
}

void LoadMapDataWindow::OnConfirm() {
    auto file = JsonUtils::GetJson<tpl_adventure_point>(nodefilePath);
    if (!file) return;
    file->Check();
    // Check has to come first: the record is given away here, and `file` must not be used after
    // the move.
    DataManager::I().SetCurSceneNodeFile(std::move(file));
    CloseWindow(NAME);
}

}  // namespace vaskor::tools
