/*
 * Holds the launcher until the engine reports a network, with a dialog to retry or quit meanwhile.
 * checkNet only reads the reported reachability and sends no request itself. A failed check opens
 * the dialog and sets m_IntervalTime, which Update counts down before it checks again.
 */
#include "launcher/GameCheckNet.h"

#include "core/Logman.h"
#include "engine/Application.h"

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
    // Reached only for a value outside the three cases above, which counts as no network.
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
        // The step lives as long as the launcher, which never rebuilds its steps.
        m_UIComponentParam = RetryOrQuitParams("NO_NET_QUIT", [this] { m_IntervalTime = kRetryInterval; });
        m_UIComponentParam["CloseToOK"] = true;
    }
    // Set on each opening, so the next check comes after this interval even when the user does
    // nothing; the retry callback replaces it with kRetryInterval.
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
