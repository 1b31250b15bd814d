/*
 * Turns a request for a bundle into downloads, moves and an answer, driven by the states of the
 * files. Sync queues the files and stores the request; the subscription made in Init then reacts
 * to state changes, turning a finished download into a queued move and a finished move into a
 * check of the stored requests. The move batch reports to OnMoveFileCallBack, which only sets the
 * next state, so answers come through the same subscription. Init must run before the first
 * request, and queued moves advance only through Update.
 */
#include "content/FileSync.h"

#include "content/DownloadCenter.h"
#include "core/Logman.h"
#include "core/PathHelper.h"
#include "core/StringHash32.h"
#include "engine/Console.h"

namespace vaskor::content {

using core::Logman;
using State = VFile::State;

CallObject::CallObject(std::string key, SyncCallback callFn, const std::vector<std::string>& paths,
                       core::CallArg userData)
    : Key(std::move(key)), CallFn(std::move(callFn)), WaitFiles(paths.begin(), paths.end()), UserData(std::move(userData)) {}

bool CallObject::IsAllInLocal() const {
    auto& cache = VFileCache::Instance();
    // Each path is looked up afresh, so the result follows the cache's present state; a path the
    // cache does not know counts as not local.
    for (const auto& p : WaitFiles) {
        auto f = cache.GetVFile(p);
        if (!f || f->FileState() != State::InLocal) return false;
    }
    return true;
}

FileSync::FileSync() = default;

FileSync::~FileSync() {
    // The subscribed lambda captures this, so it must not stay registered after the object is
    // gone.
    if (subscription_) VFileCache::Instance().Unsubscribe(subscription_);
}

void FileSync::Init(std::shared_ptr<IDepReslover> depReslover) {
    depReslover_ = std::move(depReslover);
    savePath_ = core::PathHelper::P_AssetBundlePath();
    fileBatch_.SetCommondCallBack([this](bool ok, const std::any& ud) { OnMoveFileCallBack(ok, ud); });
    // Zero means not subscribed. A repeated Init drops the earlier subscription first, or one
    // state change would be handled twice.
    if (subscription_) VFileCache::Instance().Unsubscribe(subscription_);
    subscription_ = VFileCache::Instance().Subscribe([this](VFile& f, State old) { OnVFileStateCallback(f, old); });
    syncQueues_.clear();
}

bool FileSync::Sync(const std::string& bundlePath, const std::string& key, SyncCallback callback,
                    core::CallArg userData, bool isPriority) {
    auto& cache = VFileCache::Instance();
    if (cache.IsInLocal(bundlePath)) return true;
    // The bundle itself comes first, then its dependencies; without a resolver the request waits
    // for the bundle alone.
    std::vector<std::string> files{bundlePath};
    if (depReslover_)
        for (auto& d : depReslover_->Resolver(bundlePath)) files.push_back(std::move(d));
    for (const auto& path : files) {
        auto vf = cache.GetVFile(path);
        // Files earlier in the list are already queued by now and stay queued. The request is
        // never stored, so this is its only answer.
        if (!vf) {
            Logman::LogError("not found VFile in Bundles:" + path);
            if (callback) callback(SyncResult::DownloadError, userData);
            return false;
        }
        const State s = vf->FileState();
        // A file that is downloading or being moved is not requested again; the request just waits
        // for its state to change. One still in the queue is passed on once more, together with
        // this call's isPriority.
        if (vf->IsNoneToQueue() || s == State::InQueue) {
            engine::Debug::Log("[FileSync] Add File:" + bundlePath);
            DownloadCenter::Instance().AddFileRequest(vf, isPriority);
        }
    }
    // Without a callback nothing is stored, and the downloads run with nobody waiting for them.
    if (callback) callObjects_.emplace_back(key, std::move(callback), files, std::move(userData));
    return false;
}

void FileSync::ClearCallback(const std::string& key) {
    FilterCallObject([&key](const CallObject& c) { return c.Key == key; }, nullptr);
}

// Takes the matching requests out first and runs the action on them afterwards, so an action may
// add or clear requests without upsetting the loop. Walking from the back keeps the lower indexes
// valid after an erase: with requests 0, 1 and 2 stored and 0 and 2 matching, 2 is handed over
// before 0. A null action simply drops them.
void FileSync::FilterCallObject(const std::function<bool(const CallObject&)>& predicate,
                                const std::function<void(CallObject&)>& action) {
    std::vector<CallObject> taken;
    for (size_t i = callObjects_.size(); i-- > 0;) {
        if (predicate(callObjects_[i])) {
            taken.push_back(std::move(callObjects_[i]));
            callObjects_.erase(callObjects_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (!action) return;
    for (auto& c : taken) action(c);
}

void FileSync::UpdateCallObject() {
    FilterCallObject([](const CallObject& c) { return c.IsAllInLocal(); },
                     [](CallObject& c) {
                         Logman::Log("[Download] Callback: " + c.Key);
                         if (c.CallFn) c.CallFn(SyncResult::Success, c.UserData);
                     });
}

void FileSync::OnFileError(const std::string& path, SyncResult errType) {
    FilterCallObject([&path](const CallObject& c) { return c.WaitFiles.count(path) > 0; },
                     [errType](CallObject& c) {
                         if (c.CallFn) c.CallFn(errType, c.UserData);
                     });
}

void FileSync::OnVFileStateCallback(VFile& vFile, State) {
    switch (vFile.FileState()) {
        case State::DownloadError:
            OnFileError(vFile.Path(), SyncResult::DownloadError);
            break;
        case State::InLocalTemp: {
            const std::string src = core::PathHelper::Combine(DownloadCenter::Instance().TempPath(),
                                                              core::StringHash32Text(vFile.DownloadPath()));
            // The bundle path comes from a downloaded manifest: it must name
            // a file inside the bundle folder.
            if (auto why = core::PathHelper::CheckRelativePath(vFile.Path())) {
                Logman::LogError("[FileSync] refused bundle path " + vFile.Path() + ": " + *why);
                // The state change leads to the MoveError case below, which answers the requests
                // waiting for this file.
                vFile.SetFileState(State::MoveError);
                break;
            }
            const std::string dst = savePath_ + "/" + vFile.Path();
            // Set before the move is queued: a Sync arriving meanwhile sees neither an idle nor a
            // queued file and so starts no second download.
            vFile.SetFileState(State::Moveing);
            engine::Debug::Log("[FileSync] move " + src + " to " + dst);
            // The shared pointer keeps the file alive until its move has run. The std::any must
            // hold exactly this pointer type, as OnMoveFileCallBack casts back to it.
            auto self = VFileCache::Instance().GetVFile(vFile.Path());
            fileBatch_.AddMoveFile(src, dst, self);
            break;
        }
        case State::MoveError:
            OnFileError(vFile.Path(), SyncResult::MoveError);
            break;
        case State::InLocal:
            UpdateCallObject();
            break;
        default:
            break;
    }
}

void FileSync::OnMoveFileCallBack(bool success, const std::any& userData) {
    // The pointer form of any_cast yields null for a foreign type instead of throwing.
    auto* file = std::any_cast<std::shared_ptr<VFile>>(&userData);
    if (!file || !*file) return;
    VFile& vf = **file;
    Logman::Log("[Download] Move Success:" + vf.Path() + "  " + (success ? "True" : "False"));
    vf.SetFileState(success ? State::InLocal : State::MoveError);
}

std::shared_ptr<FileSyncQueue> FileSync::Register(std::shared_ptr<FileSyncQueue> queue) {
    // The map holds a share, so a queue its caller has let go of lives on until its ID is removed
    // or Destroy runs.
    syncQueues_[queue->ID()] = queue;
    return queue;
}

std::shared_ptr<FileSyncQueue> FileSync::SyncQueue(const std::vector<std::string>& bundlePaths) {
    return Register(std::make_shared<FileSyncQueue>(bundlePaths));
}

std::shared_ptr<FileSyncQueue> FileSync::SyncQueue(const std::vector<std::shared_ptr<VFile>>& files) {
    return Register(std::make_shared<FileSyncQueue>(files));
}

std::shared_ptr<FileSyncQueue> FileSync::GetSyncQueue(const std::string& id) const {
    auto it = syncQueues_.find(id);
    return it == syncQueues_.end() ? nullptr : it->second;
}

void FileSync::AddProgressTracker(std::shared_ptr<ProgressTracker> tracker) {
    if (tracker) trackerList_.push_back(std::move(tracker));
}

std::shared_ptr<ProgressTracker> FileSync::GetProgressTracker(const std::string& key) const {
    for (auto& t : trackerList_)
        if (t->Key == key) return t;
    return nullptr;
}

void FileSync::RemoveProgressTracker(const std::string& key) {
    std::erase_if(trackerList_, [&key](const std::shared_ptr<ProgressTracker>& t) { return t->Key == key; });
}

void FileSync::Update() {
    fileBatch_.Update();
    if (!rmList_.empty()) {
        // Erasing here rather than in RemoveSyncQueue keeps the map's share while a queue releases
        // itself from one of its own callbacks.
        for (auto& id : rmList_) syncQueues_.erase(id);
        rmList_.clear();
    }
    for (size_t i = trackerList_.size(); i-- > 0;) {
        auto& t = trackerList_[i];
        // A value of -1 keeps a finished tracker until it is removed by key. Otherwise the count
        // falls once per update after the finish: from 2, two updates bring it to 0 and the third
        // erases the tracker.
        if (t->AutoRemoveFrame == -1 || !t->IsFinish()) continue;
        if (t->AutoRemoveFrame != 0) --t->AutoRemoveFrame;
        else trackerList_.erase(trackerList_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void FileSync::Destroy() {
    for (auto& [id, q] : syncQueues_) q->Clear();
    syncQueues_.clear();
    rmList_.clear();
}

}  // namespace vaskor::content
