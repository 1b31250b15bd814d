#pragma once
// The context menu of a map cell's node: delete the node or its object,
// rotate it, open it in the alter dialog, edit its trigger area (camera
// mode eTrigger), or close. Dragged (through a UIDrag) it follows the
// pointer and carries the node onto the cell under the pointer. Opened on a
// cell without a node, or after the node was deleted, the node operations
// do nothing.
//
// Template fields: "btnDelNode", "btnConfirm", "btnDelObject", "btnAlter",
// "btnRotate", "btnAlterTrigger" (references).

#include <string_view>

#include "authoring/MapGrid.h"
#include "authoring/MapNode.h"
#include "authoring/editorui/UIBase.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace vaskor::tools {

class MapNodeMenu : public UIBase {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapNodeMenu";
    std::string_view ClassName() const override { return kClassName; }
    static constexpr std::string_view NAME = "MapNodeMenu";
    static constexpr std::string_view kNoTrigger = "当前路点没有触发器,请先添加触发器";

    // `obj`: the MapGrid* whose node the menu works on (anything else keeps both).
    void Init(const std::any& obj) override;
    void OnDrag(engine::Vector3 screenPos) override;

    void OnDelObject();
    void OnDelNode();
    void OnAlter();
    void OnRotate();
    void OnAlterTrigger();

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    engine::Ref<engine::ui::Button> btnDelNode, btnConfirm, btnDelObject, btnAlter, btnRotate, btnAlterTrigger;
    engine::Ref<engine::ui::RectTransform> rect;
    engine::Ref<MapGrid> grid;
    engine::Ref<MapNode> node;

protected:
    void Awake() override;
};

}  // namespace vaskor::tools
