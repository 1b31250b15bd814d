/*
 * Drives the hot update and translates its state into launcher operations, tip texts and progress
 * values. Init registers the message listener and starts the update; from then on Update, Tips and
 * HideSlider each ask UpdateStep() afresh, so the update itself holds the state and this step adds
 * only the fade before a restart. FinishStep and ResetStep both reset the update and unregister
 * the listener, so that a later Init can register and start again.
 */
#include "launcher/DownloadAssets.h"

#include "core/CommTools.h"
#include "launcher/Launcher.h"
#include "launcher/LauncherMultiLanguage.h"
#include "launcher/UiManager.h"
#include "platform/PlatformHelper.h"
#include "platform/SDKHelper.h"
#include "platform/RecordPointManager.h"

namespace vaskor::launcher {

using content::EStep;
using core::AssemblyLinker;
using core::MessageDefine;

namespace {
// Literal replacement: the downloaded text is never read as a format string.
std::string ReplaceAll(std::string text, std::string_view key, const std::string& value) {
    // The search resumes after the inserted value, so a value that contains the key is not
    // replaced again. The key must not be empty, or the loop would not end.
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

std::string Text(std::string_view id) { return LauncherMultiLanguage::Instance().GetText(id); }
}  // namespace

// The listener refers to this step by pointer, so it must not stay registered longer than the step
// lives.
DownloadAssets::~DownloadAssets() { StopListening(); }

EStep DownloadAssets::UpdateStep() const {
    auto* vc = content::VersionControl::getInstance();
    // Without a version control the step reads as None, for which Update keeps the progress shown
    // and Tips gives no text.
    return vc ? vc->CurrentStep() : EStep::None;
}
int64_t DownloadAssets::UpdateProgress() const {
    auto* vc = content::VersionControl::getInstance();
    return vc ? vc->CurrentProgress() : -1;
}
int64_t DownloadAssets::UpdateTotal() const {
    auto* vc = content::VersionControl::getInstance();
    return vc ? vc->Total() : -1;
}
void DownloadAssets::StartUpdate(content::ERunType type, const std::string& sdkCdnList) {
    content::VersionControl* vc = content::VersionControl::Instance();
    // The list is set before Run so that the run starts with it; an empty one leaves the present
    // list alone.
    if (!sdkCdnList.empty()) vc->SetCDNList(sdkCdnList);
    vc->Run(type);
}
void DownloadAssets::ResetUpdate() {
    if (auto* vc = content::VersionControl::getInstance()) vc->Reset();
}

LauncherOperation DownloadAssets::Init(bool) {
    mFadeState = 0;
    fFadeTime = 0;
    // Registered once per run of the step: a restart unregisters before the
    // next Init registers again.
    if (!listening_) {
        AssemblyLinker::AddListener(core::AssemblyMessage(this, &DownloadAssets::message));
        listening_ = true;
    }
    std::string cdn;
    if (platform::SDKHelper* sdk = platform::SDKHelper::instance()) cdn = sdk->CDNPath;
    Launcher* launcher = Launcher::getInstance();
    const bool logout = launcher && launcher->GameLogoutState();
    StartUpdate(logout ? content::ERunType::LauncherWithLogout : content::ERunType::Launcher, cdn);
    return LauncherOperation::UpdateProgressUI;
}

LauncherOperation DownloadAssets::Update(int, float unscaledDeltaTime) {
    switch (UpdateStep()) {
        case EStep::Finish:
            return LauncherOperation::NextStep;
        case EStep::Reboot:
            // The fade takes several calls. With frames of 0.25 s the first opens the panel, the
            // second and third bring the time to 0.5, and the fourth returns Reboot. The time of
            // the opening frame is not counted, since the panel was not yet there during it.
            if (mFadeState == 0) {
                UiManager::Instance().OpenUI(UIDefine::eBlackPanel, nullptr);
                mFadeState = 1;
                fFadeTime = 0;
            } else if (mFadeState == 1) {
                fFadeTime += unscaledDeltaTime;
                if (fFadeTime >= kFadeSeconds) mFadeState = 2;
            } else {
                return LauncherOperation::Reboot;
            }
            return LauncherOperation::UpdateProgressUI;
        default:
            return LauncherOperation::UpdateProgressUI;
    }
}

std::string DownloadAssets::Tips() const {
    switch (UpdateStep()) {
        case EStep::GetVersion:
        case EStep::GetUpdateInfos:
            return Text("GET_UPDATE_INFO");
        case EStep::CheckAssets:
            return Text("CHECK_ASSETS");
        case EStep::Download:
            // The template is kept with its placeholders and filled in on each call, because the
            // sizes change during the download. With "{0}/{1}" the current size goes in first,
            // then the total.
            if (m_DownloadTip.empty()) m_DownloadTip = Text("DOWNLOADING");
            return ReplaceAll(ReplaceAll(m_DownloadTip, "{0}", core::CommTools::CountSize(UpdateProgress())), "{1}",
                              core::CommTools::CountSize(UpdateTotal()));
        case EStep::MoveFile:
            if (m_MoveFileTip.empty()) m_MoveFileTip = Text("MOVE_FILE");
            return m_MoveFileTip;
        default:
            return {};
    }
}

bool DownloadAssets::HideSlider() const {
    const EStep s = UpdateStep();
    return s == EStep::GetVersion || s == EStep::GetUpdateInfos || s == EStep::CheckAssets;
}

void DownloadAssets::StopListening() {
    if (!listening_) return;
    // Has to name the same object and method as the registration in Init, so that the removal
    // matches it.
    AssemblyLinker::RemoveListener(core::AssemblyMessage(this, &DownloadAssets::message));
    listening_ = false;
}

void DownloadAssets::FinishStep() {
    ResetUpdate();
    StopListening();
}

void DownloadAssets::ResetStep() {
    ResetUpdate();
    StopListening();
}

void DownloadAssets::message(MessageDefine messageId, const core::MessageParams& param) {
    switch (messageId) {
        case MessageDefine::SetUpdateAPPVersion:
            // Only the text "1" sets the flag; any other text clears it.
            if (platform::PlatformHelper* p = platform::PlatformHelper::instance())
                p->isUpdateAPPVersion = AssemblyLinker::GetText(param, "isUpdate") == "1";
            break;
        case MessageDefine::RecordUpdatePoint:
            platform::RecordPointManager::Instance().RecordUpdatePoinWithLocal(
                AssemblyLinker::GetText(param, "param"), AssemblyLinker::GetText(param, "extraMsg1"),
                AssemblyLinker::GetText(param, "extraMsg2"), AssemblyLinker::GetText(param, "extraMsg3"));
            break;
        case MessageDefine::RecordPoint:
            platform::RecordPointManager::Instance().RecordPoinWithLocal(AssemblyLinker::GetText(param, "param"),
                                                                         AssemblyLinker::GetText(param, "extraMsg"));
            break;
        default:  // OpenUI / CloseUI: the panel manager's
            break;
    }
}

}  // namespace vaskor::launcher
