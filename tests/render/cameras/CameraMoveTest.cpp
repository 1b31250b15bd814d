#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "render/cameras/CameraManager.h"
#include "render/cameras/CameraMove.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using vaskor::render::CameraManager;
using vaskor::render::CameraMove;

constexpr double kDt = 0.02;

// A main camera 10 above a ground plane at height 0, pitched down 45
// degrees, with touches scripted frame by frame (the engine runs as on a
// phone).
class CameraMoveTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        Screen::SetResolution(1920, 1080);
        EngineTest::SetUp();
        BuildScene();
    }
    void BuildScene() {
        CameraManager::DestroyInstance();
        auto* ground = GameObject::Create("Ground");
        auto* box = ground->AddComponent<BoxCollider>();
        box->center = {0, -0.5f, 0};
        box->size = {1000, 1, 1000};
        auto* go = GameObject::Create("Main");
        go->set_tag("MainCamera");
        go->transform()->SetPosition({0, 10, -10});
        go->transform()->SetRotation(Quaternion::Euler(45, 0, 0));
        cam = go->AddComponent<Camera>();
        move = GameObject::Create("Controls")->AddComponent<CameraMove>();
        Frame(kDt);  // takes the camera and its forward axis
    }
    void TearDown() override {
        Input::Reset();
        CameraManager::DestroyInstance();
        EngineTest::TearDown();
        Screen::Reset();
    }
    static void Touches(std::vector<Touch> touches) { Input::SetTouches(touches); }
    static Touch T(int finger, Vector2 at, TouchPhase phase) {
        Touch t;
        t.fingerId = finger;
        t.position = at;
        t.phase = phase;
        return t;
    }
    Vector3 Pos() const { return cam->transform()->position(); }
    Vector3 Ground(Vector2 screen) const {
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(cam->ScreenPointToRay({screen.x, screen.y, 0}), hit));
        return hit.point;
    }
    // A drag from `a` to `b` in one step; leaves the finger down at `b`.
    void Drag(Vector2 a, Vector2 b) {
        Touches({T(0, a, TouchPhase::Began)});
        Frame(kDt);
        Touches({T(0, b, TouchPhase::Moved)});
        Frame(kDt);
    }
    Camera* cam = nullptr;
    CameraMove* move = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraMoveTest, TheGrabbedGroundPointStaysUnderTheFingerAtTheSameHeight) {
    const Vector2 start{960, 540}, end{1300, 700};
    const Vector3 grabbed = Ground(start);
    Drag(start, end);
    ExpectNear(Ground(end), grabbed);
    EXPECT_FLOAT_EQ(Pos().y, 10);
    Touches({T(0, {700, 300}, TouchPhase::Moved)});
    Frame(kDt);
    ExpectNear(Ground({700, 300}), grabbed);  // the grabbed point is not moved during the drag
    EXPECT_TRUE(move->dragging());
}

TEST_F(CameraMoveTest, AfterReleaseTheCameraGlidesByAShrinkingStepUntilItIsSmall) {
    Drag({960, 540}, {1300, 540});
    const Vector3 step = move->moveDiff();
    ASSERT_GT(step.Magnitude(), 1.0f);
    Touches({T(0, {1300, 540}, TouchPhase::Ended)});
    Vector3 before = Pos();
    Frame(kDt);  // the finger ends: the glide starts in the same frame
    ExpectNear(before - Pos(), step);
    Touches({});
    Vector3 expected = step * 0.7f;
    int glides = 1;
    for (int i = 0; i < 40; ++i) {
        before = Pos();
        Frame(kDt);
        const Vector3 moved = before - Pos();
        if (moved.Magnitude() == 0) break;
        ExpectNear(moved, expected, 1e-4f);
        expected = expected * 0.7f;
        ++glides;
    }
    EXPECT_LE(move->moveDiff().Magnitude(), 0.01f);
    EXPECT_GT(move->moveDiff().Magnitude(), 0.01f * 0.7f - 1e-6f) << "stops at the first step of 0.01 or less";
    EXPECT_EQ(glides, static_cast<int>(std::ceil(std::log(0.01 / step.Magnitude()) / std::log(0.7))));
}

TEST_F(CameraMoveTest, ATouchDuringTheGlideStopsIt) {
    Drag({960, 540}, {1300, 540});
    Touches({});
    Frame(kDt);
    Touches({T(0, {500, 500}, TouchPhase::Began)});
    const Vector3 before = Pos();
    Frame(kDt);
    ExpectNear(Pos(), before, 1e-6f);
    EXPECT_EQ(move->moveDiff(), Vector3::zero());
}

TEST_F(CameraMoveTest, APinchPushesAlongTheFirstForwardAxisCappedAndSpringsBack) {
    const Vector3 forward = cam->transform()->forward();
    const Vector3 home = Pos();
    Touches({T(0, {800, 540}, TouchPhase::Began), T(1, {900, 540}, TouchPhase::Began)});
    Frame(kDt);
    EXPECT_TRUE(move->zooming());
    ExpectNear(Pos(), home, 1e-6f);
    Touches({T(0, {800, 540}, TouchPhase::Stationary), T(1, {1100, 540}, TouchPhase::Moved)});
    Frame(kDt);  // +200 px in 0.02 s
    ExpectNear(Pos() - home, forward * 0.04f, 1e-5f);

    // The accumulated offset never exceeds ZoomDistance.
    for (int i = 0; i < 30; ++i) {
        Touches({T(0, {0, 540}, TouchPhase::Moved), T(1, {static_cast<float>(2000 + (i % 2) * 4000), 540}, TouchPhase::Moved)});
        Frame(kDt);
    }
    EXPECT_LE(move->zoomTotal().Magnitude(), 3.0f + 1e-4f);
    EXPECT_NEAR((Pos() - home).Magnitude(), move->zoomTotal().Magnitude(), 1e-4f);

    // Fingers up: half of the remaining offset comes back each frame.
    Touches({});
    Vector3 remaining = move->zoomTotal();
    for (int i = 0; i < 3; ++i) {
        Frame(kDt);
        remaining = remaining * 0.5f;
        ExpectNear(Pos() - home, remaining, 1e-4f);
    }
}

TEST_F(CameraMoveTest, WithoutAutoResetThePinchedCameraStaysIn) {
    move->ZoomAutoReset = false;
    const Vector3 home = Pos();
    Touches({T(0, {800, 540}, TouchPhase::Began), T(1, {900, 540}, TouchPhase::Began)});
    Frame(kDt);
    Touches({T(0, {800, 540}, TouchPhase::Stationary), T(1, {1100, 540}, TouchPhase::Moved)});
    Frame(kDt);
    const Vector3 pushed = Pos();
    Touches({});
    Frames(5, kDt);
    ExpectNear(Pos(), pushed, 1e-6f);
    EXPECT_GT((pushed - home).Magnitude(), 0.03f);
}

TEST_F(CameraMoveTest, TwoFingersToOneRestartsTheDragWhileTheZoomReturns) {
    Touches({T(0, {800, 540}, TouchPhase::Began), T(1, {900, 540}, TouchPhase::Began)});
    Frame(kDt);
    Touches({T(0, {800, 540}, TouchPhase::Stationary), T(1, {1100, 540}, TouchPhase::Moved)});
    Frame(kDt);
    const Vector3 zoomed = move->zoomTotal();
    ASSERT_GT(zoomed.Magnitude(), 0);

    // Finger 1 lifts; finger 0 stays where it was and grabs the ground
    // before this frame's zoom return moves the camera.
    const Vector3 grabbed = Ground({800, 540});
    Touches({T(0, {800, 540}, TouchPhase::Stationary)});
    Frame(kDt);
    EXPECT_TRUE(move->dragging());
    EXPECT_FALSE(move->zooming());
    ExpectNear(move->zoomTotal(), zoomed * 0.5f, 1e-6f);
    Touches({T(0, {1000, 600}, TouchPhase::Moved)});
    Frame(kDt);
    // The drag step keeps the grabbed point under the finger; the zoom return
    // of this frame moves the camera on along the pinch axis afterwards.
    const Vector3 back = move->zoomTotal();
    cam->transform()->SetPosition(Pos() + back);
    ExpectNear(Ground({1000, 600}), grabbed);
}

TEST_F(CameraMoveTest, ADragRayThatMissesTheGroundAddsNoStep) {
    Drag({960, 540}, {1000, 540});
    const Vector3 held = Pos();
    // Raised towards the horizon: the top of the screen looks at the sky.
    cam->transform()->SetRotation(Quaternion::Euler(10, 0, 0));
    for (int i = 0; i < 3; ++i) {
        Touches({T(0, {1000, 1079}, TouchPhase::Moved)});
        Frame(kDt);
    }
    RaycastHit hit;
    ASSERT_FALSE(Physics::Raycast(cam->ScreenPointToRay({1000, 1079, 0}), hit));
    ExpectNear(Pos(), held, 1e-6f);
}

TEST_F(CameraMoveTest, OffAPhoneThePrimaryMouseButtonDrags) {
    platform_ = "WindowsPlayer";
    Restart();
    BuildScene();  // the same scene, on the new platform
    const Vector3 grabbed = Ground({960, 540});
    Input::SetMousePosition({960, 540, 0});
    Input::PressKey(KeyCode::Mouse0);
    Frame(kDt);
    EXPECT_TRUE(move->dragging());
    Input::SetMousePosition({1200, 640, 0});
    Frame(kDt);
    ExpectNear(Ground({1200, 640}), grabbed);
    Touches({T(0, {100, 100}, TouchPhase::Moved)});  // touches are not read here
    Frame(kDt);
    ExpectNear(Ground({1200, 640}), grabbed);
    Input::ReleaseKey(KeyCode::Mouse0);
    Frame(kDt);
    EXPECT_FALSE(move->dragging());
}

TEST_F(CameraMoveTest, WithoutAMainCameraItDoesNothing) {
    CameraManager::DestroyInstance();
    Object::DestroyImmediate(cam->gameObject());
    auto* lone = GameObject::Create("Controls2")->AddComponent<CameraMove>();
    Touches({T(0, {960, 540}, TouchPhase::Began)});
    Frame(kDt);
    Touches({T(0, {1200, 540}, TouchPhase::Moved)});
    Frame(kDt);
    EXPECT_FALSE(lone->dragging());
}

}  // namespace
