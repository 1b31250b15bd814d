#pragma once
// The window that drags a node across the map: opened over the node with
// it as the object, it follows the pointer (through a UIDrag) and moves
// the node onto the cell under the pointer.

#include <string_view>

#include "authoring/MapNode.h"
#include "authoring/editorui/UIBase.h"
#include "engine/ui/RectTransform.h"

namespace vaskor::tools {

class DragWindow : public UIBase {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.DragWindow";
    std::string_view ClassName() const override { return kClassName; }
    static constexpr std::string_view NAME = "DragWindow";

    void Init(const std::any& obj) override;
    void Dispose() override { node = nullptr; }
    void OnDrag(engine::Vector3 screenPos) override;

    engine::Ref<MapNode> node;
    engine::Ref<engine::ui::RectTransform> rect;
};

}  // namespace vaskor::tools
