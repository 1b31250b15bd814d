// The editor's main panel over the real managers: the choosers and the
// brush bar as it wakes, the radius kept in range in both widgets, the node
// toggles keeping the user's choices, the mode change switching the panels,
// the grid and the area display, and the events that open the node and
// area editors.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "authoring/editorui/AdventureMapEditorPanel.h"
#include "authoring/editorui/DragWindow.h"
#include "authoring/editorui/EditorUiFixture.h"
#include "authoring/editorui/MapAreaEditorPanel.h"
#include "authoring/editorui/MapAreaList.h"
#include "authoring/editorui/MapNodeEditorPanel.h"
#include "authoring/editorui/MapNodeList.h"
#include "authoring/editorui/UIRecover.h"

namespace vaskor::test {
namespace {

using tools::AdventureMapEditorPanel;
using tools::Events;
using tools::ModeState;
using tools::UIEvent;

// Drives the main panel through its widgets and through editor events, then checks the managers,
// the sub-panels and the events it sends. The fixture records opened windows, mode changes and
// exports from before the panel exists, so events sent while it wakes are caught as well. Each
// test builds its own panel with MakePanel, whose children are wired to the fields by name.
// Setting a widget's value runs the panel's handlers at once, so the results are checked straight
// after.
class AdventureMapEditorPanelTest : public EditorUiTest {
protected:
    void SetUp() override {
        EditorUiTest::SetUp();
        // Registered because the mode test opens this window and then checks that leaving the node
        // mode closes it.
        AddWindow("DragWindow", Node("DragWindow", json::array({Comp(tools::DragWindow::kClassName)})));
        // The names are kept in the order of opening, so a test can compare the whole sequence and
        // notice an extra window.
        tools::EventManager::I().AddListener(Events::UI_OPEN, [this](tools::IEvent* e) {
            if (auto* u = dynamic_cast<UIEvent*>(e)) opened_.push_back(u->name);
        });
        exports_ = Count(Events::Editor_Export_Data);
        // Stores the mode carried by each event, so a change announced twice would show up as a
        // repeated number.
        tools::EventManager::I().AddListener(Events::Editor_Mode_Change, [this](tools::IEvent* e) {
            modes_.push_back(dynamic_cast<tools::ObjEvent*>(e)->state);
        });
    }
    // The panel with every control a child named as its field, bare node and
    // area editors and lists, and the side bar; the radius range 0 to `max`.
    AdventureMapEditorPanel* MakePanel(int max) {
        json fields = {{"max", max}};
        json children = json::array();
        // Each name serves as both the field and the child node it refers to, so a field renamed
        // in the panel must be renamed here too.
        auto add = [&](std::initializer_list<const char*> names, std::string_view type) {
            for (const char* n : names) {
                fields[n] = Ref(n);
                children.push_back(Node(n, json::array({Comp(type)})));
            }
        };
        add({"btnNew", "btnImport", "btnExport", "btnSaveAs"}, "Engine.UI.Button");
        add({"walkableTool", "view", "mode"}, "Engine.UI.Dropdown");
        add({"radiusSlider"}, "Engine.UI.Slider");
        add({"radiusField"}, "Engine.UI.InputField");
        add({"sceneName", "meshFileID"}, "Engine.UI.Text");
        add({"togPaths", "togNodes", "togTrigger", "togModel"}, "Engine.UI.Toggle");
        // These get no fields of their own: the tests look at whether they are active and at what
        // the main panel hands them, not at their controls.
        add({"pMapNodeEditor"}, tools::MapNodeEditorPanel::kClassName);
        add({"pMapAreaEditor"}, tools::MapAreaEditorPanel::kClassName);
        add({"mMapNodeList"}, tools::MapNodeList::kClassName);
        add({"mMapAreaList"}, tools::MapAreaList::kClassName);
        add({"menusBar", "infoBar", "walkableToolBar"}, "Engine.UI.Image");
        // Added by hand because the side bar needs a nested btnRecover button and a size of its
        // own, which the helper cannot give.
        fields["itemsBar"] = Ref("itemsBar");
        children.push_back(Node("itemsBar", json::array({Comp(tools::UIRecover::kClassName)}),
                                json::array({Node("btnRecover", json::array({Comp("Engine.UI.Button")}))}),
                                {200, 400}));
        engine::GameObject* go = Make(Node("Main", json::array({Comp(AdventureMapEditorPanel::kClassName, fields)}),
                                           children, {1920, 1080}));
        return go->GetComponent<AdventureMapEditorPanel>();
    }
    // Copies only the texts, so that a dropdown can be compared with a plain list in one
    // expectation.
    static std::vector<std::string> Options(const engine::ui::Dropdown* dd) {
        std::vector<std::string> out;
        for (const auto& o : dd->options()) out.push_back(o.text);
        return out;
    }
    std::vector<std::string> opened_;
    std::vector<int32_t> modes_;
    std::shared_ptr<int> exports_;
};

TEST_F(AdventureMapEditorPanelTest, WakingFillsTheChoosersAndTheFileButtonsOpenTheirWindows) {
    AdventureMapEditorPanel* p = MakePanel(5);
    EXPECT_EQ(Options(p->view.get()), (std::vector<std::string>{"游戏视图", "顶视图"}));
    EXPECT_EQ(Options(p->mode.get()), (std::vector<std::string>{"观看模式", "编辑移动路径区", "编辑探索区域", "编辑交互物"}));
    // The initial choice is set without announcing a mode change, as the empty modes_ list below
    // confirms.
    EXPECT_EQ(p->mode->value(), 0);
    EXPECT_EQ(Options(p->walkableTool.get()), (std::vector<std::string>{"画刷", "橡皮"}));
    EXPECT_TRUE(modes_.empty()) << "waking changes no mode";
    EXPECT_EQ(p->radius(), 0);
    EXPECT_EQ(p->radiusSlider->maxValue(), 5);
    EXPECT_EQ(p->radiusField->text(), "0");
    for (auto* t : {p->togPaths.get(), p->togNodes.get(), p->togTrigger.get(), p->togModel.get()}) EXPECT_TRUE(t->isOn());

    // Four clicks give only three windows: the export button, clicked last, sends the export event
    // instead, and exports_ counts it.
    for (auto* b : {p->btnNew.get(), p->btnImport.get(), p->btnSaveAs.get(), p->btnExport.get()}) ClickOn(b);
    EXPECT_EQ(opened_, (std::vector<std::string>{"NewMapDatawindow", "LoadMapDataWindow", "SaveMapDataWindow"}));
    EXPECT_EQ(*exports_, 1);

    // The option's position is what counts: index 1 is the second text, the top view, so
    // reordering the options would change what a choice does. The same holds for the eraser below.
    p->view->set_value(1);
    EXPECT_EQ(Cams()->viewState, tools::ViewState::eTop);
    p->walkableTool->set_value(1);
    EXPECT_TRUE(Cams()->IsEraser());
}

// The slider and the text field both edit one radius, so a change in either must reach the other
// and the camera's brush.
TEST_F(AdventureMapEditorPanelTest, TheRadiusStaysInRangeInBothWidgets) {
    AdventureMapEditorPanel* p = MakePanel(5);
    // Above the maximum of 5, so the value is cut to 5 and written back into the field that was
    // just edited.
    p->radiusField->set_text("9");
    EXPECT_EQ(p->radius(), 5);
    EXPECT_EQ(p->radiusSlider->value(), 5);
    EXPECT_EQ(p->radiusField->text(), "5");
    EXPECT_EQ(Cams()->brushRadius(), 5);

    // Fractions are kept: the radius is not rounded to a whole number, and the field shows it as
    // "2.5".
    p->radiusSlider->set_value(2.5f);
    EXPECT_EQ(p->radius(), 2.5f);
    EXPECT_EQ(p->radiusField->text(), "2.5");

    // The lower bound works the same way, with -3 becoming 0.
    p->radiusField->set_text("-3");
    EXPECT_EQ(p->radius(), 0);
    p->radiusField->set_text("abc");
    EXPECT_TRUE(console_->Contains("请输入数字"));
    EXPECT_EQ(p->radius(), 0) << "a text that is no number changes nothing";
    EXPECT_EQ(p->radiusSlider->value(), 0);
}

// The show flags hold what the user chose, while the toggles show what is in effect. Hiding the
// nodes switches the toggles off but leaves the flags, and these are used to restore them.
TEST_F(AdventureMapEditorPanelTest, HidingAndShowingTheNodesKeepsTheTriggerAndModelChoices) {
    AdventureMapEditorPanel* p = MakePanel(1);
    // Switched off by the user beforehand, so that the restore later can be told from one that
    // simply turns everything on.
    p->togTrigger->set_isOn(false);
    EXPECT_FALSE(p->showTrigger);

    p->togNodes->set_isOn(false);
    EXPECT_FALSE(p->showNodes);
    EXPECT_FALSE(p->togModel->isOn());
    EXPECT_FALSE(p->togTrigger->isOn());
    EXPECT_TRUE(p->showModel) << "the user's choice stays";
    p->togModel->set_isOn(true);  // no effect while the nodes are hidden
    // Both directions are tried while the nodes are hidden; the switch to off would clear
    // showModel if it were recorded.
    p->togModel->set_isOn(false);
    EXPECT_TRUE(p->showModel);

    // Brings back the remembered state: the model toggle returns to on, and the trigger toggle
    // stays off as the user left it.
    p->togNodes->set_isOn(true);
    EXPECT_TRUE(p->showNodes);
    EXPECT_TRUE(p->togModel->isOn());
    EXPECT_FALSE(p->togTrigger->isOn());
    EXPECT_FALSE(p->showTrigger);

    p->togPaths->set_isOn(false);
    EXPECT_FALSE(p->showPaths);
    EXPECT_FALSE(Grid().tfGridLayer()->activeSelf());
}

TEST_F(AdventureMapEditorPanelTest, TheModeSwitchesThePanelsTheGridAndTheAreas) {
    AdventureMapEditorPanel* p = MakePanel(1);
    // The value is the position in the mode list, so 3 is the last entry, the node editing mode.
    p->mode->set_value(3);
    EXPECT_EQ(modes_, (std::vector<int32_t>{3}));
    EXPECT_TRUE(p->pMapNodeEditor->gameObject()->activeSelf());
    EXPECT_TRUE(p->mMapNodeList->gameObject()->activeSelf());
    EXPECT_FALSE(p->walkableToolBar->activeSelf());
    EXPECT_EQ(Cams()->modeState, ModeState::eInteractive);

    // A node opened for dragging, the side bar out: leaving the node mode
    // closes the one and folds the other.
    tools::MapNode* node = Nodes().CreateMapNode("n", 1, 0, 0, 0, *Grid().GetGrid(3, 3));
    // The node travels as the event's payload, which gives the window something to drag.
    Open(UIEvent("DragWindow", std::any(node)));
    p->itemsBar->Show();
    p->mode->set_value(2);
    // A closed window is not destroyed but moved below uiHide, so its parent tells whether it is
    // open.
    EXPECT_EQ(Ui().Get("DragWindow")->transform()->parent(), Ui().uiHide.get());
    EXPECT_TRUE(p->itemsBar->isRecover);
    EXPECT_FALSE(p->itemsBar->gameObject()->activeSelf());
    EXPECT_FALSE(p->pMapNodeEditor->gameObject()->activeSelf());
    EXPECT_FALSE(p->mMapNodeList->gameObject()->activeSelf());
    // The area mode: its panel and list, the area cells in place of the grid.
    EXPECT_TRUE(p->pMapAreaEditor->gameObject()->activeSelf());
    EXPECT_TRUE(p->mMapAreaList->gameObject()->activeSelf());
    EXPECT_FALSE(Grid().tfGridLayer()->activeSelf());
    EXPECT_TRUE(Areas().tfAreaLayer()->activeSelf());
    EXPECT_TRUE(p->walkableToolBar->activeSelf());

    // The brush tools are shared by modes 1 and 2, so their bar stays up here while the grid
    // replaces the area cells; modes 0 and 3 hide it.
    p->mode->set_value(1);
    EXPECT_TRUE(Grid().tfGridLayer()->activeSelf());
    EXPECT_FALSE(Areas().tfAreaLayer()->activeSelf());
    EXPECT_FALSE(p->pMapAreaEditor->gameObject()->activeSelf());
    EXPECT_TRUE(p->walkableToolBar->activeSelf());
    p->mode->set_value(0);
    EXPECT_FALSE(p->walkableToolBar->activeSelf());
    // One entry for each of the four changes, in order, shows that switching panels does not
    // itself trigger further mode events.
    EXPECT_EQ(modes_, (std::vector<int32_t>{3, 2, 1, 0}));
    EXPECT_EQ(Cams()->modeState, ModeState::eNormal);
}

TEST_F(AdventureMapEditorPanelTest, EditorEventsOpenTheNodeAndAreaEditors) {
    AdventureMapEditorPanel* p = MakePanel(1);
    // Folded first, so that the event has to bring the side bar back for the checks below to hold.
    p->itemsBar->Hide();
    tools::MapGrid* cell = Grid().GetGrid(4, 4);
    tools::ObjEvent create{std::any(cell)};
    // The event is a local object passed by pointer; listeners run inside Dispatch, so the panel
    // has taken the cell from it by the time the call returns.
    tools::EventManager::I().Dispatch(Events::CREATE_MAP_NODE, &create);
    EXPECT_TRUE(p->itemsBar->gameObject()->activeSelf());
    EXPECT_FALSE(p->itemsBar->isRecover);
    EXPECT_TRUE(p->pMapNodeEditor->gameObject()->activeSelf());
    EXPECT_FALSE(p->pMapAreaEditor->gameObject()->activeSelf());
    EXPECT_EQ(p->pMapNodeEditor->mode, tools::MapNodeEditorPanel::EditorMode::Create);
    EXPECT_EQ(p->pMapNodeEditor->grid.get(), cell);

    tools::MapNode* node = Nodes().CreateMapNode("n", 1, 0, 0, 0, *Grid().GetGrid(6, 2));
    tools::ObjEvent alter{std::any(node)};
    tools::EventManager::I().Dispatch(Events::ALTER_MAP_NODE, &alter);
    // The same panel serves creating and altering: the first is given a grid cell to fill, the
    // second an existing node.
    EXPECT_EQ(p->pMapNodeEditor->mode, tools::MapNodeEditorPanel::EditorMode::Alter);
    EXPECT_EQ(p->pMapNodeEditor->node.get(), node);

    auto area = Areas().CreateArea();  // announces SELECT_MAP_AREA
    ASSERT_TRUE(area);
    EXPECT_FALSE(p->pMapNodeEditor->gameObject()->activeSelf());
    EXPECT_TRUE(p->pMapAreaEditor->gameObject()->activeSelf());
    EXPECT_EQ(p->pMapAreaEditor->data, area);
    // Needs no payload: removing the area leaves nothing to edit, so the whole side bar is folded
    // away.
    tools::EventManager::I().Dispatch(Events::REMOVE_MAP_AREA);
    EXPECT_FALSE(p->itemsBar->gameObject()->activeSelf());

    // A map file made current reveals the menus and the information bar.
    p->menusBar->SetActive(false);
    p->infoBar->SetActive(false);
    auto file = MapFile(10, 10);
    file->sceneName = "Scenes/Map";
    file->fileName = "7-abc";
    // Must be set before the event goes out: the event carries only the scene name, and the file
    // name "7-abc" shown by the panel comes from the current file.
    tools::DataManager::I().curSceneNodeFile = file;
    tools::LoadEvent load{"Scenes/Map"};
    tools::EventManager::I().Dispatch(Events::Editor_LoadScene, &load);
    EXPECT_TRUE(p->menusBar->activeSelf());
    EXPECT_TRUE(p->infoBar->activeSelf());
    EXPECT_EQ(p->sceneName->text(), "Scenes/Map");
    EXPECT_EQ(p->meshFileID->text(), "7-abc");
}

}  // namespace
}  // namespace vaskor::test
