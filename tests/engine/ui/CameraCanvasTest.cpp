/*
 * Checks that a canvas placed in front of a camera lines up with the same pixels as an overlay
 * canvas, and that screen points convert back to it correctly. The fixture builds one camera,
 * canvas and image, then forces a canvas update so that positions and scales are current before a
 * test reads them. Expected pixels assume a 1920 x 1080 screen with its centre at (960, 540).
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using vaskor::test::Near;

namespace {

class CameraCanvasTest : public vaskor::test::UiTest {
protected:
    // A camera canvas 10 in front of a camera at (0, 0, -10) looking down +z,
    // with an image 100 x 100 at (200, 100) from the canvas centre.
    void Build(bool orthographic) {
        GameObject* camGo = GameObject::Create("UICamera");
        camGo->transform()->SetPosition({0, 0, -10});
        cam_ = camGo->AddComponent<Camera>();
        cam_->set_fieldOfView(60);
        // Both lens settings are filled in each time, but the flag decides which one counts: the
        // field of view for perspective, the half height of 5 for orthographic.
        cam_->set_orthographic(orthographic);
        cam_->set_orthographicSize(5);
        canvas_ = MakeCanvas("CameraCanvas");
        canvas_->set_renderMode(RenderMode::ScreenSpaceCamera);
        // The distance equals the camera's offset from the origin, so the canvas plane lands at z
        // = 0.
        canvas_->set_planeDistance(10);
        canvas_->worldCamera = Ref<Object>(cam_);
        image_ = MakeImage("Image", canvas_->transform(), {200, 100}, {100, 100});
        Canvas::ForceUpdateCanvases();
    }
    RectTransform* imageRect() const { return GetRectTransform(image_); }

    Camera* cam_ = nullptr;
    Canvas* canvas_ = nullptr;
    GameObject* image_ = nullptr;
};

TEST_F(CameraCanvasTest, PlacedInFrontOfItsCameraFillingTheView) {
    for (bool ortho : {false, true}) {
        Build(ortho);
        RectTransform* root = canvas_->rectTransform();
        EXPECT_TRUE(Near(root->position(), {0, 0, 0})) << ortho;
        // Orthographic height is twice the size, 10. In perspective, half the 60-degree angle at
        // distance 10 gives 2 * 10 * tan(30) = 11.547, so one canvas unit is about 0.0107 world
        // units.
        const float viewHeight = ortho ? 10.0f : 2 * 10 * std::tan(30 * kDeg2Rad);
        EXPECT_NEAR(root->localScale().y * 1080, viewHeight, 1e-3f) << "the canvas's 1080 units span the view";
        // The image's centre lands on the screen where an overlay would put it.
        EXPECT_TRUE(Near(RectTransformUtility::WorldToScreenPoint(cam_, imageRect()->position()), {1160, 640}, 1e-2f)) << ortho;
        // The pair is removed before the next round, so the second build does not share the scene
        // with the first canvas and camera.
        Object::DestroyImmediate(canvas_->gameObject());
        Object::DestroyImmediate(cam_->gameObject());
    }
}

TEST_F(CameraCanvasTest, ScreenPointsMapToTheRectangleAndBack) {
    Build(false);
    Vector2 local;
    // The image centre shows at (1160, 640), so this point is 50 right and 20 below it, in canvas
    // units that match pixels here.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(imageRect(), {1210, 620}, cam_, local));
    EXPECT_TRUE(Near(local, {50, -20}, 1e-2f));
    Vector3 world;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(imageRect(), {1210, 620}, cam_, world));
    EXPECT_TRUE(Near(RectTransformUtility::WorldToScreenPoint(cam_, world), {1210, 620}, 1e-2f)) << "and back";
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(imageRect(), {1205, 640}, cam_));
    // The image covers x 1110 to 1210, which puts 1205 just inside and 1215 just outside. Its
    // world rectangle is only about one unit wide, so pixel coordinates miss it when no camera
    // converts them.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(imageRect(), {1215, 640}, cam_));
    // Without a camera the same call reads the point as overlay pixels.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(imageRect(), {1205, 640}, nullptr));
    // The event system hits the image through the canvas's camera.
    EXPECT_TRUE(events_->IsPointerOverUI({1200, 670}));
    // The canvas itself spans this point, but the image begins at x 1110 and y 590, and an empty
    // canvas area is not a hit.
    EXPECT_FALSE(events_->IsPointerOverUI({1100, 540}));
    // Behind the camera there is nothing to hit.
    cam_->transform()->SetEulerAngles({0, 180, 0});
    // After the half turn the ray runs towards negative z and never meets the canvas plane, so the
    // call has to report failure rather than a point behind the camera.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToWorldPointInRectangle(imageRect(), {1210, 620}, cam_, world));
}

TEST_F(CameraCanvasTest, WithoutItsCameraItActsAsAnOverlay) {
    Canvas* c = MakeCanvas("NoCamera");
    c->set_renderMode(RenderMode::ScreenSpaceCamera);
    MakeImage("Image", c->transform(), {200, 100}, {100, 100});
    // The render mode still asks for a camera, but none is assigned, so event code gets null and
    // treats pointer positions as overlay pixels.
    EXPECT_EQ(EventCamera(c), nullptr);
    EXPECT_TRUE(events_->IsPointerOverUI({1160, 640}));
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(c->rectTransform(), {960, 540}, nullptr, local));
    EXPECT_TRUE(Near(local, {0, 0}));
}

}  // namespace
