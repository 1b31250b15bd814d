// LuaUtil's ground projections, ray casts, planes, rectangle coverage and
// navigation paths.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "render/cameras/CameraManager.h"
#include "root/LuaUtilFixture.h"
#include "worldmap/lua_geometry.h"
#include "worldmap/pathfinding/lua_movement.h"

namespace vaskor::test {
namespace {

using engine::Camera;
using engine::GameObject;
using engine::Vector3;
using ::testing::HasSubstr;

class LuaUtilGroundTest : public LuaUtilTest {
protected:
    void SetUp() override {
        // Registrars are added before the base SetUp, the same order the base keeps with
        // ScriptTest::SetUp, so the areas are known when the state is bound.
        script::LuaBinder::AddRegistrar(&worldmap::RegisterGeometryArea);
        script::LuaBinder::AddRegistrar(&worldmap::RegisterMovementArea);
        LuaUtilTest::SetUp();
        // Needs the running Lua state, so it follows the base SetUp.
        Do("URect = require('Vaskor.URect')");
    }
    void TearDown() override {
        // The navigation data belongs to the engine, not to a test; left in place, the grid would
        // still be there for the next one.
        engine::NavMesh::SetData(nullptr);
        render::CameraManager::DestroyInstance();
        LuaUtilTest::TearDown();
    }
    // A camera at `pos` turned by the Euler angles, on a 200 x 100 screen
    // rectangle.
    Camera* MakeCamera(Vector3 pos, Vector3 euler, bool orthographic) {
        GameObject* go = GameObject::Create("Cam");
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        auto* cam = go->AddComponent<Camera>();
        cam->set_orthographic(orthographic);
        // The fixed rectangle gives the tests round numbers: its centre is pixel (100, 50), and
        // the fractions (0.25, 0.75) are pixel (50, 75).
        cam->set_pixelRect({0, 0, 200, 100});
        Set("cam", cam);
        return cam;
    }
    // Takes any Lua expression list that yields three numbers, whether a call or "v.x, v.y, v.z".
    // The values pass through the globals x, y and z as text; each use overwrites them, and text
    // that is no number makes std::stof throw.
    Vector3 Result(const std::string& call) {
        Do("x, y, z = " + call);
        return {std::stof(Global("x")), std::stof(Global("y")), std::stof(Global("z"))};
    }
    // The size is the full extent around the centre, so the top face lies at center.y + size.y /
    // 2.
    static GameObject* Box(const char* name, Vector3 center, Vector3 size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->set_layer(layer);
        go->transform()->SetPosition(center);
        go->AddComponent<engine::BoxCollider>()->size = size;
        return go;
    }
};

// Compares each axis on its own with a tolerance of 0.001, as the values went through float
// arithmetic and text.
void ExpectNear(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

TEST_F(LuaUtilGroundTest, PerspectiveTouchesMeetTheGroundUnderTheScreenPoint) {
    MakeCamera({0, 10, 0}, {90, 0, 0}, false);  // straight down
    // The _xyz form returns three separate numbers, whereas the other two forms return a vector
    // whose fields have to be read.
    ExpectNear(Result("LuaUtil.CalcScreenPositionToPlanePosition_xyz(cam, 100, 50, 0, nil, nil, nil)"), {0, 0, 0}, "centre");
    Do("v = LuaUtil.CalcScreenPositionToPlanePosition(cam, 100, 50, 2)");
    ExpectNear(Result("v.x, v.y, v.z"), {0, 2, 0}, "raised plane");
    // Half of 200 and half of 100 name the same pixel (100, 50) as above.
    Do("v = LuaUtil.CalcScreenToPlanePosition(cam, 0.5, 0.5, 0)");
    ExpectNear(Result("v.x, v.y, v.z"), {0, 0, 0}, "fractions");
}

TEST_F(LuaUtilGroundTest, OrthographicFormsAgreeAndAParallelViewStaysNonFinite) {
    Camera* cam = MakeCamera({3, 20, -4}, {60, 30, 0}, true);
    Do("a = LuaUtil.CalcScreenToPlanePosition(cam, 0.25, 0.75, 1) "
       "b = LuaUtil.CalcScreenPositionToPlanePosition(cam, 50, 75, 1)");
    // Both calls describe one screen point, once as fractions and once as pixels. Result returns a
    // copy, so the second use of the shared globals leaves the first vector intact.
    const Vector3 a = Result("a.x, a.y, a.z"), b = Result("b.x, b.y, b.z");
    ExpectNear(a, b, "the two depths land on one ground point");
    EXPECT_NEAR(a.y, 1, 1e-3);

    // Looking along the horizon: the line never meets the plane.
    cam->transform()->SetEulerAngles({0, 0, 0});
    Do("p = LuaUtil.CalcScreenPositionToPlanePosition(cam, 100, 50, 0)");
    // A value unequal to itself is NaN, and math.huge catches an infinity of either sign. The call
    // has to hand such a value on without raising an error.
    EXPECT_EQ(Eval("p.x ~= p.x or math.abs(p.y) == math.huge or math.abs(p.z) == math.huge"), "true");
}

TEST_F(LuaUtilGroundTest, RaycastReportsTheNearestHitAndGetHeightItsWindow) {
    MakeCamera({0, 10, 0}, {90, 0, 0}, false);
    // Added first, found first by the engine's list: the far one.
    Box("Far", {0, 1, 0}, {4, 1, 4});
    // The tops are at 5.5 here and 1.5 for the far box. The separate layer lets a mask leave this
    // one out.
    Box("Near", {0, 5, 0}, {4, 1, 4}, 4);
    // The mask -1 has every bit set, so both boxes can be hit and the nearer must win.
    Do("ok, hit = LuaUtil.Raycast(cam, {x = 100, y = 50, z = 0}, nil, 100, -1)");
    EXPECT_EQ(Eval("ok"), "true");
    EXPECT_NEAR(std::stof(Eval("hit.y")), 5.5f, 1e-3);
    // Mask 1 has just bit 0 set, the default layer of the far box.
    Do("ok, hit = LuaUtil.Raycast(cam, {x = 100, y = 50, z = 0}, nil, 100, 1)");
    EXPECT_EQ(Eval("ok"), "true");
    EXPECT_NEAR(std::stof(Eval("hit.y")), 1.5f, 1e-3) << "the mask leaves only the far box";
    // From a camera at height 10 a reach of 2 ends well above the near box's top. A miss returns
    // false together with a zero vector.
    Do("ok, hit = LuaUtil.Raycast(cam, {x = 100, y = 50, z = 0}, nil, 2, -1)");
    EXPECT_EQ(Eval("tostring(ok) .. hit.x .. hit.y .. hit.z"), "false000");

    // Tops of 49.5 and -0.5 are reported, while 60 and -2 lie outside the window and give 0. A
    // result of 0 can therefore mean that no ground was found.
    struct Case {
        float top;
        float height;
    } cases[] = {{49.5f, 49.5f}, {60, 0}, {-0.5f, -0.5f}, {-2, 0}};
    for (const Case& c : cases) {
        // The box is 1 high, so its centre goes half a unit below the wanted top.
        GameObject* ground = Box("Ground", {20, c.top - 0.5f, 20}, {2, 1, 2});
        engine::Ref<GameObject> ref(ground);
        EXPECT_NEAR(std::stof(Eval("LuaUtil.GetHeight(20, 20, -1)")), c.height, 1e-3) << c.top;
        // Removed at once, or this box would still stand in the next row's cast; the emptied
        // reference confirms that it is gone.
        engine::Object::DestroyImmediate(ground);
        EXPECT_FALSE(ref);
    }
}

TEST_F(LuaUtilGroundTest, PlanesRingsAndFrustum) {
    // Both points have height 0, so the plane is the ground. Which way its normal points is left
    // open, hence the math.abs.
    Do("plane = select(1, LuaUtil.GetPlaneByTwoPoint({x = -5, y = 0, z = -5}, {x = 5, y = 0, z = 5}, nil))");
    EXPECT_EQ(Eval("math.abs(plane.normal.y)"), "1");
    Do("t, p = LuaUtil.GetCrossPoint(plane, {x = 0, y = 10, z = 0}, {x = 0, y = 1, z = 0}, nil, nil)");
    // The distance is signed: the ray starts at height 10 and points up, so it meets the plane at
    // 10 + t = 0.
    EXPECT_EQ(Global("t"), "-10");
    EXPECT_EQ(Eval("p.x .. ',' .. p.y .. ',' .. p.z"), "0,0,0");
    Do("t, p = LuaUtil.GetCrossPoint(plane, {x = 0, y = 10, z = 0}, {x = 1, y = 0, z = 0}, nil, nil)");
    EXPECT_EQ(Global("t"), "0") << "parallel";

    // A fixed seed makes the random points the same on each run.
    engine::Random::InitState(7);
    // Equal radii must put each point on the circle itself, while 4 and 2 must keep it in the ring
    // between them. The counter gathers violations from both calls, so it has to stay at 0.
    Do(R"(
        far = 0
        for i = 1, 50 do
            local x, z = LuaUtil.GetRandomPosInCircleArea(5, 5, nil, nil)
            local d = math.sqrt(x * x + z * z)
            if math.abs(d - 5) > 1e-4 then far = far + 1 end
            local x2, z2 = LuaUtil.GetRandomPosInCircleArea(4, 2, nil, nil)
            local d2 = math.sqrt(x2 * x2 + z2 * z2)
            if d2 < 2 - 1e-4 or d2 > 4 + 1e-4 then far = far + 1 end
        end)");
    EXPECT_EQ(Global("far"), "0");

    GameObject* mainGo = GameObject::Create("Main");
    mainGo->set_tag("MainCamera");
    mainGo->AddComponent<Camera>();  // at the origin looking down +z
    EXPECT_EQ(Eval("LuaUtil.IsVisible(0, 0, 10, 1, 1, 1)"), "true");
    // The same box mirrored to behind the camera.
    EXPECT_EQ(Eval("LuaUtil.IsVisible(0, 0, -10, 1, 1, 1)"), "false");
}

TEST_F(LuaUtilGroundTest, DeltaAreaCountsRectanglesOutsideTheCoveredArea) {
    const std::string a = "URect.New({x = 0, y = 0}, {x = 10, y = 10})";
    // Counts the rectangles of the second list that share no area with the first list, here the
    // square from 0 to 10. In the first row 5..15 overlaps and 20..30 does not, giving 1.
    // Coordinates are truncated towards zero: 9.9 becomes 9, so 9..12 overlaps, while -0.9..0.9
    // becomes 0..0, which has no area and counts as outside.
    struct Case {
        std::string rects2;
        const char* count;
    } cases[] = {
        {"{URect.New({x = 5, y = 5}, {x = 15, y = 15}), URect.New({x = 20, y = 20}, {x = 30, y = 30})}", "1"},
        {"{URect.New({x = 10, y = 0}, {x = 20, y = 10})}", "1"},  // edge contact only
        // Inside, and one that overlaps once truncated (9..12).
        {"{URect.New({x = 2, y = 2}, {x = 3, y = 3}), URect.New({x = 9.9, y = 9.9}, {x = 12, y = 12})}", "0"},
        {"{URect.New({x = -0.9, y = 0}, {x = 0.9, y = 5})}", "1"},  // truncated to no width
        {"{}", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Eval("LuaUtil.GetDeltaArea({" + a + "}, " + c.rects2 + ")"), c.count) << c.rects2;
    // Two subject rectangles cover together what each only touches.
    EXPECT_EQ(Eval("LuaUtil.GetDeltaArea({" + a + ", URect.New({x = 10, y = 0}, {x = 20, y = 10})}, "
                   "{URect.New({x = 8, y = 2}, {x = 12, y = 4})})"),
              "0");
}

TEST_F(LuaUtilGroundTest, NavigationPathsComeBackWithTheirStatus) {
    // 3 x 3 cells with the middle column walled off: the far side is cut.
    engine::NavMesh::SetData(engine::NavMeshData::FromGrid({0, 0, 0}, 3, 3, 1.0f, [](int c, int) { return c == 1 ? -1 : 0; }));
    GameObject* unit = GameObject::Create("Unit");
    // The middle of cell (0, 0). The target (0.5, 2.5) is in the same column and can be reached,
    // whereas (2.5, 0.5) lies beyond the wall.
    unit->transform()->SetPosition({0.5f, 0, 0.5f});
    Set("agent", unit->AddComponent<engine::NavMeshAgent>());
    Do("path, status = LuaUtil.CalcNavMeshPath(agent, 0.5, 0, 2.5, nil, nil)");
    EXPECT_EQ(Global("status"), "0");
    // The path object carries the same status as the second return value.
    EXPECT_EQ(Eval("path.status"), "0");
    Do("path, status = LuaUtil.CalcNavMeshPath(agent, 2.5, 0, 0.5, nil, nil)");
    // Either status for an incomplete route is accepted; what matters is that it is not 0.
    EXPECT_THAT(Global("status"), ::testing::AnyOf("1", "2"));
}

TEST_F(LuaUtilGroundTest, ChaseCamerasStepTowardTheirTargets) {
    GameObject* cam = GameObject::Create("Cam");
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition({0, 0, 10});
    Set("cam", cam);
    Set("target", target);
    // The step taken by Follow depends on the frame's time, so a frame has to pass first, and its
    // length is part of the expected position.
    Frame(0.1);
    Do("LuaUtil.Follow(cam, target, 0, 5, 0)");
    // k = 0.5: half way to (0, 5, 10).
    ExpectNear(cam->transform()->position(), {0, 2.5f, 5}, "follow");

    // 3 is the height above the target and 4 the distance behind it: from (0, 0, 10) that leads to
    // (0, 3, 6). The tiny smoothing values let one call arrive.
    Do("LuaUtil.LookAt(cam, target, 3, 4, 0.0001, 0.0001)");
    // Settled at once: behind the target along its forward axis, at its height + 3.
    ExpectNear(cam->transform()->position(), {0, 3, 6}, "look at");
    // The target minus the camera, (0, 0, 10) - (0, 3, 6), is (0, -3, 4).
    ExpectNear(cam->transform()->forward(), Vector3(0, -3, 4).Normalized(), "facing the target");

    auto* body = GameObject::Create("Body")->AddComponent<engine::Rigidbody>();
    Set("body", body);
    // DrawLine is called with five and with six arguments just to show that both are accepted;
    // nothing it draws is checked.
    Do("LuaUtil.RigidbodySetCollisionDetection(body, 0) LuaUtil.DrawLine(1, 2, 3, 4, 5) LuaUtil.DrawLine(1, 2, 3, 4, 5, 6)");
    EXPECT_EQ(body->collisionDetectionMode, engine::CollisionDetectionMode::ContinuousDynamic);
    EXPECT_THAT(Error("LuaUtil.GetCameraVisualArea()"), HasSubstr("there is no main camera"));
}

}  // namespace
}  // namespace vaskor::test
