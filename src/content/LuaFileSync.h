#pragma once
// The scripts' door to the on-demand file sync: sync a bundle with a script
// callback, ask whether a bundle is local, drop pending callbacks, make and
// find progress trackers, make batch sync queues over content kinds in an
// order of the script's choosing, read what a download group is fetching and
// switch the downloader's speed mode. Static, main thread only; the client
// itself does not call it.
//
// Script callbacks get one number, the SyncResult (0 success, 1 download
// error, 2 move error). Kind tables are read as their sequence part (1..#t),
// each value converted to text.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/FileSyncQueue.h"
#include "content/ProgressTracker.h"
#include "content/VFile.h"
#include "engine/lua/Lua.h"

namespace vaskor::content {

class LuaFileSync {
public:
    // True when the bundle was local already (the function is then never
    // called). An unknown bundle calls the function at once with 1.
    static bool Sync(const std::string& bundlePath, const std::string& key, engine::lua::LuaFunction func,
                     bool isPriority);
    // Nothing for a blank list. Pieces are split at "," without trimming.
    static std::shared_ptr<ProgressTracker> CreateProgressTracker(const std::string& trackName,
                                                                  const std::string& strPathList,
                                                                  int32_t autoRemoveFrame, bool isAdd);
    static void RemoveProgressTracker(const std::string& trackName);
    static std::shared_ptr<ProgressTracker> GetProgressTracker(const std::string& trackName);
    static bool IsInLocal(const std::string& bundlePath);
    static void ClearCallback(const std::string& key);

    static std::shared_ptr<FileSyncQueue> CreateSyncQueueByKind(const std::string& kind);
    static std::shared_ptr<FileSyncQueue> CreateSyncQueuetExclusive(const std::vector<std::string>& kinds);
    // sortOrders[i] weighs 2^(i mod 32); heavier files first, equal weights
    // by path descending.
    static std::shared_ptr<FileSyncQueue> CreateSyncQueuetExclusiveAndSort(const std::vector<std::string>& kinds,
                                                                           const std::vector<std::string>& sortOrders);
    // INT32_MAX for a file without kinds; else the 32-bit wrapping sum of its
    // kinds' weights (an unlisted kind weighs 0).
    static int32_t calcVFileSortWeight(const VFile& file, const std::map<std::string, int32_t>& weights);

    // Fills hasInfo, and with a current file path / fileSize / downSize (in
    // whole KiB) from the priority group (queueType != 0) or the background
    // group.
    static void GetBackQueueInfo(const engine::lua::LuaTable& table, int32_t queueType);

    static void SetDownloadToLimitMode(int32_t speed);
    static void SetDownoadToSmartMode(int32_t limitRunTime, int32_t testRunTime, float rate);
    static void SetDownloadToUnLmitMode();

    // A script table's sequence part as texts.
    static std::vector<std::string> ReadKinds(const engine::lua::LuaTable& table);
    // A script table's text keys with their numbers.
    static std::map<std::string, int32_t> ReadWeights(const engine::lua::LuaTable& table);
};

void RegisterLuaFileSync(engine::lua::Registry& r);

}  // namespace vaskor::content
