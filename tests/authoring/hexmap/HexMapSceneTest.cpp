// The hex-map prototype scene over a flat terrain collider on the "Terrain"
// layer and a flat navigation mesh: the map stream's redraws, projector and
// unlock areas, and the player's click, walk, path dots and follow camera.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "authoring/authoring_module.h"
#include "authoring/hexmap/HexMapFixture.h"
#include "authoring/hexmap/Player.h"
#include "authoring/hexmap/a_AdditionalMapStream.h"
#include "authoring/hexmap/a_Util.h"
#include "engine/Assets.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/animator/Animator.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Rendering.h"
#include "engine/render/Renderer.h"
#include "support/AllocationCount.h"
#include "support/AllocationCount.h"

namespace {

using namespace vaskor::authoring::hexmap::HexMapEditor;
using engine::Vector3;
using engine::Vector3Int;

// Distance over x and z alone, so a difference in height between a path point, the terrain and a
// cell centre does not count.
float Ground(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Fixture with one map stream that draws through a projector onto a material. The tests read the
// results back from those objects, so the raw pointers below stay valid only as long as a test
// does not destroy what they point at.
class MapStreamTest : public vaskor::test::HexMapTest {
protected:
    // The base SetUp comes first because nodes take their height from its terrain. The projector
    // has its material, and the stream its projector, before the frame runs, so that the first
    // redraw already has somewhere to put the overlay.
    void SetUp() override {
        HexMapTest::SetUp();
        auto* projectorObject = engine::GameObject::Create("projector");
        projector_ = projectorObject->AddComponent<engine::Projector>();
        // The shared_ptr is a temporary, so from here on the test relies on KeepAsset to hold the
        // material while it uses the raw pointer. The static_cast is valid because the object was
        // made as a Material in the same expression.
        material_ = static_cast<engine::Material*>(engine::KeepAsset(std::make_shared<engine::Material>()));
        projector_->set_material(material_);
        stream_ = engine::GameObject::Create("map")->AddComponent<a_AdditionalMapStream>();
        stream_->projector = projector_;
        Frame();  // the stream's first redraw
    }
    // Builds a trigger record with scale 3, a value other than 1, so that a test can tell whether
    // the redraw sets the scale itself. The area holds offsets from pos, not absolute cells: pos
    // (1, 0, -1) with offset (1, 0, -1) means the cell (2, 0, -2).
    static a_MapNode Unlock(Vector3Int pos, int id, std::vector<Vector3Int> area) {
        a_MapNode n;
        n.id = id;
        n.pos = pos;
        n.type = a_MapNodeType::Trigger;
        n.scale = 3;
        n.objArea = std::move(area);
        return n;
    }
    engine::Projector* projector_ = nullptr;
    engine::Material* material_ = nullptr;
    a_AdditionalMapStream* stream_ = nullptr;
};

TEST_F(MapStreamTest, RedrawByDataFillsTheMapAndCentresTheProjector) {
    a_MapSizeSet set;  // size 4 from (-2, -2)
    a_MapNode child;
    child.pos = {2, 0, -2};
    child.id = 4;
    child.type = a_MapNodeType::Interaction;
    // The unlock records come with ids 6 and 2, out of order and with gaps, so finding id 6
    // afterwards shows that the redraw keeps the ids given instead of numbering from 1.
    stream_->RedrawMapByData("scene", 3, 1001, 2, set, {{0, 0, 0}, {1, 0, -1}},
                             {Unlock({1, 0, -1}, 6, {{0, 0, 0}}), Unlock({3, 0, -3}, 2, {})}, {child});
    EXPECT_EQ(stream_->sceneName, "scene");
    EXPECT_EQ(stream_->sceneID, 1001);
    ASSERT_NE(stream_->road(), nullptr);
    EXPECT_EQ(stream_->road()->gameObject()->name(), "road");
    EXPECT_EQ(stream_->road()->data.objArea, (std::vector<Vector3Int>{{0, 0, 0}, {1, 0, -1}}));

    // Unlock areas keep their ids, stand on the terrain at scale 1.
    MapNode* u = stream_->Unlock().GetNodeByID(6);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->data.pos, (Vector3Int{1, 0, -1}));
    EXPECT_FLOAT_EQ(u->data.height, kGround);
    // The record said 3, see Unlock above.
    EXPECT_FLOAT_EQ(u->data.scale, 1);
    EXPECT_EQ(u->transform()->parent()->gameObject()->name(), "Unlock");
    // GetNode has two overloads: a Vector3Int looks up by cell, an int by index. The type is
    // spelled out here to pick the first.
    EXPECT_NE(stream_->GetNode(Vector3Int{2, 0, -2}), nullptr);
    EXPECT_EQ(stream_->GetNode(0)->data.id, 4);

    // Map size 4: orthographic size 2, 50 units above the centre (0, 0).
    EXPECT_FLOAT_EQ(projector_->orthographicSize, 2);
    EXPECT_EQ(projector_->transform()->position(), (Vector3{0, 50, 0}));
    EXPECT_EQ(material_->GetVector("_HexVector"), (engine::Vector4{1, 0, 4, 0}));
    engine::Texture2D* tex = material_->GetTexture("_MainTex");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex, stream_->Tex());
    // The larger maximum of the rectangle is 5, and the next power of two is 8.
    EXPECT_EQ(tex->width, 8);  // the rectangle (0, 0, 5, 5)
    EXPECT_EQ(tex->filterMode, engine::Texture2D::FilterMode::Point);
    // Texel (7, 7) lies beyond the 5 by 5 cells, so this checks that the background colour fills
    // the whole texture and not just the map's part.
    EXPECT_EQ(tex->GetPixel(7, 7), (engine::Color32{0, 255, 0, 0}));
    // One upload for the whole redraw, however many cells it wrote.
    EXPECT_EQ(tex->applyCount(), 1);

    // A second redraw replaces the overlay and the nodes.
    engine::Ref<engine::Texture2D> old(tex);
    // Both references are taken before the second redraw, because tex and u dangle once their
    // objects are destroyed. A Ref turns false instead, which is what the checks below read.
    engine::Ref<engine::GameObject> oldNode(u->gameObject());
    a_MapSizeSet bigger;
    bigger.mapSize = 10;
    bigger.origin = {0, 0};
    stream_->RedrawMapByData("scene", 3, 1001, 2, bigger, {}, {}, {});
    EXPECT_FALSE(old);
    EXPECT_FALSE(oldNode);
    EXPECT_TRUE(stream_->road()->data.objArea.empty());
    // Half of map size 10; the centre is the origin (0, 0) plus 5 on both axes.
    EXPECT_FLOAT_EQ(projector_->orthographicSize, 5);
    EXPECT_EQ(projector_->transform()->position(), (Vector3{5, 50, 5}));
    // The containers place by the new map.
    a_MapNode far;
    // Cell (9, 0, -9) is in offset column 9, while the default map ends at column 4. It can be
    // placed only if the container took over the new layout. The index merely has to be
    // non-negative; the lookup by cell is what proves the node exists.
    far.pos = {9, 0, -9};
    EXPECT_GT(stream_->CreatNodeData(far) + 1, 0);
    EXPECT_NE(stream_->GetNode(far.pos), nullptr);
}

TEST_F(MapStreamTest, UnlockAreaTakesCellsFromTheOtherNodes) {
    const int a = stream_->CreatUnlockData(Unlock({1, 0, -1}, 0, {}));
    // Seen from (2, 0, -2), the three offsets cover the cells (2, 0, -2), (1, 0, -1) and (3, 0,
    // -3). The first two are the ones A claims below.
    const int b = stream_->CreatUnlockData(Unlock({2, 0, -2}, 0, {{0, 0, 0}, {-1, 0, 1}, {1, 0, -1}}));
    // A takes the cell (2, 0, -2): offset (1, 0, -1) from A, (0, 0, 0) from B.
    stream_->SetUnlockArea(a, {{0, 0, 0}, {1, 0, -1}});
    // A's own list must come out as it was passed in, in the same order, since the vectors are
    // compared element by element.
    EXPECT_EQ(stream_->Unlock().GetNodeByIndex(a)->data.objArea, (std::vector<Vector3Int>{{0, 0, 0}, {1, 0, -1}}));
    // B loses (2, 0, -2) and (1, 0, -1), keeps (3, 0, -3).
    EXPECT_EQ(stream_->Unlock().GetNodeByIndex(b)->data.objArea, (std::vector<Vector3Int>{{1, 0, -1}}));
}

TEST_F(MapStreamTest, VisibilityAndNodeEditing) {
    // The lambda is called on the spot, so the record can be filled in without leaving a named
    // variable behind. It sets no id; the node gets 1, as the list entry below shows.
    const int i = stream_->CreatNodeData([] {
        a_MapNode n;
        n.pos = {1, 0, -1};
        n.nodeName = "gate";
        return n;
    }());
    stream_->RenameNodeData(i, "door");
    // An entry is a space, the id, the name and the offset cell in brackets. It is derived from
    // the node's data, so a rename has to refresh the list as well as the record.
    EXPECT_EQ(stream_->Interaction().selectionList()[0], " 1 door (1_1)");
    stream_->SetModleVisible(false);
    for (auto* r : stream_->GetNode(i)->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
        EXPECT_FALSE(r->enabled());
    // The call changes two things together: the projector component is switched off and the
    // showHex flag is cleared.
    stream_->SetPorjectVisible(false);
    EXPECT_FALSE(projector_->enabled());
    EXPECT_FALSE(stream_->showHex);
    stream_->RemoveNodeData(i);
    // Looked up by cell, because the index i no longer stands for this node once it is removed.
    EXPECT_EQ(stream_->GetNode(Vector3Int{1, 0, -1}), nullptr);
}

TEST_F(MapStreamTest, CreatTexIsAPowerOfTwoAndAtLeastOneTexel) {
    // The side comes from the rectangle's larger maximum, position plus size, rounded up to a
    // power of two. For (3, 9) that is 9, giving 16; 8 is already a power of two and stays. The
    // rectangle at -4 with size 2 ends at -2, so the side falls back to 1.
    struct Case {
        engine::RectInt rect;
        int side;
    } cases[] = {
        {{{0, 0}, {5, 5}}, 8}, {{{0, 0}, {8, 2}}, 8}, {{{0, 0}, {3, 9}}, 16},
        {{{0, 0}, {1, 1}}, 1}, {{{0, 0}, {0, 0}}, 1}, {{{-4, -4}, {2, 2}}, 1},  // maxima at 0 or less
    };
    for (const Case& c : cases) {
        engine::Texture2D* t = a_AdditionalMapStream::CreatTex(c.rect);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width, c.side) << c.rect.xMax() << " " << c.rect.yMax();
        EXPECT_EQ(t->height, c.side);
        EXPECT_EQ(t->GetPixel(0, 0), (engine::Color32{0, 255, 0, 0}));
        // The texture belongs to no stream here, so the test destroys it itself.
        engine::Object::DestroyImmediate(t);
    }
}

TEST_F(MapStreamTest, ASceneFormComesBackWithItsRoadAndNodes) {
    // Both registrations must come before Instantiate, which has to turn the type names in the
    // template into components.
    vaskor::authoring::RegisterAuthoringComponents();
    engine::RegisterRenderComponents();
    auto component = [](std::string type, nlohmann::json data) {
        engine::TemplateNode::ComponentData c;
        c.type = std::move(type);
        c.data = std::move(data);
        return c;
    };
    auto prefab = std::make_shared<engine::Prefab>();
    engine::TemplateNode& root = prefab->root;
    root.name = "hexmap";
    // The stream names its projector by object and component, and the reference must resolve to
    // the child built from this same template. Origin -3 and map size 6 put the centre at -3 + 6 /
    // 2 = 0, which the projector's position below confirms.
    root.components.push_back(component(
        "HexMapEditor.a_AdditionalMapStream",
        {{"mapSizeSet", {{"mapSize", 6}, {"origin", {-3, -3}}, {"size", 1}, {"flat", true}}},
         {"projector", {{"$object", "projector"}, {"$component", "Engine.Projector"}}},
         {"ShowModel", false},
         {"sceneName", "trial"}}));
    engine::TemplateNode proj;
    proj.name = "projector";
    proj.components.push_back(component("Engine.Projector", nlohmann::json::object()));
    engine::TemplateNode road;
    road.name = "road";
    road.components.push_back(
        component("HexMapEditor.MapNode", {{"type", 2}, {"objArea", {{0, 0, 0}, {1, 0, -1}}}}));
    engine::TemplateNode node;
    node.name = "1_1";
    // The second entry of objArea has two numbers instead of three. The whole list is then
    // dropped, including its valid first entry, while the other fields are still read. Type 16
    // comes back as Interaction.
    node.components.push_back(component(
        "HexMapEditor.MapNode", {{"id", 3}, {"pos", {1, 0, -1}}, {"nodeName", "well"}, {"type", 16},
                                 {"oddqPos", {1, 1}}, {"objArea", {{0, 0, 0}, {0, 1}}}}));
    engine::TemplateNode interaction;
    // The name has to match the container's root object: the container finds its nodes again among
    // the children of that object.
    interaction.name = "Interaction";
    interaction.children.push_back(node);
    // push_back and this assignment copy the nodes, so each one must be complete before it goes
    // into its parent; a later change to node or road would not reach the prefab.
    root.children = {proj, road, interaction};

    auto* built = engine::Instantiate(prefab.get());
    ASSERT_NE(built, nullptr);
    Frame();  // Start: the first redraw finds the nodes again
    // Taken from the built object, since the fixture's own stream is in the scene as well.
    auto* s = built->GetComponent<a_AdditionalMapStream>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->sceneName, "trial");
    EXPECT_FALSE(s->ShowModel);
    EXPECT_FLOAT_EQ(s->Layout().MapSizeSet().mapSize, 6);
    ASSERT_NE(s->projector.get(), nullptr);
    EXPECT_EQ(s->projector->transform()->parent(), built->transform());
    EXPECT_EQ(s->projector->transform()->position(), (Vector3{0, 50, 0}));
    ASSERT_NE(s->road(), nullptr);
    EXPECT_EQ(s->road()->data.objArea, (std::vector<Vector3Int>{{0, 0, 0}, {1, 0, -1}}));
    MapNode* well = s->GetNode(Vector3Int{1, 0, -1});
    ASSERT_NE(well, nullptr);
    // The saved id survives the rebuild; a newly placed node would have got 1.
    EXPECT_EQ(well->data.id, 3);
    EXPECT_EQ(well->data.type, a_MapNodeType::Interaction);
    // The malformed area is not taken.
    EXPECT_TRUE(well->data.objArea.empty());
    EXPECT_EQ(s->Interaction().selectionList(), (std::vector<std::string>{" 3 well (1_1)"}));
}

TEST_F(MapStreamTest, MapSizesThatCannotBeLaidOutAreRefusedWithTheirReason) {
    // Each set changes only the fields under test and leaves the rest at their defaults. In the
    // origin case, 3e38 and 1e38 each fit in a float but their sum does not. In the width case,
    // 1e9 x 1.732 / 0.001 is about 1.732e12 cells, far over the limit.
    const struct {
        nlohmann::json set;
        const char* reason;
    } cases[] = {
        {{{"size", 0}}, "the cell size 0 is not above 0"},
        {{{"size", -1}}, "the cell size -1 is not above 0"},
        {{{"mapSize", -4}}, "the map size -4 is below 0"},
        {{{"origin", {3e38, 0}}, {"mapSize", 1e38}}, "origin.x + mapSize is"},
        {{{"mapSize", 1e9}, {"size", 0.001}}, "a map of size 1000000000 over cells of 0.001 is 1731999917735 cells wide, more than 1048576"},
        {{{"offset", 2147483647}}, "the offset rule 2147483647 is out of range"},
        {{{"rowCol", {1e20, 4}}}, "\"rowCol\" is out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set.dump());
        // Cleared for each case, so that exactly one error can be expected: a refusal is reported
        // once, with its reason.
        console_->Clear();
        auto* s = engine::GameObject::Create("map")->AddComponent<a_AdditionalMapStream>();
        s->ApplyTemplateData(nlohmann::json{{"mapSizeSet", c.set}}, engine::TemplateScope{});
        const auto errors = console_->Texts(engine::LogType::Error);
        // An ASSERT, because errors[0] is read next and must exist.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"mapSizeSet\" refused: "), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        // The default area stays and lays out.
        EXPECT_FLOAT_EQ(s->mapSizeSet.size, 1);
        EXPECT_FLOAT_EQ(s->mapSizeSet.mapSize, 4);
        EXPECT_EQ(s->Layout().Rect().size(), (engine::Vector2Int{5, 5}));
        engine::Object::DestroyImmediate(s->gameObject());
    }

    // A redraw with such a set changes nothing; a layout built from one
    // names the reason instead of failing on infinite coordinates.
    a_MapSizeSet zero;
    zero.size = 0;
    // A marker value. It has to survive the refused call, which shows that the set is checked
    // before any of the other arguments are stored.
    stream_->sceneName = "kept";
    console_->Clear();
    stream_->RedrawMapByData("other", 1, 2, 3, zero, {}, {}, {});
    EXPECT_TRUE(console_->Contains("RedrawMapByData refused: the cell size 0 is not above 0"));
    EXPECT_EQ(stream_->sceneName, "kept");
    EXPECT_FLOAT_EQ(stream_->Layout().MapSizeSet().size, 1);
    // Ordinary comparisons with NaN are false, so a check written as "below the limit" lets it
    // through. This case requires it to be refused too.
    a_MapSizeSet nan;
    nan.origin.x = std::nanf("");
    for (const a_MapSizeSet& bad : {zero, nan}) {
        try {
            // The constructor has to throw, so the line after it runs only on failure.
            a_Layout layout(bad);
            ADD_FAILURE() << "no error";
        } catch (const std::invalid_argument& e) {
            // The message must not be the one about cube coordinates failing to add up, which
            // would mean the bad set had reached the cell arithmetic. The rfind with position 0 on
            // the next line tests that the text starts with the prefix.
            EXPECT_EQ(std::string(e.what()).find("q + r + s"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("a_Layout: ", 0), 0u) << e.what();
        }
    }
}

// The player on a map of cell size 1.1: neighbouring cell centres along
// (1, 0, -1) lie 1.1 apart, so two steps make a path of 2.2.
class PlayerTest : public vaskor::test::HexMapTest {
protected:
    // The navigation mesh is a grid of 4 by 4 squares of side 1 from (-2, -2), so it spans -2 to 2
    // on both axes, at the terrain's height. The camera gets its tag here, before MakePlayer runs
    // the player's Start; the tests never hand it to the player directly.
    void SetUp() override {
        HexMapTest::SetUp();
        a_MapSizeSet set;
        set.size = 1.1f;
        layout_.emplace(set);
        engine::NavMesh::SetData(
            engine::NavMeshData::FromGrid({-2, kGround, -2}, 4, 4, 1.0f, [](int, int) { return 0; }));
        auto* cameraObject = engine::GameObject::Create("camera");
        cameraObject->set_tag("MainCamera");
        camera_ = cameraObject->AddComponent<engine::Camera>();
        auto dot = std::make_shared<engine::Prefab>();
        dot->root.name = "dot";
        dot_ = engine::KeepAsset(dot);
    }
    // The scroll axis and the navigation mesh are set through static calls and do not belong to an
    // object of this test. They are reset here so that the next test does not start with them.
    void TearDown() override {
        engine::Input::SetAxis("Mouse ScrollWheel", 0);
        engine::NavMesh::SetData(nullptr);
        HexMapTest::TearDown();
    }
    // A cell's centre lifted to the terrain's height, so that it can serve as a standing point, a
    // click target and an expected position.
    Vector3 Centre(Vector3Int cell) const {
        Vector3 c = layout_->CubeToCenter(cell);
        c.y = kGround;
        return c;
    }
    // Builds a player with an animated model below it. The agent, the animator and the player's
    // own fields are all in place before the frame that runs Start. A second call points anim_ and
    // agent_ at the new player, so checks that use them apply to the latest one.
    Player* MakePlayer(Vector3Int cell, CellSet road) {
        auto* go = engine::GameObject::Create("player");
        go->transform()->SetPosition(Centre(cell));
        auto* model = engine::GameObject::Create("model");
        model->transform()->SetParent(go->transform(), false);
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->animationClips = {{"stand", 1, true, {}}, {"run", 1, true, {}}};
        anim_ = model->AddComponent<engine::Animator>();
        anim_->set_runtimeAnimatorController(controller);
        agent_ = go->AddComponent<engine::NavMeshAgent>();
        Player* p = go->AddComponent<Player>();
        p->layout = layout_;
        p->road = std::move(road);
        p->dot = dot_;
        Frame();  // Start
        return p;
    }
    // The point is projected with the camera's pose at this moment, which matters because the
    // camera follows the player. The button is down for a single frame and released after it, so
    // one call is one click.
    void Click(Vector3 world) {
        engine::Input::SetMousePosition(camera_->WorldToScreenPoint(world));
        engine::Input::PressKey(engine::KeyCode::Mouse0);
        Frame();
        engine::Input::ReleaseKey(engine::KeyCode::Mouse0);
    }
    // Returns the positions of the live dots, in child order. Without a path object there are
    // none. Children already marked destroyed are skipped, since they can still be listed under
    // the parent.
    std::vector<Vector3> Dots(const Player* p) const {
        std::vector<Vector3> out;
        if (!p->pathPar()) return out;
        for (engine::Transform* t : p->pathPar()->transform()->children())
            if (!t->gameObject()->IsDestroyed()) out.push_back(t->position());
        return out;
    }
    // Runs 30 frames first, so that a walk started by mistake would have time to show as a moved
    // player, a running clip or leftover dots.
    void ExpectStandingAt(const Player* p, Vector3 at) {
        Frames(30);
        EXPECT_TRUE(p->playerStop());
        EXPECT_EQ(anim_->currentStateName(), "stand");
        EXPECT_TRUE(engine::Approximately(p->transform()->position(), at, 1e-5f));
        EXPECT_TRUE(Dots(p).empty());
    }

    std::optional<a_Layout> layout_;
    engine::Camera* camera_ = nullptr;
    engine::Animator* anim_ = nullptr;
    engine::NavMeshAgent* agent_ = nullptr;
    engine::Object* dot_ = nullptr;
};

// Three neighbours in a straight line, so the only direct way from kStart to kEnd leads through
// kMid.
const Vector3Int kStart{1, 0, -1}, kMid{2, 0, -2}, kEnd{3, 0, -3};

TEST_F(PlayerTest, AClickOnAReachableRoadCellWalksThereWithDots) {
    Player* p = MakePlayer(kStart, {kStart, kMid, kEnd});
    EXPECT_TRUE(p->playerStop());
    EXPECT_EQ(anim_->currentStateName(), "stand");
    EXPECT_FLOAT_EQ(agent_->stoppingDistance, 0.2f);
    EXPECT_FLOAT_EQ(agent_->radius, 0.16f);
    EXPECT_FLOAT_EQ(agent_->height, 1);
    EXPECT_FLOAT_EQ(agent_->speed, 3);

    const Vector3 start = Centre(kStart), end = Centre(kEnd);
    ASSERT_NEAR(Ground(start, end), 2.2f, 1e-3f);
    // Off-centre inside the end cell: the walk goes to the cell's centre.
    Click(end + Vector3{0.15f, 0, -0.1f});
    EXPECT_FALSE(p->playerStop());
    EXPECT_EQ(anim_->currentStateName(), "run");
    EXPECT_TRUE(Dots(p).empty());  // drawn a frame later

    Frame();
    // Three intervals of 2.2 / 3 and four dots, from the start to the end,
    // at the start's height.
    const std::vector<Vector3> dots = Dots(p);
    ASSERT_EQ(dots.size(), 4u);
    EXPECT_TRUE(engine::Approximately(dots.front(), start, 1e-4f));
    EXPECT_TRUE(engine::Approximately(dots.back(), end, 1e-4f));
    for (size_t i = 1; i < dots.size(); ++i) {
        EXPECT_NEAR(Ground(dots[i - 1], dots[i]), 0.7333f, 1e-3f);
        EXPECT_FLOAT_EQ(dots[i].y, start.y);
    }
    // The destination is the centre itself, neither the clicked point nor the place where the
    // agent will stop.
    EXPECT_TRUE(engine::Approximately(p->destination(), end, 1e-4f));

    // The agent stops 0.2 short (its stopping distance, above the 0.1 that
    // counts as arrived): the player stands there, in the end cell.
    Frames(30);
    EXPECT_TRUE(p->playerStop());
    EXPECT_EQ(anim_->currentStateName(), "stand");
    EXPECT_NEAR(Ground(p->transform()->position(), end), 0.2f, 1e-3f);
    // Cell centres are 1.1 apart, so the border is 0.55 from the centre and a stop 0.2 short is
    // still inside the end cell.
    EXPECT_EQ(layout_->PosToCube(p->transform()->position()), kEnd);
    EXPECT_TRUE(Dots(p).empty());
}

TEST_F(PlayerTest, ClicksOffTheRoadOrUnreachableLeaveThePlayerStanding) {
    {
        SCOPED_TRACE("empty road");
        Player* p = MakePlayer(kStart, {});
        Click(Centre(kMid));
        ExpectStandingAt(p, Centre(kStart));
        // Removed before the next player is made, so that two players do not react to the same
        // clicks.
        engine::Object::DestroyImmediate(p->gameObject());
    }
    {
        SCOPED_TRACE("a road cell reached only over a non-road cell");
        // kStart and kEnd are two steps apart and kMid, between them, is missing from the set.
        Player* p = MakePlayer(kStart, {kStart, kEnd});
        Click(Centre(kEnd));
        ExpectStandingAt(p, Centre(kStart));
        // Not road at all, and the player's own cell.
        Click(Centre(kMid));
        ExpectStandingAt(p, Centre(kStart));
        Click(Centre(kStart));
        ExpectStandingAt(p, Centre(kStart));
        // A click that misses the terrain.
        terrain_->set_layer(0);
        p->road.insert(kMid);
        Click(Centre(kMid));
        ExpectStandingAt(p, Centre(kStart));
    }
}

TEST_F(PlayerTest, AGapOfZeroWalksWithoutDots) {
    Player* p = MakePlayer(kStart, {kStart, kMid});
    // The gap is the spacing of the dots. At zero the path cannot be divided into intervals, so
    // the dots are left out while the walk goes on as usual.
    p->gap = 0;
    Click(Centre(kMid));
    // Dots appear a frame after the click, so the empty list means something only after this
    // frame.
    Frame();
    EXPECT_FALSE(p->playerStop());
    EXPECT_TRUE(Dots(p).empty());
    Frames(30);
    EXPECT_TRUE(p->playerStop());
}

TEST_F(PlayerTest, ASteadyWalkingFrameAllocatesNothing) {
    Player* p = MakePlayer(kStart, {kStart, kMid, kEnd});
    Click(Centre(kEnd));
    // Starting the walk and creating the dots may allocate, so both are over before the counting
    // begins.
    Frames(2);  // the dots are drawn
    vaskor::test::AllocationCount counted;
    Frames(5);
    EXPECT_EQ(counted.Stop(), 0);
    // Confirms that the counted frames were walking frames; a player that had already arrived
    // would make the zero meaningless.
    EXPECT_FALSE(p->playerStop());
}

TEST_F(PlayerTest, TheCameraFollowsGlidesAfterAScrollAndSnaps) {
    Player* p = MakePlayer(kStart, {kStart});
    EXPECT_FLOAT_EQ(camera_->fieldOfView(), 60);
    // Start puts the camera straight on its point, without a glide.
    EXPECT_TRUE(engine::Approximately(camera_->transform()->position(), p->CameraPoint(), 1e-4f));
    EXPECT_TRUE(engine::Approximately(camera_->transform()->forward(),
                                      engine::Quaternion::Euler(55, 0, 0) * Vector3::forward(), 1e-5f));
    // 7.5 behind along the camera's forward axis.
    EXPECT_NEAR((p->transform()->position() - camera_->transform()->position()).Magnitude(), 7.5f, 1e-4f);
    EXPECT_TRUE(p->camStop());

    // Scrolling forward brings it closer: 0.1 x 20 x dt x 20 = 1.333 at 30 frames a second.
    const double dt = 1.0 / 30.0;
    engine::Input::SetAxis("Mouse ScrollWheel", 0.1f);
    const Vector3 before = camera_->transform()->position();
    Frame(dt);
    // Back to zero after one frame, or the later frames would go on changing the distance.
    engine::Input::SetAxis("Mouse ScrollWheel", 0);
    EXPECT_NEAR(p->distance, 7.5f - 0.1f * 20 * dt * 20, 1e-4f);
    EXPECT_FALSE(p->camStop());
    // It glides 10 units a second towards the new point...
    EXPECT_NEAR((camera_->transform()->position() - before).Magnitude(), 10 * dt, 1e-4f);
    // The distance left is tested before the camera moves. The first frame went from 1.333 to 1.0,
    // this one ends at 0.667, and the third starts there and glides on to 0.333. The fourth finds
    // 0.333, below 20 x dt = 0.667, and snaps.
    Frame(dt);
    EXPECT_FALSE(p->camStop());
    Frame(dt);
    EXPECT_FALSE(p->camStop());  // 0.667 left: not closer than 20 x dt
    // ...and snaps when closer than 20 x dt.
    Frame(dt);
    EXPECT_TRUE(p->camStop());
    EXPECT_TRUE(engine::Approximately(camera_->transform()->position(), p->CameraPoint(), 1e-4f));
}

}  // namespace
