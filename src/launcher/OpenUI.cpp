/*
 * Opens the panels the launcher needs on screen, then goes straight on to the next step. The step
 * keeps references to what it opened, and ResetStep uses them to close those objects again before
 * a restart. Panels go through UiManager, the log reporter through the asset loader.
 */
#include "launcher/OpenUI.h"

#include "content/GameLoader.h"
#include "engine/Console.h"
#include "launcher/UiManager.h"
#include "platform/PlatformHelper.h"

namespace vaskor::launcher {

LauncherOperation OpenUI::Init(bool) {
    openLaunchPanel();
    openLogViewer();
    openLogReporter();
    openDownloadView();
    return LauncherOperation::NextStep;
}

void OpenUI::openLaunchPanel() {
    UiManager& ui = UiManager::Instance();
    if (!ui.GetUI(UIDefine::eLaunchPanel)) {
        engine::Debug::Log("Open LaunchPanel");
        PanelParams params{{"copyright_pemry", std::string()}, {"copyright_vaskor", std::string()}};
        UIComponent* panel = ui.OpenUI(UIDefine::eLaunchPanel, &params);
        if (!panel) return;
        m_LaunchPanel = engine::Ref<engine::GameObject>(panel->gameObject());
    }
    // The black panel closes only once a launch panel is there to take its place.
    if (ui.GetUI(UIDefine::eBlackPanel)) ui.CloseUIById(UIDefine::eBlackPanel);
    if (auto* platform = platform::PlatformHelper::instance()) platform->HideSplash();
}

void OpenUI::openLogViewer() {
    if (!engine::Debug::isDebugBuild()) return;
    UiManager& ui = UiManager::Instance();
    if (ui.GetUI(UIDefine::eFPSPanel)) return;
    engine::Debug::Log("Open FPSPanel");
    UIComponent* panel = ui.OpenUI(UIDefine::eFPSPanel, nullptr);
    m_FPS = engine::Ref<engine::GameObject>(panel ? panel->gameObject() : nullptr);
}

void OpenUI::openLogReporter() {
    if (!engine::Debug::isDebugBuild() || m_Reporter) return;
    engine::Debug::Log("Open Reporter");
    content::GameLoader* loader = content::GameLoader::Instance();
    engine::Object* obj = loader ? loader->LoadAssetSync(ReporterPath, {}, true, false) : nullptr;
    // A failed load or an asset of another type leaves the reference empty, so the next run tries
    // again.
    m_Reporter = engine::Ref<engine::GameObject>(dynamic_cast<engine::GameObject*>(obj));
}

void OpenUI::openDownloadView() {
    if (!engine::Debug::isDebugBuild() || m_DownloadViewPanel) return;
    engine::Debug::Log("Open DownloadView");
    m_DownloadViewPanel = engine::Ref<UIComponent>(UiManager::Instance().OpenUI(UIDefine::eDownloadView, nullptr));
}

void OpenUI::openBalckPanel() {
    UiManager& ui = UiManager::Instance();
    if (ui.GetUI(UIDefine::eBlackPanel)) return;
    engine::Debug::Log("Open BlackPanel");
    ui.OpenUI(UIDefine::eBlackPanel, nullptr);
}

void OpenUI::ResetStep() {
    UiManager& ui = UiManager::Instance();
    if (engine::GameObject* r = m_Reporter.get()) {
        // An object that came from the loader goes back through it; plain destruction is only for
        // when the loader is gone.
        if (content::GameLoader* loader = content::GameLoader::Instance()) loader->UnLoadGameObject(r);
        else engine::Object::Destroy(r);
    }
    // Closes a panel only if the one now registered under the id is the object this step holds, so
    // a panel opened by someone else stays.
    auto closeHeld = [&ui](UIDefine id, engine::GameObject* held) {
        UIComponent* open = ui.GetUI(id);
        if (held && open && open->gameObject() == held) ui.CloseUIById(id);
    };
    closeHeld(UIDefine::eFPSPanel, m_FPS.get());
    closeHeld(UIDefine::eLaunchPanel, m_LaunchPanel.get());
    if (m_DownloadViewPanel) closeHeld(UIDefine::eDownloadView, m_DownloadViewPanel->gameObject());
    // References are dropped last because the calls above compare against them.
    m_Reporter.reset();
    m_FPS.reset();
    m_LaunchPanel.reset();
    m_DownloadViewPanel.reset();
}

}  // namespace vaskor::launcher
