// The area mode's panel and list over the real area manager: the panel
// edits the selected area in place (fields, conditions, the default area),
// the list creates, selects and deletes areas, and the rows draw their
// values.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "authoring/editorui/EditorUiFixture.h"
#include "authoring/editorui/MapAreaEditorPanel.h"
#include "authoring/editorui/MapAreaList.h"
#include "authoring/editorui/MapAreaRows.h"
#include "authoring/editorui/RecyclingListView.h"
#include "engine/render/MeshFilter.h"

namespace vaskor::test {

// Drives the area panel and the area list through the clicks and text changes a user makes, then
// reads the result from the area objects, the area manager and the drawn rows. The two are built
// from separate trees, so what passes between them goes through shared managers and events. Panel
// tests mostly use areas that exist outside the manager, while list tests let the add button
// create them. An area has to be given to the panel with Init before its controls have something
// to edit. Selections and removals are recorded from events, so a test can tell a changed model
// from an announced change.
class MapAreaPanelTest : public EditorUiTest {
protected:
    using AreaPtr = tools::MapAreaManager::AreaPtr;
    using Events = tools::Events;
    using InputField = engine::ui::InputField;
    using Button = engine::ui::Button;

    void SetUp() override {
        // The base registers the component classes the trees below name, so it has to run before
        // Make instantiates them.
        EditorUiTest::SetUp();
        // Unlock template rows 0..2: ids 101, 102, 103.
        for (int32_t id : {101, 102, 103}) AddUnlock(id);
        panelGo_ = Make(PanelTree());
        panel_ = panelGo_->GetComponent<tools::MapAreaEditorPanel>();
        listGo_ = Make(ListTree());
        list_ = listGo_->GetComponent<tools::MapAreaList>();
        // The event carries its area as a std::any holding an AreaPtr. The any_cast needs exactly
        // that type and throws on another, while an event that is null or no ObjEvent is skipped.
        tools::EventManager::I().AddListener(Events::SELECT_MAP_AREA, [this](tools::IEvent* e) {
            auto* o = dynamic_cast<tools::ObjEvent*>(e);
            if (o) selected_.push_back(std::any_cast<AreaPtr>(o->obj));
        });
        removed_ = Count(Events::REMOVE_MAP_AREA);
    }

    // Adds one row to the unlock table and its key to the separate key list. Keys and values are
    // parallel, so both pushes belong together. Id 101 gets key "k101", which the dropdown shows,
    // and name "unlock 101", which the condition rows show.
    static void AddUnlock(int32_t id) {
        auto row = std::make_shared<tools::tpl_adventure_unlock>();
        row->tmplId = id;
        row->xId = "k" + std::to_string(id);
        // Read before the row is pushed, so it is the position the row is about to take.
        row->xIndex = tools::DataManager::I().unlocks.Count();
        row->name = "unlock " + std::to_string(id);
        row->description = "desc " + std::to_string(id);
        auto& t = tools::DataManager::I().unlocks;
        t.keys.push_back(row->xId);
        t.values.push_back(row);
        tools::DataManager::I().unlockList.push_back(row->xId);
    }

    // The panel's template: every control a child named after its field.
    static json PanelTree() {
        json fields = {{"path", "/Tools/AreaMeshes"}};
        json children = json::array();
        // Each child hangs directly under the root, so its bare name is also the path its
        // reference needs.
        for (const char* f : {"iptAreaName", "iptAreaId", "iptAreaDesc", "iptBornX", "iptBornY", "iptBornDir"}) {
            children.push_back(Node(f, json::array({Comp("Engine.UI.InputField")})));
            fields[f] = Ref(f);
        }
        for (const char* f : {"btnGoToBorn", "btnAddCondition", "btnDelCondition", "btnCreateClouds"}) {
            children.push_back(Node(f, json::array({Comp("Engine.UI.Button")})));
            fields[f] = Ref(f);
        }
        children.push_back(Node("ddConditions", json::array({Comp("Engine.UI.Dropdown")})));
        children.push_back(Node("togDefaultUnlockArea", json::array({Comp("Engine.UI.Toggle")})));
        // Rows are 30 high, so 120 shows four. The tests here put at most three rows in a view,
        // which lets Rows see the whole list.
        children.push_back(ListView("dilrConditions", tools::MapConditionItem::kClassName, 120));
        children.push_back(ListView("dilrClouds", tools::MapCloudItem::kClassName, 120));
        children.push_back(ListView("dilrScopes", tools::MapScopeItem::kClassName, 120));
        for (const char* f : {"ddConditions", "togDefaultUnlockArea", "dilrConditions", "dilrClouds", "dilrScopes"})
            fields[f] = Ref(f);
        // The fields are copied into the component here, so each reference has to be in place by
        // now.
        return Node("MapAreaEditorPanel", json::array({Comp(tools::MapAreaEditorPanel::kClassName, fields)}),
                    children, {300, 600});
    }
    // The area list's template.
    static json ListTree() {
        return Node("MapAreaList",
                    json::array({Comp(tools::MapAreaList::kClassName,
                                      {{"dilr", Ref("dilr")}, {"btnAddArea", Ref("btnAddArea")},
                                       {"btnDelArea", Ref("btnDelArea")}})}),
                    json::array({ListView("dilr", tools::MapAreaItem::kClassName, 120),
                                 Node("btnAddArea", json::array({Comp("Engine.UI.Button")})),
                                 Node("btnDelArea", json::array({Comp("Engine.UI.Button")}))}),
                    {200, 300});
    }

    // The texts of the rows in view.
    static std::vector<std::string> Rows(tools::RecyclingListView* view) {
        // Reads the row objects, not the data behind them, so it shows whether a view was really
        // redrawn. The cast is unchecked: the view's row class must derive from TextListItem.
        std::vector<std::string> out;
        for (tools::ListItem* row : view->VisibleItems()) out.push_back(static_cast<tools::TextListItem*>(row)->text());
        return out;
    }
    // A click on row i of a view.
    static void ClickRow(tools::RecyclingListView* view, size_t i) {
        // The index counts rows in view, which matches the data index only while the view is at
        // its top. A failed assertion leaves this helper, but the calling test runs on.
        auto rows = view->VisibleItems();
        ASSERT_LT(i, rows.size());
        ClickOn(static_cast<tools::TextListItem*>(rows[i])->btn.get());
    }
    // The area is not entered in the manager's list.
    static AreaPtr NewArea(int32_t id, std::string name = {}) {
        auto a = std::make_shared<tools::MapAreaData>();
        a->id = id;
        a->name = std::move(name);
        return a;
    }
    static bool Combine(tools::MapAreaEditorPanel* panel, engine::GameObject* obj) { return panel->CombineMesh(obj); }

    engine::GameObject* panelGo_ = nullptr;
    engine::GameObject* listGo_ = nullptr;
    tools::MapAreaEditorPanel* panel_ = nullptr;
    tools::MapAreaList* list_ = nullptr;
    // Selected areas in event order, kept as pointers so that a test can check identity and not
    // just equal values.
    std::vector<AreaPtr> selected_;
    std::shared_ptr<int> removed_;
};

namespace {

TEST_F(MapAreaPanelTest, InitShowsTheAreaAndEveryEditChangesItInPlace) {
    ASSERT_NE(panel_, nullptr);
    auto area = NewArea(4, "north");
    area->desc = "cold";
    area->born = {3, 5};
    area->dir = 90;
    panel_->Init(area);
    EXPECT_EQ(panel_->iptAreaName->text(), "north");
    EXPECT_EQ(panel_->iptAreaId->text(), "4");
    EXPECT_EQ(panel_->iptAreaDesc->text(), "cold");
    EXPECT_EQ(panel_->iptBornX->text(), "3");
    EXPECT_EQ(panel_->iptBornY->text(), "5");
    EXPECT_EQ(panel_->iptBornDir->text(), "90");
    EXPECT_EQ(panel_->path, "/Tools/AreaMeshes");
    ASSERT_EQ(panel_->ddConditions->options().size(), 3u);
    // Options follow the table's order and show the key: index 2 is the row of id 103.
    EXPECT_EQ(panel_->ddConditions->options()[2].text, "k103");
    EXPECT_EQ(panel_->ddConditions->value(), 0);

    panel_->iptAreaDesc->set_text("warm");
    // Spaces around a number are accepted.
    panel_->iptBornX->set_text(" 7 ");
    panel_->iptBornY->set_text("-2");
    panel_->iptBornDir->set_text("45.5");
    EXPECT_EQ(area->desc, "warm");
    EXPECT_EQ(area->born, (tools::V2Int{7, -2}));
    EXPECT_FLOAT_EQ(area->dir, 45.5f);

    // Texts that are no numbers leave the values and log an error each.
    struct Bad {
        InputField* field;
        const char* text;
    };
    // The cases cover no digits, an empty text, a fraction for a whole number, a value beyond 32
    // bits, a double sign, a value beyond float's range, and "nan", which common float parsers
    // accept.
    const Bad bad[] = {{panel_->iptBornX.get(), "abc"}, {panel_->iptBornX.get(), ""},
                       {panel_->iptBornX.get(), "1.5"}, {panel_->iptBornY.get(), "99999999999"},
                       {panel_->iptBornY.get(), "+-3"}, {panel_->iptBornDir.get(), "ten"},
                       {panel_->iptBornDir.get(), "1e99"}, {panel_->iptBornDir.get(), "nan"}};
    for (const Bad& b : bad) {
        // Cleared for each text so the count is its own. A handler that also parsed another
        // field's leftover bad text would log more than one error.
        console_->Clear();
        b.field->set_text(b.text);
        EXPECT_EQ(area->born, (tools::V2Int{7, -2})) << b.text;
        EXPECT_FLOAT_EQ(area->dir, 45.5f) << b.text;
        EXPECT_EQ(console_->Texts(engine::LogType::Error).size(), 1u) << b.text;
    }

    // Another area takes the panel, its direction included.
    auto other = NewArea(5, "south");
    // The direction field last received "nan" for the old area. Showing the new one must neither
    // write that text into it nor write 180 back into the old area, which keeps 45.5.
    other->dir = 180;
    panel_->Init(other);
    EXPECT_EQ(panel_->iptBornDir->text(), "180");
    EXPECT_EQ(panel_->iptBornX->text(), "0");
    EXPECT_FLOAT_EQ(other->dir, 180);
    EXPECT_EQ(area->name, "north");
    EXPECT_FLOAT_EQ(area->dir, 45.5f);
}

TEST_F(MapAreaPanelTest, ConditionsAreAddedOnceAndDeletedBySelection) {
    auto area = NewArea(1);
    panel_->Init(area);
    auto* view = panel_->dilrConditions.get();
    ClickOn(panel_->btnAddCondition.get());
    // The dropdown still stands on 101, so this click meets a condition the area already has.
    ClickOn(panel_->btnAddCondition.get());
    EXPECT_EQ(area->conditions, (std::vector<int32_t>{101}));
    // Skipping 102 makes list position and dropdown index differ: 103 is option 2 but condition 1.
    panel_->ddConditions->set_value(2);
    ClickOn(panel_->btnAddCondition.get());
    EXPECT_EQ(area->conditions, (std::vector<int32_t>{101, 103}));
    EXPECT_EQ(Rows(view), (std::vector<std::string>{"unlock 101", "unlock 103"}));

    ClickRow(view, 1);
    EXPECT_EQ(panel_->m_curConditionId, 103);
    ClickOn(panel_->btnDelCondition.get());
    EXPECT_EQ(area->conditions, (std::vector<int32_t>{101}));
    EXPECT_EQ(Rows(view), (std::vector<std::string>{"unlock 101"}));
    // -1 stands for no selected condition.
    EXPECT_EQ(panel_->m_curConditionId, -1);
    // A second delete without a new selection deletes nothing.
    ClickOn(panel_->btnDelCondition.get());
    EXPECT_EQ(area->conditions, (std::vector<int32_t>{101}));

    // A selection made in one area deletes nothing in the next one.
    ClickRow(view, 0);
    auto other = NewArea(2);
    // The new area also holds 101, the id just selected in the old one, so a selection that
    // survived Init would delete it here.
    other->conditions = {101, 102};
    panel_->Init(other);
    EXPECT_EQ(Rows(view), (std::vector<std::string>{"unlock 101", "unlock 102"}));
    ClickOn(panel_->btnDelCondition.get());
    EXPECT_EQ(other->conditions, (std::vector<int32_t>{101, 102}));

    // Without unlock templates the add button adds nothing.
    tools::DataManager::I().unlocks = {};
    ClickOn(panel_->btnAddCondition.get());
    EXPECT_EQ(other->conditions, (std::vector<int32_t>{101, 102}));
}

TEST_F(MapAreaPanelTest, RowsDrawTheirValues) {
    auto area = NewArea(1);
    area->conditions = {102};
    area->clouds.resize(2);
    area->clouds[0].index = 4;
    area->clouds[1].index = 7;
    panel_->Init(area);
    EXPECT_EQ(Rows(panel_->dilrClouds.get()), (std::vector<std::string>{"4", "7"}));
    EXPECT_TRUE(panel_->dilrScopes->data().empty()) << "the scopes are not filled";

    // A condition the unlock table lacks keeps the row's text.
    area->conditions = {999};
    panel_->Init(area);
    EXPECT_EQ(Rows(panel_->dilrConditions.get()), (std::vector<std::string>{"unlock 102"}));

    auto* scopes = panel_->dilrScopes.get();
    // The last two arguments come out in reverse in the row's text: 5, 3 is drawn as (3,5).
    tools::MapNodeData node = Record(12, 5, 3);
    node.name = "gate";
    // The any holds a copy of the node, so the name has to be set first.
    scopes->SetData({std::any(node)});
    scopes->Refresh();
    EXPECT_EQ(Rows(scopes), (std::vector<std::string>{"12, gate, (3,5)"}));
}

TEST_F(MapAreaPanelTest, TheDefaultUnlockToggleFollowsTheShownArea) {
    auto a = NewArea(1), b = NewArea(2);
    auto* tog = panel_->togDefaultUnlockArea.get();
    Areas().defaultUnlockArea = 0;
    panel_->Init(a);
    EXPECT_FALSE(tog->isOn());
    ClickOn(tog);
    EXPECT_EQ(Areas().defaultUnlockArea, 1);
    // The default is now 1 and this area's id is 2, so the toggle must go off, and doing so must
    // not count as the user's untick.
    panel_->Init(b);
    EXPECT_FALSE(tog->isOn());
    ClickOn(tog);
    EXPECT_EQ(Areas().defaultUnlockArea, 2);

    panel_->Init(a);
    EXPECT_FALSE(tog->isOn());
    // Ticks the box without telling the panel, so the next click is an untick. Without this step
    // the click would tick A and make it the default. Unticking an area that is not the default
    // leaves the default, 2, alone.
    tog->SetIsOnWithoutNotify(true);
    ClickOn(tog);  // unticked on A
    EXPECT_EQ(Areas().defaultUnlockArea, 2);
    panel_->Init(b);
    EXPECT_TRUE(tog->isOn());
}

TEST_F(MapAreaPanelTest, GoToBornCentresTheViewOnlyWithAnArea) {
    Cams()->SetViewState(tools::ViewState::eTop);
    // Taken after the view switch, so a camera move made by the switch is not counted. No area has
    // been given to the panel yet.
    const Vector3 before = CamPos();
    const int closes = *closeAll_;
    ClickOn(panel_->btnGoToBorn.get());
    EXPECT_TRUE(NearVec(CamPos(), before, 1e-4f));
    EXPECT_EQ(*closeAll_, closes);

    auto area = NewArea(1);
    area->born = {3, 4};
    panel_->Init(area);
    ClickOn(panel_->btnGoToBorn.get());
    // A birth point is (column, row), whereas the grid takes row first: {3, 4} becomes
    // GetPosByRowCol(4, 3). Height is left out of the comparison because the camera stays above
    // the map.
    const Vector3 cell = Grid().GetPosByRowCol(4, 3) + tools::AdventureConst::MapOffset;
    EXPECT_NEAR(CamPos().x, cell.x, 1e-3f);
    EXPECT_NEAR(CamPos().z, cell.z, 1e-3f);
}

TEST_F(MapAreaPanelTest, TheListAddsSelectsAndDeletesAreas) {
    ASSERT_NE(list_, nullptr);
    list_->Show();
    auto* view = list_->dilr.get();
    EXPECT_FALSE(list_->btnDelArea->interactable());
    for (int i = 0; i < 3; ++i) ClickOn(list_->btnAddArea.get());
    ASSERT_EQ(Areas().listArea.size(), 3u);
    EXPECT_EQ(selected_.size(), 3u) << "each new area is selected";
    EXPECT_EQ(Rows(view), (std::vector<std::string>{"1:", "2:", "3:"}));
    // Creating an area announces it as selected, yet the delete button waits for a click on a row.
    EXPECT_FALSE(list_->btnDelArea->interactable());

    // A rename in the panel redraws the list at once.
    const AreaPtr second = Areas().listArea[1];
    // Set before the row is clicked, since that click centres the view on the birth point: column
    // 6, row 2.
    second->born = {6, 2};
    panel_->Init(second);
    panel_->iptAreaName->set_text("east");
    EXPECT_EQ(Rows(view), (std::vector<std::string>{"1:", "2:east", "3:"}));

    Cams()->SetViewState(tools::ViewState::eTop);
    // Drops the three selections made by adding, so the count below belongs to the row click
    // alone.
    selected_.clear();
    ClickRow(view, 1);
    EXPECT_TRUE(list_->btnDelArea->interactable());
    EXPECT_EQ(Areas().curArea(), second);
    ASSERT_EQ(selected_.size(), 1u);
    EXPECT_EQ(selected_[0], second);
    const Vector3 cell = Grid().GetPosByRowCol(2, 6) + tools::AdventureConst::MapOffset;
    EXPECT_NEAR(CamPos().x, cell.x, 1e-3f);
    EXPECT_NEAR(CamPos().z, cell.z, 1e-3f);

    ClickOn(list_->btnDelArea.get());
    EXPECT_EQ(Rows(view), (std::vector<std::string>{"1:", "3:"}));
    EXPECT_FALSE(list_->btnDelArea->interactable());
    EXPECT_EQ(*removed_, 1) << "the current area went";
    console_->Clear();
    // Called directly because the button is disabled by now. With nothing selected it must remove
    // nothing and log no error.
    list_->OnDel();
    EXPECT_EQ(Areas().listArea.size(), 2u);
    EXPECT_TRUE(console_->Texts(engine::LogType::Error).empty());

    list_->Hide();
    EXPECT_FALSE(listGo_->activeSelf());
}

// The selection has to hold the area and not its row index. Row 1 is area 2 when clicked but area
// 3 after the first area goes, so deleting by index would leave area 2 instead of 3.
TEST_F(MapAreaPanelTest, DeleteRemovesTheSelectedAreaWhateverTheRowShowsNow) {
    list_->Show();
    auto* view = list_->dilr.get();
    for (int i = 0; i < 3; ++i) ClickOn(list_->btnAddArea.get());
    const AreaPtr second = Areas().listArea[1];
    ClickRow(view, 1);
    // The first area goes elsewhere: the selected row now shows the third.
    Areas().RemoveArea(*Areas().listArea[0]);
    // The redraw is asked of the panel; the rows read next show that it reaches the list.
    panel_->Refresh();
    EXPECT_EQ(Rows(view), (std::vector<std::string>{"2:", "3:"}));
    ClickOn(list_->btnDelArea.get());
    ASSERT_EQ(Areas().listArea.size(), 1u);
    EXPECT_EQ(Areas().listArea[0]->id, 3);
}

TEST_F(MapAreaPanelTest, CombineMeshMergesTheFiltersWhereTheyAreInTheWorld) {
    // Returns a raw pointer after its own shared_ptr is gone, so the mesh lives on through
    // KeepAsset.
    auto triangle = [](engine::Vector3 at) {
        auto m = std::make_shared<engine::Mesh>();
        m->vertices = {at, at + Vector3{1, 0, 0}, at + Vector3{0, 0, 1}};
        m->triangles = {0, 1, 2};
        return static_cast<engine::Mesh*>(engine::KeepAsset(m));
    };
    engine::GameObject* obj = engine::GameObject::Create("Clouds");
    obj->transform()->SetPosition({10, 0, 0});
    obj->AddComponent<engine::MeshFilter>()->set_sharedMesh(triangle({0, 0, 0}));
    engine::GameObject* piece = engine::GameObject::Create("Piece");
    // With false the piece keeps its local placement, so the offset set next puts it at (10, 2, 0)
    // in the world.
    piece->transform()->SetParent(obj->transform(), false);
    piece->transform()->SetLocalPosition({0, 2, 0});
    engine::Mesh* pieceMesh = triangle({0, 0, 0});
    piece->AddComponent<engine::MeshFilter>()->set_sharedMesh(pieceMesh);

    // An unreadable piece stops the merge before anything changes.
    pieceMesh->isReadable = false;
    // Kept to show that a refused merge leaves the object's mesh in place and a successful one
    // puts a new mesh there.
    engine::Mesh* own = obj->GetComponent<engine::MeshFilter>()->sharedMesh();
    EXPECT_FALSE(Combine(panel_, obj));
    EXPECT_EQ(obj->GetComponent<engine::MeshFilter>()->sharedMesh(), own);
    EXPECT_TRUE(piece->activeSelf());

    pieceMesh->isReadable = true;
    ASSERT_TRUE(Combine(panel_, obj));
    engine::Mesh* merged = obj->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(merged, own);
    ASSERT_EQ(merged->vertices.size(), 6u);
    // The piece's indices 0, 1, 2 move up by the three vertices before them.
    EXPECT_EQ(merged->triangles, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // Merged vertices are in the object's own space. Stored as world positions, they would be
    // moved by the object's 10 a second time and land at x = 20.
    EXPECT_TRUE(NearVec(obj->transform()->TransformPoint(merged->vertices[0]), {10, 0, 0}, 1e-5f));
    // Vertex 4 is the piece's second corner: (1, 0, 0) plus the offset (0, 2, 0), then the
    // object's (10, 0, 0).
    EXPECT_TRUE(NearVec(obj->transform()->TransformPoint(merged->vertices[4]), {11, 2, 0}, 1e-5f));
    EXPECT_EQ(own->vertices.size(), 3u) << "the sources stay as they were";
    // The piece's triangles are now part of the merged mesh, so it is switched off, while the
    // object that carries that mesh stays on.
    EXPECT_FALSE(piece->activeSelf());
    EXPECT_TRUE(obj->activeSelf());
}

}  // namespace
}  // namespace vaskor::test
