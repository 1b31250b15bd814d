// The hex map's data layer: the default map's layout and rectangle, the
// conflict rules between node types, the node container's placement, ids,
// moves and rebuilds over a terrain, the helpers, and the gradient text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "authoring/hexmap/a_GradientSerializer.h"
#include "authoring/hexmap/a_Layout.h"
#include "authoring/hexmap/a_MapDataContainer.h"
#include "authoring/hexmap/a_Util.h"
#include "authoring/hexmap/HexMapFixture.h"
#include "engine/render/Renderer.h"

namespace {

using namespace vaskor::authoring::hexmap::HexMapEditor;
using engine::Vector2Int;
using engine::Vector3;
using engine::Vector3Int;

class HexMapDataTest : public vaskor::test::HexMapTest {};

TEST_F(HexMapDataTest, DefaultMapCoversFiveByFiveOffsetCells) {
    const a_Layout layout;
    EXPECT_FLOAT_EQ(layout.layout().size.x, 1 / 1.732f);
    EXPECT_FLOAT_EQ(layout.layout().size.y, 1 / 1.732f);
    EXPECT_EQ(layout.PosToCube({-2, 0, -2}), (Vector3Int{0, 0, 0}));
    EXPECT_EQ(layout.PosToOddq({-2, 0, -2}), (Vector2Int{0, 0}));
    EXPECT_EQ(layout.PosToCube({2, 7, 2}), (Vector3Int{4, 2, -6}));
    EXPECT_EQ(layout.PosToOddq({2, 0, 2}), (Vector2Int{4, 4}));
    EXPECT_EQ(layout.Rect(), engine::RectInt({0, 0}, {5, 5}));
    EXPECT_TRUE(layout.IsHexInMap(Vector3Int{4, 2, -6}));
    EXPECT_TRUE(layout.IsHexInMap(Vector2Int{0, 4}));
    EXPECT_FALSE(layout.IsHexInMap(Vector2Int{5, 0}));
    EXPECT_FALSE(layout.IsHexInMap(Vector3Int{-1, 0, 1}));
    // Odd columns: the offset row and the cell agree both ways.
    EXPECT_EQ(a_Layout::CubeToOddq({1, 0, -1}), (Vector2Int{1, 1}));
    EXPECT_EQ(a_Layout::CubeToOddq({-1, 0, 1}), (Vector2Int{-1, 0}));
    EXPECT_EQ(layout.QddqToCube({1, 1}), (Vector3Int{1, 0, -1}));
    const Vector3 c = layout.OddqToCenter(1, 1);
    EXPECT_FLOAT_EQ(c.x, -2 + 1.5f / 1.732f);
    EXPECT_FLOAT_EQ(c.y, 0);
    EXPECT_EQ(layout.PosToCube(c), (Vector3Int{1, 0, -1}));
    EXPECT_EQ(layout.PosToCenter(c + Vector3{0.1f, 3, -0.1f}), c);
    EXPECT_EQ(a_Layout::Distance({0, 0, 0}, {2, -3, 1}), 3);
    // A bigger, pointy map: the corner (10, 10) falls in (4, 12, -16),
    // whose offset row (by the flat rule) is 14.
    a_MapSizeSet big;
    big.mapSize = 10;
    big.origin = {0, 0};
    big.flat = false;
    const a_Layout pointy(big);
    EXPECT_EQ(pointy.PosToCube({10, 0, 10}), (Vector3Int{4, 12, -16}));
    EXPECT_EQ(pointy.Rect(), engine::RectInt({0, 0}, {5, 15}));
}

TEST_F(HexMapDataTest, OnlyTriggerAndInteractionNodesConflictAndOnlyWhenNear) {
    auto node = [](a_MapNodeType type, Vector3Int pos, std::vector<Vector3Int> area, int scale = 0) {
        a_MapNode n;
        n.type = type;
        n.pos = pos;
        n.objArea = std::move(area);
        n.nodeScale = scale;
        return n;
    };
    using T = a_MapNodeType;
    struct Case {
        const char* what;
        a_MapNode a, b;
        bool conflict;
    } cases[] = {
        {"interactions sharing a cell", node(T::Interaction, {0, 0, 0}, {{1, 0, -1}}), node(T::Interaction, {2, 0, -2}, {{-1, 0, 1}}), true},
        {"interactions side by side", node(T::Interaction, {0, 0, 0}, {}), node(T::Interaction, {1, 0, -1}, {}), false},
        {"road and interaction on one cell", node(T::Road, {0, 0, 0}, {}), node(T::Interaction, {0, 0, 0}, {}), false},
        {"trigger and interaction", node(T::Interaction, {0, 0, 0}, {}), node(T::Trigger, {0, 0, 0}, {}), true},
        {"fog and fog", node(T::Fog, {0, 0, 0}, {}), node(T::Fog, {0, 0, 0}, {}), false},
        // Overlapping areas, but farther apart than the reach allows.
        {"far apart", node(T::Interaction, {0, 0, 0}, {{3, -3, 0}}), node(T::Interaction, {3, -3, 0}, {}), false},
        {"within reach", node(T::Interaction, {0, 0, 0}, {{3, -3, 0}}, 1), node(T::Interaction, {3, -3, 0}, {}), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a_Util::CheckConflict(c.a, c.b), c.conflict) << c.what;
        EXPECT_EQ(a_Util::CheckConflict(c.b, c.a), c.conflict) << c.what << " (swapped)";
    }
    // The kinds behind them; a combined type takes the strongest entry.
    EXPECT_EQ(a_EnumTools::GetConflictType(T::Interaction, T::Interaction), a_MapNodeConflict::ConflictByNodeGroup);
    EXPECT_EQ(a_EnumTools::GetConflictType(T::Road, T::Interaction), a_MapNodeConflict::None);
    EXPECT_EQ(a_EnumTools::GetConflictType(a_EnumTools::Combain(T::Road, T::Trigger), T::Trigger),
              a_MapNodeConflict::ConflictByNodeGroup);
    EXPECT_EQ(a_EnumTools::GetConflictType(T::None, T::Interaction), a_MapNodeConflict::None);
    EXPECT_TRUE(a_EnumTools::Contain(a_EnumTools::Combain(T::Road, T::Fog), T::Fog));
    EXPECT_FALSE(a_EnumTools::Contain(a_EnumTools::Remove(a_EnumTools::Combain(T::Road, T::Fog), T::Fog), T::Fog));
}

class ContainerTest : public HexMapDataTest {
protected:
    void SetUp() override {
        HexMapDataTest::SetUp();
        owner_ = engine::GameObject::Create("map");
        box_.emplace(a_Layout(), owner_->transform(), "Interaction", true);
    }
    a_MapDataContainer& box() { return *box_; }
    static a_MapNode Rec(Vector3Int pos, int id = 0, std::string name = "n") {
        a_MapNode n;
        n.id = id;
        n.pos = pos;
        n.type = a_MapNodeType::Interaction;
        n.nodeName = std::move(name);
        return n;
    }
    engine::GameObject* owner_ = nullptr;
    std::optional<a_MapDataContainer> box_;
};

TEST_F(ContainerTest, CreatPlacesNewNodesOnFreeCellsInsideTheMap) {
    EXPECT_EQ(box().trans()->parent(), owner_->transform());
    EXPECT_EQ(box().trans()->gameObject()->name(), "Interaction");
    EXPECT_FALSE(box().IsValid());

    EXPECT_EQ(box().Creat(Rec({0, 0, 0}, 99, "a")), 0);
    EXPECT_EQ(box().Creat(Rec({1, 0, -1}, 99, "b")), 1);
    MapNode* a = box().GetNodeByPos({0, 0, 0});
    MapNode* b = box().GetNodeByPos({1, 0, -1});
    ASSERT_TRUE(a && b);
    // Fresh ids from 1, whatever the record said; the object sits on the
    // cell centre at the terrain's height, named by its offset cell.
    EXPECT_EQ(a->data.id, 1);
    EXPECT_EQ(b->data.id, 2);
    EXPECT_EQ(b->gameObject()->name(), "1_1");
    EXPECT_EQ(b->data.oddqPos, (Vector2Int{1, 1}));
    EXPECT_FLOAT_EQ(b->data.height, kGround);
    EXPECT_FLOAT_EQ(b->transform()->position().y, kGround);
    EXPECT_FLOAT_EQ(b->transform()->position().x, -2 + 1.5f / 1.732f);
    EXPECT_EQ(b->transform()->parent(), box().trans());
    // The model: a cube under the node, its renderer on.
    ASSERT_EQ(b->transform()->childCount(), 1);
    auto renderers = b->gameObject()->GetComponentsInChildren<engine::Renderer>(true);
    ASSERT_EQ(renderers.size(), 1u);
    EXPECT_TRUE(renderers[0]->enabled());
    EXPECT_EQ(box().selectionList(), (std::vector<std::string>{" 1 a (0_0)", " 2 b (1_1)"}));

    // A taken cell or one outside the map: index 0 and nothing made.
    const int children = box().trans()->childCount();
    EXPECT_EQ(box().Creat(Rec({1, 0, -1})), 0);
    EXPECT_EQ(box().Creat(Rec({-1, 0, 1})), 0);
    EXPECT_EQ(box().trans()->childCount(), children);
    EXPECT_EQ(box().GetAllNode().size(), 2u);
    EXPECT_FALSE(box().TryAdd(Rec({0, 0, 0})));
    EXPECT_TRUE(box().TryAdd(Rec({2, 0, -2})));

    // Add keeps the record's id; the smallest free id is found again.
    ASSERT_NE(box().Add(Rec({2, 0, -2}, 7, "c")), nullptr);
    EXPECT_NE(box().GetNodeByID(7), nullptr);
    EXPECT_EQ(box().GetNodeIndex(7), 2);
    engine::Ref<engine::GameObject> aObject(a->gameObject());
    box().DeleteByID(1);
    EXPECT_FALSE(aObject);
    EXPECT_EQ(box().GetNodeByPos({0, 0, 0}), nullptr);
    box().Creat(Rec({0, 0, 0}));
    EXPECT_EQ(box().GetNodeByPos({0, 0, 0})->data.id, 1);

    // Lookups of what is not there.
    EXPECT_EQ(box().GetNodeByIndex(5), nullptr);
    EXPECT_EQ(box().GetNodeByIndex(-1), nullptr);
    EXPECT_EQ(box().GetNodeByID(42), nullptr);
    EXPECT_EQ(box().GetNodeIndex(42), 0);
    EXPECT_EQ(box().GetNodeID(9), 0);
    EXPECT_FALSE(box().GetNodePos(9).has_value());
}

TEST_F(ContainerTest, IdChangesAreRefusedForUsedOrNonPositiveIds) {
    box().Creat(Rec({0, 0, 0}, 0, "a"));
    box().Creat(Rec({1, 0, -1}, 0, "b"));
    int index = 0, id = 2;
    EXPECT_FALSE(box().OnNodeIDChange(index, id));
    EXPECT_EQ(id, 1);
    id = 0;
    EXPECT_FALSE(box().OnNodeIDChange(index, id));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(box().GetNodeByIndex(0)->data.id, 1);

    id = 5;
    EXPECT_TRUE(box().OnNodeIDChange(index, id));
    EXPECT_EQ(index, 1);  // now after id 2
    EXPECT_EQ(box().GetNodeByID(5), box().GetNodeByPos({0, 0, 0}));
    EXPECT_EQ(box().GetNodeByID(1), nullptr);
    EXPECT_EQ(box().selectionList()[1], " 5 a (0_0)");
}

TEST_F(ContainerTest, ARepeatedIdIsRefusedAndLeavesNoGhost) {
    ASSERT_NE(box().Add(Rec({0, 0, 0}, 3, "a")), nullptr);
    const int children = box().trans()->childCount();
    console_->Clear();
    EXPECT_EQ(box().Add(Rec({1, 0, -1}, 3, "b")), nullptr);
    EXPECT_TRUE(console_->Contains("node id 3 is already taken"));
    EXPECT_EQ(box().trans()->childCount(), children) << "nothing made";
    EXPECT_EQ(box().GetNodeByPos({1, 0, -1}), nullptr);
    // The first node keeps its id and its cell; deleting by the id removes it
    // from both indexes.
    MapNode* a = box().GetNodeByID(3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(box().GetNodeByPos({0, 0, 0}), a);
    box().DeleteByID(3);
    EXPECT_EQ(box().GetNodeByPos({0, 0, 0}), nullptr);
    EXPECT_TRUE(box().GetAllNode().empty());

    // Two objects under the root with one id (a scene saved that way): the
    // rebuild indexes the first and removes the other's object, so nothing
    // unindexed stays in the scene.
    box().Creat(Rec({0, 0, 0}, 0, "a"));
    box().Creat(Rec({1, 0, -1}, 0, "b"));
    engine::Ref<MapNode> b(box().GetNodeByPos({1, 0, -1}));
    b->data.id = 1;
    console_->Clear();
    box().ReFreshChild();
    EXPECT_TRUE(console_->Contains("HexMapEditor.a_MapDataContainer: node id 1 is already taken in \"Interaction\"; "
                                   "the node for cell 1_1 is refused and its object removed"));
    EXPECT_FALSE(b) << "the refused object is gone";
    EXPECT_EQ(box().trans()->childCount(), 1);
    ASSERT_EQ(box().GetAllNode().size(), 1u);
    EXPECT_EQ(box().GetNodeByID(1)->data.pos, (Vector3Int{0, 0, 0}));
    EXPECT_EQ(box().GetNodeByPos({1, 0, -1}), nullptr);
    EXPECT_EQ(box().selectionList(), (std::vector<std::string>{" 1 a (0_0)"}));
    // The freed cell takes a new node; deleting by the id leaves the root
    // with that node alone.
    EXPECT_EQ(box().Creat(Rec({1, 0, -1}, 0, "c")), 1);
    box().DeleteByID(1);
    ASSERT_EQ(box().trans()->childCount(), 1);
    EXPECT_EQ(box().trans()->GetChild(0)->gameObject()->GetComponent<MapNode>(), box().GetNodeByPos({1, 0, -1}));
}

TEST_F(ContainerTest, MovingKeepsOrCarriesTheOccupiedCells) {
    a_MapNode rec = Rec({1, 0, -1});
    rec.objArea = {{0, 0, 0}};
    rec.triggerArea = {{0, 1, -1}};
    box().Creat(rec);
    box().Creat(Rec({3, -1, -2}));

    // Without its areas, by (1, -1, 0): the offsets take the move back.
    box().MoveNode(0, {2, -1, -1}, false);
    MapNode* n = box().GetNodeByPos({2, -1, -1});
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(box().GetNodeByPos({1, 0, -1}), nullptr);
    EXPECT_EQ(n->data.objArea, (std::vector<Vector3Int>{{-1, 1, 0}}));
    EXPECT_EQ(n->data.triggerArea, (std::vector<Vector3Int>{{-1, 2, -1}}));
    EXPECT_EQ(n->data.oddqPos, a_Layout::CubeToOddq({2, -1, -1}));
    EXPECT_EQ(n->gameObject()->name(), a_MapDataContainer::GetNameByPos(n->data.oddqPos));
    EXPECT_NEAR(n->transform()->position().x, box().Layout().CubeToCenter({2, -1, -1}).x, 1e-5);

    // Refused: a taken cell, outside the map, areas that would leave it.
    EXPECT_FALSE(box().TryMoveNode(0, {3, -1, -2}, false));
    EXPECT_FALSE(box().TryMoveNode(0, {-1, 0, 1}, false));
    EXPECT_TRUE(box().TryMoveNode(0, {0, 0, 0}, false));
    EXPECT_FALSE(box().TryMoveNode(0, {0, 0, 0}, true));  // its area cell (-1, 1, 0) would be outside
    box().MoveNode(0, {3, -1, -2}, false);
    EXPECT_EQ(box().GetNodeByPos({2, -1, -1}), n);
    // Staying on its own cell is allowed.
    EXPECT_TRUE(box().TryMoveNode(0, {2, -1, -1}, true));
}

TEST_F(ContainerTest, RebuildsFromItsObjectsAndClears) {
    box().Creat(Rec({0, 0, 0}, 0, "a"));
    box().Creat(Rec({1, 0, -1}, 0, "b"));
    // A second container over the same root finds the nodes again.
    a_MapDataContainer again(a_Layout(), owner_->transform(), "Interaction", true);
    again.ReFreshChild();
    EXPECT_EQ(again.trans(), box().trans());
    EXPECT_EQ(again.selectionList(), box().selectionList());
    EXPECT_EQ(again.GetNodeByID(2), box().GetNodeByPos({1, 0, -1}));

    // Renderers follow ShowModel; a hidden node stays hidden until shown.
    box().SetRenderEnable(false);
    for (MapNode* n : box().GetAllNode())
        for (auto* r : n->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) EXPECT_FALSE(r->enabled());
    box().SetRenderEnable(true);
    box().HideNode(1);
    EXPECT_FALSE(box().GetNodeByIndex(1)->gameObject()->GetComponentsInChildren<engine::Renderer>(true)[0]->enabled());
    box().UnHideNode(1);
    EXPECT_TRUE(box().GetNodeByIndex(1)->gameObject()->GetComponentsInChildren<engine::Renderer>(true)[0]->enabled());

    // A temporary copy stands on the same cell, unregistered.
    MapNode* temp = box().CreatTempNodeData(1);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->data.pos, (Vector3Int{1, 0, -1}));
    EXPECT_EQ(box().GetNodeByPos({1, 0, -1}), box().GetNodeByIndex(1));
    EXPECT_EQ(box().GetAllNode().size(), 2u);

    box().Clear();
    EXPECT_EQ(box().trans()->childCount(), 0);
    EXPECT_FALSE(box().IsValid());
    EXPECT_TRUE(box().selectionList().empty());
}

TEST_F(HexMapDataTest, HelpersReadTheTerrainAndTheNeighbourhoods) {
    engine::GameObject* parent = engine::GameObject::Create("parent");
    std::vector<engine::Ref<engine::GameObject>> kids;
    for (int i = 0; i < 4; ++i) {
        kids.emplace_back(engine::GameObject::Create("kid"));
        kids.back()->transform()->SetParent(parent->transform());
    }
    a_Util::ClearChild(parent->transform());
    EXPECT_EQ(parent->transform()->childCount(), 0);
    for (auto& k : kids) EXPECT_FALSE(k);

    engine::Quaternion rot = engine::Quaternion::Euler(10, 0, 0);
    const Vector3 on = a_Util::GetMapCollidPos({3, 9, 4}, 0.25f, rot);
    EXPECT_EQ(on, (Vector3{3, kGround + 0.25f, 4}));
    EXPECT_TRUE(engine::Approximately(rot * Vector3::up(), Vector3::up(), 1e-5f));
    EXPECT_EQ(a_Util::GetMapCollidPosAll({3, 9, 4}).size(), 1u);
    // Off the terrain, and on a terrain of another layer: unchanged.
    EXPECT_EQ(a_Util::GetMapCollidPos({300, 9, 4}, 0), (Vector3{300, 9, 4}));
    terrain_->set_layer(0);
    EXPECT_EQ(a_Util::GetMapCollidPos({3, 9, 4}, 0), (Vector3{3, 9, 4}));

    EXPECT_EQ(a_Util::GetNeighbor({0, 0, 0})[0], (Vector3Int{1, -1, 0}));
    const auto within = a_Util::GetNeighbor({1, -1, 0}, 2);
    EXPECT_EQ(within.size(), 19u);
    for (const auto& c : within) EXPECT_LE(a_Util::HexDistance(c, {1, -1, 0}), 2);
    EXPECT_EQ(a_Util::GetPointRanges({0, 0, 0}, {{1, 0, -1}}, false).size(), 2u);
    EXPECT_EQ(a_Util::GetPointRanges({0, 0, 0}, {{1, 0, -1}}, true).size(), 10u);
    EXPECT_EQ(Core::V2ToV2Int({2.5f, -1.5f}), (Vector2Int{2, -2}));

    a_MapNode n;
    n.pos = {1, 0, -1};
    n.AppendAddNodes({2, 0, -2});
    n.AppendAddNodes({2, 0, -2});
    EXPECT_EQ(n.triggerArea, (std::vector<Vector3Int>{{1, 0, -1}}));
    n.RemoveAddNodes({2, 0, -2});
    EXPECT_TRUE(n.triggerArea.empty());
    EXPECT_FALSE(n.IsValid());  // type None
}

TEST_F(HexMapDataTest, GradientTextRoundTripsAndRejectsWrongShapes) {
    engine::Gradient g;
    g.SetKeys({{{1, 0.5f, 0.25f, 1}, 0}, {{0, 0.2f, 1, 1}, 0.75f}}, {{1, 0}, {0.3125f, 1}});
    const std::string text = a_GradientSerializer::Serialize(g);
    EXPECT_EQ(text,
              "RGBA(1.000, 0.500, 0.250, 1.000)&0.000|RGBA(0.000, 0.200, 1.000, 1.000)&0.750|\n"
              "1.0000&0.000|0.3125&1.000|");
    engine::Gradient back;
    ASSERT_TRUE(a_GradientSerializer::Deserialize(text, back));
    ASSERT_EQ(back.colorKeys().size(), 2u);
    ASSERT_EQ(back.alphaKeys().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto& a = g.colorKeys()[i].color;
        const auto& b = back.colorKeys()[i].color;
        EXPECT_FLOAT_EQ(b.r, a.r);
        EXPECT_FLOAT_EQ(b.g, a.g);
        EXPECT_FLOAT_EQ(b.b, a.b);
        EXPECT_FLOAT_EQ(b.a, a.a / 255);  // the fourth number is read as 0..255
        EXPECT_FLOAT_EQ(back.colorKeys()[i].time, g.colorKeys()[i].time);
        EXPECT_FLOAT_EQ(back.alphaKeys()[i].alpha, g.alphaKeys()[i].alpha);
        EXPECT_FLOAT_EQ(back.alphaKeys()[i].time, g.alphaKeys()[i].time);
    }

    // A bad key is skipped; the wrong shape fails and leaves the gradient.
    ASSERT_TRUE(a_GradientSerializer::Deserialize("RGBA(1, 0, 0)&0.5|RGBA(0, 1, 0, 255)&x|RGBA(0, 0, 1, 255)&1|\n0.5&0|", back));
    ASSERT_EQ(back.colorKeys().size(), 1u);
    EXPECT_EQ(back.colorKeys()[0].color, (engine::Color{0, 0, 1, 1}));
    for (const char* bad : {"", "RGBA(1, 0, 0, 1)&0|", "RGBA(1, 0, 0, 1)&0\n1&0|", "RGBA(1, 0, 0, 1)&0|\n1&0"}) {
        engine::Gradient untouched = back;
        EXPECT_FALSE(a_GradientSerializer::Deserialize(bad, untouched)) << bad;
        EXPECT_EQ(untouched.colorKeys().size(), 1u);
    }
    engine::Color c;
    EXPECT_FALSE(a_GradientSerializer::TryParseColor("RGBA(1, 2)", c));
    EXPECT_EQ(c, engine::Color::white());
}

}  // namespace
