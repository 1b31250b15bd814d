// The curved line, the map drag and the geometry scenes' components, over a
// booted engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/lua/LuaState.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/CountingAllocator.h"
#include "support/EngineFixture.h"
#include "ui/layers/LuaHelper.h"
#include "worldmap/geometry/DrawBeizerLine.h"
#include "worldmap/geometry/GeometryDebugComponents.h"
#include "worldmap/geometry/WorldMapDrag.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace vaskor::worldmap;

// Compares each axis within 1e-4, since curve points and directions come out of float arithmetic;
// what names the value in a failure.
void ExpectComponentNear(Vector3 got, Vector3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// Two end objects 10 apart on the x axis and a line object with its renderer. The ends, height and
// sample count are set after the component is added but before any frame runs, so the first frame
// already has its full input.
class DrawBeizerLineTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        from_ = GameObject::Create("From");
        to_ = GameObject::Create("To");
        to_->transform()->SetPosition({10, 0, 0});
        auto* obj = GameObject::Create("Line");
        renderer_ = obj->AddComponent<engine::LineRenderer>();
        line_ = obj->AddComponent<DrawBeizerLine>();
        line_->_startPoint = from_;
        line_->_endPoint = to_;
        line_->addHeight = 1;
        line_->set_numsPos(4);
    }
    GameObject* from_ = nullptr;
    GameObject* to_ = nullptr;
    engine::LineRenderer* renderer_ = nullptr;
    DrawBeizerLine* line_ = nullptr;
};

TEST_F(DrawBeizerLineTest, FrameDrawsTheCurveAboveTheTwoObjects) {
    Frame();
    // Control (5, 6, 0): the midpoint raised by distance / 2 + addHeight.
    const std::vector<Vector3> want = {{0, 0, 0}, {0, 0, 0}, {2.5f, 2.25f, 0}, {5, 3, 0}, {7.5f, 2.25f, 0}, {10, 0, 0}};
    // Four samples make six points: the start, then the samples at t = 0, 0.25, 0.5 and 0.75, then
    // the end. That is why the start appears twice. At t = 0.25, x = 0.375 * 5 + 0.0625 * 10 = 2.5
    // and y = 0.375 * 6 = 2.25.
    ASSERT_EQ(line_->_poss.size(), want.size());
    ASSERT_EQ(renderer_->positionCount(), 6);
    for (size_t i = 0; i < want.size(); ++i) {
        ExpectComponentNear(line_->_poss[i], want[i], "point " + std::to_string(i));
        ExpectComponentNear(renderer_->GetPosition(static_cast<int>(i)), want[i], "drawn point " + std::to_string(i));
    }
    // Drawing also turns the two end objects towards each other.
    ExpectComponentNear(from_->transform()->forward(), {1, 0, 0}, "start faces the end");
    ExpectComponentNear(to_->transform()->forward(), {-1, 0, 0}, "end faces the start");

    // A centre object moves the control point to the midpoint plus its position.
    auto* centre = GameObject::Create("Centre");
    centre->transform()->SetPosition({0, 2, 0});
    // The control point is now (5, 0, 0) + (0, 2, 0) = (5, 2, 0), without the distance and
    // addHeight terms, so the middle sample has y = 0.5 * 2 = 1.
    line_->_centerControl = centre;
    line_->Draw();
    ExpectComponentNear(line_->_poss[3], {5, 1, 0}, "middle sample with a centre");

    // Without an end nothing is redrawn.
    line_->_endPoint = nullptr;
    // One sample would make three points, so a count that stays at 6 shows that Draw left the
    // renderer alone.
    line_->set_numsPos(1);
    line_->Draw();
    EXPECT_EQ(renderer_->positionCount(), 6);
    // Both ends of the range are guarded: a negative count and one above kMaxSamples throw.
    EXPECT_THROW(line_->set_numsPos(-1), std::invalid_argument);
    EXPECT_THROW(line_->set_numsPos(DrawBeizerLine::kMaxSamples + 1), std::invalid_argument);
}

// A repeated draw with unchanged settings must reuse its buffers. The frame and the first Draw
// come before the counter exists, so that allocations made while the buffers grow are not counted.
TEST_F(DrawBeizerLineTest, SteadyFrameAllocatesNothing) {
    Frame();
    line_->Draw();
    vaskor::test::AllocationCount counted;
    line_->Draw();
    line_->Draw();
    EXPECT_EQ(counted.Stop(), 0);
}

// A 1920 x 1080 overlay UI root whose scaler names an 800 x 600 reference,
// and a 2000 x 1000 map picture on it.
class WorldMapDragTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::Set(1920, 1080, 320);
        root_ = engine::ui::CreateUIObject("UIRoot");
        root_->AddComponent<engine::ui::Canvas>();
        auto* scaler = root_->AddComponent<engine::ui::CanvasScaler>();
        scaler->referenceResolution = {800, 600};
        // The hook captures this fixture and hands out root_ as the UI root. It has to be in place
        // before the frame that ends the set-up.
        GameObject::Create("App")->AddComponent<vaskor::ui::LuaHelper>()->hooks.uiRoot = [this] { return root_; };
        map_ = engine::ui::GetRectTransform(engine::ui::CreateUIObject("Map", root_->transform()));
        map_->SetSizeDelta({2000, 1000});
        map_->SetAnchoredPosition({10, 20});
        drag_ = root_->AddComponent<WorldMapDrag>();
        drag_->canvas = engine::ui::GetRectTransform(root_);
        drag_->imgRect = map_;
        // After this frame the component has its panelSize, which the tests below rely on.
        Frame();
    }
    void TearDown() override {
        // LuaHelper and Screen keep static state. Both are reset so that neither the hook into
        // this fixture nor the screen size carries over to later tests.
        vaskor::ui::LuaHelper::ResetStatics();
        EngineTest::TearDown();
        engine::Screen::Reset();
    }
    // A pointer event with nothing but a screen position, in pixels from the lower left corner.
    static engine::ui::PointerEventData At(float x, float y) {
        engine::ui::PointerEventData e;
        e.position = {x, y};
        return e;
    }
    GameObject* root_ = nullptr;
    engine::ui::RectTransform* map_ = nullptr;
    WorldMapDrag* drag_ = nullptr;
};

TEST_F(WorldMapDragTest, ClampTakesTheSecondBoundWhenBothApply) {
    // The limit is half the picture less the whole panel. For y that is 500 - 600 = -100, which
    // puts the upper bound below the lower one; the lower bound, applied last, then decides.
    const Vector2 size{2000, 1000}, panel{800, 600};
    struct Case {
        Vector2 in, out;
    };
    // x: at most 1000 - 800 = 200, at least -200; y: at most -100 but at
    // least 100, so every y ends at 100.
    const Case cases[] = {{{500, 0}, {200, 100}}, {{-500, -300}, {-200, 100}}, {{150, 400}, {150, 100}}};
    for (const Case& c : cases) EXPECT_EQ(WorldMapDrag::Clamp(c.in, size, panel), c.out);
}

TEST_F(WorldMapDragTest, PointerDownCatchesTheMapAndDragsCarryIt) {
    // The panel size is the scaler's reference resolution, not the 1920 x 1080 screen.
    EXPECT_EQ(drag_->panelSize, (Vector2{800, 600}));
    // This state dies at the end of the test, before TearDown, so the component holding one of its
    // functions is destroyed within the test.
    engine::lua::LuaState lua;
    lua.OpenLibs();
    lua.DoString("downs = 0; args = 0; function onDown(...) downs = downs + 1; args = args + select('#', ...) end");
    engine::lua::LuaFunction fn = lua.GetFunction("onDown");
    drag_->set_pointerDown(fn);

    auto down = At(1000, 600);  // (40, 60) from the panel's centre
    drag_->OnPointerDown(down);
    // The offset is the map's position less the pointer's: (10, 20) - (40, 60) = (-30, -40). Later
    // drags add it to the pointer, so the map keeps its place under the finger.
    EXPECT_EQ(drag_->offset, (Vector2{-30, -40}));
    EXPECT_EQ(lua.GetTable("_G").Get<int>("downs"), 1);
    // The callback is called without arguments.
    EXPECT_EQ(lua.GetTable("_G").Get<int>("args"), 0);

    auto move = At(1100, 650);  // local (140, 110): the map to (110, 70), y clamped
    drag_->OnDrag(move);
    EXPECT_EQ(map_->anchoredPosition(), (Vector2{110, 100}));
    // From the centre this is (940, -440), which asks for (910, -480) with the offset; both axes
    // end at their bounds.
    auto far = At(1900, 100);
    drag_->OnDrag(far);
    EXPECT_EQ(map_->anchoredPosition(), (Vector2{200, 100}));

    engine::Object::Destroy(drag_);
    Frame();
    // fn is the test's own handle, yet it is dead too: the component releases the function itself,
    // not just its copy.
    EXPECT_FALSE(fn.IsAlive());  // released with the component
}

class GeometryDebugTest : public vaskor::test::EngineTest {};

TEST_F(GeometryDebugTest, SceneComponentsBuildTheirData) {
    auto* configer = GameObject::Create("City")->AddComponent<CityCameraConfiger>();
    auto* area = GameObject::Create("Area")->AddComponent<CameraMoveArea>();
    area->left = -5, area->right = 5, area->top = 8, area->bottom = -2;
    auto* drawerObj = GameObject::Create("Drawer");
    auto* drawer = drawerObj->AddComponent<PolygonDrawer>();
    // Six corners of an L with its inward corner at (1, 1), so the drawer has to cope with a
    // concave outline.
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{2, 0, 0}, Vector3{2, 1, 0}, Vector3{1, 1, 0}, Vector3{1, 2, 0},
                      Vector3{0, 2, 0}}) {
        auto* v = GameObject::Create("v");
        // Parented without keeping the world position; the local position set next is the corner
        // in the drawer's space.
        v->transform()->SetParent(drawerObj->transform(), false);
        v->transform()->SetLocalPosition(p);
        drawer->vertices.emplace_back(v);
    }
    auto* drawObj = GameObject::Create("Draw");
    drawObj->AddComponent<Draw>();
    Frame();
    Frame();
    // The camera component has removed itself by now, so it is looked up by object name and the
    // old pointer is not followed.
    EXPECT_EQ(GameObject::Find("City")->GetComponent<CityCameraConfiger>(), nullptr);
    (void)configer;
    // Corners lie on the ground: left and right become x, top and bottom become z. Corner 0 is
    // left and top, corner 2 the opposite one.
    EXPECT_EQ(area->corners[0], (Vector3{-5, 0, 8}));
    EXPECT_EQ(area->corners[2], (Vector3{5, 0, -2}));
    engine::Mesh* polygonMesh = drawerObj->GetComponent<engine::MeshFilter>()->sharedMesh();
    ASSERT_NE(polygonMesh, nullptr);
    EXPECT_EQ(polygonMesh->vertices.size(), 6u);
    // Six corners give 6 - 2 = 4 triangles, hence 12 indices, and no vertices are added.
    EXPECT_EQ(polygonMesh->triangles.size(), 12u);
    ASSERT_NE(drawObj->GetComponent<engine::MeshFilter>()->sharedMesh(), nullptr);
    EXPECT_EQ(drawObj->GetComponent<engine::MeshFilter>()->sharedMesh()->vertices.size(), 26u);
}

TEST_F(GeometryDebugTest, PolygonCollectsClickedGroundPoints) {
    auto* camObj = GameObject::Create("Camera");
    camObj->set_tag("MainCamera");
    camObj->AddComponent<engine::Camera>();
    camObj->transform()->SetPosition({0, 10, 0});
    // The camera looks straight down, so z is passed as the up direction; the y axis would be
    // parallel to the view.
    camObj->transform()->LookAt({0, 0, 0}, {0, 0, 1});
    auto* ground = GameObject::Create("Ground")->AddComponent<engine::BoxCollider>();
    // The box is 1 thick around y = 0, so its top is at y = 0.5. The picker sits at that height,
    // which makes the hit (0, 0.5, 0) the origin of its own space.
    ground->size = {100, 1, 100};
    auto* pickerObj = GameObject::Create("Picker");
    pickerObj->transform()->SetPosition({0, 0.5f, 0});
    auto* picker = pickerObj->AddComponent<polygon>();
    Frame();
    // The screen centre sends the ray along the camera's axis, straight down to the ground's
    // middle.
    engine::Input::SetMousePosition({engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f, 0});
    engine::Input::PressKey(engine::KeyCode::Mouse0);
    Frame();
    ASSERT_EQ(picker->points.size(), 1u);
    ExpectComponentNear(picker->points[0], {0, 0, 0}, "hit point in the picker's space");
    EXPECT_EQ(picker->index, 1);
    Frame();  // held, no new press
    EXPECT_EQ(picker->points.size(), 1u);
    // R empties the collected points.
    engine::Input::PressKey(engine::KeyCode::R);
    Frame();
    EXPECT_TRUE(picker->points.empty());
}

}  // namespace
