/*
 * Brings up the game once the launch is done: without an application root it fills the service
 * slots and adds one to the launcher's object, and with one it starts or restarts the scripts. An
 * exception on the way becomes a content-error dialog if the script source recorded faults, and is
 * rethrown if not. Two flags then carry the dialog's state to Update, which turns a retry into a
 * launcher reboot.
 */
#include "launcher/GameStart.h"

#include "content/ManagerScriptBundleSource.h"
#include "content/VersionControl.h"
#include "core/Logman.h"
#include "root/ContentServices.h"
#include "root/GameApp.h"
#include "root/StandbyProtection.h"
#include "engine/Console.h"
#include "launcher/Launcher.h"
#include "launcher/LuaHelperSetup.h"
#include "launcher/UiManager.h"

namespace vaskor::launcher {

using root::GameApp;
using root::RootServices;

namespace {
// The root reads the launcher's UI and the hot update's content servers
// through its service slots.
void OfferLauncherUi(RootServices& s) {
    // A slot that is already filled keeps its function. The lambdas look their objects up when
    // called, so no pointer from an earlier launcher run is kept.
    if (!s.cdnList) {
        s.cdnList = [] {
            auto* vc = content::VersionControl::getInstance();
            return vc ? vc->CDNList() : std::vector<std::string>{};
        };
    }
    if (!s.uiRoot) s.uiRoot = [] { return UiManager::Instance().UIRoot.get(); };
    if (!s.fpsPanel) {
        s.fpsPanel = []() -> engine::GameObject* {
            UIComponent* panel = UiManager::Instance().GetUI(UIDefine::eFPSPanel);
            return panel ? panel->gameObject() : nullptr;
        };
    }
}

void InitLanguage(const RootServices& s) {
    if (s.initLanguage) s.initLanguage();
    else engine::Debug::LogError("[GameApp] not available in this build: LuaHelper.InitLanguage (script languages)");
}
}  // namespace

LauncherOperation GameStart::Init(bool) {
    core::Logman::Log("Game start");
    m_WaitingForPlayer = false;
    m_RetryAsked = false;
    // The faults are static state. One left from an earlier attempt would make an unrelated
    // exception of this run look like damaged content.
    content::ManagerScriptBundleSource::ClearFaults();
    try {
        return Start();
    } catch (const std::exception& e) {
        if (content::ManagerScriptBundleSource::Faults().empty()) throw;
        engine::Debug::LogException(e);
        std::string names;
        for (const auto& n : content::ManagerScriptBundleSource::Faults()) names += (names.empty() ? "" : ", ") + n;
        core::Logman::LogError("游戏资源损坏，无法启动: " + names);
        OpenContentError();
        // Stop leaves this step current, so the launcher goes on calling Update, which waits there
        // for the answer.
        return LauncherOperation::Stop;
    }
}

LauncherOperation GameStart::Start() {
    RootServices& s = Launcher::Instance()->Services().root;
    OfferLuaHelper(s);
    if (GameApp* app = GameApp::Instance()) {
        InitLanguage(s);
        // A root whose scripts never started (their content was damaged)
        // runs them now; one that runs them restarts them.
        if (!app->ScriptsRunning()) {
            app->RunLuaScript();
        } else if (auto* host = app->LuaMgr()) {
            host->ReStart();
        }
        return LauncherOperation::NextStep;
    }
    InitLanguage(s);
    OfferLauncherUi(s);
    root::OfferContentServices(s);
    engine::GameObject* appObject = Launcher::Instance()->gameObject();
    appObject->AddComponent<GameApp>();
    appObject->AddComponent<root::StandbyProtection>();
    // The slots must be filled before this call, which hands them to the root.
    GameApp::Instance()->Init(s);
    return LauncherOperation::NextStep;
}

void GameStart::OpenContentError() {
    // The step lives as long as the launcher, which never rebuilds its steps.
    if (m_ContentErrorParam.empty())
        m_ContentErrorParam = RetryOrQuitParams("CONTENT_ERROR_TIPS", [this] { m_RetryAsked = true; });
    // The dialog gets a pointer to the member, so the parameters must outlive it.
    m_WaitingForPlayer = true;
    UiManager::Instance().OpenUI(UIDefine::eConfirmPanel, &m_ContentErrorParam);
}

LauncherOperation GameStart::Update(int, float) {
    if (!m_WaitingForPlayer) return LauncherOperation::NextStep;
    // The click just sets a flag; the reboot happens on a later Update, outside the dialog's
    // callback.
    return m_RetryAsked ? LauncherOperation::Reboot : LauncherOperation::Stop;
}

void GameStart::ResetStep() {
    m_WaitingForPlayer = false;
    m_RetryAsked = false;
}

}  // namespace vaskor::launcher
