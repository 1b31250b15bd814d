// The node editor panel over the real node, grid and camera managers: a
// node created from the panel's choices, opened and edited in alter mode,
// applied on a mode change, stopped by a bad number, deleted back to create
// mode; the recycling and plain node lists beside it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/TextForms.h"
#include "authoring/editorui/DragWindow.h"
#include "authoring/editorui/MapNodeEditorPanel.h"
#include "authoring/editorui/MapNodeList.h"
#include "authoring/editorui/NodeInfoTool.h"
#include "authoring/editorui/NodePanelFixture.h"
#include "authoring/editorui/UINodeListEvent.h"

namespace vaskor::test {
namespace {

using tools::MapNode;
using tools::MapNodeEditorPanel;
using Mode = MapNodeEditorPanel::EditorMode;
using engine::ui::Button;
using engine::ui::Dropdown;
using engine::ui::InputField;

// Builds a node editor panel from a control tree, drives it through its dropdowns, input fields
// and buttons, and reads the result back from the real node, grid and camera managers. Opening the
// panel on a cell puts it in create mode and opening it on a node puts it in alter mode; confirm
// carries the panel's values to the node, and so does a switch to another editor mode. The panel
// tests share one fixture, whose helpers look controls up by name. Two smaller fixtures then check
// the node lists, which follow the same nodes and open one on a click.
class MapNodeEditorPanelTest : public NodePanelTest {
protected:
    void SetUp() override {
        NodePanelTest::SetUp();
        // The move test fetches this window by name from the UI manager, so it has to be
        // registered under exactly this name.
        AddWindow("DragWindow", Node("DragWindow", json::array({Comp(tools::DragWindow::kClassName)})));
        panel_ = Make(PanelTree())->GetComponent<MapNodeEditorPanel>();
        ASSERT_NE(panel_, nullptr);
        alters_ = Count(tools::Events::ALTER_MAP_NODE);
    }
    // The panel's template: every control a child named as its field.
    static json PanelTree() {
        // These two fields are bound by hand because their names differ from those of their
        // children; the controls added below use one name for both.
        json fields = {{"mMapTriggerList", Ref("TriggerList")}, {"textGridSite", Ref("Site")}};
        json children = json::array({Node("Site", json::array({Comp("Engine.UI.Text")})), TriggerListTree("TriggerList")});
        auto add = [&](std::initializer_list<const char*> names, const char* type) {
            AddControls(fields, children, names, type);
        };
        add({"iptNodeId", "iptNodeName", "iptNodePosY", "iptNodeScale"}, "Engine.UI.InputField");
        add({"ddNodeType", "ddTriggerType", "ddObjectType", "ddObjectId"}, "Engine.UI.Dropdown");
        add({"btnConfirm", "btnRotate", "btnTriggerArea", "btnDelObj", "btnDelNode", "btnMove"}, "Engine.UI.Button");
        return Node("NodeEditor", json::array({Comp(MapNodeEditorPanel::kClassName, fields)}), children, {300, 600});
    }
    InputField* Ipt(std::string_view name) { return At<InputField>(panel_->gameObject(), name); }
    Dropdown* Dd(std::string_view name) { return At<Dropdown>(panel_->gameObject(), name); }
    Button* Btn(std::string_view name) { return At<Button>(panel_->gameObject(), name); }
    std::vector<std::string> TriggerRows() { return Rows(panel_->mMapTriggerList->dilr.get()); }
    // Create mode on (row, col) with the given entries, then confirm.
    MapNode* CreateOn(int row, int col, int triggerEntry = 0, int cellEntry = 0) {
        // Opening on a cell comes first: it returns the panel to create mode even if it still
        // holds an earlier node, and it fills the dropdowns whose entries are chosen next.
        panel_->Init(Grid().GetGrid(row, col));
        // Both arguments are dropdown positions, not template ids: cell entry 2 gives gridType 3,
        // and trigger entry 1 gives trigger 7.
        Dd("ddNodeType")->set_value(cellEntry);
        Dd("ddTriggerType")->set_value(triggerEntry);
        ClickOn(Btn("btnConfirm"));
        return panel_->node.get();
    }
    // Only sends the event and leaves the camera manager's modeState alone, so a changed modeState
    // after this call is the work of a listener.
    static void ModeChange(ModeState m) {
        tools::ObjEvent e{static_cast<int32_t>(m)};
        tools::EventManager::I().Dispatch(tools::Events::Editor_Mode_Change, &e);
    }
    std::vector<bool> NodeButtons() {
        std::vector<bool> out;
        // The order matters to the callers, which compare against a positional list: the fifth
        // flag is the object button, the one that stays off for a node without an object.
        for (const char* b : {"btnMove", "btnRotate", "btnDelNode", "btnTriggerArea", "btnDelObj"})
            out.push_back(Btn(b)->interactable());
        return out;
    }

    MapNodeEditorPanel* panel_ = nullptr;
    std::shared_ptr<int> alters_;
};

TEST_F(MapNodeEditorPanelTest, CreateModeOffersTheTablesAndTheNextNodeName) {
    // Set before Init, because the suggested id and name are taken from the counter when the panel
    // opens: 4 gives "4" and "Node-4".
    Nodes().NodeCount = 4;
    panel_->Init(Grid().GetGrid(3, 3));
    EXPECT_EQ(panel_->mode, Mode::Create);
    EXPECT_EQ(Dd("ddNodeType")->options().size(), 3u);
    // Three entries for two triggers: entry 0 is the blank one that means no trigger. The node
    // types have no blank, so their three entries are three real templates.
    EXPECT_EQ(Dd("ddTriggerType")->options().size(), 3u);
    EXPECT_EQ(Dd("ddTriggerType")->options()[0].text, "");
    EXPECT_EQ(Dd("ddObjectType")->options().size(), 2u);
    // The object list depends on the chosen kind, and no kind is selected yet.
    EXPECT_TRUE(Dd("ddObjectId")->options().empty());
    EXPECT_EQ(Ipt("iptNodeId")->text(), "4");
    EXPECT_EQ(Ipt("iptNodeName")->text(), "Node-4");
    EXPECT_EQ(panel_->nodeName, "Node-4");
    EXPECT_EQ(Ipt("iptNodePosY")->text(), "0");
    EXPECT_EQ(Ipt("iptNodeScale")->text(), "1");
    // Round brackets make five equal flags; in braces the 5 would be taken as an element. Without
    // a node, none of the node buttons can be used.
    EXPECT_EQ(NodeButtons(), std::vector<bool>(5, false));

    // An emptied name comes back.
    Ipt("iptNodeName")->set_text("");
    EXPECT_EQ(Ipt("iptNodeName")->text(), "Node-4");
    // The panel puts back the last name it kept and returns the focus to the field, so the user
    // can go on typing.
    EXPECT_TRUE(Ipt("iptNodeName")->isFocused());
    Ipt("iptNodeName")->set_text("Tower");
    EXPECT_EQ(panel_->nodeName, "Tower");
}

TEST_F(MapNodeEditorPanelTest, TheEmptyTriggerEntryGivesNoTriggerAndEntryIThatOfRowIMinusOne) {
    struct Case {
        int entry;
        int32_t trigger;  // 0: none
    } cases[] = {{0, 0}, {1, 7}, {2, 8}};
    // Advanced by two before each use, so the cases build on columns 3, 5 and 7 and no case reuses
    // the base cell of another.
    int col = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        MapNode* n = CreateOn(4, col += 2, c.entry, 2);
        ASSERT_NE(n, nullptr);
        EXPECT_EQ(n->data.gridType, 3);
        EXPECT_EQ(n->data.triggerId, c.trigger);  // no trigger is stored as 0, as the dialogs store it
        EXPECT_EQ(n->trigger() != nullptr, c.trigger != 0);
        // Guarded because the first case has no trigger to read. For the others the blank shifts
        // rows by one: entry 2 is row 1, which holds trigger 8.
        if (c.trigger) EXPECT_EQ(n->trigger()->triggerId, c.trigger);
        EXPECT_EQ(Nodes().GetNode(n->data.tmplId), n);
    }
}

TEST_F(MapNodeEditorPanelTest, AfterCreationThePanelAltersTheNodeWithItsDefaults) {
    panel_->Init(Grid().GetGrid(5, 5));
    Ipt("iptNodePosY")->set_text("5");  // typed in create mode: not applied
    Ipt("iptNodeScale")->set_text("3");
    Ipt("iptNodeName")->set_text("Camp");
    Dd("ddTriggerType")->set_value(1);
    ClickOn(Btn("btnConfirm"));

    MapNode* n = panel_->node.get();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->data.name, "Camp");
    EXPECT_EQ(panel_->mode, Mode::Alter);
    EXPECT_NE(n->data.offsetY, 5);
    EXPECT_EQ(n->data.scale, 1);
    // Compared with the node's own offset in the panel's text form, so the check holds whatever
    // default height a new node gets.
    EXPECT_EQ(Ipt("iptNodePosY")->text(), tools::FloatText(n->data.offsetY));
    EXPECT_EQ(Ipt("iptNodeScale")->text(), "1");
    // The extra brackets keep the commas of the list from being read as separate macro arguments.
    EXPECT_EQ(NodeButtons(), (std::vector<bool>{true, true, true, true, false})) << "no object to remove";
    // The trigger's area is its base cell until cells are added.
    EXPECT_EQ(TriggerRows(), Sites({{5, 5}}));

    // Without a trigger the list is empty.
    CreateOn(2, 2);
    EXPECT_TRUE(TriggerRows().empty());
    EXPECT_TRUE(panel_->mMapTriggerList->isEmpty);
}

TEST_F(MapNodeEditorPanelTest, AlterModeShowsTheNodeAndAModeChangeAppliesThePanelsValues) {
    // Each value should come back as a dropdown position: cell template 2 is entry 1, trigger 8 is
    // entry 2 because of the blank, object kind 1 is entry 1, and object 102 is entry 1 of the two
    // objects of that kind.
    MapNode* n = Nodes().CreateMapNode("Keep", 2, 8, 1, 102, *Grid().GetGrid(6, 4));
    // Height and scale go into the record before the panel opens, since Init is what copies them
    // into the fields.
    n->data.offsetY = 1.25f;
    n->data.scale = 2;
    panel_->Init(n);
    EXPECT_EQ(panel_->mode, Mode::Alter);
    EXPECT_EQ(Ipt("iptNodeName")->text(), "Keep");
    EXPECT_EQ(Ipt("iptNodeId")->text(), std::to_string(n->data.tmplId));
    EXPECT_EQ(Ipt("iptNodePosY")->text(), "1.25");
    EXPECT_EQ(Ipt("iptNodeScale")->text(), "2");
    EXPECT_EQ(Dd("ddNodeType")->value(), 1);
    EXPECT_EQ(Dd("ddTriggerType")->value(), 2);
    EXPECT_EQ(Dd("ddObjectType")->value(), 1);
    EXPECT_EQ(Dd("ddObjectId")->options().size(), 2u);
    EXPECT_EQ(Dd("ddObjectId")->value(), 1);
    EXPECT_EQ(NodeButtons(), std::vector<bool>(5, true));
    // In alter mode the caller passes no cell; the panel takes it from the node.
    EXPECT_EQ(panel_->grid.get(), Grid().GetGrid(6, 4));

    // From here on only the controls change. Every value differs from the node's current one, so
    // each later check can tell an applied value from an old one.
    Ipt("iptNodeName")->set_text("Renamed");
    Ipt("iptNodePosY")->set_text("2.5");
    Ipt("iptNodeScale")->set_text("0.5");
    Dd("ddNodeType")->set_value(2);
    Dd("ddTriggerType")->set_value(1);
    Dd("ddObjectType")->set_value(0);
    // Staying in the node mode applies nothing.
    ModeChange(ModeState::eInteractive);
    // The name is a good probe, being among the steps that take effect even when a later field
    // stops the confirm.
    EXPECT_EQ(n->data.name, "Keep");

    // Leaving the node mode runs the same application as the confirm button, without a click.
    ModeChange(ModeState::eNormal);
    EXPECT_EQ(n->data.name, "Renamed");
    EXPECT_EQ(n->gameObject()->name(), "Renamed");
    EXPECT_EQ(n->data.gridType, 3);
    EXPECT_EQ(n->grids.size(), 3u) << "the shape of cell template 3";
    EXPECT_EQ(n->trigger()->triggerId, 7);
    // Entry 0 of the object kinds means none, so applying it takes the existing object off the
    // node and stores kind 0.
    EXPECT_EQ(n->object(), nullptr);
    EXPECT_EQ(n->data.objectType, 0);
    EXPECT_FLOAT_EQ(n->offsetY(), 2.5f);
    EXPECT_FLOAT_EQ(n->data.scale, 0.5f);
    // Applying does not close the node: the panel stays on it, ready for further edits.
    EXPECT_EQ(panel_->mode, Mode::Alter);
}

// Confirm works in order and does not roll back: name and trigger first, then height, then scale.
// With "1.5" and "x2" the new height is kept although the scale fails; with "abc" and "3" the
// valid scale is never reached.
TEST_F(MapNodeEditorPanelTest, ABadNumberStopsTheConfirmAfterTheEarlierSteps) {
    struct Case {
        const char* height;
        const char* scale;
        float wantHeight, wantScale;
    } cases[] = {
        {"abc", "3", 0.75f, 1},  // stops at the height: the scale stays
        {"1.5", "x2", 1.5f, 1},  // stops at the scale
        {"NaN", "3", 0.75f, 1},  // not a usable height either
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height + std::string(" / ") + c.scale);
        MapNode* n = NodeOn(3, 3);
        // A starting height of 0.75 differs from both the typed 1.5 and a fallback of 0, so an
        // untouched height can be recognised.
        n->data.offsetY = 0.75f;
        n->RefreshOffsetY();
        panel_->Init(n);
        Ipt("iptNodeName")->set_text("Edited");
        Dd("ddTriggerType")->set_value(1);
        Ipt("iptNodePosY")->set_text(c.height);
        Ipt("iptNodeScale")->set_text(c.scale);
        // Emptied for each case, otherwise the message of the previous case would satisfy the
        // check below.
        console_->Clear();
        ClickOn(Btn("btnConfirm"));
        EXPECT_EQ(n->data.name, "Edited");
        ASSERT_NE(n->trigger(), nullptr);
        EXPECT_EQ(n->trigger()->triggerId, 7);
        EXPECT_FLOAT_EQ(n->offsetY(), c.wantHeight);
        EXPECT_FLOAT_EQ(n->data.scale, c.wantScale);
        EXPECT_TRUE(console_->Contains("is not a number"));
        // Frees the cell, because the next case puts its node on the same one.
        Nodes().DelMapNode(n);
    }
}

TEST_F(MapNodeEditorPanelTest, AlterInitWithoutANodeLogsAndChangesNothing) {
    panel_->Init(Grid().GetGrid(2, 3));
    Ipt("iptNodeName")->set_text("Draft");
    // The cast selects the overload for nodes; a bare nullptr would not say whether a cell or a
    // node is meant.
    panel_->Init(static_cast<MapNode*>(nullptr));
    EXPECT_TRUE(console_->Contains("打开路点编辑面板, 但是MapNode参数为空!!!"));
    EXPECT_EQ(panel_->mode, Mode::Create);
    EXPECT_EQ(panel_->grid.get(), Grid().GetGrid(2, 3));
    EXPECT_EQ(Ipt("iptNodeName")->text(), "Draft");
    // Confirming shows that the create state survived the refused call in working order, draft
    // name included.
    ClickOn(Btn("btnConfirm"));
    ASSERT_NE(panel_->node.get(), nullptr);
    EXPECT_EQ(panel_->node->data.name, "Draft");
}

TEST_F(MapNodeEditorPanelTest, DeletingTheNodeReturnsToCreateModeOnTheSameCell) {
    CreateOn(7, 2);
    engine::Ref<MapNode> first(CreateOn(7, 4));
    ASSERT_TRUE(first);
    // Copied out beforehand, because the node's record cannot be relied on once the button has
    // deleted it.
    const int32_t id = first->data.tmplId;
    ClickOn(Btn("btnDelNode"));
    EXPECT_EQ(Nodes().GetNode(id), nullptr);
    EXPECT_EQ(panel_->node.get(), nullptr);
    EXPECT_EQ(panel_->mode, Mode::Create);
    EXPECT_EQ(panel_->grid.get(), Grid().GetGrid(7, 4));
    EXPECT_EQ(Ipt("iptNodeName")->text(), "Node-" + std::to_string(Nodes().NodeCount));
    // Two nodes were created and one is left, yet the suggestion is Node-3: the counter does not
    // go down on deletion, so a number is not offered twice.
    EXPECT_EQ(Ipt("iptNodeName")->text(), "Node-3");
    EXPECT_EQ(NodeButtons(), std::vector<bool>(5, false));
    // The node buttons do nothing without a node.
    panel_->OnRotate();
    // The handlers are called directly because the buttons are switched off at this point; each
    // has to cope with a missing node by itself.
    panel_->OnDelObj();
    panel_->OnDelNode();
    EXPECT_EQ(panel_->mode, Mode::Create);
}

TEST_F(MapNodeEditorPanelTest, ObjectsAreChosenByKindAndRowAndRemovedByTheirButton) {
    panel_->Init(Grid().GetGrid(4, 4));
    // The kind must be set before the object: choosing it fills the second dropdown, which was
    // empty until then.
    Dd("ddObjectType")->set_value(1);
    EXPECT_EQ(Dd("ddObjectId")->options().size(), 2u);
    Dd("ddObjectId")->set_value(1);
    ClickOn(Btn("btnConfirm"));
    MapNode* n = panel_->node.get();
    ASSERT_NE(n, nullptr);
    ASSERT_NE(n->object(), nullptr);
    EXPECT_EQ(n->data.objectType, 1);
    // Entry 1 is the second row of this kind, and what gets stored is its id, 102, not its
    // position.
    EXPECT_EQ(n->data.objectId, 102);
    EXPECT_TRUE(Btn("btnDelObj")->interactable());

    ClickOn(Btn("btnDelObj"));
    EXPECT_EQ(n->object(), nullptr);
    // Removing the object also resets the panel's choices. Were the old kind still selected, the
    // next confirm would apply it to the node again.
    EXPECT_EQ(Dd("ddObjectType")->value(), 0);
    EXPECT_TRUE(Dd("ddObjectId")->options().empty());
    EXPECT_FALSE(Btn("btnDelObj")->interactable());
}

TEST_F(MapNodeEditorPanelTest, TriggerModeEditsTheAreaUntilConfirmOrAModeChange) {
    MapNode* bare = CreateOn(5, 5);
    ClickOn(Btn("btnTriggerArea"));  // no trigger: only the notice
    EXPECT_EQ(panel_->mode, Mode::Alter);
    EXPECT_EQ(Cams()->modeState, ModeState::eInteractive);
    ASSERT_EQ(bare->trigger(), nullptr);

    // Entry 1 gives this node trigger 7, so the same button now switches the mode instead of only
    // showing the notice.
    MapNode* n = CreateOn(5, 7, 1);
    ClickOn(Btn("btnTriggerArea"));
    EXPECT_EQ(panel_->mode, Mode::Trigger);
    EXPECT_EQ(Cams()->modeState, ModeState::eTrigger);
    // The node manager has to know whose area is being edited, hence the current node is set here
    // and cleared again when the editing ends.
    EXPECT_EQ(Nodes().curNode.get(), n);
    EXPECT_EQ(NodeButtons(), std::vector<bool>(5, false));
    n->AddTriggerArea(Grid().GetGrid(6, 7));  // what a left click on a cell does now
    ModeChange(ModeState::eTrigger);          // still editing the area
    EXPECT_EQ(panel_->mode, Mode::Trigger);

    ModeChange(ModeState::eWalkable);
    EXPECT_EQ(panel_->mode, Mode::Alter);
    // The event asked for eWalkable, but the panel ends area editing by setting the camera manager
    // back to the node mode.
    EXPECT_EQ(Cams()->modeState, ModeState::eInteractive);
    EXPECT_EQ(Nodes().curNode.get(), nullptr);
    // The base cell plus the one added above; the list was redrawn on the way back to alter mode.
    EXPECT_EQ(TriggerRows().size(), 2u);
}

TEST_F(MapNodeEditorPanelTest, MoveOpensTheDragWindowOverTheNodeAndModeChangesCloseIt) {
    MapNode* n = CreateOn(3, 6);
    ClickOn(Btn("btnMove"));
    auto* drag = dynamic_cast<tools::DragWindow*>(Ui().Get("DragWindow"));
    ASSERT_NE(drag, nullptr);
    EXPECT_EQ(drag->node.get(), n);
    // A window's parent tells whether it is open: under uiRoot it is shown, under uiHide it is
    // closed.
    EXPECT_EQ(drag->transform()->parent(), Ui().uiRoot.get());
    // The expected place is worked out independently, by projecting the world position of the
    // node's base cell to UI coordinates.
    const Vector3 at = Cams()->WorldPos2UguiPos(n->baseGrid->transform()->position());
    EXPECT_EQ(drag->rect->anchoredPosition(), (engine::Vector2{at.x, at.y}));
    ClickOn(Btn("btnRotate"));
    EXPECT_EQ(n->data.forward, 10);
    EXPECT_EQ(drag->transform()->parent(), Ui().uiRoot.get()) << "a rotation keeps it";
    ClickOn(Btn("btnConfirm"));
    EXPECT_EQ(drag->transform()->parent(), Ui().uiHide.get());
}

// The recycling node list: a row per node, redrawn on every list update;
// a row opens its node, or only moves the view once the node is gone.
class MapNodeListTest : public NodePanelTest {
protected:
    void SetUp() override {
        NodePanelTest::SetUp();
        list_ = Make(Node("NodeList", json::array({Comp(tools::MapNodeList::kClassName)}),
                          json::array({ListView("View", tools::MapNodeItem::kClassName)})))
                    ->GetComponent<tools::MapNodeList>();
        ASSERT_NE(list_, nullptr);
    }
    tools::MapNodeList* list_ = nullptr;
};

TEST_F(MapNodeListTest, RowsFollowTheNodesAndOpenThem) {
    list_->Show();
    EXPECT_TRUE(Rows(list_->dilr.get()).empty());
    MapNode* a = NodeOn(2, 3);
    NodeOn(4, 1);
    // Rows show the column before the row, so the node on row 2, column 3 reads "(3,2)". They
    // appear without a second Show, since the list follows the nodes by itself.
    EXPECT_EQ(Rows(list_->dilr.get()), (std::vector<std::string>{"1, n1, (3,2)", "2, n2, (1,4)"}));

    std::vector<MapNode*> opened;
    tools::EventManager::I().AddListener(tools::Events::ALTER_MAP_NODE, [&](tools::IEvent* e) {
        opened.push_back(tools::AnyAs<MapNode>(dynamic_cast<tools::ObjEvent*>(e)->obj));
    });
    // Taken before the click, as the click both opens the node and moves the camera.
    const Vector3 before = CamPos();
    ClickOn(list_->dilr->VisibleItems()[0]->GetComponent<Button>());
    EXPECT_EQ(opened, std::vector<MapNode*>{a});
    EXPECT_NE(CamPos(), before) << "the view moves to the node";

    // A row whose node is gone (the list not yet redrawn) only moves the view.
    tools::ListItem* stale = list_->dilr->VisibleItems()[0];
    // Erased straight from the map rather than through DelMapNode, so the row is still there to be
    // selected.
    Nodes().nodes.erase(a->data.tmplId);
    stale->Select();
    EXPECT_EQ(opened.size(), 1u);
    list_->Hide();
    EXPECT_FALSE(list_->gameObject()->activeSelf());
}

// The plain node list: rows made before its first frame, grown for new
// nodes and never shrunk after deletions.
class NodeInfoToolTest : public NodePanelTest {
protected:
    tools::NodeInfoTool* Tool() {
        // The sizes matter to the height checks: the content starts at 40 and a cell is 30 high,
        // so two rows need 60 and three need 90.
        engine::GameObject* go = Make(Node(
            "NodeInfo",
            json::array({Comp(tools::NodeInfoTool::kClassName, {{"content", Ref("Content")}, {"cellTem", Ref("Cell")}})}),
            json::array({Node("Content", json::array(), json::array(), {200, 40}),
                         Node("Cell", json::array({Comp("Engine.UI.Button")}),
                              json::array({Node("Text", json::array({Comp("Engine.UI.Text")}))}), {200, 30})})));
        return go->GetComponent<tools::NodeInfoTool>();
    }
    static float Height(const tools::NodeInfoTool* t) { return t->content->rect().height; }
    static std::string TextOf(const tools::NodeInfoCell* c) { return c->text->text(); }
    // Calls the handler directly with a record, so rows can be added for ids that have no node
    // behind them.
    static void Add(tools::NodeInfoTool* t, const tools::MapNodeData& d) {
        tools::UINodeListEvent e(d);
        t->OnAddNode(&e);
    }
    static void Del(tools::NodeInfoTool* t, const tools::MapNodeData& d) {
        tools::UINodeListEvent e(d);
        t->OnDelNode(&e);
    }
};

TEST_F(NodeInfoToolTest, TheListGrowsForNewRowsAndNeverShrinks) {
    NodeOn(1, 2);
    NodeOn(3, 4);
    tools::NodeInfoTool* tool = Tool();
    Frame();
    // The rows are keyed by node id, not by position, which is why they are looked up with 1, 2
    // and 9.
    ASSERT_EQ(tool->cells.size(), 2u);
    EXPECT_EQ(TextOf(tool->cells.at(1).get()), "2,1: n1");
    EXPECT_EQ(tool->cells.at(2)->transform()->parent(), tool->content.get());
    EXPECT_FLOAT_EQ(Height(tool), 60);

    Add(tool, Record(9, 5, 6));
    Add(tool, Record(9, 7, 7));  // a second row for the same id: refused
    ASSERT_EQ(tool->cells.size(), 3u);
    // Still the first record's cell, column before row: the refused one would have read "7,7: ".
    // The name part is empty because the record has none.
    EXPECT_EQ(TextOf(tool->cells.at(9).get()), "6,5: ");
    EXPECT_FLOAT_EQ(Height(tool), 90);

    // A Ref turns false once its object is destroyed, which lets the test see the row disappear
    // after its entry has left the map.
    engine::Ref<engine::GameObject> row(tool->cells.at(1)->gameObject());
    // The records carry cell 0,0, unlike the listed ones, so rows are found for deletion by id
    // alone.
    Del(tool, Record(1, 0, 0));
    Del(tool, Record(2, 0, 0));
    Del(tool, Record(42, 0, 0));  // not listed: nothing
    EXPECT_EQ(tool->cells.size(), 1u);
    EXPECT_FLOAT_EQ(Height(tool), 90) << "no shrinking";
    Frame();
    EXPECT_FALSE(row) << "the deleted row is gone";

    // Each frame the row shows its record; a click opens the node.
    tools::NodeInfoCell* cell = tool->cells.at(9).get();
    // Changed in place with no event sent, so only the redraw in the next frame can bring the new
    // name to the text.
    cell->data.name = "renamed";
    Frame();
    EXPECT_EQ(TextOf(cell), "6,5: renamed");
    MapNode* n = NodeOn(5, 6);
    // Id 9 was only a record, so the row is pointed at a real node for the click to find.
    cell->data.tmplId = n->data.tmplId;
    auto opened = Count(tools::Events::ALTER_MAP_NODE);
    ClickOn(cell->btn.get());
    EXPECT_EQ(*opened, 1);
}

}  // namespace
}  // namespace vaskor::test
