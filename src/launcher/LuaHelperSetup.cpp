#include "launcher/LuaHelperSetup.h"

#include "root/RootServices.h"
#include "launcher/Launcher.h"
#include "launcher/UiManager.h"
#include "ui/layers/LuaHelper.h"

namespace vaskor::launcher {

using ui::LuaHelper;

void OfferLuaHelper() {
    auto& h = ui::LuaHelperHooks::Instance();
    if (!h.runLauncher) h.runLauncher = [] { Launcher::Instance()->Init(); };
    if (!h.setGameLogoutState) h.setGameLogoutState = [](bool v) { Launcher::Instance()->SetGameLogoutState(v); };
    if (!h.uiRoot) h.uiRoot = [] { return UiManager::Instance().UIRoot.get(); };
    if (!h.destroyLaunchPanel) h.destroyLaunchPanel = [] { UiManager::Instance().CloseUIById(UIDefine::eLaunchPanel); };
    if (!h.setupLaunchPanelVisible)
        h.setupLaunchPanelVisible = [](bool v) { UiManager::Instance().ShowUIById(UIDefine::eLaunchPanel, v); };
    if (!h.openLaunchPanelOnLayer) {
        h.openLaunchPanelOnLayer = [](int layer) {
            UiManager::Instance().OpenLaunchPanelOnLayer(UIDefine::eLaunchPanel, layer);
        };
    }
    // The launcher's panels reach the layers through the helper from now on.
    if (!UiManager::AddChildByIndex)
        UiManager::AddChildByIndex = [](int layer, engine::GameObject* go) { LuaHelper::AddChildByIndex(layer, go, 0); };

    auto& s = root::RootServices::Instance();
    if (!s.addLuaHelper) {
        s.addLuaHelper = [](engine::GameObject* appObject, engine::GameObject* uiRoot, engine::GameObject* fps,
                            int layers) -> engine::Component* {
            if (LuaHelper* existing = LuaHelper::Instance()) return existing;
            auto* helper = appObject->AddComponent<LuaHelper>();
            helper->fps = engine::Ref<engine::GameObject>(fps);
            LuaHelper::AddAllLayer(uiRoot, layers);
            return helper;
        };
    }
    if (!s.initLanguage) s.initLanguage = [] { LuaHelper::InitLanguage(); };
}

}  // namespace vaskor::launcher
