#pragma once
// The launcher's content update: asks the update service for the newest
// content version and the content servers, compares versions, fetches the
// newest manifest, checks which bundles the device lacks (500 records a
// frame), downloads them three at a time after the player agrees, moves the
// changed ones into place, replaces the manifest and asks for a reboot.
//
// Version query: POST to the configuration's "HotUpdateURL" with the form
// body "channelId=<c>&groupId=<g>&AppVersion=<v>" (values percent-encoded),
// answered by one JSON object: "op", "err" (read, not acted on), "version"
// (text, dot-separated decimal integers) and "cdnlist" (array of base URLs).
// The newest version and the content servers are kept from every answer
// with a version. Versions compare by major and minor first (those alone
// decide when they differ: the server's newer is an app update); with equal
// major and minor both need an integer patch, and the server's version must
// be all decimal parts, as it then names the folders fetched from.
//
// Content servers: each base is an SDK host + "/gorv/" + group id + "/" when
// the platform SDK gave hosts (SetCDNList), else an entry of "cdnlist".
// Manifest at base + "android/<version>/VersionInfos.vis", bundles at
// base + "android/<version>/AssetBundles/<path>".
//
// Persistent files: "VersionInfos.vis" (current manifest),
// "HotfixVersionInfos.vis" (newest manifest fetched), "AssetBundles/"
// (downloaded bundles), "DownloadAssetTemp/<md5>" (changed bundles waiting
// for the move; see HotUpdateCommit for the move and its crash recovery).
//
// The launcher sees the update only through AssemblyLinker messages:
// SetUpdateAPPVersion, RecordPoint / RecordUpdatePoint (funnel events) and
// OpenUI (confirm dialogs with retry / quit). Dialog texts come from the
// launcher texts through SetTextSource (the id itself until one is set).
//
// Main thread only; the HTTP exchanges run on the core pool and answer here.
// Log lines go to the engine console directly.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/http/HttpListTask.h"
#include "net/http/HttpTask.h"
#include "content/VersionInfos.h"
#include "core/Singleton.h"

namespace vaskor::content {

enum class ERunType : int32_t { None = 0, Launcher = 1, Repair = 2, LauncherWithLogout = 3 };

enum class EStep : int32_t {
    None = 0,
    GetVersion = 1,
    GetUpdateInfos = 2,
    CheckAssets = 3,
    Download = 4,
    MoveFile = 5,
    Finish = 6,
    Reboot = 7,
};

enum class EErrorCode : int32_t {
    GetVersionEmpty = 100001,
    GetVersionJsonError = 100002,
    GetVersionVersionEmpty = 100003,
    GetVersionCDNListEmpty = 100004,
    GetVersionVersionLengthNotMatch = 100005,
    GetVersionVersionAnalysisError = 100006,
    GetVersionHttpError = 110000,
    GetVersionInfoEmpty = 200001,
    GetVersionInfoAnalysisError = 200002,
    // Neither the persistent nor the packaged manifest could be read.
    LocalVersionInfoError = 200003,
    GetVersionInfoHttpError = 210000,
};

struct VersionJsonFieldName {
    static constexpr std::string_view OP = "op";
    static constexpr std::string_view Error = "err";
    static constexpr std::string_view Version = "version";
    static constexpr std::string_view CDNList = "cdnlist";
};

// The update service's answer to the version query, as read: "version" a
// text, "cdnlist" the texts of an array, at most kMaxCdnEntries of them (the
// rest are not read); a member of another kind reads as absent and an item
// of "cdnlist" that is no text is left out. "op" and "err" are not acted on.
struct VersionAnswer {
    static constexpr size_t kMaxCdnEntries = 64;
    std::string version;
    std::vector<std::string> cdnlist;

    // None for a text that is not one JSON object.
    static std::optional<VersionAnswer> Parse(std::string_view content);
};

// What the version comparison decides.
struct VersionVerdict {
    enum class Next { VersionError, AppUpdate, Finish, CheckAssets, FetchManifest };
    Next next = Next::VersionError;
    bool needHotfix = false;
    std::string error;  // the log line of a VersionError
};

class VersionControl : public core::GameObjectSingleton<VersionControl> {
    ENGINE_CLASS("Vaskor.Package.Runtime.VersionControl")
public:
    static constexpr int32_t m_RepairAssetCountPreFrame = 500;
    static constexpr size_t kMaxCdnEntries = VersionAnswer::kMaxCdnEntries;

    std::string ChannelId;

    // The current manifest: persistent, else packaged (always packaged with
    // forcePackage). Completes a move a crash interrupted first.
    void Initialize(bool forcePackage);
    void Run(ERunType type);
    // The platform SDK's content hosts, comma-separated; under 5 characters
    // means none.
    void SetCDNList(const std::string& cdnlist);
    void Reset();

    const std::shared_ptr<VersionInfos>& CurrentVersionInfos() const { return m_CurrentVersionInfos; }
    ERunType CurrentRunType() const { return m_CurrentRunType; }
    EStep CurrentStep() const { return m_CurrentStep; }
    const std::vector<std::string>& CDNList() const { return m_CDNList; }
    const std::string& NewVersion() const { return m_NewVersion; }
    int64_t CurrentProgress() const;
    int64_t Total() const;

    // Read by tests and the download viewer.
    bool IsNeedHotfix() const { return m_isNeedHotfix; }
    const std::optional<ABRecordList>& MissingAssets() const { return m_MissingAssets; }
    const std::optional<ABRecordList>& IncreasedAssets() const { return m_IncreasedAssets; }
    const std::shared_ptr<net::HttpListTask>& DownloadTask() const { return m_DownloadTask; }
    const std::vector<net::HttpTaskCellPtr>& FailTaskCells() const { return m_FailTaskCells; }
    int64_t AssetsTotalSize() const { return m_AssetsTotalSize; }
    const std::string& AssetsTotalSizeString() const { return m_AssetsTotalSizeString; }
    const std::vector<std::string>& NecessaryKinds() const { return m_NecessaryKinds; }

    // ---- seams to parts built elsewhere
    // Launcher text by id in the current language (LauncherMultiLanguage).
    static void SetTextSource(std::function<std::string(std::string_view id)> source);
    // The current language's name (GameLanguage), a content kind.
    static void SetLanguageSource(std::function<std::string()> source);

    // ---- pure rules
    static VersionVerdict CompareVersions(std::string_view serverVersion, std::string_view contentVersion,
                                          std::string_view appBaseVersion, bool launcherRun, bool hotUpdate,
                                          bool is32BitProcess);
    static std::vector<std::string> BuildBases(const std::optional<std::vector<std::string>>& sdkHosts,
                                               std::string_view groupId, const std::vector<std::string>& cdnlist);
    static std::string BuildQueryBody(std::string_view channelId, std::string_view groupId, std::string_view appVersion);
    static std::string PercentEncode(std::string_view text);

protected:
    void Awake() override;
    void Update() override;

private:
    void SetCurrent(std::shared_ptr<VersionInfos> vi);
    // The installed package's manifest, read once per Initialize; null
    // when the package has none.
    const std::shared_ptr<const VersionInfos>& PackageManifest();
    // A downloaded bundle whose size is not its record's is damaged: it is
    // deleted, so the check finds it missing.
    void DropWrongSize(const ABRecord& record) const;
    // After the check: a main bundle that the device lacks (deleted, or
    // damaged and deleted) comes again with the newest manifest of the same
    // version, as a changed bundle, so the launcher restarts with it.
    void RepairMainBundle();
    bool EnsureWorkManifest();
    void LocalManifestError();
    void versionQuery();
    bool OnVersionAnswer(const std::string& content);
    void OnVersionFailed(const net::HttpOutcome& http);
    void NoBaseError();
    void FetchUpdateInfos();
    bool OnUpdateInfosAnswer(const std::string& content);
    void OnUpdateInfosFailed(const net::HttpOutcome& http);
    void DeleteOldHotAssetCompare(VersionInfos* p_versionInfos, VersionInfos* u_versionInfos);
    void GoToCheck();
    void CheckStep();
    void download();
    void StartDownload();
    net::HttpTaskCellPtr getHttpTaskCellFromABRecord(const ABRecordPtr& record, bool isMissing);
    void startHttpListTask(std::vector<net::HttpTaskCellPtr> cells);
    void downloadAssetsFinish();
    void moveAssets();
    // The commit of the move, again after a failed one; false: its dialog is open.
    bool commitMove();
    void finishMove();

    // messages and dialogs
    void SendAppUpdate(std::string_view isUpdate);
    void RecordPoint(std::string_view param, std::optional<std::string_view> detail = std::nullopt);
    void RecordUpdatePoint(std::string_view param, std::string_view m1, std::string_view m2, std::string_view m3);
    void OpenDialog(std::string content, std::string okText, std::function<void()> ok, std::string cancelText,
                    std::function<void()> cancel);
    void VersionErrorDialog();
    void ManifestErrorDialog(int64_t code, bool localManifest = false);
    void Quit();
    std::string NetworkText() const;

    std::shared_ptr<VersionInfos> m_CurrentVersionInfos;
    ERunType m_CurrentRunType = ERunType::None;
    EStep m_CurrentStep = EStep::None;
    bool mLogoutState = false;
    int64_t m_CurrentProgress = 1;
    std::vector<std::string> m_CDNList;
    std::optional<std::vector<std::string>> m_SDKCDNList;
    std::string m_NewVersion;
    std::vector<std::string> m_NecessaryKinds;
    std::shared_ptr<net::HttpTask> m_GetVersionTask;
    std::shared_ptr<net::HttpTask> m_GetVersionInfosTask;
    std::shared_ptr<VersionInfos> m_WorkVersionInfos;
    std::shared_ptr<VersionInfos> m_StreamingVersionInfos;
    std::shared_ptr<VersionInfos> m_NewVersionInfos;
    std::shared_ptr<const VersionInfos> m_PackageManifest;
    bool m_PackageManifestRead = false;
    int64_t m_AssetsTotalSize = 0;
    std::string m_AssetsTotalSizeString;
    std::shared_ptr<net::HttpListTask> m_DownloadTask;
    uint64_t m_ListSerial = 0;
    std::vector<net::HttpTaskCellPtr> m_FailTaskCells;
    std::optional<ABRecordList> m_MissingAssets;
    std::vector<std::string> m_AlreadyAssets;
    std::map<std::string, net::HttpTaskCellPtr> m_TaskCellDic;
    std::optional<ABRecordList> m_IncreasedAssets;
    bool m_isNeedHotfix = false;
    // A download of the current list failed because the device is full.
    bool m_OutOfSpace = false;
    // The merged manifest of a commit that did not complete (retried from its
    // journal).
    std::shared_ptr<VersionInfos> m_PendingVersionInfos;
};

}  // namespace vaskor::content
