#pragma once
// The save-as dialog: confirming gives the current map file the typed name;
// an empty name refuses (on every edit and on confirm) and puts the caret
// back into the field.
//
// Template fields: "iptFileName", "btnConfirm", "btnClose" (references).

#include <string>
#include <string_view>

#include "authoring/editorui/UIBase.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace vaskor::tools {

class SaveMapDataWindow : public UIBase {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.SaveMapDataWindow";
    std::string_view ClassName() const override { return kClassName; }
    static constexpr std::string_view NAME = "SaveMapDataWindow";
    static constexpr std::string_view kEmptyName = "文件名称不能为空!!!";

    void OnInputFileName(const std::string& text);
    void OnConfirm();

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    engine::Ref<engine::ui::InputField> iptFileName;
    engine::Ref<engine::ui::Button> btnConfirm, btnClose;

protected:
    void Start() override;

private:
    // False (refocused, with the notice) for an empty name.
    bool NameGiven(const std::string& text);
};

}  // namespace vaskor::tools
