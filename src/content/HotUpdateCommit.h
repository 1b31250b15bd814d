#pragma once
// The last phase of a hot update: moving the verified downloads from
// "DownloadAssetTemp/" into "AssetBundles/" and replacing the manifest, so
// that a crash at any point leaves the old content or the new, never a mix.
//
//   1. The manifest that will be current afterwards is written to the
//      journal "DownloadAssetTemp/PendingVersionInfos.vis" (manifest form,
//      see VersionInfos.h; written to a ".tmp" file and renamed). When it
//      cannot be written (a full device) nothing is moved.
//   2. Each changed bundle is renamed from "DownloadAssetTemp/<md5>" over its
//      path in "AssetBundles/" (a rename replaces a file in one step); a
//      record of size 0 or less deletes its bundle.
//   3. The persistent "VersionInfos.vis" is replaced by the new manifest.
//   4. "DownloadAssetTemp/" is deleted with the journal.
// Until step 3 the old manifest stays in place; a move or the manifest that
// fails leaves the journal, and Recover() completes it (a retry in the same
// run, or the next start). Recover(), called before the
// manifest is read at launch, finds a journal left by a crash and completes
// steps 2 to 4 from it: every download named by an MD5 of the journal that
// is still in the temp folder goes into place, then the manifest. Nothing of
// the temp folder is trusted without its MD5-named origin: only a verified
// download ever gets there (see VersionControl).
//
// Names from a downloaded manifest are outside input: a record whose path is
// not a safe relative path, or whose MD5 is not 32 hexadecimal digits, is
// skipped with an error.
//
// Main thread. Log lines go to the engine console.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/VersionInfos.h"

namespace vaskor::content {

class HotUpdateCommit {
public:
    struct Move {
        std::string path;  // relative to "AssetBundles/"
        std::string md5;   // names the file in the temp folder
        int64_t size = 0;  // below 1: the bundle is deleted
    };

    // Persistent data folder + "/DownloadAssetTemp/".
    static std::string TempDir();
    static std::string JournalPath();
    static std::string ManifestPath();

    enum class Result {
        Done,     // the new content and its manifest are in place
        Nothing,  // Commit: the journal could not be written, nothing moved;
                  // Recover: no journal
        Pending,  // the journal stays: some of it is not in place yet
    };

    // Steps 1 to 4. A changed bundle whose download is missing loses its old
    // file too (logged; a later run finds it missing and fetches it).
    static Result Commit(VersionInfos& newManifest, const std::vector<Move>& moves);
    // Completes the journal left by an interrupted or failed commit.
    static Result Recover();

    // Called before each move with the number of moves done so far (crash
    // tests stop the sequence here by throwing). Process-wide; nullptr clears.
    static void SetMoveObserver(std::function<void(size_t done)> observer);

    static bool IsMd5Text(std::string_view text);

private:
    // liveRun: deletes the target of a move whose download is missing; a
    // recovery cannot tell "already moved" from "never there" and skips it.
    // False when a move failed (its download stays in the temp folder).
    static bool ApplyMoves(const std::vector<Move>& moves, bool liveRun);
};

}  // namespace vaskor::content
