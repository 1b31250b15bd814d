// Map nodes on the editor's grid: ids, placement and shape, facing and
// height, dragging, triggers, the object's ring, the records handed back,
// and the refusals (no node component, a base cell off the grid).

#include <gtest/gtest.h>

#include <algorithm>

#include "authoring/CameraManager.h"
#include "authoring/MapNodeFixture.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/LayerMask.h"

namespace vaskor::test {
namespace {

using tools::AdventureConst;
using tools::MapGrid;
using tools::MapGridState;
using tools::MapNode;
using tools::V2Int;
using engine::Vector3;

::testing::AssertionResult NodeNear(Vector3 a, Vector3 b, float eps = 1e-4f) { return NearVec(a, b, eps); }

// Orders cells by row, then by column, so that two lists can be compared without regard to the
// order they were built in. Duplicates are kept, so a cell listed twice still makes the comparison
// fail.
std::vector<V2Int> Sorted(std::vector<V2Int> v) {
    std::sort(v.begin(), v.end(), [](V2Int a, V2Int b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return v;
}

using MapNodeTest = MapNodeSceneTest;

// Ids are not reused: after 1 and 2 are given out and 1 is deleted, the next node gets 3. Loading
// a file replaces the nodes and sets the next id to one above the highest loaded one.
TEST_F(MapNodeTest, IdsCountOnAndLoadedFilesSetTheNext) {
    Loaded(MapFile(10, 10));
    // Counting begins after the load, so announcements made while loading are not included.
    auto updates = Count(tools::Events::UI_NODE_LIST_UPDATE);
    MapNode* a = Nodes().CreateMapNode("", 1, 0, 0, 0, *Grid().GetGrid(2, 2));
    MapNode* b = Nodes().CreateMapNode("b", 1, 0, 0, 0, *Grid().GetGrid(3, 3));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->data.tmplId, 1);
    EXPECT_EQ(b->data.tmplId, 2);
    EXPECT_EQ(*updates, 4) << "each creation announces before and after the node joins the list";
    Nodes().DelMapNode(a);
    EXPECT_EQ(*updates, 5);
    EXPECT_EQ(Nodes().GetNode(1), nullptr);
    MapNode* c = Nodes().CreateMapNode("", 1, 0, 0, 0, *Grid().GetGrid(4, 4));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->data.tmplId, 3);
    EXPECT_EQ(Nodes().GetNode(3), c);

    auto file = MapFile(10, 10);
    file->nodes = std::vector<tools::MapNodeData>{Record(5, 1, 1), Record(9, 2, 2), Record(2, 3, 3)};
    Loaded(file);
    // NodeCount is the next id to hand out, not the number of nodes. The highest id in the file is
    // 9, so it is 10, although three nodes exist.
    EXPECT_EQ(Nodes().NodeCount, 10);
    std::vector<int32_t> ids;
    for (const auto& d : Nodes().GetNodeData()) ids.push_back(d.tmplId);
    // The records come back in ascending id order, not in the file's order 5, 9, 2. The three
    // nodes created earlier are gone.
    EXPECT_EQ(ids, (std::vector<int32_t>{2, 5, 9}));
    EXPECT_EQ(Nodes().nodeLayer()->name(), "NodeLayer");
    EXPECT_TRUE(NodeNear(Nodes().nodeLayer()->transform()->position(), {AdventureConst::MapOffset.x, 0.01f, AdventureConst::MapOffset.z}));
}

TEST_F(MapNodeTest, ANodeStandsOnItsBaseCellWithItsShape) {
    Loaded(MapFile(10, 10));
    // Cell template 3 has two parts beside the base cell, one a row up and one a column to the
    // right, so the node has three cells.
    MapNode* n = Nodes().CreateMapNode("", 3, 0, 0, 0, *Grid().GetGrid(4, 5));
    ASSERT_NE(n, nullptr);
    MapGrid* base = Grid().GetGrid(4, 5);
    EXPECT_EQ(n->baseGrid.get(), base);
    // Node and base cell refer to each other. Both links have to change together when the node
    // moves or is deleted.
    EXPECT_EQ(base->node.get(), n);
    // Records the parity of the base column: 5 is odd, so 1. It matters wherever a shape's
    // relative cells are turned into grid cells.
    EXPECT_EQ(n->offsetZ, 1);
    EXPECT_EQ(n->gameObject()->name(), "Node-1");
    EXPECT_EQ(n->gameObject()->layer(), engine::LayerMask::NameToLayer("build"));
    EXPECT_EQ(n->transform()->parent(), Nodes().nodeLayer()->transform());
    const Vector3 p = base->transform()->position();
    EXPECT_TRUE(NodeNear(n->transform()->position(), {p.x, 0.01f, p.z}));
    for (const char* child : {"Arrow", "Flag", "Shape", "Closed", "Object"}) EXPECT_NE(n->transform()->Find(child), nullptr) << child;
    EXPECT_TRUE(n->goFlag->activeSelf()) << "no object: the flag shows";

    ASSERT_EQ(n->grids.size(), 3u);
    // Names read index, column and row of the part, as in "2-1:0". The base cell comes first, as
    // "0-0:0".
    const char* names[] = {"0-0:0", "1-0:1", "2-1:0"};
    const V2Int sites[] = {{0, 0}, {0, 1}, {1, 0}};
    for (size_t i = 0; i < 3; ++i) {
        MapGrid* g = n->grids[i].get();
        EXPECT_EQ(g->gameObject()->name(), names[i]);
        EXPECT_EQ(g->col, sites[i].x);
        EXPECT_EQ(g->row, sites[i].y);
        EXPECT_EQ(g->state, MapGridState::Node);
        EXPECT_EQ(g->transform()->parent(), n->goShape->transform());
        EXPECT_FALSE(g->txtSite->gameObject()->activeSelf());
        EXPECT_EQ(g->txtValue->text(), "");
        // CalcPos takes the row first, like the grid's conversion, whereas the sites are stored
        // column first.
        EXPECT_TRUE(NodeNear(g->transform()->localPosition(), MapNode::CalcPos(sites[i].y, sites[i].x)));
    }
    // Within a shape, an odd column moves down by half a row whatever its sign. The grid's own
    // conversion differs here: it moves column -1 up.
    EXPECT_TRUE(NodeNear(MapNode::CalcPos(2, -1), {-AdventureConst::GapX, 0, 2 * AdventureConst::GapZ - AdventureConst::HalfGapZ}));
    EXPECT_EQ(MapNode::CalcRowCol(AdventureConst::GapX, 2 * AdventureConst::GapZ - AdventureConst::HalfGapZ), V2Int(1, 2));
    // The parts' offsets are added to the base as stored: (5, 4) + (0, 1) = (5, 5) and (5, 4) +
    // (1, 0) = (6, 4). The parity shift used for the ring does not enter this list.
    EXPECT_EQ(Sorted(n->GetOccupyArea()), Sorted({{5, 4}, {5, 5}, {6, 4}}));

    // A new cell template rebuilds the shape.
    n->data.SetGridType(1);
    // The rebuild reads the type from the record, so the record has to be changed first. Template
    // 1 has no parts, which leaves just the base cell.
    n->ChangeGridType();
    EXPECT_EQ(n->grids.size(), 1u);
}

TEST_F(MapNodeTest, FacingTurnsInTenDegreeStepsAndHeightKeepsTwoDecimals) {
    Loaded(MapFile(10, 10));
    MapNode* n = Nodes().CreateMapNode("", 1, 0, 0, 0, *Grid().GetGrid(4, 4));
    n->SetDir(350);
    // 350 + 10 wraps to 0, so the stored facing does not reach 360.
    n->Rotate();
    EXPECT_EQ(n->data.forward, 0);
    n->Rotate();
    EXPECT_EQ(n->data.forward, 10);
    EXPECT_NEAR(n->goDirection->transform()->localEulerAngles().y, 10, 1e-3f);
    EXPECT_NEAR(n->goObject->transform()->localEulerAngles().y, 10, 1e-3f);

    // Exact halves go to the even digit: 0.125 is 12.5 hundredths and becomes 0.12, while 0.375 is
    // 37.5 and becomes 0.38. Both are exact in binary, so they are true ties.
    const std::pair<float, float> heights[] = {{0.125f, 0.12f}, {0.375f, 0.38f}, {1.234f, 1.23f}, {-0.5f, -0.5f}};
    for (auto [in, out] : heights) {
        n->set_offsetY(in);
        EXPECT_FLOAT_EQ(n->offsetY(), out) << in;
        // Flag, arrow and object are raised together; the node's own transform is not what carries
        // the height.
        EXPECT_FLOAT_EQ(n->goFlag->transform()->localPosition().y, out);
        EXPECT_FLOAT_EQ(n->goDirection->transform()->localPosition().y, out);
        EXPECT_FLOAT_EQ(n->goObject->transform()->localPosition().y, out);
    }
    n->data.offsetY = 0.7f;
    // Writing to the record does not move anything by itself. The refresh carries the stored
    // height over to the node, and RefreshScale does the same for the scale.
    n->RefreshOffsetY();
    EXPECT_FLOAT_EQ(n->offsetY(), 0.7f);
    n->data.scale = 2;
    n->RefreshScale();
    EXPECT_TRUE(NodeNear(n->goObject->transform()->localScale(), {2, 2, 2}));
}

TEST_F(MapNodeTest, ANewNodeSitsOnTheTerrainUnderItsCell) {
    // The walk plane, raised under the map, is what the probe hits first.
    auto* plane = engine::GameObject::Create("Adventure_Walkplane");
    // The height has three decimals on purpose: the probe finds 0.456, and the node must hold the
    // rounded 0.46, both in its own offset and in its record.
    plane->transform()->SetPosition({0, 0.456f, 0});
    plane->AddComponent<engine::BoxCollider>()->size = {100, 0, 100};
    tools::CameraManager::I()->Init();
    Loaded(MapFile(10, 10));
    MapNode* n = Nodes().CreateMapNode("", 1, 0, 0, 0, *Grid().GetGrid(4, 4));
    EXPECT_FLOAT_EQ(n->offsetY(), 0.46f);
    EXPECT_FLOAT_EQ(n->data.offsetY, 0.46f);
    // A stored height wins over the probe.
    auto file = MapFile(10, 10);
    // The record's 1.5 is far from the plane's 0.46, so the result shows which of the two was
    // used.
    auto record = Record(1, 4, 4);
    record.offsetY = 1.5f;
    file->nodes = std::vector<tools::MapNodeData>{record};
    Loaded(file);
    EXPECT_FLOAT_EQ(Nodes().GetNode(1)->offsetY(), 1.5f);
}

TEST_F(MapNodeTest, DraggingPastTheEdgeLeavesNoBaseCellButTheRecordKeepsTheLast) {
    Loaded(MapFile(10, 10));
    MapNode* n = Nodes().CreateMapNode("", 1, 0, 0, 0, *Grid().GetGrid(4, 4));
    MapGrid* first = Grid().GetGrid(4, 4);
    MapGrid* to = Grid().GetGrid(6, 8);
    // A point a little off the target cell's centre snaps to it.
    n->OnMove(to->transform()->position() + Vector3{0.1f, 0, 0.1f});
    EXPECT_EQ(n->baseGrid.get(), to);
    EXPECT_EQ(to->node.get(), n);
    // The cell left behind must let go of the node, or it would still point to a node that stands
    // elsewhere.
    EXPECT_EQ(first->node.get(), nullptr);
    EXPECT_TRUE(NodeNear(n->transform()->localPosition(), tools::MapGridManager::GetPosByRowCol(6, 8)));
    EXPECT_EQ(n->data.x, 8);
    EXPECT_EQ(n->data.y, 6);

    // Column 16 is the last one. 3 units further is about 4.8 columns, which rounds to column 21,
    // outside the grid.
    n->OnMove(Grid().GetGrid(6, 16)->transform()->position() + Vector3{3, 0, 0});
    EXPECT_EQ(n->baseGrid.get(), nullptr);
    EXPECT_EQ(to->node.get(), nullptr);
    // The record still holds column 8 (x) and row 6 (y), the last valid cell, although neither the
    // node nor the cell is linked any more.
    EXPECT_EQ(n->data.x, 8);
    EXPECT_EQ(n->data.y, 6);
}

TEST_F(MapNodeTest, TriggerCellsToggleRelativeToTheBase) {
    Loaded(MapFile(10, 10));
    auto updates = Count(tools::Events::Map_Trigger_Update);
    MapNode* n = Nodes().CreateMapNode("", 1, 0, 0, 0, *Grid().GetGrid(4, 5));
    // The area is given as absolute (column, row) cells, and each entry goes through the same
    // toggle as a later click. Two entries give two updates.
    n->SetTrigger(7, {{3, 4}, {3, 4}});
    ASSERT_NE(n->trigger(), nullptr);
    EXPECT_TRUE(n->trigger()->GetTriggerArea().empty()) << "the second entry toggles the cell off";
    EXPECT_EQ(*updates, 2);
    EXPECT_EQ(n->trigger()->tmpl->name, "trigger 7");
    EXPECT_EQ(n->data.triggerId, 7);

    n->SetTrigger(0);
    EXPECT_EQ(n->trigger(), nullptr);
    n->SetTrigger(8, {});
    ASSERT_NE(n->trigger(), nullptr);
    // The base cell is filled in when the list passed is empty, not when toggling leaves the area
    // empty, as it did above.
    EXPECT_EQ(n->trigger()->GetTriggerArea(), (std::vector<V2Int>{{5, 4}})) << "an empty area holds the base cell";
    tools::MapTrigger* t = n->trigger();
    EXPECT_EQ(t->gameObject->name(), "8");
    EXPECT_EQ(t->transform->parent(), n->transform());
    MapGrid* cell = t->GetTriggerGrids().at(0);
    EXPECT_EQ(cell->state, MapGridState::Trigger);
    // Keys are built from the cell's offset to the base, so the base cell itself has key 0.
    EXPECT_EQ(cell->key, 0);
    EXPECT_FLOAT_EQ(cell->transform()->localPosition().y, 0.01f);

    n->AddTriggerArea(Grid().GetGrid(5, 6));
    n->AddTriggerArea(Grid().GetGrid(3, 5));
    t->AddTriggerArea(40, 40);  // outside the grid: ignored
    EXPECT_EQ(Sorted(t->GetTriggerArea()), Sorted({{5, 4}, {6, 5}, {5, 3}}));
    // The base is row 4, column 5, so grid cell (5, 6) is stored as offset (1, 1) and cell (3, 5)
    // as (-1, 0). Row comes first in the key, while the area lists the column first.
    EXPECT_TRUE(t->grids.contains(tools::MapTrigger::GetKey(1, 1)));
    EXPECT_TRUE(t->grids.contains(tools::MapTrigger::GetKey(-1, 0)));
    n->SetTrigger(7);  // a new id keeps the cells
    EXPECT_EQ(t, n->trigger());
    EXPECT_EQ(t->triggerId, 7);
    EXPECT_EQ(t->GetTriggerArea().size(), 3u);
    // Adding a cell that is already in the area takes it out, so three cells become two.
    n->AddTriggerArea(Grid().GetGrid(5, 6));
    EXPECT_EQ(t->GetTriggerArea().size(), 2u);

    // Triggers show and hide with the manager's switch.
    Nodes().SetTriggerVisible(false);
    EXPECT_FALSE(t->visible());
    Nodes().SetTriggerVisible(true);
    EXPECT_TRUE(t->visible());
}

// The ring is built from each shape cell's absolute cell (odd columns of a
// shape on an odd base column shift a row down) and the offset table of
// that cell's column, in the order first found, without the shape's cells.
TEST_F(MapNodeTest, RingTablesForOddAndEvenColumns) {
    // Two adjacent cells have six neighbours each. Less each other, and with the two shared
    // neighbours counted once, that makes 12 - 2 - 2 = 8 ring cells in both cases.
    Loaded(MapFile(10, 10));
    struct Case {
        int32_t row, col;
        std::vector<V2Int> ring;
    } cases[] = {
        // Odd base (col 3): the part at column 1 stands on (row 3, col 4).
        {4, 3, {{3, 5}, {4, 4}, {3, 3}, {2, 3}, {2, 4}, {5, 4}, {5, 3}, {4, 2}}},
        // Even base (col 2): the part stands on (row 4, col 3).
        {4, 2, {{2, 5}, {3, 5}, {2, 3}, {1, 4}, {1, 5}, {4, 4}, {4, 3}, {3, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.col);
        MapNode* n = Nodes().CreateMapNode("", 2, 0, 1, 7, *Grid().GetGrid(c.row, c.col));
        ASSERT_NE(n->object(), nullptr);
        EXPECT_EQ(n->offsetZ, c.col % 2);
        // The order counts, so the list is not sorted. For the odd base, the base's neighbours
        // come first, from (3, 5) to (2, 4), and the part then adds (5, 4), (5, 3) and (4, 2).
        EXPECT_EQ(n->object()->GetObjArea(), c.ring);
        EXPECT_EQ(n->GetWarnningArea(), c.ring);
        const auto& cells = n->object()->closeGrids;
        ASSERT_EQ(cells.size(), c.ring.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            const MapGrid* g = cells[i].get();
            EXPECT_EQ(g->gameObject()->name(), std::to_string(c.ring[i].x) + "-" + std::to_string(c.ring[i].y));
            EXPECT_EQ(g->state, MapGridState::Edge);
            EXPECT_EQ(g->transform()->parent(), n->goClosed->transform());
            EXPECT_TRUE(NodeNear(g->transform()->localScale(), {0.7f, 0.7f, 0.7f}));
            // Each ring cell sits over its own grid cell.
            const Vector3 want = Grid().GetGrid(c.ring[i].y, c.ring[i].x)->transform()->position();
            const Vector3 got = g->transform()->position();
            // Height is left out of the comparison, because the node layer lies slightly above the
            // grid. What must match is the place on the ground.
            EXPECT_TRUE(NodeNear({got.x, 0, got.z}, {want.x, 0, want.z}, 1e-3f)) << i;
        }
        // Having an object turns the shape's cells from Node to Object.
        for (const auto& ref : n->grids) EXPECT_EQ(ref->state, MapGridState::Object);
        // The node is removed so that the next base column starts without it.
        Nodes().DelMapNode(n);
    }
    // The model for this object could not be loaded, yet the ring checked above was built. The
    // ring depends on the shape, not on the model.
    EXPECT_TRUE(console_->Contains("无法加载资源, 交互物类型:1, 交互物id:7, path = "));
}

TEST_F(MapNodeTest, RemovingTheObjectTakesModelAndRingAndShowsTheFlag) {
    Loaded(MapFile(10, 10));
    MapNode* n = Nodes().CreateMapNode("", 1, 0, 11, 4, *Grid().GetGrid(4, 4));  // the 3-D sound cube
    ASSERT_NE(n->object(), nullptr);
    engine::Ref<engine::GameObject> cube(n->object()->res.get());
    ASSERT_TRUE(cube);
    EXPECT_EQ(cube->name(), "3DSound_4");
    EXPECT_TRUE(NodeNear(cube->transform()->localScale(), {0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(n->object()->gameObject->name(), "11-4");
    EXPECT_EQ(n->object()->transform->parent(), n->goObject->transform());
    EXPECT_FALSE(n->goFlag->activeSelf());
    // A single base cell has its six neighbours as the ring.
    EXPECT_EQ(n->object()->closeGrids.size(), 6u);
    engine::Ref<MapGrid> ring(n->object()->closeGrids[0].get());

    n->SetObject(0, 0);
    // Destruction takes effect at the frame's end, so the references are checked after a frame has
    // run.
    Frame();
    EXPECT_EQ(n->object(), nullptr);
    EXPECT_FALSE(cube);
    EXPECT_FALSE(ring);
    EXPECT_TRUE(n->goFlag->activeSelf());
    // Without an object the shape's cells return to the Node state, and the flag takes the
    // object's place.
    EXPECT_EQ(n->grids[0]->state, MapGridState::Node);
    EXPECT_EQ(n->goClosed->transform()->childCount(), 0);

    // An object whose model could not be loaded goes with its ring too.
    n->SetObject(1, 7);
    ASSERT_NE(n->object(), nullptr);
    EXPECT_EQ(n->object()->res.get(), nullptr);
    // There is no model to watch in this case, so the reference is to the object's own holder,
    // which must be destroyed as well.
    engine::Ref<engine::GameObject> shell(n->object()->gameObject.get());
    n->SetObject(0, 0);
    Frame();
    EXPECT_FALSE(shell);
    EXPECT_EQ(n->goClosed->transform()->childCount(), 0);
    EXPECT_EQ(n->goObject->transform()->childCount(), 0);
}

TEST_F(MapNodeTest, RecordsComeBackRefreshed) {
    auto file = MapFile(10, 10);
    // The record has id 4, row 4, column 4, cell template 1, object type 11 with id 2, and trigger
    // 7.
    auto record = Record(4, 4, 4, 1, 11, 2, 7);
    record.triggerArea = {{5, 5}};
    file->nodes = std::vector<tools::MapNodeData>{record};
    Loaded(file);
    MapNode* n = Nodes().GetNode(4);
    ASSERT_NE(n, nullptr);
    n->set_offsetY(0.25f);
    auto areas = Areas().CreateArea();
    // The node does not store its area when this happens. The area is looked up from the base cell
    // (4, 4) when the records are fetched.
    Areas().AddAreaScope(Areas().GetGrid(4, 4));
    const auto data = Nodes().GetNodeData();
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].triggerArea, (std::vector<V2Int>{{5, 5}}));
    // Ring, height, area and name are filled in from the live node when the records are read. The
    // record went in without a ring or a name and comes back with six cells and "Node-4".
    EXPECT_EQ(data[0].objArea, n->object()->GetObjArea());
    EXPECT_EQ(data[0].objArea.size(), 6u);
    EXPECT_FLOAT_EQ(data[0].offsetY, 0.25f);
    EXPECT_EQ(data[0].area, areas->id);
    EXPECT_EQ(data[0].name, "Node-4");

    // The visibility switches.
    Nodes().SetModelVisible(false);
    EXPECT_FALSE(n->goObject->activeSelf());
    EXPECT_FALSE(n->goClosed->activeSelf());
    EXPECT_TRUE(n->goFlag->activeSelf());
    Nodes().SetNodesVisible(false);
    EXPECT_FALSE(Nodes().nodeLayer()->activeSelf());
}

TEST_F(MapNodeTest, DeletedNodesLeaveTheirCellAndTheListAndAnAlterRequestOpensItsWindow) {
    Loaded(MapFile(10, 10));
    MapNode* n = Nodes().CreateMapNode("", 1, 7, 0, 0, *Grid().GetGrid(4, 4));
    Nodes().DelMapNode(n);
    EXPECT_EQ(Grid().GetGrid(4, 4)->node.get(), nullptr) << "a click on the cell must not reach a deleted node";
    // No frame has run since the deletion, so the node can still be read here. Its trigger is
    // dropped at once.
    EXPECT_EQ(n->trigger(), nullptr);
    EXPECT_TRUE(Nodes().nodes.empty());

    std::string opened;
    tools::EventManager::I().AddListener(tools::Events::UI_OPEN, [&opened](tools::IEvent* e) {
        // Only a UIEvent carries a window name. With another event type, opened stays empty and
        // the check below fails.
        if (auto* u = dynamic_cast<tools::UIEvent*>(e)) opened = u->name;
    });
    tools::EventManager::I().Dispatch(tools::Events::MENU_ALTER_MAP_NODE);
    EXPECT_EQ(opened, "AlterMapNodeWindow");
}

TEST_F(MapNodeTest, RecordsOffTheGridAreSkippedAndMissingShapesKeepTheBase) {
    auto file = MapFile(10, 10);
    // Row 20 lies beyond the grid's 15 rows, so the first record makes no node. The second has a
    // valid place but an unknown cell template, and is kept with its base cell alone.
    file->nodes = std::vector<tools::MapNodeData>{Record(1, 20, 3), Record(2, 4, 4, 99)};
    Loaded(file);
    EXPECT_EQ(Nodes().GetNode(1), nullptr);
    EXPECT_TRUE(console_->Contains("base cell (row 20, column 3) lies outside the grid"));
    MapNode* shapeless = Nodes().GetNode(2);
    ASSERT_NE(shapeless, nullptr);
    EXPECT_EQ(shapeless->grids.size(), 1u);
    EXPECT_TRUE(console_->Contains("no cell template 99"));
    // The next id follows the highest id among the nodes kept, 2 + 1 = 3.
    EXPECT_EQ(Nodes().NodeCount, 3);
    Frame();
    EXPECT_EQ(Nodes().nodeLayer()->transform()->childCount(), 1) << "the skipped node's copy is gone";
}

class MapNodeWithoutTemplate : public MapNodeSceneTest {
protected:
    void SetUp() override {
        // The base SetUp reads this flag when it decides whether to install the template, so it
        // has to be set first.
        withNodeTemplate_ = false;
        MapNodeSceneTest::SetUp();
    }
};

TEST_F(MapNodeWithoutTemplate, TheCubeFallbackMakesNoNodes) {
    EXPECT_TRUE(console_->Contains("无法加载路点资源, 路径: Assets/Tools/AdventureMapEditor/Prefabs/AdventureMapNode.prefab"));
    // The template is not null even after the failed load, so a null check on it does not show
    // whether nodes can be made. The missing node component is what stops the creation.
    ASSERT_NE(Nodes().prefabNode(), nullptr) << "a cube stands in";
    Loaded(MapFile(10, 10));
    auto updates = Count(tools::Events::UI_NODE_LIST_UPDATE);
    EXPECT_EQ(Nodes().CreateMapNode("", 1, 0, 0, 0, *Grid().GetGrid(4, 4)), nullptr);
    EXPECT_TRUE(console_->Contains("the node template has no com.vaskor.tools.MapNode"));
    // A refused creation uses up no id and announces nothing, so listeners do not see a node that
    // never joined the list.
    EXPECT_EQ(Nodes().NodeCount, 1);
    EXPECT_TRUE(Nodes().nodes.empty());
    EXPECT_EQ(*updates, 0);
    // The copy made from the cube is removed at the frame's end, after which the node layer has no
    // children.
    Frame();
    EXPECT_EQ(Nodes().nodeLayer()->transform()->childCount(), 0);
}

}  // namespace
}  // namespace vaskor::test
