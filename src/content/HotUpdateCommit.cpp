/*
 * Puts downloaded bundles in place with a journal that makes an interrupted run repeatable. Commit
 * writes the journal, lets ApplyMoves do the file work and then writes the manifest; Recover
 * rebuilds the list of moves from the journal and takes the same last steps. Both delete the temp
 * folder only after the manifest is written, because the journal and the remaining downloads in it
 * are what a repeat needs.
 */
#include "content/HotUpdateCommit.h"

#include <filesystem>
#include <map>

#include "core/PathHelper.h"
#include "core/SearchHelper.h"
#include "engine/Console.h"
#include "engine/Format.h"

namespace vaskor::content {

namespace fs = std::filesystem;
using core::PathHelper;

namespace {
std::function<void(size_t)>& Observer() {
    static std::function<void(size_t)> fn;
    return fn;
}
}  // namespace

// Ends with a slash, since callers append file names directly.
std::string HotUpdateCommit::TempDir() { return PathHelper::DataPath() + "/DownloadAssetTemp/"; }
std::string HotUpdateCommit::JournalPath() { return TempDir() + "PendingVersionInfos.vis"; }
std::string HotUpdateCommit::ManifestPath() {
    return PathHelper::Combine(PathHelper::DataPath(), core::SearchHelper::VersionInfosPath);
}

void HotUpdateCommit::SetMoveObserver(std::function<void(size_t)> observer) { Observer() = std::move(observer); }

bool HotUpdateCommit::IsMd5Text(std::string_view t) {
    if (t.size() != 32) return false;
    for (char c : t)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

// Goes on after a failed move, so one pass places as much as it can. Only file errors make the
// result false; a skipped record does not, as repeating it would change nothing.
bool HotUpdateCommit::ApplyMoves(const std::vector<Move>& moves, bool liveRun) {
    bool allMoved = true;
    const std::string temp = TempDir();
    const std::string bundles = PathHelper::P_AssetBundlePath();
    // Two records with the same bytes share one download: all but the last
    // take a copy.
    std::map<std::string, int> uses;
    // With two moves of the same MD5 the count is 2: the first lowers it to 1 and copies, the
    // second lowers it to 0 and renames. Renaming first would leave the second without a source.
    for (const Move& m : moves)
        if (m.size > 0) ++uses[m.md5];
    size_t done = 0;
    for (const Move& m : moves) {
        if (auto& obs = Observer()) obs(done);
        // Skipped and failed moves are counted too.
        ++done;
        if (!PathHelper::IsSafeRelativePath(m.path)) {
            engine::Debug::LogError("资源路径不合法:" + m.path);
            continue;
        }
        const fs::path target = PathHelper::Combine(bundles, m.path);
        std::error_code ec;
        if (m.size < 1) {
            // Removing a file that is already gone is no error, so a repeated run passes here.
            fs::remove(target, ec);
            if (ec) {
                engine::Debug::LogError(engine::FormatV("删除文件 {0} 失败, {1}", m.path, ec.message()));
                allMoved = false;
            }
            continue;
        }
        if (!IsMd5Text(m.md5)) {
            engine::Debug::LogError(engine::FormatV("资源MD5不合法:{0}", m.path));
            continue;
        }
        const fs::path source = temp + m.md5;
        if (!fs::exists(source, ec)) {
            if (liveRun) {
                // The result stays true, so the commit still goes on to the new manifest.
                fs::remove(target, ec);
                engine::Debug::LogError(engine::FormatV("下载的文件不存在,文件名:{0}", m.path));
            }
            continue;
        }
        // The error is not tested here: the copy or rename below resets ec and fails itself when
        // the folder is missing.
        fs::create_directories(target.parent_path(), ec);
        if (--uses[m.md5] > 0) {
            // A copy can stop half-way; writing beside the target and renaming keeps a partial
            // file from ever standing under the bundle's name.
            const fs::path part = target.string() + ".tmp";
            fs::copy_file(source, part, fs::copy_options::overwrite_existing, ec);
            if (!ec) fs::rename(part, target, ec);
            if (ec) {
                // A separate code keeps the copy's error in ec for the report below.
                std::error_code ignore;
                fs::remove(part, ignore);
            }
        } else {
            fs::rename(source, target, ec);
        }
        if (ec) {
            engine::Debug::LogError(engine::FormatV("移动文件 {0} 失败, {1}", m.path, ec.message()));
            allMoved = false;
        }
    }
    return allMoved;
}

HotUpdateCommit::Result HotUpdateCommit::Commit(VersionInfos& newManifest, const std::vector<Move>& moves) {
    std::error_code ec;
    fs::create_directories(TempDir(), ec);
    if (!newManifest.OutputVersionInfos(JournalPath())) {
        // Without the journal a crash half-way could not be completed.
        engine::Debug::LogError("无法写入资源移动记录，未移动任何文件");
        return Result::Nothing;
    }
    const bool moved = ApplyMoves(moves, true);
    // The manifest follows only the whole move, and the journal goes only
    // once the manifest is in place: until then Recover() completes it.
    if (!moved || !newManifest.OutputVersionInfos(ManifestPath())) return Result::Pending;
    // A failure to delete is ignored, as the new content and manifest are already in place.
    fs::remove_all(TempDir(), ec);
    return Result::Done;
}

HotUpdateCommit::Result HotUpdateCommit::Recover() {
    std::error_code ec;
    if (!fs::exists(JournalPath(), ec)) return Result::Nothing;
    auto pending = VersionInfos::GetVersionInfos(JournalPath(), true);
    if (!pending) {
        // A journal is written whole or not at all; an unreadable one means
        // the folder was damaged: the old manifest stays.
        fs::remove_all(TempDir(), ec);
        return Result::Nothing;
    }
    engine::Debug::Log("完成上次中断的资源移动");
    std::vector<Move> moves;
    auto consider = [&](const ABRecordPtr& r) {
        if (!r) return;
        // Tested before the MD5, because a deletion needs no download.
        if (r->m_BundleSize < 1) {
            moves.push_back({r->m_ABPath, r->m_MD5, r->m_BundleSize});
            return;
        }
        if (!IsMd5Text(r->m_MD5)) return;
        // The journal lists the whole manifest, not just the changes. A record without a download
        // was either moved before the interruption or never changed, and neither needs a move.
        if (fs::exists(TempDir() + r->m_MD5, ec)) moves.push_back({r->m_ABPath, r->m_MD5, r->m_BundleSize});
    };
    for (const ABRecordPtr& r : pending->m_ABRecords) consider(r);
    consider(pending->m_MainAssetBundle);
    // The manifest is written even when no moves are left, which covers a stop between the last
    // move and the manifest.
    if (!ApplyMoves(moves, false) || !pending->OutputVersionInfos(ManifestPath())) return Result::Pending;
    fs::remove_all(TempDir(), ec);
    return Result::Done;
}

}  // namespace vaskor::content
