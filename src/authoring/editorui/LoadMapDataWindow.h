#pragma once
// The map-file import dialog: confirming reads the map file at
// `nodefilePath`, fits it to its scene's grid and makes it current (which
// loads its scene); a file that cannot be read changes nothing and the
// dialog stays open. The path is the text typed into "iptFileName" (or the
// template's "nodefilePath"); the file-choice button chooses nothing.
//
// Template fields: "btnClose", "btnConfirm", "ddScene", "btnSelectFile",
// "iptFileName" (references); "nodefilePath" (value).

#include <string>
#include <string_view>

#include "authoring/editorui/UIBase.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace vaskor::tools {

class LoadMapDataWindow : public UIBase {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.LoadMapDataWindow";
    std::string_view ClassName() const override { return kClassName; }
    static constexpr std::string_view NAME = "LoadMapDataWindow";

    void OnSelectFile() {}
    void OnConfirm();

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    engine::Ref<engine::ui::Button> btnClose, btnConfirm, btnSelectFile;
    engine::Ref<engine::ui::Dropdown> ddScene;
    engine::Ref<engine::ui::InputField> iptFileName;
    std::string nodefilePath;

protected:
    void Start() override;
};

}  // namespace vaskor::tools
