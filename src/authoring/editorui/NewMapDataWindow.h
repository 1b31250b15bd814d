#pragma once
// The new-map-file dialog: a scene chosen from the scene table, an index
// and a name; confirming makes the map file "<index>-<name>" over that
// scene current, which loads the scene. An index that is not a whole number
// empties its field; a zero index or an empty name refuses the confirm and
// puts the caret back into the field concerned.
//
// Template fields: "btnClose", "btnConfirm", "ddScene", "iptFileId",
// "iptFileName" (references); "fileId", "fileName" (values).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/editorui/UIBase.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"

namespace vaskor::tools {

class NewMapDataWindow : public UIBase {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.NewMapDataWindow";
    std::string_view ClassName() const override { return kClassName; }
    static constexpr std::string_view NAME = "NewMapDatawindow";

    // Refills the scene list (first entry chosen): index 1, the scene's key as name.
    void Init(const std::any& obj) override;
    void OnInputFileId(const std::string& text);
    void OnInputFileName(const std::string& text) { fileName = text; }
    void OnConfirm();

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    engine::Ref<engine::ui::Button> btnClose, btnConfirm;
    engine::Ref<engine::ui::Dropdown> ddScene;
    engine::Ref<engine::ui::InputField> iptFileId, iptFileName;
    std::vector<std::string> listScene;
    int32_t fileId = 0;
    std::string fileName;

protected:
    void Awake() override;
};

}  // namespace vaskor::tools
