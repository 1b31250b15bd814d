#pragma once
// The radial map menu: one entry per menu text, laid on an arc of `radian`
// degrees and `radius` units around `center`, starting on the left (the
// first at (center.x - radius, center.y)) and going over the top. Entries 2
// to 5 ask for altering the node, a new object, altering the object and
// deleting the object; 0 and 1 only close the menu, as every entry does.
// Without texts the menu has no entries.
//
// Template fields: "goMapMenuItem" (the entry template: an object of the
// window with a MapMenuItem), "tfMenuItemRoot" (the entries' parent)
// (references); "menus" (texts), "center" (2-vector), "radian", "radius"
// (values).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/editorui/MapMenuItem.h"
#include "authoring/editorui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace vaskor::tools {

class MapMenuPanel : public UIBase {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapMenuPanel";
    std::string_view ClassName() const override { return kClassName; }
    static constexpr std::string_view NAME = "MapMenuPanel";

    // The position of entry `i` of `n` on the arc.
    engine::Vector3 ItemPosition(int i, int n) const;
    void OnClickItem(int32_t index);

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    // Add node, delete node, edit node, add object, edit object, delete object.
    std::vector<std::string> menus = {"新增路点", "删除路点", "编辑路点", "新增交互物", "编辑交互物", "删除交互物"};
    engine::Ref<engine::GameObject> goMapMenuItem;
    engine::Vector2 center{0, 0};
    int32_t radian = 240;
    int32_t radius = 140;
    engine::Ref<engine::GameObject> tfMenuItemRoot;
    std::vector<engine::Ref<MapMenuItem>> items;

protected:
    void Start() override;
};

}  // namespace vaskor::tools
