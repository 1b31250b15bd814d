// One editing session over the whole editor, driven by replayed input: a
// new map file made in its dialog loads its scene; in the node mode a cell
// clicked on the map opens the node editor, which makes a node; an edit of
// the node is applied by switching the mode away; the radial menu opens
// the node dialog. The replay presses the UI as a finger would; the press
// on the map itself is the mouse the editor's cameras read.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/InputReplay.h"
#include "authoring/Launcher.h"
#include "authoring/editorui/AdventureMapEditorPanel.h"
#include "authoring/editorui/AlterMapNodeWindow.h"
#include "authoring/editorui/MapAreaEditorPanel.h"
#include "authoring/editorui/MapAreaList.h"
#include "authoring/editorui/MapMenuItem.h"
#include "authoring/editorui/MapMenuPanel.h"
#include "authoring/editorui/MapNodeEditorPanel.h"
#include "authoring/editorui/MapNodeList.h"
#include "authoring/editorui/NewMapDataWindow.h"
#include "authoring/editorui/NodePanelFixture.h"
#include "authoring/editorui/UIRecover.h"

namespace vaskor::test {
namespace {

using tools::Events;
using tools::MapNode;
using tools::ModeState;

// The editor's scene as the editor ships it: its launcher, the main panel
// with the node and area editors and lists, and the window templates of
// the session; the map scene is the build's first scene.
class EditorSessionTest : public NodePanelTest {
protected:
    void SetUp() override {
        initCameras_ = false;  // the launcher sets them up once the map scene has loaded
        NodePanelTest::SetUp();
        auto scene = std::make_shared<tools::tpl_scene_config>(*tools::DataManager::I().scene);
        scene->tmplId = 11;
        scene->xId = "s1";
        scene->resourceId = "Scenes/Launch";
        tools::DataManager::I().scenes.keys = {"s1"};
        tools::DataManager::I().scenes.values = {scene};
        // The editor's own objects outlive the map scenes it loads.
        for (const char* name : {"Canvas", "EventSystem", "Main Camera", "Adventure_Walkplane"})
            engine::DontDestroyOnLoad(engine::GameObject::Find(name));
        engine::GameObject::Create("Editor")->AddComponent<tools::Launcher>();

        AddWindow(tools::NewMapDataWindow::NAME,
                  Window(tools::NewMapDataWindow::NAME, tools::NewMapDataWindow::kClassName,
                         {{"btnClose", "Engine.UI.Button"}, {"btnConfirm", "Engine.UI.Button"},
                          {"ddScene", "Engine.UI.Dropdown"}, {"iptFileId", "Engine.UI.InputField"},
                          {"iptFileName", "Engine.UI.InputField"}}));
        AddWindow(tools::AlterMapNodeWindow::NAME,
                  Window(tools::AlterMapNodeWindow::NAME, tools::AlterMapNodeWindow::kClassName,
                         {{"iptNodeId", "Engine.UI.InputField"}, {"iptNodeName", "Engine.UI.InputField"},
                          {"ddNodeType", "Engine.UI.Dropdown"}, {"ddTriggerType", "Engine.UI.Dropdown"},
                          {"ddObjectType", "Engine.UI.Dropdown"}, {"ddObjectId", "Engine.UI.Dropdown"},
                          {"btnClose", "Engine.UI.Button"}, {"btnConfirm", "Engine.UI.Button"}}));
        AddWindow(tools::MapMenuPanel::NAME, MenuWindow());

        engine::GameObject* editor = Parse(EditorTree())->Instantiate(Ui().uiRoot.get());
        main_ = editor->GetComponent<tools::AdventureMapEditorPanel>();
        ASSERT_NE(main_, nullptr);
    }

    struct Control {
        const char* name;
        const char* type;
    };
    // Controls in a row from (x, y), 140 apart, each with an image to be
    // pressed; the owner's field of each name refers to it (references are
    // paths from the template's root: `at` is the owner's own path).
    static void Row(json& fields, json& children, std::initializer_list<Control> controls, float x, float y,
                    float dx = 140, float dy = 0, const std::string& at = "") {
        for (const Control& c : controls) {
            fields[c.name] = Ref(at + c.name);
            json comps = json::array({Comp(c.type)});
            if (std::string_view(c.type) != "Engine.UI.Text") comps.push_back(Comp("Engine.UI.Image"));
            json node = Node(c.name, comps, json::array(), {120, 30});
            node["components"][0]["data"]["anchoredPosition"] = {x, y};
            children.push_back(node);
            x += dx;
            y += dy;
        }
    }
    static json Window(std::string_view name, std::string_view type, std::initializer_list<Control> controls) {
        json fields = json::object(), children = json::array();
        Row(fields, children, controls, -500, 0);
        return Node(name, json::array({Comp(type, fields)}), children, {1200, 100});
    }
    static json MenuWindow() {
        json item = Node("Item",
                         json::array({Comp(tools::MapMenuItem::kClassName, {{"btnMenu", Ref("btnMenu")},
                                                                            {"txtName", Ref("txtName")}})}),
                         json::array({Node("btnMenu", json::array({Comp("Engine.UI.Button"), Comp("Engine.UI.Image")}),
                                           json::array(), {80, 24}),
                                      Node("txtName", json::array({Comp("Engine.UI.Text", {{"raycastTarget", false}})}))}));
        item["active"] = false;
        return Node(tools::MapMenuPanel::NAME,
                    json::array({Comp(tools::MapMenuPanel::kClassName,
                                      {{"goMapMenuItem", Ref("Item")}, {"tfMenuItemRoot", Ref("Items")}})}),
                    json::array({item, Node("Items")}), {400, 400});
    }
    // The main panel's bars along the top, the node editor down the right
    // edge, the side bar on the left; the area editor and lists bare.
    static json EditorTree() {
        json fields = {{"max", 3}}, children = json::array();
        Row(fields, children,
            {{"btnNew", "Engine.UI.Button"}, {"btnImport", "Engine.UI.Button"}, {"btnExport", "Engine.UI.Button"},
             {"btnSaveAs", "Engine.UI.Button"}, {"view", "Engine.UI.Dropdown"}, {"mode", "Engine.UI.Dropdown"},
             {"walkableTool", "Engine.UI.Dropdown"}, {"radiusSlider", "Engine.UI.Slider"},
             {"radiusField", "Engine.UI.InputField"}},
            -800, 500);
        Row(fields, children,
            {{"togPaths", "Engine.UI.Toggle"}, {"togNodes", "Engine.UI.Toggle"}, {"togTrigger", "Engine.UI.Toggle"},
             {"togModel", "Engine.UI.Toggle"}, {"sceneName", "Engine.UI.Text"}, {"meshFileID", "Engine.UI.Text"}},
            -800, 460);
        for (const char* bar : {"menusBar", "infoBar", "walkableToolBar"}) {
            fields[bar] = Ref(bar);
            children.push_back(Node(bar));
        }
        fields["itemsBar"] = Ref("itemsBar");
        json bar = Node("itemsBar", json::array({Comp(tools::UIRecover::kClassName)}),
                        json::array({Node("btnRecover", json::array({Comp("Engine.UI.Button")}))}), {200, 300});
        bar["components"][0]["data"]["anchoredPosition"] = {-700, 0};
        children.push_back(bar);

        json nodeFields = {{"mMapTriggerList", Ref("TriggerList")}}, nodeChildren = json::array();
        Row(nodeFields, nodeChildren,
            {{"iptNodeId", "Engine.UI.InputField"}, {"iptNodeName", "Engine.UI.InputField"},
             {"iptNodePosY", "Engine.UI.InputField"}, {"iptNodeScale", "Engine.UI.InputField"},
             {"ddNodeType", "Engine.UI.Dropdown"}, {"ddTriggerType", "Engine.UI.Dropdown"},
             {"ddObjectType", "Engine.UI.Dropdown"}, {"ddObjectId", "Engine.UI.Dropdown"},
             {"btnConfirm", "Engine.UI.Button"}, {"btnRotate", "Engine.UI.Button"},
             {"btnTriggerArea", "Engine.UI.Button"}, {"btnDelObj", "Engine.UI.Button"},
             {"btnDelNode", "Engine.UI.Button"}, {"btnMove", "Engine.UI.Button"}},
            800, 300, 0, -40, "NodeEditor/");
        nodeFields["mMapTriggerList"] = Ref("NodeEditor/TriggerList");
        nodeChildren.push_back(TriggerListTree("TriggerList"));
        fields["pMapNodeEditor"] = Ref("NodeEditor");
        children.push_back(
            Node("NodeEditor", json::array({Comp(tools::MapNodeEditorPanel::kClassName, nodeFields)}), nodeChildren));

        fields["mMapNodeList"] = Ref("NodeList");
        children.push_back(Node("NodeList", json::array({Comp(tools::MapNodeList::kClassName)}),
                                json::array({ListView("View", tools::MapNodeItem::kClassName)})));
        fields["pMapAreaEditor"] = Ref("AreaEditor");
        children.push_back(Node("AreaEditor", json::array({Comp(tools::MapAreaEditorPanel::kClassName)})));
        fields["mMapAreaList"] = Ref("AreaList");
        children.push_back(Node("AreaList", json::array({Comp(tools::MapAreaList::kClassName)})));
        return Node("Main", json::array({Comp(tools::AdventureMapEditorPanel::kClassName, fields)}), children,
                    {1920, 1080});
    }

    // Plays replayed input to its end, a frame per step.
    void Play(std::string_view text) {
        std::string error;
        auto replay = app::InputReplay::Parse(text, &error);
        ASSERT_TRUE(replay) << error;
        for (int i = 0; i < 2000 && replay->Step() == app::InputReplay::Status::Running; ++i) Frame();
        ASSERT_EQ(replay->status(), app::InputReplay::Status::Done) << replay->failure();
    }
    static bool Shown(const tools::UIBase* w) { return w && w->transform()->parent() == Ui().uiRoot.get(); }

    tools::AdventureMapEditorPanel* main_ = nullptr;
};

TEST_F(EditorSessionTest, ANewMapANodeMadeAndAlteredAndTheRadialMenu) {
    auto loaded = Count(Events::EDITOR_SCENE_LOADED);
    // The new map file: index 7, name "abc", in its dialog.
    Play(R"(click Main/btnNew
click NewMapDatawindow/iptFileId
key Backspace
text 7
click NewMapDatawindow/iptFileName
key Backspace
key Backspace
text abc
click NewMapDatawindow/btnConfirm
frames 5
)");
    const auto& file = tools::DataManager::I().curSceneNodeFile;
    ASSERT_TRUE(file);
    EXPECT_EQ(file->fileName, "7-abc");
    EXPECT_EQ(file->tmplId, 7);
    EXPECT_EQ(*loaded, 1) << "the map scene loaded";
    EXPECT_EQ(main_->meshFileID->text(), "7-abc");
    EXPECT_TRUE(main_->menusBar->activeSelf());
    ASSERT_GT(Grid().rows, 0);
    ASSERT_NE(Cams()->cc(), nullptr);

    // The node mode, chosen in the mode list.
    Play(R"(click Main/mode
click Dropdown List/Item 3: 编辑交互物
)");
    EXPECT_EQ(Cams()->modeState, ModeState::eInteractive);
    EXPECT_TRUE(main_->pMapNodeEditor->gameObject()->activeInHierarchy());

    // A free cell clicked on the map opens the node editor in create mode.
    tools::MapGrid* cell = Grid().GetGrid(Grid().rows / 2, Grid().cols / 2);
    ASSERT_NE(cell, nullptr);
    Click(KeyCode::Mouse0, ScreenOf(cell));
    tools::MapNodeEditorPanel* panel = main_->pMapNodeEditor.get();
    ASSERT_EQ(panel->grid.get(), cell);
    EXPECT_EQ(panel->mode, tools::MapNodeEditorPanel::EditorMode::Create);
    EXPECT_EQ(At<engine::ui::InputField>(panel->gameObject(), "iptNodeName")->text(), "Node-1");

    // Made on confirm; its scale edited, then applied by leaving the mode.
    Play(R"(click NodeEditor/btnConfirm
click NodeEditor/iptNodeScale
key Backspace
text 2
click Main/mode
click Dropdown List/Item 0: 观看模式
)");
    MapNode* node = Nodes().GetNode(1);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->data.name, "Node-1");
    EXPECT_EQ(node->baseGrid.get(), cell);
    EXPECT_EQ(node->data.scale, 2) << "leaving the node mode applied the edit";
    EXPECT_EQ(Cams()->modeState, ModeState::eNormal);
    EXPECT_FALSE(main_->pMapNodeEditor->gameObject()->activeSelf());
    EXPECT_FALSE(main_->itemsBar->gameObject()->activeSelf());

    // The radial menu: its "编辑路点" entry opens the node dialog and closes the menu.
    Open(tools::UIEvent(std::string(tools::MapMenuPanel::NAME)));
    // (The entries are laid out before the menu's first frame and bind
    // their buttons before their own.)
    Play(R"(frames 2
click Items/2/btnMenu
)");
    EXPECT_TRUE(Shown(Ui().Get(tools::AlterMapNodeWindow::NAME)));
    EXPECT_FALSE(Shown(Ui().Get(tools::MapMenuPanel::NAME)));
}

}  // namespace
}  // namespace vaskor::test
