/*
 * Keeps the dialog's answer in fileId and fileName, which the input listeners update as text
 * changes, so OnConfirm checks and uses these members and not the fields' text. The scene is the
 * exception: it is read from the drop-down when confirming. A successful confirm passes the new
 * file to DataManager and then closes the window.
 */
#include "authoring/editorui/NewMapDataWindow.h"

#include <nlohmann/json.hpp>

#include "authoring/DataManager.h"
#include "authoring/TextForms.h"
#include "authoring/editorui/DialogSupport.h"
#include "core/Log.h"
#include "engine/ui/SerializedFields.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::tools {

void NewMapDataWindow::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    ui::ReadSceneRef(fields, "btnClose", btnClose, scope);
    ui::ReadSceneRef(fields, "btnConfirm", btnConfirm, scope);
    ui::ReadSceneRef(fields, "ddScene", ddScene, scope);
    ui::ReadSceneRef(fields, "iptFileId", iptFileId, scope);
    ui::ReadSceneRef(fields, "iptFileName", iptFileName, scope);
    // These template values last only until Init, which overwrites both.
    engine::ui::fields::Read(fields, "fileId", fileId);
    engine::ui::fields::Read(fields, "fileName", fileName);
}

void NewMapDataWindow::Awake() {
    OnClick(btnClose.get(), [this] { CloseWindow(NAME); });
    OnClick(btnConfirm.get(), [this] { OnConfirm(); });
    if (auto* f = iptFileId.get()) f->onValueChanged.AddListener([this](const std::string& t) { OnInputFileId(t); });
    if (auto* f = iptFileName.get()) f->onValueChanged.AddListener([this](const std::string& t) { OnInputFileName(t); });
}

void NewMapDataWindow::Init(const std::any&) {
    listScene = DataManager::I().scenes.keys;
    Refill(ddScene.get(), listScene);
    const int chosen = ddScene ? ddScene->value() : 0;
    fileId = 1;
    // An empty scene table gives chosen 0 and size 0, so the name stays empty and OnConfirm
    // refuses until one is typed. The name is taken from the scene only here; choosing another
    // scene later does not change it.
    fileName = chosen < static_cast<int>(listScene.size()) ? listScene[static_cast<size_t>(chosen)] : std::string();
    if (auto* f = iptFileId.get()) f->set_text(std::to_string(fileId));
    if (auto* f = iptFileName.get()) f->set_text(fileName);
}

void NewMapDataWindow::OnInputFileId(const std::string& text) {
    if (TryParseInt32(text, fileId)) return;
    // Zero is the value OnConfirm refuses, so a failed parse also blocks confirming. For example,
    // "12" stores 12, while "1x" stores 0 and empties the field.
    fileId = 0;
    if (auto* f = iptFileId.get()) f->set_text({});
    core::Log::t("请输入整数数字!");
}

void NewMapDataWindow::OnConfirm() {
    if (fileId == 0) {
        Refocus(iptFileId.get());
        core::Log::t("请输入场景数据索引编号!");
        return;
    }
    if (fileName.empty()) {
        Refocus(iptFileName.get());
        core::Log::t("请输入场景数据文件名!");
        return;
    }
    auto file = DataManager::I().NewNodeData(fileId, ddScene ? ddScene->value() : 0, fileName);
    // Without such a scene nothing was made (logged): the dialog stays open.
    if (!file) return;
    // Ownership moves to DataManager here, so file must not be used afterwards; the null test has
    // to come before this.
    DataManager::I().SetCurSceneNodeFile(std::move(file));
    CloseWindow(NAME);
}

}  // namespace vaskor::tools
