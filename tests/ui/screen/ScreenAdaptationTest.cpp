// Screen fitting beyond the safe-area table: background children fitted
// once from their first scale, the safe-screen records, the camera
// adjustor and scaler, and the world-to-UI follower.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "script/LuaBinder.h"
#include "script/ScriptFixture.h"
#include "ui/UISafeScreen.h"
#include "ui/media/MediaClasses.h"
#include "ui/screen/ScreenComponents.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::Screen;
using ui::UISafeScreen;

// The safe-screen data and the resolution are static and outlive a test, so both are cleared on
// the way out. Without that, the 2048 x 1536 set in one test would still apply in the next.
class ScreenFitTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UISafeScreen::Reset();
    }
    void TearDown() override {
        UISafeScreen::Reset();
        Screen::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(ScreenFitTest, BackgroundChildrenAreFittedOnceFromTheirFirstScale) {
    GameObject* root = engine::ui::CreateUIObject("UIRoot");
    auto* scaler = root->AddComponent<engine::ui::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    GameObject* panel = engine::ui::CreateUIObject("Panel", root->transform());
    auto* bg = engine::ui::GetRectTransform(engine::ui::CreateUIObject("SafeBG", panel->transform()));
    GameObject* model = GameObject::Create("Model");
    model->transform()->SetParent(bg, false);
    model->transform()->SetLocalScale({2, 3, 4});
    GameObject* label = engine::ui::CreateUIObject("Label", bg);

    Screen::SetResolution(2048, 1536);
    // The factor f is 4/3, the 16:9 reference shape divided by the 4:3 of this screen: x goes from
    // 2 to about 2.67 and y from 3 to 4, while z is left alone. The second call has to start again
    // from the scale first seen; multiplying the current one would give x = 3.56.
    UISafeScreen::SetSafeScreen(panel, nullptr, bg);
    UISafeScreen::SetSafeScreen(panel, nullptr, bg);  // a second panel over the same background
    const float f = 2560.0f / 1920.0f;
    EXPECT_FLOAT_EQ(model->transform()->localScale().x, 2 * f);
    EXPECT_FLOAT_EQ(model->transform()->localScale().y, 3 * f);
    EXPECT_FLOAT_EQ(model->transform()->localScale().z, 4.0f);
    EXPECT_FLOAT_EQ(label->transform()->localScale().x, 1.0f) << "UI children follow their rectangle";
}

TEST_F(ScreenFitTest, SafeScreenRecordsCloneAndDeriveTheirAnchors) {
    const auto& xs = UISafeScreen::fakeSafeScreenList()[2];
    EXPECT_EQ(xs.name, "IPhone XS");
    UISafeScreen::SafeScreen s("Copy", 10, 10);
    // The clone replaces the 10 x 10 given to the constructor and brings the isHair flag and the
    // anchors with it.
    s.CloneWith(xs);
    EXPECT_EQ(s.width, 2436);
    EXPECT_TRUE(s.isHair);
    EXPECT_FLOAT_EQ(s.anchorMin.x, 0.05f);
    EXPECT_FLOAT_EQ(s.anchorMax.x, 0.95f);
    // The anchors are the safe rectangle's edges divided by the width: 10 / 1000 = 0.01 on the
    // left and (10 + 980) / 1000 = 0.99 on the right. They have to be derived anew here, because
    // the clone left 0.05 and 0.95.
    s.SetData(1000, 500, {10, 0, 980, 500});
    EXPECT_FLOAT_EQ(s.anchorMin.x, 0.01f);
    EXPECT_FLOAT_EQ(s.anchorMax.x, 0.99f);
    // No width: the anchors stay the whole screen (no division by zero).
    UISafeScreen::SafeScreen empty("Empty", 0, 0);
    empty.SaveData(engine::Rect{0, 0, 0, 0});
    EXPECT_EQ(empty.anchorMin.x, 0.0f);
    EXPECT_EQ(empty.anchorMax.x, 1.0f);
    const std::string json = xs.ToJson();
    // The text searched for includes the space after the colon, so switching to compact JSON
    // output would fail this line.
    EXPECT_NE(json.find("\"name\": \"IPhone XS\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"safeRect\""), std::string::npos);
    EXPECT_EQ(UISafeScreen::developSafeScreen().width, 1920);
}

TEST_F(ScreenFitTest, CameraAdjustorFollowsPortraitScreensOnly) {
    struct Case {
        // On a portrait screen the size is height / width divided by 0.5625, for 1080 x 2400 about
        // 2.222 / 0.5625 = 3.95. The two landscape screens keep the 5 that the camera is given
        // below.
        int w, h;
        float size;
    } cases[] = {{1080, 2400, (2400.0f / 1080.0f) / 0.5625f}, {2400, 1080, 5.0f}, {1280, 720, 5.0f}};
    for (const Case& c : cases) {
        Screen::SetResolution(c.w, c.h);
        GameObject* go = GameObject::Create("UICamera");
        auto* cam = go->AddComponent<engine::Camera>();
        cam->set_orthographicSize(5);
        auto* adj = go->AddComponent<ui::UICameraAdjustor>();
        Frame();
        EXPECT_NEAR(cam->orthographicSize(), c.size, 1e-4) << c.w << " x " << c.h;
        EXPECT_EQ(ui::UICameraAdjustor::Instance(), adj);
        // With false the size becomes 2 on all three screens, including the landscape ones the
        // adjustor left at 5.
        adj->ResetCamerOrthographicSize(false);
        EXPECT_EQ(cam->orthographicSize(), 2.0f);
        // Destroyed at once, so that the next round's frame and its Instance() check meet one
        // adjustor only.
        engine::Object::DestroyImmediate(go);
    }
    EXPECT_NEAR((2400.0f / 1080.0f) / 0.5625f, 3.95f, 0.01f);
}

TEST_F(ScreenFitTest, CameraScalerTakesTheCanvasHeightButNotAZeroOne) {
    GameObject* canvas = engine::ui::CreateUIObject("Canvas");
    auto* rt = engine::ui::GetRectTransform(canvas);
    GameObject* go = GameObject::Create("Cam");
    auto* cam = go->AddComponent<engine::Camera>();
    cam->set_orthographicSize(5);
    auto* sc = go->AddComponent<ui::UICameraScaler>();
    sc->m_canvasTransform = engine::Ref<engine::ui::RectTransform>(rt);
    // The zero height has to come first: the camera still holds 5, so an unchanged 5 shows that
    // the frame wrote nothing.
    rt->SetSizeDelta({1920, 0});
    Frame();
    EXPECT_EQ(cam->orthographicSize(), 5.0f) << "a canvas without a height changes no camera";
    // The height is read again in a later frame, not just at the start: 1080 x 0.002 = 2.16.
    rt->SetSizeDelta({1920, 1080});
    Frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 1080 * 0.002f);
}

class WorldTo2DTest : public test::ScriptTest {
protected:
    void SetUp() override {
        // The registrar is added before the base set-up, so that the script binding for the
        // element is known by the time the script state is used.
        script::LuaBinder::AddRegistrar(&ui::RegisterMediaArea);
        ScriptTest::SetUp();
    }
};

TEST_F(WorldTo2DTest, NoMainCameraParksTheElementOffScreen) {
    GameObject* root = engine::ui::CreateUIObject("UIRoot");
    root->AddComponent<engine::ui::Canvas>();
    GameObject* el = engine::ui::CreateUIObject("Marker", root->transform());
    auto* w = el->AddComponent<ui::WorldTo2DTransform>();
    lua_State* L = state_->L();
    engine::lua::Stack<ui::WorldTo2DTransform*>::Push(L, w);
    lua_setglobal(L, "w");
    // The two script calls differ in their arguments, three numbers or one vector, but both store
    // into worldPosition at once, before a frame has run.
    Do("w:SetPosition_xyz(1, 2, 3)");
    EXPECT_EQ(w->worldPosition.z, 3.0f);
    Do("w:SetPosition(Engine.Vector3.New(4, 5, 6))");
    EXPECT_EQ(w->worldPosition.x, 4.0f);
    // The follower places its element during the frame. The scene has no camera, so the stored
    // point cannot be projected and both coordinates become 10000.
    Frame();
    const engine::Vector2 p = engine::ui::GetRectTransform(el)->anchoredPosition();
    EXPECT_EQ(p.x, 10000.0f);
    EXPECT_EQ(p.y, 10000.0f);
}

}  // namespace
