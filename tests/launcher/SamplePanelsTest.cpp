/*
 * Opens the launcher's panels from the built sample asset set, so that the templates themselves
 * are tested against the names and components the panel code reads. The environment step does the
 * real setup: it creates the UI root, reads the configuration and language tables and connects the
 * loader. Component classes must be registered before a panel opens, because templates name them
 * by class. Each test ends with ResetStep, which closes the panels it opened.
 */
#include <gtest/gtest.h>

#include "content/AssetContentFixture.h"
#include "content/DownloadViewer.h"
#include "content/GameLanguage.h"
#include "core/Config.h"
#include "engine/ComponentFactory.h"
#include "engine/render/Rendering.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiClasses.h"
#include "launcher/InitEnvironment.h"
#include "launcher/Launcher.h"
#include "launcher/LauncherMultiLanguage.h"
#include "launcher/UiManager.h"
#include "render/QualityManager.h"
#include "ui/binding/LuaBehaviour.h"
#include "ui/debug/DeviceConsole.h"
#include "ui/lists/ListClasses.h"

namespace {

using namespace vaskor;
using launcher::UIDefine;
using launcher::UiManager;

class SamplePanelsTest : public test::AssetContentTest {
protected:
    void SetUp() override {
        AssetContentTest::SetUp();
        engine::ui::RegisterUiClasses();
        engine::RegisterRenderComponents();
        launcher::RegisterLauncherComponents();
        vaskor::ui::RegisterScriptComponentClasses();
        // Starts each test without a language table, so the two entries counted after Init come
        // from the sample set.
        content::GameLanguage::DestroyInstance();
    }
    // Open panels were already closed by ResetStep, so only the loader functions and the shared
    // instances are dropped here, before the asset fixture goes down.
    void TearDown() override {
        UiManager::Instance().SetTemplateLoader(nullptr, nullptr);
        content::GameLanguage::DestroyInstance();
        render::QualityManager::DestroyInstance();
        core::Config::Destroy();
        AssetContentTest::TearDown();
    }
};

TEST_F(SamplePanelsTest, TheEnvironmentStepOverTheSampleSetOpensEveryLaunchPanelWithItsBoundParts) {
    ASSERT_TRUE(BuildSampleSet());

    // The step is taken by its position in the launcher's list; the cast fails the test if another
    // step sits there.
    auto* env = dynamic_cast<launcher::InitEnvironment*>(launcher::Launcher::Instance()->Steps()[1].get());
    ASSERT_NE(env, nullptr);
    console_->Clear();
    env->Init(true);
    EXPECT_NE(env->UIRoot(), nullptr);
    // The text is the log message for an empty quality configuration file.
    EXPECT_FALSE(console_->Contains("质量配置文件为空！"));
    EXPECT_EQ(render::QualityManager::Instance().ConfigMap().size(), 7u);
    EXPECT_EQ(content::GameLanguage::Instance().Map().size(), 2u);
    // Read from the table that Init loaded and passed on as the OK label, so the later check on
    // TxtOK covers the way from table to button.
    const std::string retry = launcher::LauncherMultiLanguage::Instance().GetText("RETRY", "English");
    EXPECT_EQ(retry, "Retry");

    // Cleared after Init, so the search for "has no named object" sees only what opening the
    // panels logged.
    console_->Clear();
    // Used for both dialogs. The cancel callback makes the confirm dialog use its cancel button as
    // well.
    launcher::PanelParams confirm{{"content", std::string("c")}, {"ok", retry},
                                  {"cancelCallBack", std::function<void()>([] {})}};
    launcher::PanelParams launch{{"copyright_pemry", std::string("(c) en")}, {"copyright_vaskor", std::string("(c) zh")}};
    struct {
        UIDefine id;
        const launcher::PanelParams* params;
    } panels[] = {{UIDefine::eConfirmPanel, &confirm}, {UIDefine::eOkPanel, &confirm}, {UIDefine::eProgressPanel, nullptr},
                  {UIDefine::eLaunchPanel, &launch}, {UIDefine::eBlackPanel, nullptr}};
    // All five panels stay open together, and each has to be placed directly under the UI root.
    for (auto& p : panels) {
        launcher::UIComponent* panel = UiManager::Instance().OpenUI(p.id, p.params);
        ASSERT_NE(panel, nullptr) << launcher::UIDefineName(p.id);
        EXPECT_EQ(panel->gameObject()->transform()->parent(), env->UIRoot()->transform());
    }
    EXPECT_FALSE(console_->Contains("has no named object")) << "every name a panel reads is in its template";
    auto* ok = UiManager::Instance().GetUI(UIDefine::eConfirmPanel);
    EXPECT_EQ(ok->Member<engine::ui::Text>("TxtOK")->text(), "Retry");
    EXPECT_NE(ok->Member<engine::ui::Button>("BtnCancel"), nullptr);
    auto* lp = UiManager::Instance().GetUI(UIDefine::eLaunchPanel);
    EXPECT_EQ(lp->Member<engine::ui::Text>("txtDescChinese")->text(), "(c) zh");
    // The launch panel looks for its camera and image 0.01 s after opening. Without this longer
    // frame the check below would pass before the lookup had run.
    Frame(0.02);
    EXPECT_FALSE(console_->Contains("== null")) << "the launch panel found its camera and raw image";

    env->ResetStep();
    for (auto& p : panels) EXPECT_EQ(UiManager::Instance().GetUI(p.id), nullptr);
}

TEST_F(SamplePanelsTest, TheDebugPanelsCarryTheConsoleAndTheDownloadViewerWithEveryPart) {
    ASSERT_TRUE(BuildSampleSet());
    // These classes are not covered by SetUp and must be known before the two debug templates are
    // opened.
    engine::ComponentFactory::Register<vaskor::ui::DeviceConsole>();
    engine::ComponentFactory::Register<content::DownloadViewer>();
    vaskor::ui::RegisterListClasses();
    auto* env = dynamic_cast<launcher::InitEnvironment*>(launcher::Launcher::Instance()->Steps()[1].get());
    ASSERT_NE(env, nullptr);
    env->Init(true);

    launcher::UIComponent* fps = UiManager::Instance().OpenUI(UIDefine::eFPSPanel, nullptr);
    ASSERT_NE(fps, nullptr);
    // The console's bound parts and path are checked after its first frame.
    Frame();
    auto* console = fps->gameObject()->GetComponent<vaskor::ui::DeviceConsole>();
    ASSERT_NE(console, nullptr);
    EXPECT_TRUE(console->FPS && console->btnExit && console->btnClear && console->btnInfo && console->btnError &&
                console->btnWarning && console->panel && console->consolePanel && console->detailText &&
                console->detailContent);
    EXPECT_FALSE(console->path().empty());
    EXPECT_FALSE(console->consolePanel->activeSelf());
    // Logged before the click, while the console panel is still hidden, so the line must have been
    // collected in the background.
    engine::Debug::Log("sample console line");
    // The click fills the list of shown logs, where the newest line comes last.
    console->FPS->onClick.Invoke();
    ASSERT_FALSE(console->showLogs().empty());
    EXPECT_NE(console->showLogs().back().find("sample console line"), std::string::npos);

    launcher::UIComponent* dv = UiManager::Instance().OpenUI(UIDefine::eDownloadView, nullptr);
    ASSERT_NE(dv, nullptr);
    Frame();
    auto* viewer = dv->gameObject()->GetComponent<content::DownloadViewer>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(dv->gameObject()->name(), "DownloadViewer_");
    EXPECT_TRUE(viewer->closeButton && viewer->openButton && viewer->WindowG && viewer->ItemG && viewer->ListT &&
                viewer->SpeedText && viewer->NetDelayText);
    // The list entries are copies of ItemG, so its named children are checked on the template
    // itself.
    for (const char* part : {"Name", "State", "HisState"})
        EXPECT_NE(viewer->ItemG->transform()->Find(part), nullptr) << part;
    env->ResetStep();
}

}  // namespace
