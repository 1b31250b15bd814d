#pragma once
// The new-node dialog over a map cell: the next node id, the name
// "Node-<id>" (an empty name is refused and restored), the cell type,
// trigger and object chosen from the template tables; confirming creates
// the node on the cell. Opened without a cell it creates nothing.
//
// Template fields: MapNodeDialog's.

#include <cstdint>
#include <string>
#include <string_view>

#include "authoring/MapGrid.h"
#include "authoring/editorui/MapNodeDialog.h"

namespace vaskor::tools {

class NewMapNodeWindow : public MapNodeDialog {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.NewMapNodeWindow";
    std::string_view ClassName() const override { return kClassName; }
    static constexpr std::string_view NAME = "NewMapNodeWindow";
    static constexpr std::string_view kEmptyName = "路点名称不能为空!!!";

    // `obj`: the MapGrid* to create on (anything else keeps the last cell).
    void Init(const std::any& obj) override;
    void OnInputNodeName(const std::string& text);
    void OnConfirm();

    int32_t nodeId = 0;
    std::string nodeName;
    engine::Ref<MapGrid> grid;

protected:
    void Awake() override;
};

}  // namespace vaskor::tools
