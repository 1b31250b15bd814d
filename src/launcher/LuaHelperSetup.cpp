/*
 * Joins the UI layer helper to the launcher through callbacks. OfferLuaHelper fills the empty
 * slots of the root services; when the root later calls addLuaHelper, the helper component is
 * created and given forwarders that look up Launcher and UiManager at the moment of each call.
 */
#include "launcher/LuaHelperSetup.h"

#include "launcher/Launcher.h"
#include "launcher/UiManager.h"
#include "ui/layers/LuaHelper.h"

namespace vaskor::launcher {

using ui::LuaHelper;

namespace {
ui::LuaHelperHooks LauncherForwarders() {
    ui::LuaHelperHooks h;
    h.runLauncher = [] { Launcher::Instance()->Init(); };
    h.setGameLogoutState = [](bool v) { Launcher::Instance()->SetGameLogoutState(v); };
    h.uiRoot = [] { return UiManager::Instance().UIRoot.get(); };
    h.destroyLaunchPanel = [] { UiManager::Instance().CloseUIById(UIDefine::eLaunchPanel); };
    h.setupLaunchPanelVisible = [](bool v) { UiManager::Instance().ShowUIById(UIDefine::eLaunchPanel, v); };
    h.openLaunchPanelOnLayer = [](int layer) {
        UiManager::Instance().OpenLaunchPanelOnLayer(UIDefine::eLaunchPanel, layer);
    };
    return h;
}
}  // namespace

void OfferLuaHelper(root::RootServices& s) {
    // The launcher's panels reach the layers through the helper from now on.
    if (!UiManager::AddChildByIndex)
        UiManager::AddChildByIndex = [](int layer, engine::GameObject* go) { LuaHelper::AddChildByIndex(layer, go, 0); };

    if (!s.addLuaHelper) {
        s.addLuaHelper = [](engine::GameObject* appObject, engine::GameObject* uiRoot, engine::GameObject* fps,
                            int layers) -> engine::Component* {
            // A second call returns the helper already there, leaving its hooks, frame-rate object
            // and layers untouched.
            if (LuaHelper* existing = LuaHelper::Instance()) return existing;
            auto* helper = appObject->AddComponent<LuaHelper>();
            // Hooks and fps are set before the layers are built, so the helper is already
            // connected when AddAllLayer runs.
            helper->hooks = LauncherForwarders();
            helper->fps = engine::Ref<engine::GameObject>(fps);
            LuaHelper::AddAllLayer(uiRoot, layers);
            return helper;
        };
    }
    if (!s.initLanguage) s.initLanguage = [] { LuaHelper::InitLanguage(); };
}

}  // namespace vaskor::launcher
