/*
 * Checks the geometry behind view culling, from a single plane up to a camera's whole cull step.
 * The plane tests come first, because the box test works on the six planes taken from a camera.
 * The camera tests build boxes through the fixture, compare the list that Cull returns, and run a
 * frame before they read what a renderer says about its own visibility. The layer test edits a
 * name table that outlives it, so it has to put the table back at the end.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Geometry.h"

namespace {

using namespace engine;
using vaskor::test::Near;

class CullingTest : public vaskor::test::RenderTest {};

TEST(PlaneTest, RaycastAnswersSignedDistanceAndRejectsBehindAndParallel) {
    Plane ground(Vector3::up(), Vector3::zero());
    // Starts at a value that none of these rays gives, so a call that leaves enter unwritten would
    // show.
    float enter = 99;
    EXPECT_TRUE(ground.Raycast(Ray({0, 10, 0}, {0, -1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 10);
    // Pointing away: the plane is behind, distance negative.
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {0, 1, 0}), enter));
    EXPECT_FLOAT_EQ(enter, -10);
    // A parallel ray has no hit distance, yet enter is still written, as 0. Callers must go by the
    // returned bool, not by the distance.
    EXPECT_FALSE(ground.Raycast(Ray({0, 10, 0}, {1, 0, 0}), enter));
    EXPECT_FLOAT_EQ(enter, 0);
    // Slanted ray and a raised plane.
    Plane raised(Vector3::up(), Vector3{0, 2, 0});
    Ray slant({0, 6, 0}, {1, -1, 0});
    ASSERT_TRUE(raised.Raycast(slant, enter));
    // Checked through GetPoint rather than by the distance, so it holds whether or not Ray
    // normalises its direction. The ray drops 4 units from y 6 to y 2 and moves 4 along x on the
    // way.
    EXPECT_TRUE(Near(slant.GetPoint(enter), {4, 2, 0}, 1e-5f));
}

TEST(PlaneTest, ThreePointPlaneAndDistances) {
    // The order of the points decides the facing: (0,0,1) cross (1,0,0) is (0,1,0). Swapping the
    // last two would turn the normal to -y.
    Plane p({0, 0, 0}, {0, 0, 1}, {1, 0, 0});  // normal +y
    EXPECT_TRUE(Near(p.normal, {0, 1, 0}, 1e-6f));
    EXPECT_FLOAT_EQ(p.GetDistanceToPoint({5, 3, 5}), 3);
    EXPECT_TRUE(p.GetSide({0, 1, 0}));
    EXPECT_FALSE(p.SameSide({0, 1, 0}, {0, -1, 0}));
    EXPECT_TRUE(Near(p.ClosestPointOnPlane({2, 7, -1}), {2, 0, -1}, 1e-6f));
    EXPECT_FLOAT_EQ(p.flipped().GetDistanceToPoint({0, 3, 0}), -3);
}

struct BoxCase {
    const char* label;
    Bounds box;
    bool visible;
};

TEST_F(CullingTest, FrustumPlanesKeepBoxesInsideOrStraddlingAndDropOutsideOnes) {
    Camera* cam = MakeCamera("cam");  // at origin, looking down +z, fov 60, near 0.3, far 1000
    FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    // Normals face inward: a point straight ahead is in front of all six.
    for (const Plane& p : planes) EXPECT_GT(p.GetDistanceToPoint({0, 0, 10}), 0);
    // Each box is a centre and a full size. The near plane case spans z -0.5 to 0.5 and so reaches
    // past 0.3. The huge box has no corner inside the frustum, so looking for corners inside would
    // miss it; a box may be dropped only when it lies wholly behind some plane.
    const BoxCase cases[] = {
        {"ahead", {{0, 0, 10}, {1, 1, 1}}, true},
        {"behind", {{0, 0, -10}, {1, 1, 1}}, false},
        {"straddling the near plane", {{0, 0, 0}, {1, 1, 1}}, true},
        {"straddling the left edge", {{-8, 0, 10}, {6, 1, 1}}, true},
        {"beyond the left edge", {{-20, 0, 10}, {2, 2, 2}}, false},
        {"above the top edge", {{0, 12, 10}, {2, 2, 2}}, false},
        {"beyond the far plane", {{0, 0, 1100}, {10, 10, 10}}, false},
        {"straddling the far plane", {{0, 0, 1000}, {10, 10, 10}}, true},
        {"huge box around the camera", {{0, 0, 0}, {5000, 5000, 5000}}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(GeometryUtility::TestPlanesAABB(planes, c.box), c.visible) << c.label;
}

TEST_F(CullingTest, OrthographicFrustumIsABox) {
    Camera* cam = MakeCamera("cam", {0, 0, 0});
    cam->set_orthographic(true);
    // The size is half the view's height, so the top edge is at y 5 at any depth. The first box
    // below ends at 4.95 and stays; the second starts at 5.1 and goes, though a perspective view
    // would hold it at z 500.
    cam->set_orthographicSize(5);
    cam->set_aspect(1);
    FrustumPlanes planes = GeometryUtility::CalculateFrustumPlanes(*cam);
    EXPECT_TRUE(GeometryUtility::TestPlanesAABB(planes, {{0, 4.9f, 500}, {0.1f, 0.1f, 0.1f}}));
    EXPECT_FALSE(GeometryUtility::TestPlanesAABB(planes, {{0, 5.2f, 500}, {0.2f, 0.2f, 0.2f}}));
}

TEST_F(CullingTest, TransformedBoundsContainTheRotatedBox) {
    Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 45, 0), {2, 1, 1});
    Bounds b = GeometryUtility::TransformBounds(m, {{0, 0, 0}, {1, 1, 1}});
    EXPECT_TRUE(Near(b.center, {10, 0, 0}, 1e-5f));
    // x extent: 2 * 0.5 * cos45 + 1 * 0.5 * sin45 on each side.
    const float half = (1.0f + 0.5f) * std::sqrt(0.5f);
    // The z extent swaps sine and cosine, which are equal at 45 degrees, so both sides come to
    // about 2.12. The turn is about y, so the height stays 1.
    EXPECT_TRUE(Near(b.size, {2 * half, 1, 2 * half}, 1e-5f));
}

TEST_F(CullingTest, CameraCullsByLayerMaskAndFrustumAndMarksVisibleRenderers) {
    const int ui = LayerMask::NameToLayer("UI");
    Camera* cam = MakeCamera("cam");
    MeshRenderer* world = MakeBox("world", {0, 0, 10});
    MeshRenderer* menu = MakeBox("menu", {1, 0, 10}, {1, 1, 1}, ui);
    MeshRenderer* behind = MakeBox("behind", {0, 0, -10});
    MeshRenderer* off = MakeBox("off", {2, 0, 10});
    off->set_enabled(false);

    auto names = [](const std::vector<Renderer*>& rs) {
        std::vector<std::string> n;
        for (Renderer* r : rs) n.push_back(r->gameObject()->name());
        return n;
    };
    EXPECT_EQ(names(cam->Cull()), (std::vector<std::string>{"world", "menu"}));
    cam->set_cullingMask(cam->cullingMask() & ~(1 << ui));
    EXPECT_EQ(names(cam->Cull()), (std::vector<std::string>{"world"}));
    cam->set_cullingMask(LayerMask::GetMask("UI"));
    EXPECT_EQ(names(cam->Cull()), (std::vector<std::string>{"menu"}));

    Frame();
    // The mask still holds only the UI layer from the last cull above, so the frame's own pass
    // finds just the menu.
    EXPECT_EQ(cam->lastRender().visible.size(), 1u);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(world->isVisible());
    EXPECT_FALSE(behind->isVisible());
    // Moving the box into view shows up at the next frame's pass.
    cam->set_cullingMask(-1);
    // With the mask open to all layers, only the inactive object can keep the menu out. Its
    // renderer is still enabled, unlike the one on "off".
    menu->gameObject()->SetActive(false);
    Frame();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(world->isVisible());
    behind->transform()->SetPosition({0, 0, 20});
    Frame();
    EXPECT_TRUE(behind->isVisible());
    // A destroyed renderer leaves the camera's view.
    Object::DestroyImmediate(world->gameObject());
    // The menu is inactive and "off" is disabled, so one box is left. The world pointer must not
    // be used after the destroy.
    EXPECT_EQ(names(cam->Cull()), (std::vector<std::string>{"behind"}));
}

TEST(LayerMaskTest, NamesMasksAndTableEdits) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_GE(LayerMask::NameToLayer("UIHide"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing"), -1);
    // Unnamed slots read back as an empty name, so a plain search for "" would find one of them.
    // It has to answer -1 instead.
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    const int hide = LayerMask::NameToLayer("UIHide");
    EXPECT_EQ(LayerMask::GetMask("UI", "UIHide"), (1 << 5) | (1 << hide));
    EXPECT_EQ(LayerMask::GetMask("UI", "NoSuchLayer"), 1 << 5);
    EXPECT_EQ(LayerMask::GetMask("Nothing"), 0);
    // Bit 31 is the sign bit, so the mask is negative here and must still count as holding the
    // layer.
    EXPECT_TRUE(LayerMask(1 << 31).Contains(31));
    // Every bit is set, but 32 is no layer. The range has to be checked before shifting, as a
    // shift by 32 is undefined for a 32-bit int.
    EXPECT_FALSE(LayerMask(-1).Contains(32));

    LayerMask::SetLayerName(31, "Editor");
    EXPECT_EQ(LayerMask::NameToLayer("Editor"), 31);
    LayerMask::SetLayerName(5, "");
    EXPECT_EQ(LayerMask::NameToLayer("UI"), -1);
    LayerMask::SetLayerName(40, "Ignored");
    EXPECT_EQ(LayerMask::NameToLayer("Ignored"), -1);
    // Restores the table for tests that look up "UI" later in the same process. The checks above
    // are EXPECTs, so a failed one still lets this run.
    LayerMask::ResetLayerNames();
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Editor"), -1);
}

}  // namespace
