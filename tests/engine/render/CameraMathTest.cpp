/*
 * Checks how a camera maps points between world, viewport and screen space, builds rays and
 * matrices, and gets picked as the main camera. Each test makes its cameras with MakeCamera,
 * changes a few properties, then compares projected points with values worked by hand or sends
 * them back through the inverse call. The expected pixels rest on a 1920 by 1080 screen. Viewport
 * coordinates run from 0 to 1 starting at the bottom left, screen coordinates are pixels, and z in
 * both is the distance along the view direction in world units.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Geometry.h"

namespace {

using namespace engine;
using vaskor::test::Near;

class CameraMathTest : public vaskor::test::RenderTest {};

TEST_F(CameraMathTest, PointStraightAheadMapsToViewportCentreAtItsDistance) {
    // The test point (11, 2, 3) differs from the camera position by 10 along x, so it lies on the
    // view axis at depth 10.
    Camera* cam = MakeCamera("cam", {1, 2, 3}, {0, 90, 0});  // looks down +x
    for (bool ortho : {false, true}) {
        cam->set_orthographic(ortho);
        Vector3 vp = cam->WorldToViewportPoint({11, 2, 3});
        EXPECT_TRUE(Near(vp, {0.5f, 0.5f, 10}, 1e-4f)) << "ortho " << ortho;
        Vector3 sp = cam->WorldToScreenPoint({11, 2, 3});
        // Pixel values are up to 1920 times larger than viewport values, so the tolerance is wider
        // here.
        EXPECT_TRUE(Near(sp, {960, 540, 10}, 1e-2f));
        // Behind the camera: negative depth.
        EXPECT_NEAR(cam->WorldToViewportPoint({-9, 2, 3}).z, -10, 1e-4f);
    }
}

TEST_F(CameraMathTest, PerspectiveEdgesFollowFieldOfViewAndAspect) {
    Camera* cam = MakeCamera("cam");
    cam->set_fieldOfView(90);
    // Vertical half-angle 45 degrees: at distance 10 the top edge is y = 10.
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 10, 10}).y, 1.0f, 1e-4f);
    // Horizontal half-extent is the vertical one times the aspect 16:9.
    EXPECT_NEAR(cam->WorldToViewportPoint({10 * 16.0f / 9.0f, 0, 10}).x, 1.0f, 1e-4f);
    // The aspect was never set, so it comes from the screen: 1920 / 1080.
    EXPECT_NEAR(cam->aspect(), 16.0f / 9.0f, 1e-6f);
}

TEST_F(CameraMathTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* cam = MakeCamera("cam");
    cam->set_orthographic(true);
    // The view spans y from -4 to 4, so y = -2 lands at (-2 + 4) / 8 = 0.25.
    cam->set_orthographicSize(4);
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 4, 50}).y, 1.0f, 1e-5f);
    EXPECT_NEAR(cam->WorldToViewportPoint({0, -2, 7}).y, 0.25f, 1e-5f);
    // Depth does not change an orthographic projection.
    EXPECT_NEAR(cam->WorldToViewportPoint({3, 0, 7}).x, cam->WorldToViewportPoint({3, 0, 700}).x, 1e-5f);
}

// One camera setup for the round trip; the label serves as both the camera's name and the failure
// message.
struct RoundTripCase {
    const char* label;
    bool ortho;
    Rect viewport;
    Vector3 position;
    Vector3 euler;
};

TEST_F(CameraMathTest, WorldToScreenToWorldRoundTripsForBothProjectionsAndViewports) {
    const RoundTripCase cases[] = {
        {"perspective full", false, {0, 0, 1, 1}, {0, 0, 0}, {0, 0, 0}},
        {"perspective pitched", false, {0, 0, 1, 1}, {5, 20, -30}, {45, 30, 0}},
        {"perspective right half", false, {0.5f, 0, 0.5f, 1}, {-3, 8, 2}, {60, 200, 10}},
        {"perspective inset", false, {0.1f, 0.2f, 0.3f, 0.4f}, {0, 1, 0}, {10, 0, 0}},
        {"ortho full", true, {0, 0, 1, 1}, {0, 50, 0}, {90, 0, 0}},
        {"ortho inset rolled", true, {0.25f, 0.25f, 0.5f, 0.25f}, {4, 5, 6}, {30, 45, 15}},
    };
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 9}, {10, -3, 40}};
    for (const auto& c : cases) {
        // A new camera for each row keeps the mode and rect of one case from leaking into the
        // next.
        Camera* cam = MakeCamera(c.label, c.position, c.euler);
        cam->set_orthographic(c.ortho);
        cam->set_orthographicSize(12);
        cam->set_rect(c.viewport);
        for (Vector3 world : points) {
            Vector3 screen = cam->WorldToScreenPoint(world);
            // This also skips points closer than the near plane. In the first case the point (0,
            // 0, 0) is the camera's own position: its depth is 0, so the perspective divide has no
            // usable result to invert.
            if (screen.z <= cam->nearClipPlane()) continue;  // behind: no round trip expected
            // The depth in screen.z is what makes the inverse unique; x and y alone give only a
            // line of candidates.
            Vector3 back = cam->ScreenToWorldPoint(screen);
            EXPECT_TRUE(Near(back, world, 2e-3f)) << c.label;
            Vector3 vp = cam->WorldToViewportPoint(world);
            EXPECT_TRUE(Near(cam->ViewportToWorldPoint(vp), world, 2e-3f)) << c.label;
            // Screen and viewport agree through the pixel rectangle.
            EXPECT_TRUE(Near(cam->ViewportToScreenPoint(vp), screen, 1e-2f)) << c.label;
        }
    }
}

TEST_F(CameraMathTest, ViewportPlacesScreenPointsInsideThePixelRect) {
    Camera* cam = MakeCamera("cam");
    cam->set_rect({0.5f, 0.5f, 0.5f, 0.5f});
    // The rect is scaled by the screen size: 0.5 * 1920 = 960 and 0.5 * 1080 = 540, for the offset
    // as well as the size.
    EXPECT_EQ(cam->pixelRect(), (Rect{960, 540, 960, 540}));
    EXPECT_EQ(cam->pixelWidth(), 960);
    Vector3 sp = cam->WorldToScreenPoint({0, 0, 10});
    // The centre of the pixel rectangle, not of the screen: 960 + 480 = 1440 and 540 + 270 = 810.
    EXPECT_TRUE(Near(sp, {1440, 810, 10}, 1e-2f));
    // A rect reaching past the screen is clamped to it.
    cam->set_rect({0.75f, -0.5f, 1, 1});
    // In x, 0.75 to 1.75 is cut to 0.75 to 1, which gives 1440 and a width of 480. In y, -0.5 to
    // 0.5 is cut to 0 to 0.5, which gives 0 and a height of 540.
    EXPECT_EQ(cam->pixelRect(), (Rect{1440, 0, 480, 540}));
}

TEST_F(CameraMathTest, TargetTextureSetsThePixelSizeAndAspect) {
    Camera* cam = MakeCamera("cam");
    RenderTexture* rt = RenderTexture::New(256, 128, 16);
    cam->set_targetTexture(rt);
    EXPECT_EQ(cam->pixelWidth(), 256);
    EXPECT_EQ(cam->pixelHeight(), 128);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // An explicit aspect wins over the 256 / 128 of the texture until ResetAspect; without that
    // reset the last check would still read 1.
    cam->set_aspect(1.0f);
    EXPECT_FLOAT_EQ(cam->aspect(), 1.0f);
    cam->ResetAspect();
    cam->set_targetTexture(nullptr);
    EXPECT_FLOAT_EQ(cam->aspect(), 1920.0f / 1080.0f);
}

TEST_F(CameraMathTest, ScreenPointToRayMeetsTheGroundWhereThePixelShowsIt) {
    // Looking straight down from (0, 10, 0): the centre pixel sees the origin.
    Camera* down = MakeCamera("down", {0, 10, 0}, {90, 0, 0});
    // The pixel's z is 0 here, while the loop below passes real depths; the ray has to run through
    // the pixel in both cases.
    Ray r = down->ScreenPointToRay({960, 540, 0});
    Plane ground(Vector3::up(), Vector3::zero());
    float enter = 0;
    // The distance in enter means something only after a hit, so a miss has to end the test.
    ASSERT_TRUE(ground.Raycast(r, enter));
    EXPECT_TRUE(Near(r.GetPoint(enter), {0, 0, 0}, 1e-4f));
    // Rays start on the near plane rather than at the camera, so distances along them are not
    // measured from its position.
    EXPECT_TRUE(Near(r.origin, {0, 10 - down->nearClipPlane(), 0}, 1e-4f));

    // A pitched perspective camera: the ray through the projection of a
    // ground point hits that same point, for several pixels.
    Camera* cam = MakeCamera("pitched", {3, 25, -40}, {35, 10, 0});
    for (Vector3 g : {Vector3{0, 0, 0}, Vector3{8, 0, 5}, Vector3{-6, 0, -12}}) {
        Vector3 sp = cam->WorldToScreenPoint(g);
        Ray ray = cam->ScreenPointToRay(sp);
        ASSERT_TRUE(ground.Raycast(ray, enter));
        EXPECT_TRUE(Near(ray.GetPoint(enter), g, 5e-3f));
    }
    // Orthographic rays are parallel to the view direction.
    cam->set_orthographic(true);
    // Opposite corners of the screen, where perspective rays would diverge the most.
    Ray a = cam->ScreenPointToRay({0, 0, 0}), b = cam->ScreenPointToRay({1920, 1080, 0});
    EXPECT_TRUE(Near(a.direction, cam->transform()->forward(), 1e-4f));
    EXPECT_TRUE(Near(b.direction, cam->transform()->forward(), 1e-4f));
}

TEST_F(CameraMathTest, ViewMatrixLooksDownMinusZAndOverridesStick) {
    Camera* cam = MakeCamera("cam", {0, 0, 5});
    // The point is 10 units in front of the camera at z = 5. View space has forward as negative z,
    // hence -10.
    Vector3 v = cam->worldToCameraMatrix().MultiplyPoint3x4({0, 0, 15});
    EXPECT_TRUE(Near(v, {0, 0, -10}, 1e-5f));
    // The object's scale does not scale the view.
    cam->transform()->SetLocalScale({3, 3, 3});
    EXPECT_TRUE(Near(cam->worldToCameraMatrix().MultiplyPoint3x4({0, 0, 15}), {0, 0, -10}, 1e-5f));
    Matrix4x4 custom = Matrix4x4::Ortho(-1, 1, -1, 1, 0.1f, 10);
    cam->set_projectionMatrix(custom);
    // The custom matrix has a half-width of 1, so x = 0.5 becomes 0.5 in clip space and 0.5 * 0.5
    // + 0.5 = 0.75 in the viewport.
    EXPECT_NEAR(cam->WorldToViewportPoint({0.5f, 0, 8}).x, 0.75f, 1e-5f);
    cam->ResetProjectionMatrix();
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 0, 8}).x, 0.5f, 1e-5f);
}

TEST_F(CameraMathTest, FrustumCornersSpanTheViewAtTheirDistance) {
    Camera* cam = MakeCamera("cam");
    cam->set_fieldOfView(90);
    cam->set_aspect(2);
    // With a 90 degree field of view the half-height at distance 10 is 10, and the aspect of 2
    // makes the half-width 20. Corner 0 is bottom left and corner 2 is top right, with forward as
    // positive z, unlike the view matrix.
    auto c = cam->CalculateFrustumCorners({0, 0, 1, 1}, 10);
    EXPECT_TRUE(Near(c[0], {-20, -10, 10}, 1e-4f));
    EXPECT_TRUE(Near(c[2], {20, 10, 10}, 1e-4f));
}

TEST_F(CameraMathTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Camera* a = MakeCamera("a");
    Camera* b = MakeCamera("b");
    EXPECT_EQ(Camera::main(), nullptr);
    // The tags are given in reverse order of creation, so getting a below shows that tagging order
    // does not decide.
    b->gameObject()->set_tag("MainCamera");
    a->gameObject()->set_tag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    a->set_enabled(false);
    EXPECT_EQ(Camera::main(), b);
    // The disabled camera is left out of the count as well as out of the search for the main one.
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_TRUE(Camera::allCameras().empty());
    a->set_enabled(true);
    // Camera a is enabled and tagged at this point, so the null below shows that destruction takes
    // it off the list at once.
    Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
    b->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), b);
}

}  // namespace
