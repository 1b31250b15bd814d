// The editor's cameras driven by the mouse, frame by frame, over a loaded
// map: the per-frame dispatch by mode and state, panning and its 10-pixel
// threshold, the wheel in both views, clicks and brush strokes on cells,
// jumps, the view switch, the conversions, and the windows closed by every
// action.

#include <gtest/gtest.h>

#include <any>
#include <cmath>

#include "authoring/EditorSceneFixture.h"
#include "authoring/MapNodeFixture.h"
#include "authoring/OrthCameraController.h"
#include "authoring/PersCameraController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "support/CountingAllocator.h"

namespace vaskor::test {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Vector3;

::testing::AssertionResult CameraNear(Vector3 a, Vector3 b, float eps = 1e-3f) { return NearVec(a, b, eps); }
using tools::CameraManager;
using tools::CameraState;
using tools::MapGrid;
using tools::MapGridState;
using tools::MapNode;
using tools::ModeState;
using tools::ViewState;

// Drives the editor's cameras as a user would: each mouse step sets the shared Input state and
// runs one frame, then the tests read the manager's state, the active camera's position and the
// cells or nodes touched. Mode, tool and radius are set before a press, because they choose what
// it does. SettleFrames lets a glide end before positions are compared, and closeAll_ counts the
// UI_CLOSE_ALL events since set-up. Cells are aimed at through the active camera, so a screen
// point has to be computed again once the view has moved.
class EditorCameraTest : public EditorSceneTest {};

class EditorCameraBeforeInit : public EditorCameraTest {
protected:
    void SetUp() override {
        // Both flags have to be cleared before the base SetUp, which reads them while it builds
        // the scene: the first makes it return before Init, the map load and the close-event
        // counter, the second leaves out the walk plane.
        initCameras_ = false;
        withWalkplane_ = false;
        EditorCameraTest::SetUp();
    }
};

TEST_F(EditorCameraBeforeInit, NothingRunsUntilInitAndAMissingWalkPlaneIsLogged) {
    CameraManager* cams = Cams();
    EXPECT_EQ(cams->gameObject()->name(), "CameraManager");
    EXPECT_EQ(CameraManager::I(), cams);
    EXPECT_EQ(cams->cc(), nullptr);
    EXPECT_EQ(cams->main(), nullptr);
    // Before Init the setters are ignored. Each value asked for here differs from the one expected
    // below, so a setter that got through would show.
    cams->SetModeState(ModeState::eWalkable);
    cams->SetWalkableToolRadius(2);
    cams->SetWalkableToolState(tools::WalkableToolState::eEraser);
    cams->SetViewState(ViewState::eTop);
    EXPECT_EQ(cams->modeState, ModeState::eNormal);
    EXPECT_EQ(cams->brushRadius(), 0);
    EXPECT_TRUE(cams->IsBrush());
    EXPECT_EQ(cams->viewState, ViewState::eGame);
    Input::SetAxis("Mouse ScrollWheel", 0.5f);
    Frames(2);
    EXPECT_EQ(cams->state, CameraState::eDefault);

    cams->Init();
    EXPECT_TRUE(console_->Contains("Couldn't find Adventure_Walkplane in this scene!!!"));
    float y = -1;
    EXPECT_FALSE(cams->GetTerrainOffsetY({0, 0, 0}, y));
    EXPECT_NE(cams->cc(), nullptr);
    cams->SetWalkableToolState(tools::WalkableToolState::eEraser);
    EXPECT_TRUE(cams->IsEraser());
}

TEST_F(EditorCameraTest, InitBuildsBothViewsAndTheSwitchTogglesTheirObjects) {
    ASSERT_NE(Pers(), nullptr);
    EXPECT_EQ(Pers()->gameObject(), mainCamera_);
    EXPECT_EQ(Cams()->main(), mainCamera_->GetComponent<engine::Camera>());
    // The heights come from the fixture's scene config, and 17 is the middle of 4 and 30. The
    // smoothing stays 0 until the first drag is released.
    EXPECT_FLOAT_EQ(Pers()->low, 4);
    EXPECT_FLOAT_EQ(Pers()->high, 30);
    EXPECT_FLOAT_EQ(Pers()->cameraHeight, 17);
    EXPECT_FLOAT_EQ(Pers()->moveSmooth, 0);

    ASSERT_NE(Orth(), nullptr);
    engine::GameObject* top = Orth()->gameObject();
    EXPECT_EQ(top->name(), "OrthCameraController");
    EXPECT_FALSE(top->activeSelf());
    engine::Camera* orthCam = Orth()->GetCamera();
    ASSERT_NE(orthCam, nullptr);
    EXPECT_TRUE(orthCam->orthographic());
    EXPECT_FLOAT_EQ(orthCam->orthographicSize(), 5);
    EXPECT_TRUE(CameraNear(top->transform()->position(), {0, 100, 0}));
    EXPECT_TRUE(CameraNear(top->transform()->forward(), {0, -1, 0}));
    // 15 and 10 are half the sides of the 30 x 20 scene, and the largest view size equals the
    // larger half. The ratio is height over width, 0.5625, and scales the x limits tested further
    // down.
    EXPECT_FLOAT_EQ(Orth()->MaxOrthSize, 15);
    EXPECT_FLOAT_EQ(Orth()->width, 15);
    EXPECT_FLOAT_EQ(Orth()->height, 10);
    EXPECT_FLOAT_EQ(Orth()->w2hRatio, 1080.0f / 1920.0f);
    EXPECT_NE(engine::GameObject::Find("Test"), nullptr);

    Cams()->SetViewState(ViewState::eTop);
    // One of the two camera objects is active at a time and main() follows it, which helpers such
    // as CamPos and ScreenOf depend on.
    EXPECT_TRUE(top->activeSelf());
    EXPECT_FALSE(mainCamera_->activeSelf());
    EXPECT_EQ(Cams()->main(), orthCam);
    Cams()->SetViewState(ViewState::eTop);  // unchanged: nothing
    EXPECT_TRUE(top->activeSelf());
    Cams()->SetViewState(ViewState::eGame);
    EXPECT_FALSE(top->activeSelf());
    EXPECT_TRUE(mainCamera_->activeSelf());
    EXPECT_EQ(*closeAll_, 0) << "switching views is no camera action";
}

TEST_F(EditorCameraTest, APressOverTheUiNeitherPansNorActsAndTheNextIsTestedAfresh) {
    const Vector3 before = CamPos();
    // The press at x 100 lies inside the 200-pixel panel, the drag ends at x 400 outside it. The
    // place of the press decides for the whole drag, so leaving the panel with the button held
    // must not start a pan.
    Drag(KeyCode::Mouse1, kOverUi, kOverUi + Vector3{300, 40, 0}, 6);
    Frames(5);
    EXPECT_TRUE(CameraNear(CamPos(), before));
    EXPECT_EQ(Cams()->state, CameraState::eDefault);
    EXPECT_EQ(*closeAll_, 0);

    Press(KeyCode::Mouse1, kCentre);
    MoveTo(kCentre + Vector3{40, 0, 0});
    EXPECT_EQ(Cams()->state, CameraState::eMove);
    Release(KeyCode::Mouse1);
    SettleFrames();
    EXPECT_FALSE(CameraNear(CamPos(), before));

    // A click over the UI in the node mode does nothing either.
    Mode(ModeState::eInteractive);
    auto created = Count(tools::Events::CREATE_MAP_NODE);
    Click(KeyCode::Mouse0, kOverUi);
    EXPECT_EQ(*created, 0);
    Click(KeyCode::Mouse0, ScreenOf(Grid().GetGrid(7, 8)));
    EXPECT_EQ(*created, 1);
}

// The grabbed ground point comes back under the cursor; the first drag after
// start moves the view only once it is released, later ones follow the mouse.
TEST_F(EditorCameraTest, TheFirstPerspectiveDragMovesOnlyOnRelease) {
    const Vector3 start = CamPos();
    // Taken before the view moves: this ground point should lie under the release position once
    // the glide has ended.
    const Vector3 grabbed = Cams()->MousePos2WorldPos(kCentre);
    const Vector3 to = kCentre + Vector3{120, 60, 0};
    Press(KeyCode::Mouse1, kCentre);
    MoveTo(kCentre + Vector3{5, 0, 0});
    EXPECT_EQ(Cams()->state, CameraState::eDefault) << "5 pixels are no drag yet";
    for (int i = 1; i <= 4; ++i) MoveTo(kCentre + (to - kCentre) * (i / 4.0f));
    EXPECT_EQ(Cams()->state, CameraState::eMove);
    EXPECT_TRUE(CameraNear(CamPos(), start)) << "still where it was";
    Release(KeyCode::Mouse1);
    // Init left the smoothing at 0. After this first release it is 10, and the view glides to its
    // target.
    EXPECT_FLOAT_EQ(Pers()->moveSmooth, 10);
    SettleFrames();
    EXPECT_EQ(Cams()->state, CameraState::eDefault);
    EXPECT_TRUE(CameraNear(Cams()->MousePos2WorldPos(to), grabbed, 0.1f));
    EXPECT_FLOAT_EQ(CamPos().y, start.y);

    const Vector3 second = CamPos();
    Press(KeyCode::Mouse1, kCentre);
    MoveTo(kCentre + Vector3{-60, 0, 0});
    MoveTo(kCentre + Vector3{-60, 0, 0});
    EXPECT_FALSE(CameraNear(CamPos(), second)) << "the view follows while the button is held";
    Release(KeyCode::Mouse1);
    SettleFrames();
}

TEST_F(EditorCameraTest, TheWheelMovesTheGameViewBetweenLowAndHigh) {
    // At the fixture's pitch of 55 degrees a unit along the view lowers the camera by about 0.82,
    // so 10 units from height 12 would end near 3.8. The move is cut short at 4 instead, and both
    // wheel frames count as one zoom.
    Wheel(0.1f, 2);  // d = 10 along the view would pass below 4
    EXPECT_EQ(Cams()->state, CameraState::eZoom);
    EXPECT_EQ(*closeAll_, 1);
    Frames(60);
    EXPECT_NEAR(CamPos().y, 4, 1e-2f);
    EXPECT_EQ(Cams()->state, CameraState::eZoom) << "a zoom lasts until another action";
    Wheel(-1, 2);
    Frames(60);
    EXPECT_NEAR(CamPos().y, 30, 1e-2f);
    // 0.0005 makes a step of 0.05 units, which would lower the camera by about 0.04. That exceeds
    // the tolerance of 0.01, so a step that was not ignored would be noticed.
    Wheel(0.0005f, 3);  // under a tenth of a unit: ignored
    Frames(10);
    EXPECT_NEAR(CamPos().y, 30, 1e-2f);

    // A level camera below the lowest height never reaches it along its
    // view: no cap (which would divide by its view's zero height change).
    mainCamera_->transform()->SetEulerAngles({0, 0, 0});
    mainCamera_->transform()->SetPosition({0, 2, -8});
    Wheel(0.05f, 2);
    Frames(60);
    const Vector3 p = CamPos();
    // The height check alone would miss an infinite or undefined x or z.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << p.ToString();
    EXPECT_NEAR(p.y, 2, 1e-3f);
}

TEST_F(EditorCameraTest, TheTopViewsWheelKeepsTheSizeBetweenFiveAndHalfTheLargerSide) {
    Cams()->SetViewState(ViewState::eTop);
    engine::Camera* cam = Orth()->GetCamera();
    // Set directly because Wheel puts the axis back to 0 after its frames; the turn to -1 below
    // must follow without a rest for the whole to count as one zoom.
    Input::SetAxis("Mouse ScrollWheel", 1);
    float last = cam->orthographicSize();
    for (int i = 0; i < 30; ++i) {
        Frame();
        EXPECT_GE(cam->orthographicSize(), last);
        EXPECT_LE(cam->orthographicSize(), 15);
        last = cam->orthographicSize();
    }
    EXPECT_FLOAT_EQ(last, 15);
    Input::SetAxis("Mouse ScrollWheel", -1);
    Frames(30);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5);
    Input::SetAxis("Mouse ScrollWheel", 0);
    Frames(3);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 5);
    EXPECT_EQ(*closeAll_, 1) << "one zoom while the wheel never rested";
}

TEST_F(EditorCameraTest, ClampsAnswerALimitWhenTheViewIsLargerThanTheMap) {
    // The last three cases have crossed limits, 5 and 2. The lower limit is tested first: 3 and 4
    // lie below 5 and give 5, while 7 is not below 5 but is above 2 and gives 2. No value comes
    // back unchanged then.
    struct Case {
        float v, min, max, want;
    } cases[] = {{3, 1, 5, 3}, {0, 1, 5, 1}, {9, 1, 5, 5}, {3, 5, 2, 5}, {7, 5, 2, 2}, {4, 5, 2, 5}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(tools::ClampLimit(c.v, c.min, c.max), c.want) << c.v << " in " << c.min << ".." << c.max;

    // The top view at size 10 over a 30-wide scene reaches x +-2.8125; at
    // size 15 its x limits cross (min 0, max 0 ... then inverted by the ratio
    // for larger sizes) and every x lands on a limit.
    Cams()->SetViewState(ViewState::eTop);
    engine::Camera* cam = Orth()->GetCamera();
    cam->set_orthographicSize(10);
    // The z limit at this size is 10 - 10 = 0, so -100 ends at 0, while x ends at (15 - 10) *
    // 0.5625 = 2.8125.
    Orth()->SetPosition({100, 100, -100});
    EXPECT_TRUE(CameraNear(cam->transform()->position(), {2.8125f, 100, 0}));
    cam->set_orthographicSize(20);
    // At size 20 the lower limits, 2.8125 and 10, exceed the upper ones, -2.8125 and -10. The 1
    // asked for on each axis is below the lower limit and ends on it.
    Orth()->SetPosition({1, 100, 1});
    EXPECT_TRUE(CameraNear(cam->transform()->position(), {(20 - 15) * 0.5625f, 100, 20 - 10}));

    // The game view's limits keep the ground seen inside the map's edges.
    Cams()->SetViewState(ViewState::eGame);
    Pers()->edgeMinX = Pers()->edgeMinZ = -5;
    Pers()->edgeMaxX = Pers()->edgeMaxZ = 5;
    Frame();
    Pers()->SetPosition({100, CamPos().y, CamPos().z});
    engine::Camera* game = Pers()->GetCamera();
    // Asking for x 100 pushes the camera against its right limit. What is held on the edge at 5 is
    // the ground point under the screen's right border at 80 percent of its height, not the camera
    // itself.
    const float rightmost = tools::PlanePoint(game->ViewportPointToRay({1, 0.8f, 0}), 0).x;
    EXPECT_NEAR(rightmost, 5, 1e-3f);
}

// The view glides towards the target while the button is held; the
// release sets the target from the release point's distance to the last
// move, so a release where the mouse rests keeps the view where it is.
TEST_F(EditorCameraTest, TheTopViewDragsOneWorldUnitPerPixel) {
    Cams()->SetViewState(ViewState::eTop);
    const Vector3 start = CamPos();
    Press(KeyCode::Mouse1, kCentre);
    // For thirty frames the mouse rests 5 pixels from the press, under the threshold of 10. The
    // state stays eDefault, yet the view glides 4 units back in x and 3 in z for the 4 and 3
    // pixels.
    for (int i = 0; i < 30; ++i) MoveTo(kCentre + Vector3{4, 3, 0});
    EXPECT_TRUE(CameraNear(CamPos(), start - Vector3{4, 0, 3}, 0.1f));
    EXPECT_EQ(Cams()->state, CameraState::eDefault);
    Release(KeyCode::Mouse1);
    SettleFrames();
    EXPECT_TRUE(CameraNear(CamPos(), start - Vector3{4, 0, 3}, 0.1f));

    const Vector3 here = CamPos();
    Press(KeyCode::Mouse1, kCentre);
    MoveTo(kCentre + Vector3{-2, 0, 0});
    Release(KeyCode::Mouse1);
    SettleFrames();
    EXPECT_GT(CamPos().x, here.x);
    EXPECT_LT(CamPos().x, here.x + 2) << "stopped short at the release";
}

// In the walkable mode a short press paints the one cell under it (the
// click path); a longer one paints along the stroke. The eraser clears.
TEST_F(EditorCameraTest, WalkableClicksPaintOneCellAndStrokesPaintAlongTheirPath) {
    Mode(ModeState::eWalkable);
    Cams()->SetWalkableToolRadius(0.2f);
    MapGrid* a = Grid().GetGrid(7, 8);
    Press(KeyCode::Mouse0, ScreenOf(a));
    // 6 pixels are under the threshold, so the release counts as a click and not as a stroke; the
    // small radius keeps it to one cell.
    MoveTo(ScreenOf(a) + Vector3{6, 0, 0});
    Release(KeyCode::Mouse0);
    EXPECT_EQ(a->state, MapGridState::Road);
    EXPECT_EQ(RoadCells(), 1);
    EXPECT_EQ(Cams()->state, CameraState::eDefault);

    Cams()->SetWalkableToolState(tools::WalkableToolState::eEraser);
    Click(KeyCode::Mouse0, ScreenOf(a));
    EXPECT_EQ(RoadCells(), 0);

    Cams()->SetWalkableToolState(tools::WalkableToolState::eBrush);
    const Vector3 from = ScreenOf(Grid().GetGrid(7, 4));
    const Vector3 to = ScreenOf(Grid().GetGrid(7, 12));
    const Vector3 before = CamPos();
    Press(KeyCode::Mouse0, from);
    std::vector<MapGrid*> under;
    for (int i = 1; i <= 40; ++i) {
        const Vector3 at = from + (to - from) * (i / 40.0f);
        MoveTo(at);
        // Cells under the first two steps are not demanded, as a press becomes a stroke only
        // beyond the threshold. CellAt uses the current view, which works here because the view
        // stays still during a stroke. A cell may be listed several times, which does the check no
        // harm.
        if (i > 2) under.push_back(CellAt(at));
    }
    EXPECT_EQ(Cams()->state, CameraState::eBrush);
    Release(KeyCode::Mouse0);
    SettleFrames();
    for (MapGrid* g : under) EXPECT_EQ(g->state, MapGridState::Road) << g->col << "," << g->row;
    EXPECT_GE(RoadCells(), 7);
    EXPECT_EQ(Grid().GetGrid(3, 8)->state, MapGridState::Default) << "far from the stroke";
    EXPECT_TRUE(CameraNear(CamPos(), before)) << "the view stays during a stroke";
    EXPECT_EQ(Cams()->state, CameraState::eDefault);
}

TEST_F(EditorCameraTest, AreaClicksAddAndRemoveCellsOfTheCurrentArea) {
    Mode(ModeState::eArea);
    auto area = Areas().CreateArea();
    MapGrid* cell = Grid().GetGrid(6, 9);
    Click(KeyCode::Mouse0, ScreenOf(cell));
    EXPECT_EQ(Areas().GetAreaByPos(6, 9), area->id);
    // The walkable tool's brush and eraser also decide whether an area click adds or removes. An
    // answer of -1 means the cell is in no area.
    Cams()->SetWalkableToolState(tools::WalkableToolState::eEraser);
    Click(KeyCode::Mouse0, ScreenOf(cell));
    EXPECT_EQ(Areas().GetAreaByPos(6, 9), -1);
}

TEST_F(EditorCameraTest, NodeModeClicksCreateOnEmptyCellsAndAlterNodes) {
    Mode(ModeState::eInteractive);
    std::vector<std::string> seen;
    tools::EventManager::I().AddListener(tools::Events::CREATE_MAP_NODE, [&](tools::IEvent* e) {
        // The payload holds the cell as a MapGrid*, and any_cast throws for a different type.
        // Because the listener creates the node, the second click on the same cell finds one and
        // raises the alter event instead.
        auto* cell = std::any_cast<MapGrid*>(dynamic_cast<tools::ObjEvent*>(e)->obj);
        seen.push_back("create " + std::to_string(cell->col) + "," + std::to_string(cell->row));
        Nodes().CreateMapNode("", 1, 0, 0, 0, *cell);  // as the main panel does
    });
    tools::EventManager::I().AddListener(tools::Events::ALTER_MAP_NODE, [&](tools::IEvent* e) {
        auto* node = std::any_cast<tools::MapNode*>(dynamic_cast<tools::ObjEvent*>(e)->obj);
        seen.push_back("alter " + std::to_string(node->data.tmplId));
    });
    MapGrid* cell = Grid().GetGrid(7, 8);
    Click(KeyCode::Mouse0, ScreenOf(cell));
    Click(KeyCode::Mouse0, ScreenOf(cell));
    EXPECT_EQ(seen, (std::vector<std::string>{"create 8,7", "alter 1"}));
    EXPECT_TRUE(Pers()->isClickMouseLeft) << "kept once set";
    EXPECT_EQ(Cams()->state, CameraState::eDefault);
    // A click off the map changes nothing and still ends in eDefault.
    Cams()->SetViewState(ViewState::eTop);
    // Setting the transform directly bypasses the limits that SetPosition keeps, so the centre of
    // the screen can look at x 40, where there is no cell.
    Orth()->GetCamera()->transform()->SetPosition({40, 100, 0});
    Click(KeyCode::Mouse0, kCentre);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(Cams()->state, CameraState::eDefault);
}

TEST_F(EditorCameraTest, TriggerModeClicksToggleTheCurrentNodesCells) {
    // A new node already has one trigger cell, so the counts below go 1, 2, 1 once curNode is set.
    MapNode* n = Nodes().CreateMapNode("", 1, 7, 0, 0, *Grid().GetGrid(7, 8));
    Mode(ModeState::eTrigger);
    MapGrid* next = Grid().GetGrid(7, 9);
    Click(KeyCode::Mouse0, ScreenOf(next));
    EXPECT_EQ(n->trigger()->GetTriggerArea().size(), 1u) << "no current node: nothing";
    Nodes().curNode = engine::Ref<tools::MapNode>(n);
    Click(KeyCode::Mouse0, ScreenOf(next));
    EXPECT_EQ(n->trigger()->GetTriggerArea().size(), 2u);
    Click(KeyCode::Mouse0, ScreenOf(next));
    EXPECT_EQ(n->trigger()->GetTriggerArea().size(), 1u);
}

TEST_F(EditorCameraTest, AJumpCentresTheViewInBothViews) {
    const Vector3 target{2, 0, 3};
    // A jump is done at once, with no frame before the check. It aims the middle of the screen at
    // the point, so the tilted game camera stands elsewhere, while the top camera ends right above
    // the point at its height of 100.
    Cams()->MoveCameraViewToWorldPoint(target);
    EXPECT_TRUE(CameraNear(tools::PlanePoint(Cams()->main()->ViewportPointToRay({0.5f, 0.5f, 0}), 0), target));
    EXPECT_EQ(Cams()->state, CameraState::eDefault);
    EXPECT_EQ(*closeAll_, 1);
    Cams()->SetViewState(ViewState::eTop);
    Cams()->MoveCameraViewToWorldPoint({-1, 0, 2});
    EXPECT_TRUE(CameraNear(CamPos(), {-1, 100, 2}));
    EXPECT_EQ(*closeAll_, 2);
}

TEST_F(EditorCameraTest, ConversionsAndTheTerrainProbe) {
    const Vector3 ground = Cams()->MousePos2WorldPos(kCentre);
    EXPECT_NEAR(ground.y, 0, 1e-4f);
    const Vector3 screen = Cams()->main()->WorldToScreenPoint(ground);
    EXPECT_TRUE(CameraNear({screen.x, screen.y, 0}, kCentre, 0.05f));
    // UI positions are counted from the middle of the screen: 1060 - 960 = 100 and 590 - 540 = 50.
    EXPECT_TRUE(CameraNear(Cams()->ScreePos2UguiPos({1060, 590, 0}), {100, 50, 0}));
    const Vector3 p{1, 0, 2};
    EXPECT_TRUE(CameraNear(Cams()->WorldPos2UguiPos(p), Cams()->ScreePos2UguiPos(Cams()->main()->WorldToScreenPoint(p))));
    Cams()->SetViewState(ViewState::eTop);
    // In the top view the conversion equals the camera's own ScreenToWorldPoint at depth 0. At
    // size 5, 1080 pixels span 10 units, so 54 and 27 pixels are 0.5 and 0.25 units off the
    // middle.
    EXPECT_TRUE(CameraNear(Cams()->MousePos2WorldPos({960 + 54, 540 + 27, 0}), Orth()->GetCamera()->ScreenToWorldPoint({1014, 567, 0})));

    float y = -1;
    // The height passed in, -7, is below the plane and has no effect: the answer is the plane's
    // surface at 0.
    EXPECT_TRUE(Cams()->GetTerrainOffsetY({3, -7, 4}, y));
    EXPECT_NEAR(y, 0, 1e-5f);
    auto* hill = engine::GameObject::Create("Hill");
    hill->transform()->SetPosition({3, 1, 4});
    hill->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    EXPECT_TRUE(Cams()->GetTerrainOffsetY({3, 0, 4}, y));
    // The box is 1 high and centred at 1, so its top is 1.5, and the probe reports that rather
    // than the plane beneath it.
    EXPECT_NEAR(y, 1.5f, 1e-5f);
}

TEST_F(EditorCameraTest, EveryPanZoomJumpClickAndStrokeClosesTheWindows) {
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // The steps share one scene and run in this order; the walkable mode set for the click stays
    // on for the stroke.
    const Step steps[] = {
        {"pan", [&] { Drag(KeyCode::Mouse1, kCentre, kCentre + Vector3{30, 0, 0}, 3); }},
        {"zoom", [&] { Wheel(0.02f, 2); }},
        {"jump", [&] { Cams()->MoveCameraViewToWorldPoint({0, 0, 0}); }},
        {"click", [&] {
             Mode(ModeState::eWalkable);
             Click(KeyCode::Mouse0, kCentre);
         }},
        {"stroke", [&] { Drag(KeyCode::Mouse0, kCentre, kCentre + Vector3{40, 0, 0}, 4); }},
    };
    for (const Step& s : steps) {
        const int before = *closeAll_;
        s.act();
        EXPECT_GT(*closeAll_, before) << s.what;
        // Lets the state return to eDefault before the next step. A zoom does not end by itself,
        // so after that step this runs through its limit of 200 frames.
        SettleFrames();
    }
}

TEST_F(EditorCameraTest, SteadyFramesAllocateNothing) {
    // The UI canvas's own frame work is not the editor's: it goes.
    engine::GameObject::Find("Canvas")->SetActive(false);
    Frames(3);
    {
        AllocationCount counted;
        Frames(5);
        EXPECT_EQ(counted.Stop(), 0) << "idle";
    }
    Mode(ModeState::eWalkable);
    Press(KeyCode::Mouse0, kCentre);
    // These moves carry the press past the threshold and into the stroke, so its start is not
    // counted; the five measured moves continue along the same line.
    for (int i = 1; i <= 3; ++i) MoveTo(kCentre + Vector3{15.0f * i, 0, 0});
    {
        AllocationCount counted;
        for (int i = 4; i <= 8; ++i) MoveTo(kCentre + Vector3{15.0f * i, 0, 0});
        EXPECT_EQ(counted.Stop(), 0) << "a stroke";
    }
    Release(KeyCode::Mouse0);
}

// The demonstration: the mouse over a loaded map, frame by frame. A click in
// the node mode makes a node (through a listener standing in for the main
// panel), a right drag pans, a stroke paints road cells, the wheel zooms.
TEST_F(EditorCameraTest, MouseOverALoadedMap) {
    tools::EventManager::I().AddListener(tools::Events::CREATE_MAP_NODE, [](tools::IEvent* e) {
        Nodes().CreateMapNode("", 1, 0, 0, 0, *std::any_cast<MapGrid*>(dynamic_cast<tools::ObjEvent*>(e)->obj));
    });
    Mode(ModeState::eInteractive);
    MapGrid* cell = Grid().GetGrid(6, 7);
    Click(KeyCode::Mouse0, ScreenOf(cell));
    ASSERT_NE(Nodes().GetNode(1), nullptr);
    EXPECT_EQ(cell->node.get(), Nodes().GetNode(1));

    Mode(ModeState::eNormal);
    const Vector3 start = CamPos();
    Drag(KeyCode::Mouse1, kCentre, kCentre + Vector3{-80, 0, 0}, 8);
    SettleFrames();
    EXPECT_GT(CamPos().x, start.x + 0.5f) << "dragging the ground left moves the view right";

    Mode(ModeState::eWalkable);
    Cams()->SetWalkableToolRadius(0.3f);
    const Vector3 from = ScreenOf(Grid().GetGrid(9, 5)), to = ScreenOf(Grid().GetGrid(9, 10));
    Drag(KeyCode::Mouse0, from, to, 30);
    SettleFrames();
    EXPECT_GE(RoadCells(), 5);
    // Painting reaches the path table as well: 0 at row 9, column 8, a cell on the stroke from
    // column 5 to 10.
    EXPECT_EQ(Grid().GetMapPaths()[9][8], 0);

    const float height = CamPos().y;
    Wheel(0.03f, 2);
    Frames(40);
    EXPECT_LT(CamPos().y, height - 1) << "the wheel zooms in";
}

}  // namespace
}  // namespace vaskor::test
