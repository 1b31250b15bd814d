#pragma once
// One entry of the radial map menu: its text and position, and the menu's
// callback, which a click on the entry's button calls with the entry's
// index.
//
// Template fields: "btnMenu", "txtName" (references).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "authoring/editorui/UIBase.h"
#include "engine/Math.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace vaskor::tools {

// What an entry shows and calls: its text, its place on the arc, its index
// and the menu's callback.
struct MapMenuItemData {
    std::string name;
    engine::Vector3 pos;
    int32_t index = 0;
    std::function<void(int32_t)> callback;
};

class MapMenuItem : public UIBase {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapMenuItem";
    std::string_view ClassName() const override { return kClassName; }

    // Stores the data and shows its text.
    void Setup(MapMenuItemData d);
    void OnClickMenu();

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    engine::Ref<engine::ui::Button> btnMenu;
    engine::Ref<engine::ui::Text> txtName;
    MapMenuItemData data;

protected:
    void Start() override;
};

}  // namespace vaskor::tools
