#pragma once
// The node editor beside the map in the node mode: for a free cell it
// prepares a new node (create mode) and makes it on confirm; for a node it
// shows the node's identity, cell shape, trigger, object, height and scale
// and applies the edits on confirm (alter mode); in trigger mode left clicks
// on cells edit the node's trigger area until confirm. It also moves (the
// drag window), rotates and deletes the node and removes its object.
// Leaving the node mode (Editor_Mode_Change) applies pending edits.
//
// Template fields: "mMapTriggerList", "textGridSite", "iptNodeId",
// "iptNodeName", "iptNodePosY", "iptNodeScale", "ddNodeType",
// "ddTriggerType", "ddObjectType", "ddObjectId", "btnConfirm", "btnRotate",
// "btnTriggerArea", "btnDelObj", "btnDelNode", "btnMove".
//
// Drop-down entries: ddNodeType i is the cell template of row i;
// ddTriggerType 0 no trigger, i the trigger template of row i - 1;
// ddObjectType i the object kind i (0 none); ddObjectId i the object
// template of row i of the chosen kind.

#include <cstdint>
#include <string>
#include <string_view>

#include "authoring/Events.h"
#include "authoring/MapGrid.h"
#include "authoring/MapNode.h"
#include "authoring/editorui/BusListener.h"
#include "authoring/editorui/MapTriggerList.h"
#include "authoring/editorui/NodeChoiceLists.h"
#include "engine/Component.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace vaskor::tools {

class MapNodeEditorPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.MapNodeEditorPanel";
    std::string_view ClassName() const override { return kClassName; }
    static constexpr std::string_view NAME = "MapNodeEditorPanel";
    static constexpr std::string_view kNoNodeError = "打开路点编辑面板, 但是MapNode参数为空!!!";
    static constexpr std::string_view kNoTriggerNotice = "请先选择触发器!!!!";
    static constexpr std::string_view kEmptyNameNotice = "路点名称不能为空!!!";

    enum class EditorMode : int32_t { Create = 0, Alter = 1, Trigger = 2 };

    void Show() { gameObject()->SetActive(true); }
    void Hide() { gameObject()->SetActive(false); }
    void SetGrid(MapGrid* cell) { grid = engine::Ref<MapGrid>(cell); }

    // Create mode on a free cell.
    void Init(MapGrid* cell);
    // Alter mode on a node; without one the panel stays as it was (logged).
    void Init(MapNode* n);

    void OnChangeMode(EditorMode m);
    void OnConfirm();
    void OnChangeEditorMode(IEvent* e);
    void OnMoveNode();
    void OnRotate();
    void OnTriggerArea();
    void OnDelObj();
    void OnDelNode();
    void OnInputNodeName(const std::string& text);
    void OnChangeObjectType(int type);

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    engine::Ref<MapTriggerList> mMapTriggerList;
    engine::Ref<engine::ui::Text> textGridSite;
    engine::Ref<engine::ui::InputField> iptNodeId, iptNodeName, iptNodePosY, iptNodeScale;
    engine::Ref<engine::ui::Dropdown> ddNodeType, ddTriggerType, ddObjectType, ddObjectId;
    engine::Ref<engine::ui::Button> btnConfirm, btnRotate, btnTriggerArea, btnDelObj, btnDelNode, btnMove;
    EditorMode mode = EditorMode::Create;
    int32_t nodeId = 0;
    std::string nodeName;
    engine::Ref<MapGrid> grid;
    engine::Ref<MapNode> node;

protected:
    void Awake() override;
    void OnDestroy() override { modeChange_.Stop(); }

private:
    // The node's four drop-down lists.
    NodeChoiceLists Choices() const;
    // Applies the panel's values to the node, in order; false when a number
    // field does not parse (the earlier values stay applied).
    bool ApplyEdits(MapNode& n);
    void ShowTriggerArea();
    static void CloseDragWindow();

    BusListener modeChange_;
};

}  // namespace vaskor::tools
