#include "launcher/GameStart.h"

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

LauncherOperation GameStart::Init(bool first) {
    core::Logman::Log("Game start");
    RootServices& s = Launcher::Instance()->Services().root;
    OfferLuaHelper(s);
    if (GameApp* app = GameApp::Instance()) {
        InitLanguage(s);
        if (auto* host = app->LuaMgr()) host->ReStart();
        return LauncherOperation::NextStep;
    }
    InitLanguage(s);
    OfferLauncherUi(s);
    root::OfferContentServices(s);
    engine::GameObject* appObject = Launcher::Instance()->gameObject();
    appObject->AddComponent<GameApp>();
    appObject->AddComponent<root::StandbyProtection>();
    GameApp::Instance()->Init(s);
    return LauncherOperation::NextStep;
}

}  // namespace vaskor::launcher
