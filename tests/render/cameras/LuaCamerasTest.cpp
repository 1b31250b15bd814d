/*
 * Runs Lua chunks against the bound camera registry and 3D UI root, then checks the effect from
 * C++. Do executes a chunk that defines globals and functions, Global reads a result back as text,
 * and Fn calls a Lua function with engine objects as arguments. The scripts and the C++ checks
 * must reach the same singletons, so a change made on one side has to show on the other.
 */
#include <gtest/gtest.h>

#include "render/cameras/CameraManager.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "render/cameras/UI3DRoot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "script/ScriptFixture.h"

namespace {

using namespace engine;
using vaskor::render::CameraManager;
using vaskor::render::UI3DRoot;

class LuaCamerasTest : public vaskor::test::ScriptTest {
protected:
    // The binding registrar is added before the base fixture sets up scripting, and the registry
    // is dropped afterwards so that no camera from an earlier test is left in it.
    void SetUp() override {
        vaskor::script::LuaBinder::AddRegistrar(&vaskor::render::RegisterCoreCamerasArea);
        ScriptTest::SetUp();
        CameraManager::DestroyInstance();
    }
    void TearDown() override {
        CameraManager::DestroyInstance();
        ScriptTest::TearDown();
    }
};

TEST_F(LuaCamerasTest, ScriptsReachTheOneRegistryAndItsRoles) {
    auto* go = GameObject::Create("UiCam");
    Camera* cam = go->AddComponent<Camera>();
    // reg constructs its own registry after the shared one already holds the camera, so own.UI
    // being nil shows that the two keep separate state.
    Do("CM = Vaskor.Core.Runtime.CameraManager "
       "roles = CM.ECameraType.None .. ',' .. CM.ECameraType.Main .. ',' .. CM.ECameraType.UI "
       "sameBase = rawequal(CM.Instance, Vaskor.Core.Runtime.Singleton_Vaskor_Core_Runtime_CameraManager.Instance) "
       "ignore = tostring(CM.Instance.IgnoreLayer) "
       "function reg(cam) CM.Instance:RegistCamera(CM.ECameraType.UI, cam) "
       "  local own = CM.New() return tostring(CM.Instance.UI == cam) .. ',' .. tostring(own.UI == nil) end "
       "function unreg(cam) CM.Instance:UnRegistCamera(CM.ECameraType.UI, cam) return CM.Instance.UI == nil end");
    EXPECT_EQ(Global("roles"), "-1,0,1");
    // rawequal leaves a boolean, and the value is turned into a string before Global reads it for
    // comparison with text.
    Do("sameBase = tostring(sameBase)");
    EXPECT_EQ(Global("sameBase"), "true");
    EXPECT_EQ(Global("ignore"), "10");

    EXPECT_EQ(Fn("reg").Invoke<std::string>(cam), "true,true") << "a constructed registry is separate and empty";
    EXPECT_EQ(CameraManager::Instance().UI(), cam);
    EXPECT_TRUE(Fn("unreg").Invoke<bool>(cam));
    EXPECT_EQ(CameraManager::Instance().UI(), nullptr);
}

TEST_F(LuaCamerasTest, UI3DRootModuleDrivesTheStartedRoot) {
    auto* cam = GameObject::Create("Main");
    cam->set_tag("MainCamera");
    cam->AddComponent<Camera>();
    auto* rootGo = ui::CreateUIObject("3DCanvas");
    rootGo->AddComponent<ui::Canvas>();
    auto* root = rootGo->AddComponent<UI3DRoot>();
    // The root has to start in a frame before the script can use R.Instance.
    Frame();
    auto* hud = GameObject::Create("Hud");

    Do("R = require('Vaskor.Core.Runtime.UI3DRoot') "
       "function place(go) R.Instance:Set3DUI(go, 2) R.Instance:ShowLayer(2, false) R.Instance:SetSyncRotation(false) end");
    // The object is passed as a plain Object pointer, so the binding has to find out by itself
    // that it is a GameObject. The second half passes a Transform to the same Lua method in the
    // same way.
    Fn("place").Call(static_cast<Object*>(hud));
    GameObject* layer = root->getLayer(2);
    EXPECT_EQ(hud->transform()->parent(), layer->transform());
    // Hiding layer 2 disables its canvas, and the child placed on it stays parented there.
    EXPECT_FALSE(layer->GetComponent<ui::Canvas>()->enabled());
    EXPECT_FALSE(root->isSyncRotation);

    Do("function tf(t) R.Instance:Set3DUI(t, 3) R.Instance:SetUIPosition(t, 1, 2, 3, false) end");
    Fn("tf").Call(static_cast<Object*>(hud->transform()));
    EXPECT_EQ(hud->transform()->parent(), root->getLayer(3)->transform());
    // The last argument false asks for a world position, so y must read back as 2 whatever the
    // layer's scale is.
    EXPECT_FLOAT_EQ(hud->transform()->position().y, 2.0f);
}

}  // namespace
