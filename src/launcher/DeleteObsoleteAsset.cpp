/*
 * Brings the downloaded bundles on disk into line with the installed application version. Init
 * first folds the download log into the persistent manifest, then compares the recorded base
 * version with the running one; when they differ it builds a deletion list, which Update works
 * through over several frames. The new base version is recorded last, so an interrupted clean-up
 * is taken up again at the next launch. After the restart the versions agree and Init goes
 * straight on.
 */
#include "launcher/DeleteObsoleteAsset.h"

#include <charconv>
#include <filesystem>

#include "content/VFileCache.h"
#include "content/VersionControl.h"
#include "content/VersionInfos.h"
#include "core/CommTools.h"
#include "core/Logman.h"
#include "core/PathHelper.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/PlayerPrefs.h"

namespace vaskor::launcher {

namespace fs = std::filesystem;
using content::ABRecordList;
using content::VersionInfos;
using core::CommTools;
using core::PathHelper;

namespace {

bool AtAppVersion() { return CommTools::AppBaseVersion() == engine::Application::version(); }
std::string PersistentManifestPath() { return PathHelper::Combine(PathHelper::DataPath(), "VersionInfos.vis"); }
std::string BundleFolder() { return PathHelper::DataPath() + "/AssetBundles"; }

// A path under the bundle folder, or nothing when the record's path could
// leave it (records may come from downloaded manifests).
std::optional<fs::path> BundleFile(const std::string& abPath) {
    if (!PathHelper::IsSafeRelativePath(abPath)) return std::nullopt;
    return fs::path(BundleFolder() + "/" + abPath);
}

}  // namespace

// Acts once per stored key, which is deleted at the end whatever the outcome. The bundle folder is
// removed for a major number of 0 and a minor of at most 8, given at least three parts: "0.8.3"
// qualifies, while "0.9.1", "1.2.0" and "0.8" do not.
void DeleteObsoleteAsset::DeleteOldVersionAssets() {
    constexpr std::string_view key = "VersionKey";
    if (!engine::PlayerPrefs::HasKey(key)) return;
    const std::string value = engine::PlayerPrefs::GetString(key);
    engine::Debug::Log("有旧版本APP version = " + value);
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t dot = value.find('.', start);
        parts.push_back(value.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    auto asInt = [](const std::string& s, int& out) {
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        // The whole part must be a number: "8b" leaves a character over and is rejected.
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    };
    int major = -1, minor = -1;
    if (parts.size() >= 3 && asInt(parts[0], major) && asInt(parts[1], minor) && major == 0 && minor <= 8) {
        std::error_code ec;
        if (fs::exists(BundleFolder(), ec)) fs::remove_all(BundleFolder(), ec);
    }
    engine::PlayerPrefs::DeleteKey(key);
}

std::optional<ABRecordList> DeleteObsoleteAsset::GetObsoleteAsset() {
    std::error_code ec;
    if (!fs::exists(BundleFolder(), ec)) return std::nullopt;
    auto* vc = content::VersionControl::getInstance();
    std::shared_ptr<VersionInfos> current = vc ? vc->CurrentVersionInfos() : nullptr;
    if (!current) return std::nullopt;
    std::optional<ABRecordList> logObsolete;
    // The log still has records here only when Init could not merge them into a written manifest,
    // so they need a comparison of their own.
    if (vfList && !vfList->empty()) logObsolete = VersionInfos::ObsoleteAssetCompare(&*vfList, current.get());
    auto persistent = VersionInfos::GetVersionInfos(PersistentManifestPath(), true);
    std::optional<ABRecordList> manifestObsolete;
    if (persistent) manifestObsolete = VersionInfos::ObsoleteAssetCompare(persistent.get(), current.get());
    ABRecordList result;
    if (manifestObsolete && !manifestObsolete->empty()) result = *manifestObsolete;
    if (logObsolete) result.insert(result.end(), logObsolete->begin(), logObsolete->end());
    if (result.empty()) return std::nullopt;
    // Appended after the empty test, so the main bundle on its own does not start a clean-up.
    if (persistent && persistent->m_MainAssetBundle) result.push_back(persistent->m_MainAssetBundle);
    return result;
}

LauncherOperation DeleteObsoleteAsset::Init(bool) {
    vfList = content::VFileCache::Instance().LocalInfo().GetRecordList();
    if (vfList) {
        auto manifest = VersionInfos::GetVersionInfos(PersistentManifestPath(), true);
        // The package's manifest serves as the base only while the version is unchanged. After an
        // installation over an older version it would describe the new package, not the bundles
        // the log belongs to.
        if (!manifest && AtAppVersion()) manifest = VersionInfos::GetVersionInfosFromStreamingAssets(true);
        if (manifest) {
            manifest->UpdateABRecords(&*vfList);
            if (manifest->OutputVersionInfos(PersistentManifestPath())) {
                std::error_code ec;
                // The log is removed only once the merged manifest is written. If writing fails,
                // the log and vfList stay, and GetObsoleteAsset still sees those records.
                fs::remove(content::VFileLocalInfo::LOCAL_FILE_PATH(), ec);
                vfList.reset();
            }
        }
    }
    DeleteOldVersionAssets();
    engine::Debug::Log("DeleteObsoleteAsset Init");
    if (AtAppVersion()) return LauncherOperation::NextStep;
    mObsoleteAssetList = GetObsoleteAsset();
    if (mObsoleteAssetList && !mObsoleteAssetList->empty()) {
        mObsoleteAssetCount = static_cast<int32_t>(mObsoleteAssetList->size());
        return LauncherOperation::UpdateProgressUI;
    }
    engine::Debug::Log("没有需要删除的旧资源");
    CommTools::SetAppBaseVersion(engine::Application::version());
    return LauncherOperation::NextStep;
}

LauncherOperation DeleteObsoleteAsset::Update(int, float) {
    if (mObsoleteAssetList && mCurDeletedIndex < static_cast<int32_t>(mObsoleteAssetList->size())) {
        int visited = 0;
        while (mCurDeletedIndex < static_cast<int32_t>(mObsoleteAssetList->size())) {
            const auto& rec = (*mObsoleteAssetList)[static_cast<size_t>(mCurDeletedIndex)];
            ++mCurDeletedIndex;
            ++visited;
            auto file = rec ? BundleFile(rec->m_ABPath) : std::nullopt;
            std::error_code ec;
            // A bundle found by both comparisons is listed twice; once deleted, its second turn
            // finds no file and is skipped.
            if (!file || !fs::exists(*file, ec)) continue;
            engine::Debug::Log(engine::FormatV("删除旧资源:{0}", file->string()));
            if (!fs::remove(*file, ec) && ec) {
                // Skipped, not a stalled launch: the next start finds it again.
                core::Logman::LogError("删除旧资源失败:" + file->string() + " " + ec.message());
            }
            // The count rises before each attempt, so one frame deletes at most 50 files;
            // mCurDeletedIndex carries the position over to the next frame.
            if (visited >= kDeletesPerFrame) break;
        }
        return LauncherOperation::UpdateProgressUI;
    }
    if (AtAppVersion()) return LauncherOperation::NextStep;
    std::error_code ec;
    // The manifest and the log describe the old bundles, so both go before the restart, which
    // could otherwise read them again.
    fs::remove(PersistentManifestPath(), ec);
    fs::remove(content::VFileLocalInfo::LOCAL_FILE_PATH(), ec);
    CommTools::SetAppBaseVersion(engine::Application::version());
    return LauncherOperation::Reboot;
}

void DeleteObsoleteAsset::FinishStep() {
    CommTools::SetIsCoverInstall(false);
    ResetStep();
}

// vfList is left alone, since Init assigns it afresh on each run.
void DeleteObsoleteAsset::ResetStep() {
    mObsoleteAssetCount = 0;
    mCurDeletedIndex = 0;
    mObsoleteAssetList.reset();
}

}  // namespace vaskor::launcher
