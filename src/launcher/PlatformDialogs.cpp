/*
 * Passes the platform bridges' text and dialog requests on to the launcher's singletons; the
 * callback travels as a std::function<void()>, the exact type PanelParam::Callback looks for.
 */
#include "launcher/PlatformDialogs.h"

#include "launcher/LauncherMultiLanguage.h"
#include "launcher/UiManager.h"

namespace vaskor::launcher {

std::string PlatformDialogs::LauncherText(std::string_view id) { return LauncherMultiLanguage::Instance().GetText(id); }

void PlatformDialogs::OpenOkPanel(const std::string& content, const std::string& ok, std::function<void()> okCallBack) {
    const PanelParams params{{"content", content}, {"ok", ok}, {"okCallBack", std::move(okCallBack)}};
    UiManager::Instance().OpenUI(UIDefine::eOkPanel, &params);
}

}  // namespace vaskor::launcher
