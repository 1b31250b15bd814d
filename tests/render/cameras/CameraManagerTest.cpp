#include <gtest/gtest.h>

#include "CamerasFixture.h"

namespace {

using namespace engine;
using vaskor::render::CameraManager;

class CameraManagerTest : public vaskor::test::CamerasTest {};

TEST_F(CameraManagerTest, MainFallsBackToTheTaggedCameraAndSilentlyAgainAfterItIsDestroyed) {
    EXPECT_EQ(Registry().Main(), nullptr);
    EXPECT_EQ(console_->Count("Camera.main is null!"), 1u);

    Camera* a = MakeCamera("A", "MainCamera");
    EXPECT_EQ(Registry().Main(), a);
    EXPECT_EQ(Registry().Main(), a);

    Object::DestroyImmediate(a->gameObject());
    Camera* b = MakeCamera("B", "MainCamera");
    EXPECT_EQ(Registry().Main(), b);
    EXPECT_FALSE(console_->Contains("Main camera already destroy!")) << "a fall-back entry goes silently";
    EXPECT_EQ(Registry().UI(), nullptr) << "the UI role has no fall-back";
}

TEST_F(CameraManagerTest, ARegisteredMainCameraThatDiesIsLoggedOnceThenFallsBack) {
    Camera* own = MakeCamera("Own");
    Camera* tagged = MakeCamera("Tagged", "MainCamera");
    Registry().RegistCamera(ECameraType::Main, own);
    EXPECT_EQ(Registry().Main(), own);
    Object::DestroyImmediate(own->gameObject());
    EXPECT_EQ(Registry().Main(), tagged);
    EXPECT_EQ(Registry().Main(), tagged);
    EXPECT_EQ(console_->Count("Main camera already destroy!"), 1u);
}

TEST_F(CameraManagerTest, NewerRegistrationWinsAndAForeignUnregistrationIsRefused) {
    Camera* a = MakeCamera("A");
    Camera* b = MakeCamera("B");
    Registry().RegistCamera(ECameraType::Main, a);
    Registry().RegistCamera(ECameraType::Main, a);
    EXPECT_TRUE(console_->Texts(LogType::Error).empty()) << "the same camera again changes nothing";

    Registry().RegistCamera(ECameraType::Main, b);
    EXPECT_EQ(console_->Count("Main camera already regist"), 1u);
    EXPECT_EQ(Registry().Main(), b);

    Registry().UnRegistCamera(ECameraType::Main, a);
    EXPECT_EQ(console_->Count("A camera already unregist"), 1u);
    EXPECT_EQ(Registry().Main(), b);

    Registry().UnRegistCamera(ECameraType::Main, nullptr);
    EXPECT_EQ(Registry().Main(), b);
    Registry().UnRegistCamera(ECameraType::Main, b);
    EXPECT_EQ(Registry().Main(), nullptr) << "no entry and no tagged camera";
}

TEST_F(CameraManagerTest, ReplacingAFallBackIsSilentReplacingADeadCameraIsLogged) {
    Camera* tagged = MakeCamera("Tagged", "MainCamera");
    ASSERT_EQ(Registry().Main(), tagged);
    Camera* ui = MakeCamera("UiCam");
    Registry().RegistCamera(ECameraType::Main, ui);
    EXPECT_TRUE(console_->Texts(LogType::Error).empty());
    EXPECT_EQ(Registry().Main(), ui);

    Camera* ui2 = MakeCamera("UiCam2");
    Registry().RegistCamera(ECameraType::UI, ui);
    Object::DestroyImmediate(ui->gameObject());
    EXPECT_EQ(Registry().UI(), nullptr);
    Registry().RegistCamera(ECameraType::UI, ui2);
    EXPECT_EQ(console_->Count("Regist camera is null"), 1u);
    EXPECT_EQ(Registry().UI(), ui2);
}

TEST_F(CameraManagerTest, FrustumPlanesAreComputedOncePerFrame) {
    Camera* cam = MakeCamera("Cam", "MainCamera");
    auto nearDistance = [&](bool force) { return Registry().GetMainCameraFrustumPlanes(force)[4].distance; };
    Frame();
    const float atOrigin = nearDistance(false);
    cam->transform()->SetPosition({0, 0, 10});
    EXPECT_FLOAT_EQ(nearDistance(false), atOrigin) << "second ask in the frame answers the cached planes";
    const float moved = nearDistance(true);
    EXPECT_NE(moved, atOrigin) << "forceRefresh computes anew";

    cam->transform()->SetPosition({0, 0, 20});
    EXPECT_FLOAT_EQ(nearDistance(false), moved);
    Frame();
    const float expected = GeometryUtility::CalculateFrustumPlanes(*cam)[4].distance;
    EXPECT_FLOAT_EQ(nearDistance(false), expected) << "a new frame computes again";
    EXPECT_NE(expected, moved);
}

TEST_F(CameraManagerTest, IgnoreLayerIsLookedUpOnce) {
    EXPECT_EQ(Registry().IgnoreLayer(), 10);
    LayerMask::SetLayerName(10, "");
    LayerMask::SetLayerName(3, "Ignore");
    EXPECT_EQ(Registry().IgnoreLayer(), 10);
    CameraManager fresh;
    EXPECT_EQ(fresh.IgnoreLayer(), 3);
}

}  // namespace
