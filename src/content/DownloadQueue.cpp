/*
 * Turns a list of files into jobs for worker threads and gathers their reports on the calling
 * thread. Start sorts the files and launches the workers; each Update then fills empty mailboxes,
 * or empties them while the gate is closed, and handles queued messages, which move files into the
 * success or failure list. Files held by someone else wait aside until a cache event settles them.
 * Once nothing is left, the workers are told to end, and the last of their End messages fires
 * OnQueueEnd and closes the gate.
 */
#include "content/DownloadQueue.h"

#include <filesystem>

#include "content/SpeedAdapter.h"
#include "content/VFileCache.h"
#include "core/Logman.h"
#include "engine/Console.h"

namespace vaskor::content {

using core::Logman;
namespace fs = std::filesystem;

namespace {
// Gives null for a null URL and for one that is not a VFile, so callers test the result before
// use.
std::shared_ptr<VFile> AsVFile(const std::shared_ptr<IURL>& url) { return std::dynamic_pointer_cast<VFile>(url); }
}  // namespace

DownloadQueue::DownloadQueue(std::string name, std::string tempPath, int32_t workerCount,
                             std::shared_ptr<HostSlot> hosts, SpeedAdapter* speedAdapter,
                             std::shared_ptr<content::DownloadGate> downloadGate, std::shared_ptr<DownloadClock> clock,
                             std::shared_ptr<WorkerThreads> threads)
    : name_(std::move(name)),
      tempPath_(std::move(tempPath)),
      hosts_(hosts ? std::move(hosts) : std::make_shared<HostSlot>()),
      workerCount_(workerCount),
      speedAdapter_(speedAdapter),
      downloadGate_(std::move(downloadGate)),
      clock_(clock ? std::move(clock) : DownloadClock::System()),
      threads_(std::move(threads)) {
    HostListPtr current = hosts_->Get();
    if (!current || current->empty()) engine::Debug::LogError("DownloadQueue hosts is empty");
    if (current && !current->empty()) {
        HostList normalized = *current;
        bool changed = false;
        for (auto& host : normalized) {
            if (host.empty() || host.back() != '/') {
                host += '/';
                changed = true;
            }
            Logman::Log("[Download] Queue " + name_ + " Host:" + host);
        }
        // A list whose bases already end in "/" is left in place, so a second queue on the same
        // slot does not replace it again.
        if (changed) hosts_->Set(std::move(normalized));
    }
    lastCheckTime_ = clock_->NowTicks();
}

DownloadQueue::~DownloadQueue() {
    // The cache's callback captures this, so it has to go before the members it uses.
    Unsubscribe();
    allWorkers_.clear();  // stops and joins before the message queue goes
}

void DownloadQueue::Subscribe() {
    // An id of 0 stands for "not subscribed"; a repeated call keeps the one callback.
    if (subscription_) return;
    subscription_ = VFileCache::Instance().Subscribe([this](VFile& f, VFile::State old) { OnVFileStateEvent(f, old); });
}

void DownloadQueue::Unsubscribe() {
    if (!subscription_) return;
    VFileCache::Instance().Unsubscribe(subscription_);
    subscription_ = 0;
}

void DownloadQueue::Step() {
    if (OnQueueStep) {
        auto cb = OnQueueStep;  // the callback may replace itself
        cb(static_cast<int32_t>(successList_.size()), static_cast<int32_t>(failVFiles_.size()));
    }
}

bool DownloadQueue::Start(const std::vector<std::shared_ptr<VFile>>& vFiles) {
    allDownSize_ = 0;
    failVFiles_.clear();
    successList_.clear();
    fileList_.clear();
    for (const auto& f : vFiles) {
        if (!f) continue;
        if (f->IsNoneToQueue() || f->FileState() == VFile::State::InQueue) {
            f->SetFileState(VFile::State::InQueue);
            fileList_.push_back(f);
        } else if (f->FileState() == VFile::State::InLocal) {
            successList_.push_back(f);
        }
    }
    // With nothing to fetch, OnQueueEnd runs inside this call, before Start returns, so it must be
    // set beforehand. No worker is made and the gate is not touched.
    if (fileList_.empty()) {
        if (OnQueueEnd) {
            auto cb = OnQueueEnd;
            cb(name_, true);
        }
        return true;
    }
    if (!successList_.empty()) Step();
    std::error_code ec;
    if (!fs::is_directory(tempPath_, ec)) {
        fs::create_directories(tempPath_, ec);
        if (!fs::is_directory(tempPath_, ec)) return false;
    }
    Subscribe();
    allWorkers_.clear();
    workerEndCount_ = 0;
    // The counter begins at 1, so this brings it to 0. It comes before the workers start because
    // one that saw IsWorkEnd() still true would take it as the order to end.
    isWorkEnd_.fetch_sub(1);
    for (int32_t i = 0; i < workerCount_; ++i) {
        auto worker = std::make_unique<DownloadWorker>(this, speedAdapter_->RequestPipe(), clock_, threads_);
        // A worker that fails to start is dropped, which keeps the size of allWorkers_ equal to
        // the number of End messages to wait for.
        if (worker->Start()) allWorkers_.push_back(std::move(worker));
    }
    isRuning_ = true;
    downloadGate_->Open();
    return !allWorkers_.empty();
}

void DownloadQueue::Update() {
    if (!isRuning_ && messages_.IsEmpty()) return;
    if (downloadGate_->IsOpen()) {
        PushTaskToWorker();
    } else {
        // Take back what waits in the mailboxes; a file a worker already took
        // is finished by it.
        for (auto& w : allWorkers_) {
            std::shared_ptr<IURL> back;
            {
                std::lock_guard lock(w->CacheUrlLocker());
                back = w->TakeCacheUrL();
            }
            auto file = AsVFile(back);
            if (file && file->FileState() == VFile::State::Downloading) {
                file->SetFileState(VFile::State::InQueue);
                // The file joins the back of the list, behind those already waiting.
                fileList_.push_back(file);
            }
        }
    }
    const int64_t now = clock_->NowTicks();
    // The speed is the growth of the byte total since the last sample, not divided by the elapsed
    // time: a total going from 5000 to 8000 gives 3000, even when Update was called late.
    if (now - lastCheckTime_ > 10'000'000) {
        speed_ = static_cast<int32_t>(speedDownSize_ - lastSecondDownSize_);
        lastSecondDownSize_ = speedDownSize_;
        lastCheckTime_ = now;
    }
    // What is over the bound waits for the next call: 50 pending messages, with none added, take
    // three calls of 21, 21 and 8.
    for (int32_t attempt = 0; attempt <= FRAME_PROCESS_COUNT && !messages_.IsEmpty(); ++attempt) {
        WorkerMessage msg;
        if (messages_.TryDequeue(msg)) HandleMessage(msg);
    }
}

// Locks one mailbox at a time. A true result can be stale at once, as a worker may take the file;
// a false one holds until this thread fills a mailbox.
bool DownloadQueue::AnyMailboxFull() const {
    for (auto& w : allWorkers_) {
        std::lock_guard lock(w->CacheUrlLocker());
        if (w->CacheUrl()) return true;
    }
    return false;
}

void DownloadQueue::PushTaskToWorker() {
    if (allWorkers_.empty() || fileList_.empty() || isPause_.load() != 0) return;
    for (auto& w : allWorkers_) {
        // Only this thread fills a mailbox, so one seen empty stays empty
        // until we fill it; the state change runs outside the lock.
        bool full;
        {
            std::lock_guard lock(w->CacheUrlLocker());
            full = w->CacheUrl() != nullptr;
        }
        // Runs on past files that need no worker, so the mailbox can still be filled in this pass.
        // With A already local and B queued, A is counted as a success and B is handed over.
        while (!full && !fileList_.empty()) {
            auto file = fileList_.front();
            fileList_.pop_front();
            if (file->IsQueueToDownload()) {
                Logman::Log("[Download] Set Cache Url:" + file->DownloadPath() + " " + name_);
                // Reset first because UpdateSize messages add to this field. The state is also set
                // before the hand-over, since a worker may take the file the moment the mailbox
                // holds it.
                file->DownloadSize = 0;
                file->SetFileState(VFile::State::Downloading);
                std::lock_guard lock(w->CacheUrlLocker());
                w->SetCacheUrL(file);
                break;
            }
            if (file->FileState() == VFile::State::InLocal) {
                allDownSize_ += file->FileSize();
                speedDownSize_ += file->FileSize();
                successList_.push_back(file);
                Step();
                if (CheckSetQueueEnd()) break;
                continue;
            }
            // Neither ours to download nor local yet: the file is parked under its path until
            // OnVFileStateEvent hears how it ended. This worker gets nothing more in this pass.
            if (!waitOthers_.count(file->Path())) {
                Logman::LogFormat("[Download] DownloadQueue 任务被抢占:{0}", file->Path());
                waitOthers_[file->Path()] = file;
            }
            break;
        }
    }
}

void DownloadQueue::HandleMessage(const WorkerMessage& message) {
    auto file = AsVFile(message.Url);
    engine::Debug::Log("[Download] " + std::string(WorkerMessageTypeName(message.typ)) +
                       " Url:" + (message.Url ? message.Url->DownloadPath() : std::string()));
    switch (message.typ) {
        case WorkerMessage::Type::FileSuccess:
            if (!file) break;
            allDownSize_ += message.fileSize;
            file->DownloadSize = file->FileSize();
            successList_.push_back(file);
            // UpdateSize messages feed the same speed total, so the flag decides whether this size
            // is added as well. A 500-byte success with the flag unset raises only allDownSize_.
            if (message.isUpdateSize) speedDownSize_ += message.fileSize;
            file->SetFileState(VFile::State::InLocalTemp);
            Step();
            break;
        case WorkerMessage::Type::FileError:
            if (!file) break;
            Logman::LogError("[Download] " + file->Path() + " failed: " + message.errorString);
            failVFiles_.push_back(file);
            file->SetFileState(VFile::State::DownloadError);
            Step();
            // Cleared after Step, so the step callback can still read how far the file got.
            file->DownloadSize = 0;
            break;
        case WorkerMessage::Type::UpdateSize:
            speedDownSize_ += message.fileSize;
            if (file) file->DownloadSize += message.fileSize;
            break;
        case WorkerMessage::Type::ReturnUrl:
            if (!file) break;
            file->SetFileState(VFile::State::InQueue);
            fileList_.push_back(file);
            file->DownloadSize = 0;
            break;
        case WorkerMessage::Type::End:
            // With two workers the first End only makes the count 1; the second reaches 2 and
            // finishes the queue or restarts it.
            ++workerEndCount_;
            if (workerEndCount_ >= static_cast<int32_t>(allWorkers_.size())) {
                if (isRuning_ && !fileList_.empty()) {
                    // Files came back after the work end was set (a file handed
                    // back from a mailbox as the worker ended): run again.
                    workerEndCount_ = 0;
                    // Back to 0 before the workers start again, or they would be told to end at
                    // once.
                    if (isWorkEnd_.load() > 0) isWorkEnd_.fetch_sub(1);
                    for (auto& w : allWorkers_) w->Start();
                    break;
                }
                Logman::Log("[Download] workerEndCount >= allWorkers.Count");
                if (OnQueueEnd) {
                    // The copy keeps the function alive if the callback calls Clear(), which
                    // resets OnQueueEnd. The callback must not destroy the queue, whose members
                    // are still used below.
                    auto cb = OnQueueEnd;
                    cb(name_, failVFiles_.empty());
                }
                downloadGate_->Close();
                isRuning_ = false;
            }
            break;
        case WorkerMessage::Type::OnlyLog: Logman::Log("[Download] Log:" + message.errorString); break;
    }
    // Tested after each message, since any of them may settle the last file. The test for 0 keeps
    // the counter from being raised twice, so the End messages that follow pass by here.
    if (isWorkEnd_.load() == 0 && fileList_.empty() && messages_.IsEmpty() && waitOthers_.empty()) {
        for (auto& w : allWorkers_)
            if (w->HasTask()) return;
        if (AnyMailboxFull()) return;
        Logman::Log("[Download] Queue Set WorkEnd");
        SetWorkEnd();
    }
}

void DownloadQueue::SetWorkEnd() {
    // Raised before the wake: a worker woken first could still read IsWorkEnd() as false and go
    // back to waiting.
    isWorkEnd_.fetch_add(1);
    for (auto& w : allWorkers_) w->Wake();
}

// True means the workers have been told to end, now or earlier, not that they are finished;
// OnQueueEnd still waits for their End messages.
bool DownloadQueue::CheckSetQueueEnd() {
    if (!fileList_.empty() || !messages_.IsEmpty() || !waitOthers_.empty()) return false;
    // A file handed to a mailbox but not yet taken would never be fetched once
    // the workers are told to end.
    if (AnyMailboxFull()) return false;
    if (isWorkEnd_.load() == 0) SetWorkEnd();
    return true;
}

void DownloadQueue::OnVFileStateEvent(VFile& vFile, VFile::State) {
    auto it = waitOthers_.find(vFile.Path());
    if (it == waitOthers_.end()) return;
    // Holds its own reference, because erasing the map entry destroys the one stored there.
    auto file = it->second;
    switch (vFile.FileState()) {
        case VFile::State::InLocal:
            waitOthers_.erase(it);
            successList_.push_back(file);
            break;
        // The other holder gave the file back, so this queue fetches it itself. Nothing was
        // completed, hence no Step.
        case VFile::State::InQueue:
            waitOthers_.erase(it);
            fileList_.push_back(file);
            return;
        case VFile::State::DownloadError:
        case VFile::State::MoveError:
            failVFiles_.push_back(file);
            waitOthers_.erase(it);
            break;
        // States such as Downloading or InLocalTemp settle nothing yet, and the file stays parked.
        default: return;
    }
    Step();
    // The parked file may have been the last one. With idle workers no message would come to
    // trigger the check in HandleMessage, so it is made here.
    CheckSetQueueEnd();
}

void DownloadQueue::Refresh() {
    bool moved = false;
    for (auto it = fileList_.begin(); it != fileList_.end();) {
        if ((*it)->FileState() == VFile::State::InLocal) {
            successList_.push_back(*it);
            it = fileList_.erase(it);
            moved = true;
        } else {
            ++it;
        }
    }
    // One Step covers the whole batch, however many files moved.
    if (moved) Step();
    CheckSetQueueEnd();
}

// The counter stays at 0 or 1, so repeated calls need just one CancelPause. Closing the gate also
// makes the next Update take back files still lying in mailboxes.
void DownloadQueue::Pause() {
    if (isPause_.load() == 0) {
        isPause_.fetch_add(1);
        downloadGate_->Close();
    }
}

void DownloadQueue::CancelPause() {
    if (isPause_.load() != 0) {
        isPause_.fetch_sub(1);
        downloadGate_->Open();
    }
}

void DownloadQueue::Clear() {
    // Comes first, so that state changes made while the workers stop do not reach the lists being
    // emptied.
    Unsubscribe();
    fileList_.clear();
    failVFiles_.clear();
    successList_.clear();
    workerEndCount_ = 0;
    downloadGate_->Close();
    isRuning_ = false;
    // Update goes on draining messages after this, and a late End would otherwise still call back.
    OnQueueEnd = nullptr;
    // The stopped workers stay in allWorkers_ until the destructor or another Start removes them.
    for (auto& w : allWorkers_) w->Stop();
}

}  // namespace vaskor::content
