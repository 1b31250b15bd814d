#pragma once
// The launcher's texts and one-button panel as the platform's SDK bridges
// ask for them (the iOS bridge's no-network dialog).

#include "platform/IOSSDK.h"

namespace vaskor::launcher {

class PlatformDialogs : public platform::LauncherDialogs {
public:
    // LauncherMultiLanguage's text in the current language.
    std::string LauncherText(std::string_view id) override;
    // UiManager's eOkPanel with "content", "ok" and "okCallBack".
    void OpenOkPanel(const std::string& content, const std::string& ok, std::function<void()> okCallBack) override;
};

}  // namespace vaskor::launcher
