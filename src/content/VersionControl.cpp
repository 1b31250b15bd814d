/*
 * Drives an update run as a state machine: ask the server for a version, compare it, fetch the
 * newest manifest if needed, check the local bundles, download, and move changed bundles into
 * place. Run starts it, HTTP callbacks and dialog buttons carry it on, and Update does the check
 * in slices. Callbacks test m_CurrentStep before acting, so the step is set before a request or
 * dialog starts. Reset returns to idle, and a new Run is refused until then. A merged manifest
 * becomes the current one only after its move is committed.
 */
#include "content/VersionControl.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "content/AssetBundleUnit.h"
#include "content/HotUpdateCommit.h"
#include "content/VFileCache.h"
#include "core/AssemblyLinker.h"
#include "core/CommTools.h"
#include "core/Config.h"
#include "core/EncryptUtil.h"
#include "core/Logman.h"
#include "core/PathHelper.h"
#include "core/SearchHelper.h"
#include "core/StringExpansion.h"
#include "core/ThreadPool.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/DateTime.h"
#include "engine/Format.h"

namespace vaskor::content {

namespace fs = std::filesystem;
using core::AssemblyLinker;
using core::MessageDefine;
using core::MessageParams;
using core::PathHelper;

namespace {

std::function<std::string(std::string_view)>& TextSource() {
    static std::function<std::string(std::string_view)> fn;
    return fn;
}
std::function<std::string()>& LanguageSource() {
    static std::function<std::string()> fn;
    return fn;
}

// Falls back to the id itself when there is no source or the source gives an empty text, so a
// dialog still shows something.
std::string Text(std::string_view id) {
    if (auto& f = TextSource()) {
        std::string t = f(id);
        if (!t.empty()) return t;
    }
    return std::string(id);
}

void Log(std::string_view m) { engine::Debug::Log(m); }
void LogError(std::string_view m) { engine::Debug::LogError(m); }

// Tells the pointer size of the running process, not of the device: a 32-bit build on a 64-bit
// device counts as 32-bit.
constexpr bool Is32BitProcess() { return sizeof(void*) == 4; }

std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

std::optional<int32_t> Int(std::string_view t) { return core::StringExpansion::ParseInvariantInt(t); }

// Turns down empty text, signs and spaces, so a part that passes can go into a URL path as it
// stands.
bool DigitsOnly(std::string_view t) {
    if (t.empty()) return false;
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Packs two causes into one number for the dialog and the report: a status of value 3 with
// response code 404 adds 3 + 4040 = 4043 to the base code. The two can be told apart as long as
// the status value stays below 10.
int64_t FailCode(const net::HttpOutcome& http) {
    return static_cast<int64_t>(EErrorCode::GetVersionInfoHttpError) + static_cast<int64_t>(http.Status) +
           10 * static_cast<int64_t>(http.StatusCode);
}

std::string ManifestPath() { return PathHelper::Combine(PathHelper::DataPath(), core::SearchHelper::VersionInfosPath); }

std::string TempDir() { return HotUpdateCommit::TempDir(); }

bool HasKind(const ABRecord& r, const std::vector<std::string>& kinds) {
    for (const auto& k : r.m_AssetKinds)
        if (std::find(kinds.begin(), kinds.end(), k) != kinds.end()) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------- seams

void VersionControl::SetTextSource(std::function<std::string(std::string_view)> source) {
    TextSource() = std::move(source);
}
void VersionControl::SetLanguageSource(std::function<std::string()> source) { LanguageSource() = std::move(source); }

// ---------------------------------------------------------------- pure rules

std::string VersionControl::PercentEncode(std::string_view text) { return PathHelper::PercentEncode(text); }

// Each value is encoded on its own, so an "&" inside a channel id does not start a new field.
std::string VersionControl::BuildQueryBody(std::string_view channelId, std::string_view groupId,
                                           std::string_view appVersion) {
    return "channelId=" + PercentEncode(channelId) + "&groupId=" + PercentEncode(groupId) +
           "&AppVersion=" + PercentEncode(appVersion);
}

// Parses without exceptions. Only text that is no JSON object gives nullopt; an absent or mistyped
// version leaves the field empty, which OnVersionAnswer reports separately. List entries that are
// not strings are skipped and do not use up the limit.
std::optional<VersionAnswer> VersionAnswer::Parse(std::string_view content) {
    const nlohmann::json j = nlohmann::json::parse(content, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    VersionAnswer a;
    if (auto it = j.find(VersionJsonFieldName::Version); it != j.end() && it->is_string()) a.version = it->get<std::string>();
    if (auto it = j.find(VersionJsonFieldName::CDNList); it != j.end() && it->is_array())
        for (const auto& e : *it) {
            if (a.cdnlist.size() >= kMaxCdnEntries) break;
            if (e.is_string()) a.cdnlist.push_back(e.get<std::string>());
        }
    return a;
}

std::vector<std::string> VersionControl::BuildBases(const std::optional<std::vector<std::string>>& sdkHosts,
                                                    std::string_view groupId, const std::vector<std::string>& cdnlist) {
    // SDK hosts, when set, replace the server's list entirely and are not cut to the limit. A host
    // H with group 7 gives "H/gorv/7/", while entries of the server's list are taken as complete
    // bases.
    std::vector<std::string> out;
    if (sdkHosts) {
        for (const auto& host : *sdkHosts) out.push_back(host + "/gorv/" + std::string(groupId) + "/");
    } else {
        for (const auto& base : cdnlist) {
            if (out.size() >= kMaxCdnEntries) break;
            out.push_back(base);
        }
    }
    return out;
}

VersionVerdict VersionControl::CompareVersions(std::string_view server, std::string_view content,
                                               std::string_view appBase, bool launcherRun, bool hotUpdate,
                                               bool is32Bit) {
    // The error returns below fill in only the text and leave next at its initial value. That
    // value has to be VersionError, because OnVersionAnswer opens its dialog on it.
    VersionVerdict v;
    const auto sp = Split(server, '.');
    const auto cp = Split(content, '.');
    if (sp.size() != cp.size()) {
        v.error = "服务器和客户端的版本号长度不一致";
        return v;
    }
    // Major and minor first: when they differ they decide alone, and the
    // rest of either version is not read.
    std::optional<int32_t> sMajor, sMinor, cMajor, cMinor;
    // With fewer than two parts the four values stay empty, so a version such as "7" ends in the
    // error below instead of an index past the end.
    if (sp.size() >= 2) sMajor = Int(sp[0]), sMinor = Int(sp[1]), cMajor = Int(cp[0]), cMinor = Int(cp[1]);
    if (!sMajor || !sMinor || !cMajor || !cMinor) {
        v.error = "版本号异常";
        return v;
    }
    if (*sMajor != *cMajor || *sMinor != *cMinor) {
        // Server 2.0.x against local 1.9.x is newer and needs a new app. Server 1.4.x against
        // local 1.5.x is older: the run finishes, or goes on to the asset check in a 32-bit
        // process.
        const bool serverNewer = *sMajor > *cMajor || (*sMajor == *cMajor && *sMinor > *cMinor);
        if (serverNewer)
            v.next = VersionVerdict::Next::AppUpdate;
        else
            v.next = is32Bit ? VersionVerdict::Next::CheckAssets : VersionVerdict::Next::Finish;
        return v;
    }
    // Equal major and minor: the server's version now names the folders the
    // manifest and bundles are fetched from, so every part of it is decimal.
    bool serverClean = sp.size() >= 3;
    for (const auto& p : sp) serverClean = serverClean && DigitsOnly(p);
    if (!serverClean) {
        v.error = "版本号异常";
        return v;
    }
    auto sPatch = Int(sp[2]), cPatch = Int(cp[2]);
    if (!sPatch || !cPatch) {
        v.error = "版本号异常";
        return v;
    }
    // Two different local versions are used here. needHotfix looks at the content version, next at
    // the installed base. With server 1.4.7, content 1.4.7 and base 1.4.2 there is no hotfix, but
    // the manifest is still fetched, because the bundles did not come with the package. With base
    // 1.4.7 the local check is enough.
    v.needHotfix = launcherRun && hotUpdate && *cPatch < *sPatch;
    const auto bp = Split(appBase, '.');
    // A base version with fewer than three parts, or an unreadable third one, leads to fetching
    // the manifest.
    std::optional<int32_t> basePatch = bp.size() >= 3 ? Int(bp[2]) : std::nullopt;
    v.next = basePatch && *basePatch >= *sPatch ? VersionVerdict::Next::CheckAssets : VersionVerdict::Next::FetchManifest;
    return v;
}

// ---------------------------------------------------------------- life cycle

void VersionControl::Awake() {
    // The virtual-file cache overlays the newest manifest when this version
    // is above the installed base.
    VFileCache::SetNewestVersionSource([] {
        // The instance is looked up at each call instead of being captured, so the source can
        // outlive this object. Without an instance the version is empty, which VFileCache takes as
        // no overlay.
        VersionControl* vc = VersionControl::getInstance();
        return vc ? vc->NewVersion() : std::string();
    });
}

void VersionControl::Update() {
    // Only the check is polled; the other steps move on through callbacks.
    if (m_CurrentStep == EStep::CheckAssets) CheckStep();
}

void VersionControl::SetCurrent(std::shared_ptr<VersionInfos> vi) {
    // The package's copy of a bundle stands in only for the one this
    // manifest names.
    if (vi) vi->SetPackageManifest(PackageManifest());
    m_CurrentVersionInfos = std::move(vi);
    // Published after the package manifest was attached, so code that reads the current manifest
    // finds both. A null argument clears the published one as well.
    core::CurrentManifest::Set(m_CurrentVersionInfos);
}

const std::shared_ptr<const VersionInfos>& VersionControl::PackageManifest() {
    // A flag of its own records the attempt, so a package manifest that cannot be read is not read
    // again on each call. Initialize clears it to force a new read.
    if (!m_PackageManifestRead) {
        m_PackageManifestRead = true;
        m_PackageManifest = VersionInfos::GetVersionInfosFromStreamingAssets(true);
    }
    return m_PackageManifest;
}

// Picks the current manifest in a fixed order: the journal of an unfinished move, the persistent
// one, then the packaged one. Recover runs before any of them is read, so the choice reflects
// whether the move got finished. forcePackage skips only the persistent manifest; with a pending
// move the journal still comes first.
void VersionControl::Initialize(bool forcePackage) {
    m_PackageManifest.reset();
    m_PackageManifestRead = false;
    std::shared_ptr<VersionInfos> vi;
    if (HotUpdateCommit::Recover() == HotUpdateCommit::Result::Pending) {
        // The bundles are (partly) those of the journal's version: it is the
        // one this run reports until a later start completes the move.
        LogError("上次中断的资源移动未能完成，下次启动继续");
        vi = VersionInfos::GetVersionInfos(HotUpdateCommit::JournalPath(), true);
    }
    if (!vi && !forcePackage) vi = VersionInfos::GetVersionInfosFromPersistentData(true);
    if (!vi) vi = VersionInfos::GetVersionInfosFromStreamingAssets(true);
    SetCurrent(std::move(vi));
}

void VersionControl::SetCDNList(const std::string& cdnlist) {
    // Text under five characters counts as no list, which makes BuildBases use the server's
    // entries. "a,b,c" is just long enough and gives three hosts.
    if (cdnlist.size() < 5) {
        m_SDKCDNList.reset();
        return;
    }
    m_SDKCDNList = Split(cdnlist, ',');
}

// Drops everything that belongs to a run, at whatever step it is, and lets Run accept a new one by
// setting the type to None. The current manifest, the server list and the newest version are kept.
void VersionControl::Reset() {
    m_CurrentRunType = ERunType::None;
    m_CurrentStep = EStep::None;
    m_AssetsTotalSize = 0;
    m_CurrentProgress = 1;
    m_AssetsTotalSizeString.clear();
    // Requests of the dropped run stop; their late answers are ignored.
    core::ThreadPool::Instance().Cancel({m_GetVersionTask, m_GetVersionInfosTask});
    // The handlers compare their task with this pointer, so once it is cleared an answer already
    // on its way is ignored.
    m_GetVersionTask.reset();
    m_GetVersionInfosTask.reset();
    m_WorkVersionInfos.reset();
    m_StreamingVersionInfos.reset();
    m_NewVersionInfos.reset();
    if (m_DownloadTask) m_DownloadTask->abort();
    m_DownloadTask.reset();
    // The finish callback of a download list carries the serial it was started with; raising it
    // here makes the dropped list's callback do nothing.
    ++m_ListSerial;
    m_FailTaskCells.clear();
    m_MissingAssets.reset();
    m_AlreadyAssets.clear();
    m_IncreasedAssets.reset();
    m_TaskCellDic.clear();
    m_OutOfSpace = false;
    m_PendingVersionInfos.reset();
}

int64_t VersionControl::CurrentProgress() const {
    switch (m_CurrentStep) {
        case EStep::Download: return m_DownloadTask ? m_DownloadTask->TotalSize() : 0;
        case EStep::CheckAssets: {
            const int64_t count = m_WorkVersionInfos ? static_cast<int64_t>(m_WorkVersionInfos->m_ABRecords.size()) : 0;
            int64_t p = m_CurrentProgress;
            // Shows the slice in progress as done already, then limits it to the count: with
            // slices of 100, position 950 of 1000 is shown as 1000.
            if (p > 0) p += m_RepairAssetCountPreFrame;
            return std::min(p, count);
        }
        default: return 0;
    }
}

// Goes with CurrentProgress as the total to its part. The early steps give 0 of 1, but Finish and
// an empty manifest give 0 of 0, so a caller that divides has to handle zero.
int64_t VersionControl::Total() const {
    switch (m_CurrentStep) {
        case EStep::CheckAssets:
            return m_WorkVersionInfos ? static_cast<int64_t>(m_WorkVersionInfos->m_ABRecords.size()) : 0;
        case EStep::Download: return m_AssetsTotalSize;
        case EStep::Finish: return 0;
        default: return 1;
    }
}

// ---------------------------------------------------------------- messages

void VersionControl::SendAppUpdate(std::string_view isUpdate) {
    MessageParams p;
    p["isUpdate"] = std::string(isUpdate);
    AssemblyLinker::Send(MessageDefine::SetUpdateAPPVersion, p);
}

void VersionControl::RecordPoint(std::string_view param, std::optional<std::string_view> detail) {
    MessageParams p;
    p["param"] = std::string(param);
    // The key is left out altogether when there is no detail, which a receiver can tell from an
    // empty one.
    if (detail) p["extraMsg"] = std::string(*detail);
    AssemblyLinker::Send(MessageDefine::RecordPoint, p);
}

void VersionControl::RecordUpdatePoint(std::string_view param, std::string_view m1, std::string_view m2,
                                       std::string_view m3) {
    MessageParams p;
    p["param"] = std::string(param);
    p["extraMsg1"] = std::string(m1);
    p["extraMsg2"] = std::string(m2);
    p["extraMsg3"] = std::string(m3);
    engine::Debug::LogWarning(engine::FormatV("{0}  {1}  {2}  {3}", param, m1, m2, m3));
    AssemblyLinker::Send(MessageDefine::RecordUpdatePoint, p);
}

void VersionControl::OpenDialog(std::string content, std::string okText, std::function<void()> ok,
                                std::string cancelText, std::function<void()> cancel) {
    MessageParams p;
    p["content"] = std::move(content);
    p["okCallBack"] = std::move(ok);
    p["ok"] = std::move(okText);
    // Without a cancel callback neither cancel key is sent, and cancelText is dropped.
    if (cancel) {
        p["cancelCallBack"] = std::move(cancel);
        p["cancel"] = std::move(cancelText);
    }
    p["txtTitle"] = Text("SYSTEMTIP_TITLE");
    p["PanelId"] = int32_t{1};
    AssemblyLinker::Send(MessageDefine::OpenUI, p);
}

std::string VersionControl::NetworkText() const {
    // Every state other than a local area network gives the cellular text, including no connection
    // at all.
    return engine::Application::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork
               ? Text("WIFI_NETWORK")
               : Text("CELLULAR_NETWORK");
}

void VersionControl::Quit() {
    Log("用户退出了游戏");
    engine::Application::Quit();
}

void VersionControl::VersionErrorDialog() {
    // The buttons may be pressed long after this returns. They hold a Ref and ask it at that
    // moment, so a press after this object is gone does nothing.
    engine::Ref<VersionControl> self(this);
    OpenDialog(
        Text("GET_VERSION_FAILED") + "\n", Text("RETRY"),
        [self] {
            if (auto* vc = self.get()) {
                Log("尝试重新获取版本号");
                vc->versionQuery();
            }
        },
        Text("QUIT"),
        [self] {
            if (auto* vc = self.get()) vc->Quit();
        });
}

void VersionControl::ManifestErrorDialog(int64_t code, bool localManifest) {
    engine::Ref<VersionControl> self(this);
    OpenDialog(
        Text("GET_VERSIONINFOS_FAILED") + "\n" + std::to_string(code), Text("RETRY"),
        [self, localManifest] {
            auto* vc = self.get();
            if (!vc) return;
            Log("用户重试");
            // A failed download of the manifest repeats only that request. A failed local manifest
            // is looked for again first, and the run then starts over with the version query.
            if (!localManifest) {
                vc->FetchUpdateInfos();
                return;
            }
            // On failure EnsureWorkManifest opens this dialog again by itself, so there is nothing
            // to do here in that case.
            if (vc->EnsureWorkManifest()) vc->versionQuery();
        },
        Text("QUIT"),
        [self] {
            if (auto* vc = self.get()) vc->Quit();
        });
}

// ---------------------------------------------------------------- run

void VersionControl::Run(ERunType type) {
    // Sent before the checks below, so a call with None or during a running update sends "0" as
    // well.
    SendAppUpdate("0");
    if (type == ERunType::None) return;
    if (m_CurrentRunType != ERunType::None) {
        LogError("版本控制当前正在工作，请等待工作结束！");
        return;
    }
    // This type becomes an ordinary Launcher run plus a flag. The flag turns off the hotfix
    // comparison in OnUpdateInfosAnswer and lifts the limit per call in CheckStep.
    if (type == ERunType::LauncherWithLogout) {
        mLogoutState = true;
        m_CurrentRunType = ERunType::Launcher;
        m_WorkVersionInfos = m_CurrentVersionInfos;
    } else {
        mLogoutState = false;
        m_CurrentRunType = type;
        // A repair measures the files against the packaged manifest, read anew, and not against
        // the current one, which may already include updates.
        m_WorkVersionInfos =
            type == ERunType::Repair ? VersionInfos::GetVersionInfosFromStreamingAssets(true) : m_CurrentVersionInfos;
    }
    // Rebuilt for each run, since the language may have changed in between. A bundle with at least
    // one of these kinds counts as necessary; in a launcher run only such bundles can be reported
    // as missing.
    m_NecessaryKinds = {"Default", "Launcher", "Static"};
    if (auto& lang = LanguageSource()) {
        std::string name = lang();
        if (!name.empty()) m_NecessaryKinds.push_back(std::move(name));
    }
    m_NecessaryKinds.push_back(Is32BitProcess() ? "Lua32" : "Lua64");
    if (!EnsureWorkManifest()) return;
    versionQuery();
}

// The run needs a manifest to work on. A damaged persistent one was already
// passed over for the packaged one by Initialize; here the packaged one is
// tried once more, and without any a dialog offers a retry instead of
// stalling.
bool VersionControl::EnsureWorkManifest() {
    if (m_WorkVersionInfos) return true;
    LogError("当前版本信息为空！");
    auto packaged = VersionInfos::GetVersionInfosFromStreamingAssets(true);
    if (packaged) {
        // Only a launcher run makes the packaged manifest current here. A repair does so in
        // downloadAssetsFinish, after its files have arrived.
        if (m_CurrentRunType == ERunType::Launcher) SetCurrent(packaged);
        m_WorkVersionInfos = packaged;
        return true;
    }
    LocalManifestError();
    return false;
}

void VersionControl::LocalManifestError() {
    m_CurrentStep = EStep::GetVersion;
    ManifestErrorDialog(static_cast<int64_t>(EErrorCode::LocalVersionInfoError), true);
}

void VersionControl::versionQuery() {
    // Cleared for each query, because OnVersionAnswer sets it only on the route that fetches the
    // manifest. A value left from before would start a hotfix comparison that this answer did not
    // ask for.
    m_isNeedHotfix = false;
    // A retry starts the comparison afresh: nothing of an earlier answer
    // carries over into the check.
    m_IncreasedAssets.reset();
    m_NewVersionInfos.reset();
    m_CurrentStep = EStep::GetVersion;
    RecordPoint("Game_Check_Update", "GetVersion");
    Log("当前版本号为 : " + core::CommTools::Version());
    // Built once and sent again on a retry, with its URL, body and handlers unchanged. Changed
    // settings take effect only after Reset has dropped the task.
    if (!m_GetVersionTask) {
        auto& cfg = core::Config::Instance();
        const std::string url = cfg.GetString("HotUpdateURL");
        const std::string channel = ChannelId.empty() ? cfg.GetString("ChannelId") : ChannelId;
        auto task = std::make_shared<net::HttpTask>();
        if (!url.empty()) task->UrlList.push_back(url);
        task->Param = BuildQueryBody(channel, cfg.GetString("GroupId"), engine::Application::version());
        task->ParamIsJson = false;
        Log("获取热更新地址以及最新版本号 URL : " + net::Http::UrlForLog(url));
        engine::Ref<VersionControl> self(this);
        task->FinishedHandler = [self](net::HttpTask& t, int32_t, const std::string& content, int32_t) {
            auto* vc = self.get();
            // Tests the task itself as well as the owner: an answer to a task that Reset has
            // replaced must not act on the new run.
            if (!vc || vc->m_GetVersionTask.get() != &t) return true;
            return vc->OnVersionAnswer(content);
        };
        task->ErrorHandler = [self](net::HttpTask& t, const net::HttpOutcome& http) {
            auto* vc = self.get();
            if (vc && vc->m_GetVersionTask.get() == &t) vc->OnVersionFailed(http);
        };
        m_GetVersionTask = task;
    }
    core::ThreadPool::Instance().AddTask(m_GetVersionTask);
}

// Returns true on every path, also for a bad answer, because each error is dealt with here by a
// dialog.
bool VersionControl::OnVersionAnswer(const std::string& content) {
    // Drops an answer that arrives after the run has moved on to another step.
    if (m_CurrentStep != EStep::GetVersion) return true;
    if (content.empty()) {
        RecordPoint("Game_Check_Update", "GetVersionFailed");
        LogError("服务器返回版本信息为空，无法执行热更新操作！");
        VersionErrorDialog();
        return true;
    }
    Log("服务器返回版本信息 : " + content);
    const std::optional<VersionAnswer> answer = VersionAnswer::Parse(content);
    if (!answer) {
        LogError("服务器数据解析Json出错！");
        VersionErrorDialog();
        return true;
    }
    const std::string& version = answer->version;
    const std::vector<std::string>& cdn = answer->cdnlist;
    if (version.empty()) {
        LogError("版本号数据为空，请检查服务器！");
        VersionErrorDialog();
        return true;
    }
    // Kept before the comparison, also when it then refuses the version: a
    // refused version reaches no path, as the run stops at the dialog and a
    // retry's answer replaces it.
    m_NewVersion = version;
    // Logged only; BuildBases then falls back to the list in the answer.
    if (!m_SDKCDNList) LogError("SDK CDN主机列表为空，请检查服务器！");
    m_CDNList = BuildBases(m_SDKCDNList, core::Config::Instance().GetString("GroupId"), cdn);
    const std::string content_version = core::CommTools::Version();
    // A run after logout was stored as Launcher, so it counts as a launcher run here too. Without
    // a HotUpdate setting the option is off.
    const auto verdict = CompareVersions(version, content_version, core::CommTools::AppBaseVersion(),
                                         m_CurrentRunType == ERunType::Launcher,
                                         core::Config::Instance().GetBool("HotUpdate").value_or(false), Is32BitProcess());
    if (verdict.next == VersionVerdict::Next::VersionError) {
        LogError(verdict.error);
        VersionErrorDialog();
        return true;
    }
    switch (verdict.next) {
        case VersionVerdict::Next::VersionError: break;
        case VersionVerdict::Next::AppUpdate:
            SendAppUpdate("1");
            // The run ends without a check or download, since the app itself has to be replaced
            // first.
            m_CurrentStep = EStep::Finish;
            break;
        case VersionVerdict::Next::Finish: m_CurrentStep = EStep::Finish; break;
        case VersionVerdict::Next::CheckAssets: GoToCheck(); break;
        case VersionVerdict::Next::FetchManifest:
            m_isNeedHotfix = verdict.needHotfix;
            // Only this route needs a server right away. The asset check may find nothing to
            // fetch, so download() makes the same test later for itself.
            if (m_CDNList.empty()) {
                NoBaseError();
                break;
            }
            FetchUpdateInfos();
            break;
    }
    return true;
}

void VersionControl::OnVersionFailed(const net::HttpOutcome& http) {
    if (m_CurrentStep != EStep::GetVersion) return;
    RecordPoint("Game_Check_Update", "GetVersionFailed");
    LogError(engine::FormatV("获取最新版本号失败，{0}，{1}，{2}", net::HTTPStatesName(http.Status), http.Message,
                             http.StatusCode));
    VersionErrorDialog();
}

// Without a content server nothing can be fetched; the player is asked to
// retry the version query (which may bring a server list) or quit.
void VersionControl::NoBaseError() {
    m_CurrentStep = EStep::GetVersion;
    RecordPoint("Game_Check_Update", "GetVersionFailed");
    LogError("没有可用的资源服务器地址，请检查服务器！");
    VersionErrorDialog();
}

void VersionControl::FetchUpdateInfos() {
    m_CurrentStep = EStep::GetUpdateInfos;
    RecordPoint("Game_Check_Update", "GetVersionInfos");
    if (m_CurrentRunType == ERunType::Repair)
        Log(engine::FormatV("当前版本为 {0}！", m_NewVersion));
    else
        Log(engine::FormatV("当前版本为 {0}，最新版本为 {1}，需要执行热更新！", core::CommTools::Version(), m_NewVersion));
    // A retry from the error dialog sends the same task again, with one URL for each server in
    // list order.
    if (!m_GetVersionInfosTask) {
        auto task = std::make_shared<net::HttpTask>();
        for (const auto& base : m_CDNList) {
            // For base B and version 1.4.7 this gives B/android/1.4.7/VersionInfos.vis. The
            // version goes in without encoding because CompareVersions sends the run here only
            // when each of its parts is decimal.
            std::string url = PathHelper::Combine(base, "android") + "/" + m_NewVersion + "/VersionInfos.vis";
            Log("最新版本信息文件 URL : " + net::Http::UrlForLog(url));
            task->UrlList.push_back(std::move(url));
        }
        task->NeedRemoteIP = true;
        engine::Ref<VersionControl> self(this);
        task->FinishedHandler = [self](net::HttpTask& t, int32_t, const std::string& content, int32_t) {
            auto* vc = self.get();
            if (!vc || vc->m_GetVersionInfosTask.get() != &t) return true;
            return vc->OnUpdateInfosAnswer(content);
        };
        task->ErrorHandler = [self](net::HttpTask& t, const net::HttpOutcome& http) {
            auto* vc = self.get();
            if (vc && vc->m_GetVersionInfosTask.get() == &t) vc->OnUpdateInfosFailed(http);
        };
        m_GetVersionInfosTask = task;
    }
    core::ThreadPool::Instance().AddTask(m_GetVersionInfosTask);
}

bool VersionControl::OnUpdateInfosAnswer(const std::string& content) {
    if (m_CurrentStep != EStep::GetUpdateInfos) return true;
    Log("获取更新列表完成  time:" + engine::DateTime::Now().ToString());
    if (content.empty()) {
        RecordPoint("Game_Check_Update", "GetVersionInfoFailed");
        LogError("服务器返回版本信息为空，无法执行热更新操作！");
        ManifestErrorDialog(static_cast<int64_t>(EErrorCode::GetVersionInfoEmpty));
        return true;
    }
    m_NewVersionInfos = VersionInfos::AnalysisVersionInfos(content, true);
    if (!m_NewVersionInfos) {
        RecordPoint("Game_Check_Update", "AnalysisVersionInfosFailed");
        LogError("解析版本信息失败！" + content);
        ManifestErrorDialog(static_cast<int64_t>(EErrorCode::GetVersionInfoAnalysisError));
        return true;
    }
    const std::string hotfixPath = PathHelper::Combine(PathHelper::DataPath(), core::SearchHelper::HotfixVersionInfosPath);
    std::error_code ec;
    // Without a pending hotfix an existing file is left alone, and only an absent one is written.
    // The call with an error code does not throw; a failed test counts as absent.
    if (m_isNeedHotfix || !fs::exists(hotfixPath, ec)) m_NewVersionInfos->OutputVersionInfos(hotfixPath);
    // Other runs skip the comparison and keep the new manifest just for lookups: CheckStep uses it
    // in a repair, and getHttpTaskCellFromABRecord takes the newest MD5 from it.
    if (m_isNeedHotfix && !mLogoutState) {
        if (!m_WorkVersionInfos) {
            LogError("当前版本信息为空！");
            return true;
        }
        // Has to run before HotCompare, because it resets or removes records of the work manifest
        // that the comparison then reads.
        DeleteOldHotAssetCompare(m_WorkVersionInfos.get(), m_NewVersionInfos.get());
        m_IncreasedAssets = m_WorkVersionInfos->HotCompare(m_NewVersionInfos.get(), &m_NecessaryKinds);
        // The main bundle joins whenever the comparison gives a list, even an empty one. An update
        // with no changed bundles therefore still has one entry, the case that download() starts
        // without asking.
        if (m_IncreasedAssets && m_NewVersionInfos->m_MainAssetBundle)
            m_IncreasedAssets->push_back(m_NewVersionInfos->m_MainAssetBundle);
        if (m_IncreasedAssets && !m_IncreasedAssets->empty())
            Log(engine::FormatV("版本 {0} 较当前版本 {1} 更新了 {2} 个资源", m_NewVersion, core::CommTools::Version(),
                                static_cast<int64_t>(m_IncreasedAssets->size())));
    }
    GoToCheck();
    return true;
}

void VersionControl::OnUpdateInfosFailed(const net::HttpOutcome& http) {
    if (m_CurrentStep != EStep::GetUpdateInfos) return;
    const int64_t code = FailCode(http);
    RecordUpdatePoint("resource-update-fail", net::Http::UrlForLog(http.RequestUrl), http.RemoteIP, std::to_string(code));
    RecordPoint("Game_Check_Update", "GetVersionInfoFailed");
    LogError(engine::FormatV("获取最新版本信息失败，{0}，{1}，{2}，{3}", net::HTTPStatesName(http.Status), http.Message,
                             http.StatusCode, http.RemoteIP));
    ManifestErrorDialog(code);
}

// Cleans the work manifest of records that an earlier update brought and the new manifest no
// longer lists. If the package has a record for the path, the entry goes back to it; otherwise it
// is removed. The result is saved only if something changed.
void VersionControl::DeleteOldHotAssetCompare(VersionInfos* p, VersionInfos* u) {
    if (!p || !u) {
        Log("服务器版本信息为空！");
        return;
    }
    bool touched = false;
    // A copy, because DeleteABRecord changes the manifest while the loop runs. It copies pointers,
    // so SetRecord still reaches the manifest's own records.
    const ABRecordList records = p->m_ABRecords;
    for (const ABRecordPtr& r : records) {
        if (!r || ToInt(r->m_InPackage) < 4 || u->PathMap.Contains(r->m_ABPath)) continue;
        // Read only when the first such record turns up, since most of the work here is usually
        // skipped by the test above.
        if (!m_StreamingVersionInfos) m_StreamingVersionInfos = VersionInfos::GetVersionInfosFromStreamingAssets(true);
        ABRecordPtr packaged = m_StreamingVersionInfos ? m_StreamingVersionInfos->PathMap.Find(r->m_ABPath) : nullptr;
        if (packaged)
            r->SetRecord(*packaged);
        else
            p->DeleteABRecord(r->m_ABPath);
        touched = true;
    }
    if (touched) p->OutputVersionInfos(ManifestPath());
}

void VersionControl::GoToCheck() {
    // Position, missing list and total start from zero, as later code only adds to them.
    // m_IncreasedAssets is left alone: it was filled just before this call. The check itself
    // begins with the next Update.
    m_CurrentProgress = 0;
    m_MissingAssets.reset();
    m_AssetsTotalSize = 0;
    m_CurrentStep = EStep::CheckAssets;
    RecordPoint("Game_Check_Update", "CheckAssets");
    Log("检查资源");
}

// ---------------------------------------------------------------- check

void VersionControl::CheckStep() {
    if (!m_WorkVersionInfos) {
        // With nothing to check, download() decides: it finishes the run if no updated bundles are
        // waiting either.
        download();
        return;
    }
    const ABRecordList& records = m_WorkVersionInfos->m_ABRecords;
    const int64_t count = static_cast<int64_t>(records.size());
    int32_t handled = 0;
    const std::string bundleDir = PathHelper::P_AssetBundlePath();
    while (m_CurrentProgress < count) {
        // Spreads the work over several calls so that hashing and file tests do not block one
        // frame: 1000 records in slices of 100 take ten calls. A run after logout goes through all
        // of them in one call.
        if (!mLogoutState && handled >= m_RepairAssetCountPreFrame) break;
        const ABRecordPtr& r = records[static_cast<size_t>(m_CurrentProgress)];
        // Advanced before the null test, so an empty entry cannot hold the loop in place.
        ++m_CurrentProgress;
        ++handled;
        if (!r) continue;
        const bool necessary = HasKind(*r, m_NecessaryKinds);
        bool missing = false;
        if (m_CurrentRunType == ERunType::Launcher) {
            // Comes before the path lookup below, so that a file with the wrong size is already
            // gone and its bundle is found missing.
            DropWrongSize(*r);
            // A bundle the package carries is there unless the package's
            // copy is not the one the manifest names (a downloaded newer one
            // went missing); bundles of Play asset packs are always there.
            const int32_t flags = ToInt(r->m_InPackage);
            constexpr int32_t kPacks = ToInt(ABInPackageState::AssetPack) | ToInt(ABInPackageState::InstallTime);
            const bool shipped = (flags & kPacks) != 0 ||
                                 ((flags & kShippedMask) != 0 && m_WorkVersionInfos->PackageCopyIsNamed(r->m_ABPath));
            // A record of size 0 is a bundle this version no longer has.
            missing = necessary && !shipped && r->m_BundleSize > 0 &&
                      PathHelper::GetBundlePathByBundleName(r->m_ABPath, false).empty();
        } else if (m_CurrentRunType == ERunType::Repair) {
            // A repair compares content. A file on disk is missing when its MD5 differs from the
            // packaged record. A file that is absent counts if the newest manifest lists it,
            // whatever its kinds, or if it is necessary and the package does not hold it.
            const std::string file = bundleDir + "/" + r->m_ABPath;
            std::error_code ec;
            if (fs::exists(file, ec))
                missing = core::EncryptUtil::CalculateMD5(file).value_or("") != r->m_MD5;
            else
                missing = (m_NewVersionInfos && m_NewVersionInfos->PathMap.Contains(r->m_ABPath)) ||
                          (necessary && !PathHelper::IsInPackage(r->m_ABPath, false));
        }
        if (missing) {
            if (!m_MissingAssets) {
                m_MissingAssets.emplace();
                // Reserved for all records at once, so the list does not have to grow again in
                // later slices.
                m_MissingAssets->reserve(records.size());
            }
            m_MissingAssets->push_back(r);
        }
    }
    if (m_CurrentProgress >= count) {
        // May add the main bundle to m_IncreasedAssets, which download() reads, so the order
        // matters.
        RepairMainBundle();
        download();
    }
}

// Size is a cheap test that can run for each record at each start. Records without a size have
// nothing to compare, and after a cover install the test is skipped.
void VersionControl::DropWrongSize(const ABRecord& r) const {
    if (r.m_BundleSize < 1 || core::CommTools::IsCoverInstall()) return;
    const std::string file = PathHelper::Combine(PathHelper::P_AssetBundlePath(), r.m_ABPath);
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    // The error is tested first: for an absent file file_size returns the largest value, which
    // would look like a wrong size.
    if (ec || size == static_cast<uintmax_t>(r.m_BundleSize)) return;
    LogError(engine::FormatV("资源大小与版本信息不符:{0}, {1} != {2}", r.m_ABPath, static_cast<int64_t>(size),
                             r.m_BundleSize));
    AssetBundleUnit::DropDamagedPersistentBundle(file);
}

void VersionControl::RepairMainBundle() {
    if (m_CurrentRunType != ERunType::Launcher || !m_WorkVersionInfos || !m_WorkVersionInfos->m_MainAssetBundle) return;
    const ABRecordPtr& main = m_WorkVersionInfos->m_MainAssetBundle;
    if (m_IncreasedAssets)
        for (const auto& r : *m_IncreasedAssets)
            if (r && r->m_ABPath == main->m_ABPath) return;  // it comes with the update
    DropWrongSize(*main);
    if (!PathHelper::GetBundlePathByBundleName(main->m_ABPath, false).empty()) return;
    // Only the newest manifest of this very version can name it again.
    if (!m_NewVersionInfos || !m_NewVersionInfos->m_MainAssetBundle ||
        m_NewVersionInfos->m_Version != m_WorkVersionInfos->m_Version) {
        // Only logged; the run goes on with the other bundles.
        LogError("主资源包缺失: " + main->m_ABPath);
        return;
    }
    LogError("主资源包缺失，重新下载: " + main->m_ABPath);
    // Added as an updated bundle and not as a missing one, so it passes through the temp folder
    // and the committed move.
    if (!m_IncreasedAssets) m_IncreasedAssets.emplace();
    m_IncreasedAssets->push_back(m_NewVersionInfos->m_MainAssetBundle);
}

// ---------------------------------------------------------------- download

void VersionControl::download() {
    // Null and empty both mean that there is nothing to do.
    const bool noMissing = !m_MissingAssets || m_MissingAssets->empty();
    const bool noIncr = !m_IncreasedAssets || m_IncreasedAssets->empty();
    if (noMissing && noIncr) {
        Log("没有资源需要下载！");
        m_CurrentStep = EStep::Finish;
        return;
    }
    if (core::Logman::LogEnable) {
        if (m_MissingAssets)
            for (const auto& r : *m_MissingAssets) core::Logman::Log("[DynHotUpdate] Miss " + r->m_ABPath);
        if (m_IncreasedAssets)
            for (const auto& r : *m_IncreasedAssets) core::Logman::Log("[DynHotUpdate] Incr " + r->m_ABPath);
    }
    m_CurrentStep = EStep::Download;
    RecordPoint("Game_Start_Update");
    std::error_code ec;
    // Both folders must exist before the temp folder is listed and before downloads write into
    // them.
    fs::create_directories(TempDir(), ec);
    fs::create_directories(PathHelper::P_AssetBundlePath(), ec);
    const bool launcher = m_CurrentRunType == ERunType::Launcher;
    // A bundle in both lists is fetched once, as the updated one. Its missing entry is removed
    // before the sizes are added up, so it is not counted twice either.
    if (launcher && !noMissing && !noIncr) {
        for (const auto& c : *m_IncreasedAssets) {
            auto it = std::find_if(m_MissingAssets->begin(), m_MissingAssets->end(),
                                   [&](const ABRecordPtr& m) { return m->m_ABPath == c->m_ABPath; });
            if (it != m_MissingAssets->end()) m_MissingAssets->erase(it);
        }
    }
    if (m_MissingAssets)
        for (const auto& r : *m_MissingAssets) m_AssetsTotalSize += r->m_BundleSize;
    if (launcher) {
        // Downloads of an earlier run that did not reach the move. Only a
        // verified file ever gets its MD5 name; one that was not checked yet
        // (a crash between download and check) is checked now.
        m_AlreadyAssets.clear();
        for (const auto& entry : fs::directory_iterator(TempDir(), ec)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file(ec) || !HotUpdateCommit::IsMd5Text(name)) continue;
            if (core::EncryptUtil::CalculateMD5(entry.path().string()).value_or("") != name) {
                fs::remove(entry.path(), ec);
                continue;
            }
            m_AlreadyAssets.push_back(name);
        }
        // Files already waiting in the temp folder cost nothing more. With 10 MB missing and
        // updates of 30 and 50 MB, the latter already there, the total is 10 + 30 = 40 MB.
        if (m_IncreasedAssets)
            for (const auto& c : *m_IncreasedAssets)
                if (c->m_BundleSize > 0 &&
                    std::find(m_AlreadyAssets.begin(), m_AlreadyAssets.end(), c->m_MD5) == m_AlreadyAssets.end())
                    m_AssetsTotalSize += c->m_BundleSize;
    }
    // Nothing to transfer does not mean nothing to do: each updated bundle may be in the temp
    // folder from an earlier run and still need its move. moveAssets finishes the run if there is
    // none.
    if (m_AssetsTotalSize <= 0) {
        moveAssets();
        return;
    }
    if (m_CDNList.empty()) {
        NoBaseError();
        return;
    }
    m_AssetsTotalSizeString = core::CommTools::CountSize(m_AssetsTotalSize);
    // noMissing was taken before the duplicates were removed, so the list is tested again. One
    // updated bundle with nothing else missing is downloaded without asking the player.
    const bool onlyMainBundle = noMissing || m_MissingAssets->empty();
    if (onlyMainBundle && m_IncreasedAssets && m_IncreasedAssets->size() == 1) {
        StartDownload();
        return;
    }
    engine::Ref<VersionControl> self(this);
    auto quit = [self] {
        if (auto* vc = self.get()) vc->Quit();
    };
    auto start = [self] {
        if (auto* vc = self.get()) vc->StartDownload();
    };
    if (launcher) {
        OpenDialog(engine::FormatV(Text("DOWNLOAD_TIPS"), NetworkText(), m_AssetsTotalSizeString), Text("UPDATE"), start,
                   Text("QUIT"), quit);
    } else {
        // Declining a repair only resets the run, so it can be started again, whereas declining
        // the launcher's update quits the application.
        const int64_t missing = m_MissingAssets ? static_cast<int64_t>(m_MissingAssets->size()) : 0;
        OpenDialog(engine::FormatV(Text("REPAIR_ASSETS_TIPS"), missing, m_AssetsTotalSizeString, NetworkText()),
                   Text("UPDATE"), start, Text("CANCEL"), [self] {
                       if (auto* vc = self.get()) vc->Reset();
                   });
    }
}

void VersionControl::StartDownload() {
    // The dialog may still be open after Reset; its button then finds another step and does
    // nothing.
    if (m_CurrentStep != EStep::Download) return;
    Log("开始下载");
    std::vector<net::HttpTaskCellPtr> cells;
    if (m_MissingAssets)
        for (const auto& r : *m_MissingAssets) cells.push_back(getHttpTaskCellFromABRecord(r, true));
    if (m_CurrentRunType == ERunType::Launcher && m_IncreasedAssets) {
        // One download per distinct MD5: two records with the same bytes
        // would otherwise write the same temp file at once.
        std::set<std::string> seen;
        for (const auto& c : *m_IncreasedAssets) {
            // Such records have no file to fetch. They stay in m_IncreasedAssets and are passed on
            // to the move.
            if (c->m_BundleSize <= 0) continue;
            if (std::find(m_AlreadyAssets.begin(), m_AlreadyAssets.end(), c->m_MD5) != m_AlreadyAssets.end()) continue;
            if (!seen.insert(c->m_MD5).second) continue;
            cells.push_back(getHttpTaskCellFromABRecord(c, false));
        }
    }
    startHttpListTask(std::move(cells));
}

// Builds one download: which MD5 to expect, which version's folder to read and where to write. A
// missing or repaired bundle is written straight to its final path, an updated one to the temp
// folder, because it must not replace the file in use before the commit.
net::HttpTaskCellPtr VersionControl::getHttpTaskCellFromABRecord(const ABRecordPtr& r, bool isMissing) {
    std::string md5;
    std::string version;
    const bool repair = m_CurrentRunType == ERunType::Repair;
    // An updated bundle comes from the newest version. A missing one does too if the newest
    // manifest lists its path, with that manifest's MD5. Otherwise it comes from the installed
    // base: with server 1.4.7 and base 1.4.2 the folder is android/1.4.2.
    if (!isMissing && !repair) {
        md5 = r->m_MD5;
        version = m_NewVersion;
    } else if (ABRecordPtr n = m_NewVersionInfos ? m_NewVersionInfos->PathMap.Find(r->m_ABPath) : nullptr) {
        md5 = n->m_MD5;
        version = m_NewVersion;
    } else {
        md5 = r->m_MD5;
        version = core::CommTools::AppBaseVersion();
    }
    auto cell = std::make_shared<net::HttpTaskCell>();
    cell->MD5 = md5;
    // downloadAssetsFinish reads this back with any_cast, so the stored type has to stay exactly
    // ABRecordPtr.
    cell->Param = r;
    cell->NeedRemoteIP = true;
    // Path and MD5 come from a downloaded manifest and name files here (a
    // changed bundle waits in the temp folder under its MD5).
    const bool inPlace = isMissing || repair;
    // The MD5 format matters only where the MD5 becomes the file name; in place, the path alone
    // names the file.
    const bool safe = PathHelper::IsSafeRelativePath(r->m_ABPath) && (inPlace || HotUpdateCommit::IsMd5Text(md5));
    if (!safe) {
        // No URL: the cell fails at once and is offered for retry like any
        // other failure; nothing is written.
        LogError(engine::FormatV("资源记录不合法:{0}", r->m_ABPath));
    } else {
        for (const auto& base : m_CDNList)
            cell->UrlList.push_back(PathHelper::Combine(
                base, "android/" + version + "/AssetBundles/" + PathHelper::PercentEncode(r->m_ABPath, true)));
        // The MD5 is appended without a separator, so TempDir() has to end with one. The file name
        // is then the bare MD5 that download() looks for after a restart.
        cell->SavePath = inPlace ? PathHelper::Combine(PathHelper::P_AssetBundlePath(), r->m_ABPath)
                                               : TempDir() + md5;
        std::error_code ec;
        // Removes what an earlier attempt or a damaged copy left at the target, so the download
        // does not meet old content.
        fs::remove(cell->SavePath, ec);
    }
    engine::Ref<VersionControl> self(this);
    cell->FinishedHandler = [self](net::HttpTaskCell& c, net::FinishState state) {
        auto* vc = self.get();
        if (!vc) return;
        // Success is the only thing that takes an entry out of m_TaskCellDic. What is left when
        // the list ends is therefore the set of failures, and downloadAssetsFinish relies on that.
        if (state == net::FinishState::None) {
            vc->m_TaskCellDic.erase(c.MD5);
            return;
        }
        std::error_code ec;
        if (!c.SavePath.empty()) fs::remove(c.SavePath, ec);
        LogError(engine::FormatV("文件下载失败:{0},错误码:{1}", c.MD5, net::FinishStateName(state)));
        vc->RecordUpdatePoint("resource-update-fail", c.UrlList.empty() ? std::string() : net::Http::UrlForLog(c.UrlList[0]),
                              "0.0.0.0", c.MD5);
    };
    cell->ErrorHandler = [self](net::HttpTaskCell& c, const net::HttpOutcome& http) {
        auto* vc = self.get();
        if (!vc) return;
        LogError(engine::FormatV("文件下载失败:{0}", c.MD5));
        if (http.OutOfSpace) {
            LogError("设备存储空间不足: " + http.Message);
            // Kept for the whole list, since one full disk changes which dialog is shown at its
            // end.
            vc->m_OutOfSpace = true;
        }
        if (c.Md5Mismatch) {
            // Every attempt brought a file that is not the one the list names:
            // reported as a rejected file, not as a failed transfer.
            LogError(engine::FormatV("服务器文件与资源列表不符:{0}", c.MD5));
            const std::string first = c.UrlList.empty() ? std::string() : net::Http::UrlForLog(c.UrlList[0]);
            vc->RecordUpdatePoint("resource-update-fail", first, "0.0.0.0", c.MD5);
            return;
        }
        vc->RecordUpdatePoint("resource-update-fail", net::Http::UrlForLog(http.RequestUrl), http.RemoteIP,
                              std::to_string(FailCode(http)));
    };
    return cell;
}

// Takes the cells by value: the retry passes m_FailTaskCells, and the caller's list must survive
// the move into Start.
void VersionControl::startHttpListTask(std::vector<net::HttpTaskCellPtr> cells) {
    if (m_DownloadTask) m_DownloadTask->abort();
    m_DownloadTask.reset();
    m_TaskCellDic.clear();
    m_OutOfSpace = false;
    // Filled before the list starts, because a cell that succeeds removes its own entry.
    for (const auto& c : cells) m_TaskCellDic[c->MD5] = c;
    const std::string firstUrl =
        cells.empty() || cells[0]->UrlList.empty() ? std::string() : net::Http::UrlForLog(cells[0]->UrlList[0]);
    // Each list gets its own number, and the callback compares it, so the late end of an aborted
    // list cannot finish the new one.
    const uint64_t serial = ++m_ListSerial;
    engine::Ref<VersionControl> self(this);
    RecordUpdatePoint("resource-update-start", firstUrl, std::to_string(m_AssetsTotalSize), "");
    m_DownloadTask = net::HttpListTask::Start(std::move(cells), [self, serial] {
        auto* vc = self.get();
        if (vc && vc->m_ListSerial == serial) vc->downloadAssetsFinish();
    });
}

void VersionControl::downloadAssetsFinish() {
    if (!m_TaskCellDic.empty()) {
        LogError(engine::FormatV("有{0}个文件下载失败，需要重新下载", static_cast<int64_t>(m_TaskCellDic.size())));
        // Recounted from the failed cells alone, so the dialog and the next start report name only
        // what is still to be fetched.
        m_AssetsTotalSize = 0;
        m_FailTaskCells.clear();
        int64_t mismatched = 0, mismatchedSize = 0;
        for (auto& [md5, cell] : m_TaskCellDic) {
            cell->NeedRemoteIP = true;
            m_FailTaskCells.push_back(cell);
            // The pointer form gives null instead of throwing when the type does not match; such a
            // cell counts with size 0.
            const auto* r = std::any_cast<ABRecordPtr>(&cell->Param);
            const int64_t size = r && *r ? (*r)->m_BundleSize : 0;
            m_AssetsTotalSize += size;
            if (cell->Md5Mismatch) {
                ++mismatched;
                mismatchedSize += size;
            }
        }
        m_AssetsTotalSizeString = core::CommTools::CountSize(m_AssetsTotalSize);
        m_DownloadTask.reset();
        ++m_ListSerial;
        engine::Ref<VersionControl> self(this);
        // A full device is not a network failure: the player frees space.
        // Nor is a server whose file does not match its own list.
        std::string content;
        // The causes are ranked, a full disk first, then rejected files, then the network. If 2 of
        // 5 failed files did not match their MD5, the dialog speaks of those 2, but the retry
        // fetches all 5.
        if (m_OutOfSpace)
            content = engine::FormatV(Text("DISK_FULL_TIPS"), m_AssetsTotalSizeString);
        else if (mismatched > 0)
            content =
                engine::FormatV(Text("FILE_MISMATCH_TIPS"), mismatched, core::CommTools::CountSize(mismatchedSize));
        else
            content = engine::FormatV(Text("REDOWNLOAD_TIPS"), static_cast<int64_t>(m_FailTaskCells.size()),
                                      m_AssetsTotalSizeString, NetworkText());
        OpenDialog(std::move(content), Text("RETRY"),
                   [self] {
                       auto* vc = self.get();
                       if (!vc || vc->m_CurrentStep != EStep::Download) return;
                       Log("开始下载");
                       vc->startHttpListTask(vc->m_FailTaskCells);
                   },
                   Text("QUIT"),
                   [self] {
                       if (auto* vc = self.get()) vc->Quit();
                   });
        return;
    }
    if (m_CurrentRunType == ERunType::Repair) {
        // The repaired files are already in their final place, so there is no move. The packaged
        // manifest is saved as the persistent one and becomes current.
        if (m_WorkVersionInfos) m_WorkVersionInfos->OutputVersionInfos(ManifestPath());
        m_CurrentStep = EStep::Finish;
        SetCurrent(m_WorkVersionInfos);
    } else {
        moveAssets();
    }
    RecordUpdatePoint("resource-update-success", "success", "", "");
}

// ---------------------------------------------------------------- move

void VersionControl::moveAssets() {
    // A run that fetched only missing bundles ends here: they were written in place, so neither a
    // commit nor a reboot is needed.
    if (!m_IncreasedAssets || m_IncreasedAssets->empty()) {
        m_CurrentStep = EStep::Finish;
        return;
    }
    Log("移动文件！");
    m_CurrentStep = EStep::MoveFile;
    std::vector<HotUpdateCommit::Move> moves;
    moves.reserve(m_IncreasedAssets->size());
    // Takes the whole list, including bundles found in the temp folder and never downloaded in
    // this run.
    for (const auto& r : *m_IncreasedAssets) moves.push_back({r->m_ABPath, r->m_MD5, r->m_BundleSize});
    // Merged into a copy: the current manifest stays the one in force until
    // the commit is done.
    const std::shared_ptr<VersionInfos>& base = m_CurrentVersionInfos ? m_CurrentVersionInfos : m_WorkVersionInfos;
    if (base->m_Dirty) {  // the record list follows the path map before it is copied
        base->m_ABRecords = base->PathMap.Values();
        base->m_Dirty = false;
    }
    // Records are held by shared pointers, so a plain copy would share them. Writing to JSON and
    // reading back gives separate records that the merge can change.
    std::shared_ptr<VersionInfos> merged = VersionInfos::AnalysisVersionInfos(base->ToJson(), true);
    if (!merged) merged = base;
    merged->UpdateVersionInfos(m_NewVersionInfos.get(), &m_NecessaryKinds);
    m_PendingVersionInfos = merged;
    // commitMove runs only when the first commit is not done; it tries to complete the move from
    // the journal and otherwise opens a dialog. The manifest is switched only after one of the two
    // has succeeded.
    if (HotUpdateCommit::Commit(*merged, moves) == HotUpdateCommit::Result::Done || commitMove()) finishMove();
}

void VersionControl::finishMove() {
    // From here on the merged manifest is the one in force. The step becomes Reboot and not
    // Finish, which sets this end apart from a run that moved nothing.
    SetCurrent(std::move(m_PendingVersionInfos));
    m_PendingVersionInfos.reset();
    m_CurrentStep = EStep::Reboot;
    RecordPoint("Game_End_Update");
}

bool VersionControl::commitMove() {
    // A journal on disk is completed from itself (some files may be in place
    // already); without one nothing was moved and the commit starts afresh.
    std::error_code ec;
    if (fs::exists(HotUpdateCommit::JournalPath(), ec)) {
        if (HotUpdateCommit::Recover() == HotUpdateCommit::Result::Done) return true;
    }
    LogError("资源移动失败");
    engine::Ref<VersionControl> self(this);
    OpenDialog(Text("MOVE_FAILED_TIPS"), Text("RETRY"),
               [self] {
                   auto* vc = self.get();
                   // After Reset the step or the merged manifest is gone, and there is nothing
                   // left to complete.
                   if (!vc || vc->m_CurrentStep != EStep::MoveFile || !vc->m_PendingVersionInfos) return;
                   std::error_code e;
                   // Without a journal the merge and the commit start over. With one, the move
                   // continues, and the manifest already merged is kept for finishMove.
                   if (!fs::exists(HotUpdateCommit::JournalPath(), e))
                       vc->moveAssets();
                   else if (vc->commitMove())
                       vc->finishMove();
               },
               Text("QUIT"),
               [self] {
                   if (auto* vc = self.get()) vc->Quit();
               });
    return false;
}

}  // namespace vaskor::content
