#pragma once
// A batch download of a fixed list of bundles through one named download
// queue of the download centre (named after the queue's ID, a random GUID
// in its 36-character lower-case form), with pause and resume and callbacks
// for each step (success count, failure count) and for the end (queue name,
// all succeeded). Idle until StartSync or RecoverPause; a queue without an
// end callback stays marked running after its end. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/VFile.h"
#include "core/Callbacker.h"
#include "engine/lua/Lua.h"

namespace vaskor::content {

class DownloadQueue;

class FileSyncQueue {
public:
    // Unknown paths are skipped (after the cache's own log).
    explicit FileSyncQueue(const std::vector<std::string>& bundlePaths);
    explicit FileSyncQueue(std::vector<std::shared_ptr<VFile>> files);
    ~FileSyncQueue();

    void StartSync();
    // Starts paused: the queue holds its files until CancelPause.
    void RecoverPause();
    void Pause();
    void CancelPause();
    void RefreshQueue();
    void SetLuaStepCallback(engine::lua::LuaTable table, engine::lua::LuaFunction function);
    void SetLuaEndCallback(engine::lua::LuaTable table, engine::lua::LuaFunction function);
    // Client-side holders (replace and release the current one).
    void SetStepCallbacker(std::shared_ptr<core::Callbacker> c);
    void SetEndCallbacker(std::shared_ptr<core::Callbacker> c);
    void Clear();
    // Clear, then the file sync drops the queue at its next update.
    void Release();

    const std::string& ID() const { return id_; }
    int32_t MaxCount() const { return static_cast<int32_t>(assetPathList_.size()); }
    int32_t Speed() const;
    float Progress() const { return MaxCount() ? static_cast<float>(SuccCount) / static_cast<float>(MaxCount()) : 0.0f; }
    bool IsRuning() const { return isRuning_; }
    const std::vector<std::shared_ptr<VFile>>& Files() const { return assetPathList_; }
    const std::shared_ptr<DownloadQueue>& Queue() const { return downloadQueue_; }

    int32_t SuccCount = 0;
    int32_t ErrorCount = 0;
    // Sum of the files' sizes, clamped to 2147483647.
    int32_t AllFileSize = 0;

    static std::string NewGuid();

private:
    void Setup();
    void InitQueue();

    bool isRuning_ = false;
    std::vector<std::shared_ptr<VFile>> assetPathList_;
    std::shared_ptr<core::Callbacker> onQueueEnd_;
    std::shared_ptr<core::Callbacker> onStep_;
    std::string id_;
    std::shared_ptr<DownloadQueue> downloadQueue_;
    // Lets the download queue's callbacks see that this queue is gone.
    std::shared_ptr<FileSyncQueue*> self_;
};

}  // namespace vaskor::content
