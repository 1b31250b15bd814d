#pragma once
// Brings a bundle and every bundle it depends on onto the device while the
// game runs. A caller names a bundle, a caller key and a callback; every
// file of the list that is None, DownloadError, MoveError or InQueue is
// queued with the download centre; a finished download (InLocalTemp) is
// moved from the download temp folder into the bundle folder by the move
// batch, at most five moves per frame; the file then becomes InLocal (its
// "VFileInfo.txt" line is written first, by the cache) and every request
// whose files are all local is answered with Success, the newest request
// first. A failed download or move answers every request waiting for that
// file at once (DownloadError / MoveError); its other downloads go on.
//
// Also keeps the script-made progress trackers and batch sync queues.
//
// Main thread only: Init once (after VFileCache::Init), Update once per frame
// after the download centre's, Destroy when the application root goes.
// Callbacks may call Sync or ClearCallback again: answered requests are
// removed before any of them is called.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/FileLazyBatch.h"
#include "content/FileSyncQueue.h"
#include "content/ProgressTracker.h"
#include "content/VFile.h"
#include "content/VFileCache.h"
#include "core/CallArg.h"
#include "core/Singleton.h"

namespace vaskor::content {

enum class SyncResult : int32_t { Success = 0, DownloadError = 1, MoveError = 2 };

using SyncCallback = std::function<void(SyncResult result, const core::CallArg& userData)>;

struct CallObject {
    CallObject(std::string key, SyncCallback callFn, const std::vector<std::string>& paths, core::CallArg userData);
    // True when the VFile of every waited path is InLocal.
    bool IsAllInLocal() const;

    std::string Key;
    SyncCallback CallFn;
    std::set<std::string> WaitFiles;
    core::CallArg UserData;
};

class FileSync : public core::Singleton<FileSync> {
public:
    FileSync();
    ~FileSync();

    void Init(std::shared_ptr<IDepReslover> depReslover);
    void SetDepReslover(std::shared_ptr<IDepReslover> depReslover) { depReslover_ = std::move(depReslover); }
    IDepReslover* DepReslover() const { return depReslover_.get(); }
    const std::string& SavePath() const { return savePath_; }

    // True when the bundle and its dependencies are local already (the
    // callback is then never called); false when the request was queued, or
    // failed at once (an unknown file: DownloadError right away).
    bool Sync(const std::string& bundlePath, const std::string& key, SyncCallback callback = {},
              core::CallArg userData = {}, bool isPriority = false);
    // Drops the pending requests of a key unanswered; queued downloads go on.
    void ClearCallback(const std::string& key);

    std::shared_ptr<FileSyncQueue> SyncQueue(const std::vector<std::string>& bundlePaths);
    std::shared_ptr<FileSyncQueue> SyncQueue(const std::vector<std::shared_ptr<VFile>>& files);
    std::shared_ptr<FileSyncQueue> GetSyncQueue(const std::string& id) const;
    // Dropped at the next Update.
    void RemoveSyncQueue(const std::string& id) { rmList_.push_back(id); }

    void AddProgressTracker(std::shared_ptr<ProgressTracker> tracker);
    std::shared_ptr<ProgressTracker> GetProgressTracker(const std::string& key) const;
    void RemoveProgressTracker(const std::string& key);

    void Update();
    // Clears every sync queue; pending requests and trackers stay.
    void Destroy();

    size_t PendingRequests() const { return callObjects_.size(); }
    size_t PendingMoves() const { return fileBatch_.Pending(); }
    size_t TrackerCount() const { return trackerList_.size(); }
    size_t SyncQueueCount() const { return syncQueues_.size(); }

private:
    void OnVFileStateCallback(VFile& vFile, VFile::State oldState);
    void OnMoveFileCallBack(bool success, const std::any& userData);
    void UpdateCallObject();
    void OnFileError(const std::string& path, SyncResult errType);
    void FilterCallObject(const std::function<bool(const CallObject&)>& predicate,
                          const std::function<void(CallObject&)>& action);
    std::shared_ptr<FileSyncQueue> Register(std::shared_ptr<FileSyncQueue> queue);

    std::vector<CallObject> callObjects_;
    std::vector<std::shared_ptr<ProgressTracker>> trackerList_;
    std::shared_ptr<IDepReslover> depReslover_;
    FileLazyBatch fileBatch_;
    std::map<std::string, std::shared_ptr<FileSyncQueue>> syncQueues_;
    std::vector<std::string> rmList_;
    std::string savePath_;
    uint64_t subscription_ = 0;
};

}  // namespace vaskor::content
