// The trigger editor panel and the trigger-area list over real nodes: the
// node's trigger entry selected without changing the trigger, the empty
// entry removing it, the area editing switch and the hand-back to the node
// editor; the list of a node's trigger cells.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/editorui/MapTriggerEditorPanel.h"
#include "authoring/editorui/MapTriggerList.h"
#include "authoring/editorui/NodePanelFixture.h"

namespace vaskor::test {
namespace {

using tools::MapNode;
using tools::MapTriggerEditorPanel;
using tools::MapTriggerList;
using engine::ui::Button;
using engine::ui::Dropdown;
using engine::ui::InputField;

// Opens the trigger editor panel on real nodes, changes the trigger through its dropdown and
// buttons, and checks the node itself, the camera mode and the separate list of trigger cells.
// Opening must only display the node's trigger, while a later choice in the dropdown acts on the
// node at once, without a confirm. The area button hands the node to the node manager for editing,
// and confirm restores the node mode and sends the node back through the alter event. The list is
// not tied to the panel, so the tests call its Show whenever they need current rows.
class MapTriggerEditorPanelTest : public NodePanelTest {
protected:
    void SetUp() override {
        NodePanelTest::SetUp();
        engine::GameObject* go = Make(PanelTree());
        panel_ = go->GetComponent<MapTriggerEditorPanel>();
        list_ = At<MapTriggerList>(go, "TriggerList");
        ASSERT_NE(panel_, nullptr);
        ASSERT_NE(list_, nullptr);
    }
    // The panel's template, with a trigger-area list beside its controls.
    static json PanelTree() {
        json fields = json::object();
        // The list is only a child here and is not entered among the panel's fields, so the panel
        // holds no reference through which to refresh it.
        json children = json::array({TriggerListTree("TriggerList")});
        auto add = [&](std::initializer_list<const char*> names, const char* type) {
            AddControls(fields, children, names, type);
        };
        add({"iptNodeId", "iptNodeName"}, "Engine.UI.InputField");
        add({"ddTriggerId"}, "Engine.UI.Dropdown");
        add({"btnConfirm", "btnTriggerArea", "btnDelTrigger"}, "Engine.UI.Button");
        return Node("TriggerEditor", json::array({Comp(MapTriggerEditorPanel::kClassName, fields)}), children, {300, 400});
    }
    Dropdown* Dd() { return panel_->ddTriggerId.get(); }
    Button* Btn(std::string_view name) { return At<Button>(panel_->gameObject(), name); }
    std::vector<std::string> ListRows() { return Rows(list_->dilr.get()); }

    MapTriggerEditorPanel* panel_ = nullptr;
    MapTriggerList* list_ = nullptr;
};

TEST_F(MapTriggerEditorPanelTest, ANodesTriggerAtRowKSelectsEntryKPlusOneUnchanged) {
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        // The trigger id is looked up by row, 7 for row 0 and 8 for row 1, and each pass uses its
        // own column, 4 and then 6.
        MapNode* n = NodeOn(4, 4 + 2 * k, tools::DataManager::I().triggers.GetTmplId(k));
        n->AddTriggerArea(Grid().GetGrid(5, 4 + 2 * k));
        const tools::MapTrigger* before = n->trigger();
        ASSERT_NE(before, nullptr);
        // Recorded before the panel opens, to compare with the area afterwards.
        const auto area = before->GetTriggerArea();

        panel_->Init(n);
        EXPECT_EQ(Dd()->options().size(), 3u);
        EXPECT_EQ(Dd()->value(), k + 1);
        // Compares pointers, not ids: setting the dropdown while opening must not run the change
        // step, which could put a new trigger with the same id in place of the old one.
        EXPECT_EQ(n->trigger(), before);
        EXPECT_EQ(n->trigger()->triggerId, tools::DataManager::I().triggers.GetTmplId(k));
        EXPECT_EQ(n->trigger()->GetTriggerArea(), area);
        EXPECT_EQ(At<InputField>(panel_->gameObject(), "iptNodeId")->text(), std::to_string(n->data.tmplId));
        EXPECT_EQ(At<InputField>(panel_->gameObject(), "iptNodeName")->text(), n->data.name);
    }
}

TEST_F(MapTriggerEditorPanelTest, TheEmptyEntryRemovesTheTriggerAndItsCellsLeaveTheList) {
    MapNode* n = NodeOn(3, 3, 8);
    n->AddTriggerArea(Grid().GetGrid(3, 4));
    panel_->Init(n);
    list_->Show(n);
    EXPECT_FALSE(list_->isEmpty);
    EXPECT_EQ(ListRows(), Sites({{3, 3}, {3, 4}}));

    // Entry 1 is row 0, trigger 7, replacing trigger 8. The base cell and the added cell both
    // carry over, hence the count of 2 below.
    Dd()->set_value(1);  // another trigger keeps the area
    EXPECT_EQ(n->trigger()->triggerId, 7);
    EXPECT_EQ(n->trigger()->GetTriggerArea().size(), 2u);
    Dd()->set_value(0);
    EXPECT_EQ(n->trigger(), nullptr);
    EXPECT_EQ(ListRows(), Sites({{3, 3}, {3, 4}})) << "refreshed only by Show";
    list_->Show(n);
    EXPECT_TRUE(list_->isEmpty);
    EXPECT_TRUE(ListRows().empty());

    // The delete button empties the list of choices and removes the trigger.
    Dd()->set_value(2);
    // The blank entry had removed the trigger, so one is chosen again first; otherwise the delete
    // button would have nothing to prove.
    ASSERT_NE(n->trigger(), nullptr);
    ClickOn(Btn("btnDelTrigger"));
    EXPECT_EQ(n->trigger(), nullptr);
    EXPECT_TRUE(Dd()->options().empty());
}

TEST_F(MapTriggerEditorPanelTest, ANodeWithoutTriggerOrNoNodeShowsAnEmptyList) {
    MapNode* n = NodeOn(2, 2);
    list_->Show(n);
    EXPECT_TRUE(list_->isEmpty);
    EXPECT_TRUE(ListRows().empty());
    panel_->Init(n);
    // A node without a trigger selects the blank entry, and opening the panel does not create one.
    EXPECT_EQ(Dd()->value(), 0);
    EXPECT_EQ(n->trigger(), nullptr);

    // Hidden first, so the check below proves that Show activates the list even when it is given
    // no node.
    list_->gameObject()->SetActive(false);
    list_->Show(nullptr);
    EXPECT_TRUE(list_->gameObject()->activeSelf());
    EXPECT_TRUE(list_->isEmpty);
    EXPECT_TRUE(ListRows().empty());
}

TEST_F(MapTriggerEditorPanelTest, TheAreaSwitchNeedsATriggerAndConfirmHandsTheNodeBack) {
    MapNode* bare = NodeOn(2, 2);
    panel_->Init(bare);
    ClickOn(Btn("btnTriggerArea"));
    EXPECT_EQ(Cams()->modeState, ModeState::eInteractive) << "only the notice";
    EXPECT_EQ(Nodes().curNode.get(), nullptr);

    MapNode* n = NodeOn(6, 6, 7);
    panel_->Init(n);
    ClickOn(Btn("btnTriggerArea"));
    EXPECT_EQ(Cams()->modeState, ModeState::eTrigger);
    // Both parts are needed for editing: the camera mode directs the clicks, and the current node
    // says whose area they change.
    EXPECT_EQ(Nodes().curNode.get(), n);

    std::vector<MapNode*> opened;
    tools::EventManager::I().AddListener(tools::Events::ALTER_MAP_NODE, [&](tools::IEvent* e) {
        opened.push_back(tools::AnyAs<MapNode>(dynamic_cast<tools::ObjEvent*>(e)->obj));
    });
    ClickOn(Btn("btnConfirm"));
    EXPECT_EQ(Cams()->modeState, ModeState::eInteractive);
    // Exactly one event, carrying the node that was edited; the node editor is opened through this
    // same event.
    EXPECT_EQ(opened, std::vector<MapNode*>{n});
}

TEST_F(MapTriggerEditorPanelTest, SelectingACellRowCentresTheViewOnIt) {
    MapNode* n = NodeOn(1, 1, 7);
    n->AddTriggerArea(Grid().GetGrid(8, 8));
    list_->Show(n);
    ASSERT_EQ(list_->dilr->VisibleItems().size(), 2u);
    // The base cell comes first in the area, so index 1 is the added cell at (8, 8).
    tools::ListItem* far = list_->dilr->VisibleItems()[1];
    const Vector3 before = CamPos();
    ClickOn(far->GetComponent<Button>());
    EXPECT_NE(CamPos(), before);
    // The far cell is now at the view's centre.
    const Vector3 centre = Cams()->MousePos2WorldPos(kCentre);
    const Vector3 cell = Grid().GetGrid(8, 8)->transform()->position();
    // Height is set to 0 on both sides, because only the position on the ground plane matters;
    // 0.05 allows for rounding in the projection.
    EXPECT_TRUE(NearVec({centre.x, 0, centre.z}, {cell.x, 0, cell.z}, 0.05f)) << "view centre";
}

}  // namespace
}  // namespace vaskor::test
