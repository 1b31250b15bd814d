#include "launcher/GameCheckNet.h"

#include "core/Logman.h"
#include "engine/Application.h"
#include "launcher/LauncherMultiLanguage.h"

namespace vaskor::launcher {

bool GameCheckNet::checkNet() {
    switch (engine::Application::internetReachability()) {
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            core::Logman::Log("GameCheckNet.CheckNet >> 当前网络环境为wifi环境!");
            return true;
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
            core::Logman::Log("GameCheckNet.CheckNet >> 当前网络环境为移动网络环境!");
            return true;
        case engine::NetworkReachability::NotReachable:
            core::Logman::LogError("GameCheckNet.CheckNet >> Error:当前网络不可用!");
            return false;
    }
    core::Logman::LogError("GameCheckNet.CheckNet >> Error:网络信息错误!");
    return false;
}

LauncherOperation GameCheckNet::Init(bool) {
    if (checkNet()) return LauncherOperation::NextStep;
    core::Logman::Log("GameCheckNet.Init()>>Error:当前网络不可用!");
    openConfirmPanel();
    return LauncherOperation::UpdateProgressUI;
}

void GameCheckNet::openConfirmPanel() {
    if (m_UIComponentParam.empty()) {
        LauncherMultiLanguage& texts = LauncherMultiLanguage::Instance();
        m_UIComponentParam["txtTitle"] = texts.GetText("SYSTEMTIP_TITLE");
        m_UIComponentParam["content"] = texts.GetText("NO_NET_QUIT");
        m_UIComponentParam["CloseToOK"] = true;
        // The step lives as long as the launcher, which never rebuilds its steps.
        m_UIComponentParam["okCallBack"] = std::function<void()>([this] {
            core::Logman::Log("用户重试");
            m_IntervalTime = kRetryInterval;
        });
        m_UIComponentParam["ok"] = texts.GetText("RETRY");
        m_UIComponentParam["cancelCallBack"] = std::function<void()>([] {
            core::Logman::Log("用户退出了游戏");
            engine::Application::Quit();
        });
        m_UIComponentParam["cancel"] = texts.GetText("QUIT");
    }
    m_IntervalTime = kDialogInterval;
    UiManager::Instance().OpenUI(UIDefine::eConfirmPanel, &m_UIComponentParam);
}

LauncherOperation GameCheckNet::Update(int, float unscaledDeltaTime) {
    m_IntervalTime -= unscaledDeltaTime;
    if (m_IntervalTime <= 0) {
        if (checkNet()) return LauncherOperation::NextStep;
        openConfirmPanel();
    }
    return LauncherOperation::UpdateProgressUI;
}

}  // namespace vaskor::launcher
