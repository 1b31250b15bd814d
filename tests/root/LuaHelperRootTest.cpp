/*
 * Runs the start step with a UI root in place, so that the script-facing helper and its layers
 * come up on the application object. One test lets a script log out and start the launcher again,
 * and checks that root, helper and layers are the same ones as before. The other opens, hides and
 * destroys the launch panel through the helper, with a loader that makes plain objects instead of
 * real templates.
 */
#include <gtest/gtest.h>

#include <memory>

#include "RootFixture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "launcher/GameStart.h"
#include "launcher/Launcher.h"
#include "launcher/UiManager.h"
#include "ui/layers/LuaHelper.h"

namespace {

using namespace vaskor;
using root::GameApp;
using ui::LuaHelper;

// The launcher reduced to its start step, over a UI root with the two blur
// images; the main script logs out and runs the launcher through the helper.
class LuaHelperRootTest : public test::RootTest {
protected:
    void SetUp() override {
        RootTest::SetUp();
        root_ = engine::ui::CreateUIObject("UIRoot");
        for (const char* name : {"BlurImage", "BlurImageGuide"})
            engine::ui::CreateUIObject(name, root_->transform())->AddComponent<engine::ui::RawImage>();
        launcher::UiManager::Instance().Init(root_);
    }
    // The helper's statics, the UI manager's singleton and its static callback are not tied to one
    // test's engine objects, so they are cleared by hand; otherwise the next test would find
    // pointers to a UI root that is gone.
    void TearDown() override {
        LuaHelper::ResetStatics();
        launcher::UiManager::Instance().Reset();
        launcher::UiManager::Instance().SetTemplateLoader(nullptr, nullptr);
        launcher::UiManager::AddChildByIndex = nullptr;
        RootTest::TearDown();
    }
    engine::GameObject* root_ = nullptr;
};

TEST_F(LuaHelperRootTest, RunLauncherAfterLogoutRestartsTheScriptsOnTheSameRootAndLayers) {
    // Logout sets the logout state before it runs the launcher, and the flag is still set when the
    // launcher has finished.
    WriteMain(R"(
        Logman.Log('main script ran')
        function ReStart() Logman.Log('hook ReStart') end
        function Logout()
            Vaskor.LuaHelper.SetGameLogoutState(true)
            Vaskor.LuaHelper.RunLauncher()
        end)");
    OfferBundles();
    launcher::Launcher* launcher = launcher::Launcher::Instance();
    // The default steps are replaced by the start step alone, which keeps the rest of the launch
    // sequence out of the test.
    launcher->Steps().clear();
    launcher->Steps().push_back(std::make_unique<launcher::GameStart>());
    launcher->Init();

    GameApp* app = GameApp::Instance();
    ASSERT_NE(app, nullptr);
    LuaHelper* helper = LuaHelper::Instance();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->gameObject(), launcher->gameObject()) << "on the application object";
    EXPECT_EQ(LuaHelper::LoadObj(), launcher->gameObject());
    EXPECT_EQ(LuaHelper::UIRoot(), root_);
    ASSERT_EQ(LuaHelper::LayerCount(), 8);
    // Kept to compare after the restart: finding the same pointer at index 0 shows that the layer
    // was not built anew.
    engine::GameObject* layer0 = LuaHelper::GetLayerObject(0);
    EXPECT_EQ(layer0->transform()->parent(), root_->transform());

    // The whole restart happens inside this call: the script calls the helper, the helper runs the
    // launcher, and the start step calls ReStart in the state that is still executing Logout. The
    // root must therefore not replace that state here.
    app->LuaMgr()->state()->DoString("Logout()");
    EXPECT_TRUE(launcher->GameLogoutState());
    EXPECT_EQ(engine::Engine::FindObjectsOfType<GameApp>().size(), 1u);
    EXPECT_EQ(GameApp::Instance(), app);
    EXPECT_EQ(engine::Engine::FindObjectsOfType<LuaHelper>().size(), 1u);
    EXPECT_EQ(console_->Count("main script ran"), 1u);
    EXPECT_EQ(console_->Count("hook ReStart"), 1u);
    EXPECT_EQ(LuaHelper::GetLayerObject(0), layer0) << "the layers are reused";
    // The two blur images and the eight layers make 10 children; a second set of layers would make
    // 18.
    EXPECT_EQ(root_->transform()->childCount(), 2 + 8);
}

TEST_F(LuaHelperRootTest, TheLaunchPanelGoesOnTheTopLayerThroughTheHelper) {
    WriteMain("Logman.Log('main script ran')");
    OfferBundles();
    launcher::RegisterPanelComponents();
    // The loader returns an empty object named after the template path, and the second function
    // destroys an object it is given, so no built panel is needed.
    launcher::UiManager::Instance().SetTemplateLoader(
        [](const std::string& path) { return engine::ui::CreateUIObject(path); },
        [](engine::GameObject* go) { engine::Object::Destroy(go); });
    launcher::GameStart step;
    step.Init(true);
    ASSERT_EQ(LuaHelper::LayerCount(), 8);
    LuaHelper::OpenLaunchPanelOnLayer();
    launcher::UIComponent* panel = launcher::UiManager::Instance().GetUI(launcher::UIDefine::eLaunchPanel);
    ASSERT_NE(panel, nullptr);
    engine::GameObject* go = panel->uObj.get();
    ASSERT_NE(go, nullptr);
    // Layers are counted from 0, so with eight of them the top one has index 7.
    EXPECT_EQ(go->transform()->parent(), LuaHelper::GetLayerObject(7)->transform());
    EXPECT_EQ(go->transform()->GetSiblingIndex(), 0);
    LuaHelper::SetupLaunchPanelVisible(false);
    EXPECT_FALSE(go->activeSelf());
    // Destroying the panel must also remove it from the UI manager's lookup, which otherwise would
    // still return a component whose object is gone.
    LuaHelper::DestroyLaunchPanel();
    EXPECT_EQ(launcher::UiManager::Instance().GetUI(launcher::UIDefine::eLaunchPanel), nullptr);
}

}  // namespace
