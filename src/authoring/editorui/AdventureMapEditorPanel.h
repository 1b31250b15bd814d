#pragma once
// The map editor's main screen: the file buttons (new, import, export,
// save as), the view and mode choosers, the brush bar (tool and radius),
// the visibility toggles and the information bar. It switches between the
// node editor and the area editor as the editor's events arrive and as the
// mode changes; leaving the node mode closes the drag window and folds the
// side bar.
//
// Template fields: references "btnNew", "btnImport", "btnExport",
// "btnSaveAs", "menusBar", "infoBar", "itemsBar", "walkableToolBar",
// "walkableTool", "radiusSlider", "radiusField", "sceneName", "meshFileID",
// "pMapNodeEditor", "pMapAreaEditor", "mMapNodeList", "mMapAreaList",
// "togPaths", "togNodes", "togTrigger", "togModel", "view", "mode"; values
// "min" and "max" (the radius range, 0 and 1 by default).

#include <array>
#include <cstdint>
#include <string_view>

#include "authoring/Events.h"
#include "authoring/editorui/BusListener.h"
#include "authoring/editorui/UIBase.h"
#include "engine/GameObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace vaskor::tools {

class UIRecover;
class MapNodeEditorPanel;
class MapAreaEditorPanel;
class MapNodeList;
class MapAreaList;

class AdventureMapEditorPanel : public UIBase {
public:
    static constexpr std::string_view kClassName = "com.vaskor.tools.AdventureMapEditorPanel";
    std::string_view ClassName() const override { return kClassName; }

    static constexpr std::array<std::string_view, 2> kViewOptions = {"游戏视图", "顶视图"};
    static constexpr std::array<std::string_view, 5> kModeOptions = {"观看模式", "编辑移动路径区", "编辑探索区域",
                                                                     "编辑交互物", "编辑触发器"};
    static constexpr std::array<std::string_view, 2> kWalkableToolOptions = {"画刷", "橡皮"};
    static constexpr std::string_view kNotANumber = "请输入数字";

    float radius() const { return _radius; }
    // Stores the radius, moves the slider, writes the field and hands it to
    // the camera manager.
    void set_radius(float value);

    // Mode m of the mode list (see the header comment).
    void OnChangeMode(int32_t m);
    void OnToggleNodes(bool on);

    void ApplyTemplateData(const nlohmann::json& fields, const engine::TemplateScope& scope) override;

    engine::Ref<engine::ui::Button> btnNew, btnImport, btnExport, btnSaveAs;
    engine::Ref<engine::GameObject> menusBar, infoBar;
    engine::Ref<UIRecover> itemsBar;
    engine::Ref<engine::GameObject> walkableToolBar;
    engine::Ref<engine::ui::Dropdown> walkableTool;
    engine::Ref<engine::ui::Slider> radiusSlider;
    engine::Ref<engine::ui::InputField> radiusField;
    float _radius = 0;
    engine::Ref<engine::ui::Text> sceneName, meshFileID;
    engine::Ref<MapNodeEditorPanel> pMapNodeEditor;
    engine::Ref<MapAreaEditorPanel> pMapAreaEditor;
    engine::Ref<MapNodeList> mMapNodeList;
    engine::Ref<MapAreaList> mMapAreaList;
    engine::Ref<engine::ui::Toggle> togPaths, togNodes, togTrigger, togModel;
    bool showPaths = true, showNodes = true, showTrigger = true, showModel = true;
    engine::Ref<engine::ui::Dropdown> view, mode;
    int32_t min = 0, max = 1;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AddEventListeners();
    void SetFile();
    void SetView();
    void SetMode();
    void SetShow();
    void SetWalkableTool();
    void SetRadius();
    void ShowInfoBar();
    void OnRadiusText(const std::string& text);

    void OnLoadScene(IEvent*);
    // Folds out the side bar and shows the node editor in place of the area editor.
    MapNodeEditorPanel* ShowNodeEditor();
    void OnNewMapNode(IEvent* e);
    void OnAlterMapNode(IEvent* e);
    void OnSelectedArea(IEvent* e);

    BusListener onLoadScene_, onSceneLoaded_, onNewNode_, onAlterNode_, onSelectArea_, onRemoveArea_;
};

}  // namespace vaskor::tools
