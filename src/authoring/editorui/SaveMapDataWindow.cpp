/*
 * Resolves the dialog's three references from the template, wires them to handlers in Start, and
 * saves the map under the typed name through DataManager. Editing and confirming share NameGiven,
 * so both refuse an empty name in the same way. A successful confirm saves first and closes the
 * window after that.
 */
#include "authoring/editorui/SaveMapDataWindow.h"

#include <nlohmann/json.hpp>

#include "authoring/DataManager.h"
#include "authoring/editorui/DialogSupport.h"
#include "core/Log.h"
#include "ui/scroll/SceneRefs.h"

namespace vaskor::tools {

void SaveMapDataWindow::ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) {
    ui::ReadSceneRef(fields, "iptFileName", iptFileName, scope);
    ui::ReadSceneRef(fields, "btnConfirm", btnConfirm, scope);
    ui::ReadSceneRef(fields, "btnClose", btnClose, scope);
}

void SaveMapDataWindow::Start() {
    if (auto* f = iptFileName.get()) f->onValueChanged.AddListener([this](const std::string& t) { OnInputFileName(t); });
    OnClick(btnClose.get(), [this] { CloseWindow(NAME); });
    OnClick(btnConfirm.get(), [this] { OnConfirm(); });
}

bool SaveMapDataWindow::NameGiven(const std::string& text) {
    if (!text.empty()) return true;
    Refocus(iptFileName.get());
    core::Log::t(kEmptyName);
    return false;
}

void SaveMapDataWindow::OnInputFileName(const std::string& text) { NameGiven(text); }

void SaveMapDataWindow::OnConfirm() {
    // A missing input field reads as an empty name, so confirming takes the refusal path and saves
    // nothing.
    const std::string text = iptFileName ? iptFileName->text() : std::string();
    if (!NameGiven(text)) return;
    DataManager::I().SaveData(text);
    CloseWindow(NAME);
}

}  // namespace vaskor::tools
