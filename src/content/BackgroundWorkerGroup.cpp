#include "content/BackgroundWorkerGroup.h"

#include "content/DownloadCenter.h"
#include "content/VFileCache.h"
#include "core/Logman.h"
#include "engine/Time.h"

namespace vaskor::content {

using core::Logman;

void DownloadInfo::OnUpdateSize(const WorkerMessage& msg) {
    auto file = std::dynamic_pointer_cast<content::VFile>(msg.Url);
    if (!file) return;
    if (!file_ || file_->Path() != file->Path()) {
        file_ = file;
        recvSize_ = msg.fileSize;
    } else {
        recvSize_ += msg.fileSize;
    }
}

void DownloadInfo::OnFileSuccess(const std::shared_ptr<content::VFile>& succFile) {
    if (succFile && file_ && succFile->Path() == file_->Path()) file_.reset();
}

void DownloadInfo::Refresh() {
    if (file_ && file_->FileState() == content::VFile::State::InLocal) file_.reset();
}

HostListPtr BaseWorkerGroup::Hosts() const { return center_->CNDList(); }
std::string BaseWorkerGroup::TempPath() const { return center_->TempPath(); }

BackgroundWorkerGroup::BackgroundWorkerGroup(DownloadCenter* center, std::shared_ptr<content::DownloadGate> downloadGate)
    : BaseWorkerGroup(center), downloadGate_(std::move(downloadGate)) {
    subscription_ =
        VFileCache::Instance().Subscribe([this](VFile& f, VFile::State old) { OnVFileStateEvent(f, old); });
}

BackgroundWorkerGroup::~BackgroundWorkerGroup() {
    VFileCache::Instance().Unsubscribe(subscription_);
    workers_.clear();
}

void BackgroundWorkerGroup::SetSleep(bool sleep) {
    if (sleep && isSleep_.load() == 0) isSleep_.fetch_add(1);
    if (!sleep && isSleep_.load() != 0) isSleep_.fetch_sub(1);
}

void BackgroundWorkerGroup::AddFile(const std::shared_ptr<VFile>& vFile) {
    if (!vFile) return;
    if (IsSleep()) BootStart();
    if (isIdle_) {
        for (auto& w : workers_) w->SetIdle(false);
        isIdle_ = false;
        idleTime_ = 0;
        downloadGate_->Open();
    }
    if (vFile->IsNoneToQueue() || vFile->FileState() == VFile::State::InQueue) {
        vFile->SetFileState(VFile::State::InQueue);
        fileLinkList_.push_front(vFile);
    } else {
        // Nothing to do for it: a group woken by it alone must not stay busy
        // (its open gate would hold the batch queues closed).
        CheckSetIdle();
    }
}

void BackgroundWorkerGroup::BootStart() {
    isIdle_ = false;
    SetSleep(false);
    downloadGate_->Open();
    if (!workers_.empty()) {
        workers_.front()->SetIdle(false);
        if (workers_.front()->IsRun() && workers_.front()->IsThreadAlive()) return;
    } else {
        workers_.push_back(
            std::make_unique<DownloadWorker>(this, center_->GetSpeedAdapter().RequestPipe(), center_->Clock(), center_->Threads()));
    }
    workers_.front()->Start();  // joins the thread of the last wake-up first
}

void BackgroundWorkerGroup::Update() {
    if (downloadGate_->IsOpen()) {
        PushTaskToWorker();
    } else {
        for (auto& w : workers_) {
            std::shared_ptr<IURL> back;
            {
                std::lock_guard lock(w->CacheUrlLocker());
                back = w->TakeCacheUrL();
            }
            auto file = std::dynamic_pointer_cast<VFile>(back);
            if (file && file->FileState() == VFile::State::Downloading) {
                file->SetFileState(VFile::State::InQueue);
                fileLinkList_.push_back(file);
            }
        }
    }
    int32_t attempts = 0;
    while (!mailBox_.IsEmpty()) {
        if (attempts > FRAME_PROCESS_COUNT) return;  // the rest next frame; no idle time this frame
        ++attempts;
        WorkerMessage msg;
        if (mailBox_.TryDequeue(msg)) OnWorkerMessage(msg);
    }
    if (!IsSleep() && isIdle_) {
        idleTime_ += engine::Time::deltaTime();
        if (idleTime_ >= FREE_WAIT_COUNT) Sleep();
    }
}

void BackgroundWorkerGroup::PushTaskToWorker() {
    if (fileLinkList_.empty() || workers_.empty()) return;
    for (auto& w : workers_) {
        {
            std::lock_guard lock(w->CacheUrlLocker());
            if (w->CacheUrl()) continue;
        }
        if (fileLinkList_.empty()) return;
        auto file = fileLinkList_.front();
        fileLinkList_.pop_front();
        if (file->IsQueueToDownload()) {
            file->SetFileState(VFile::State::Downloading);
            file->DownloadSize = 0;
            std::lock_guard lock(w->CacheUrlLocker());
            w->SetCacheUrL(file);
        } else if (file->FileState() == VFile::State::InLocal) {
            CheckSetIdle();
        } else if (!waitOthers_.count(file->Path())) {
            Logman::LogFormat("[Download] BackgroundWorkerGroup 任务被抢占:{0}", file->Path());
            waitOthers_[file->Path()] = file;
        }
    }
}

void BackgroundWorkerGroup::OnWorkerMessage(const WorkerMessage& msg) {
    auto file = std::dynamic_pointer_cast<VFile>(msg.Url);
    Logman::Log("[Download] Back " + std::string(WorkerMessageTypeName(msg.typ)) + " " +
                (file ? file->Path() : std::string()));
    if (file) {
        switch (msg.typ) {
            case WorkerMessage::Type::FileSuccess:
                file->SetFileState(VFile::State::InLocalTemp);
                file->DownloadSize = file->FileSize();
                curDownloadInfo_.OnFileSuccess(file);
                break;
            case WorkerMessage::Type::FileError:
                file->SetFileState(VFile::State::DownloadError);
                file->DownloadSize = 0;
                break;
            case WorkerMessage::Type::UpdateSize:
                curDownloadInfo_.OnUpdateSize(msg);
                file->DownloadSize += msg.fileSize;
                break;
            case WorkerMessage::Type::ReturnUrl:
                file->SetFileState(VFile::State::InQueue);
                file->DownloadSize = 0;
                fileLinkList_.push_back(file);
                break;
            default: break;
        }
    }
    CheckSetIdle();
}

void BackgroundWorkerGroup::CheckSetIdle() {
    if (isIdle_ || !fileLinkList_.empty() || !waitOthers_.empty() || !mailBox_.IsEmpty()) return;
    for (auto& w : workers_) {
        if (w->HasTask()) return;
        // A file handed out but not yet taken keeps the group busy too.
        std::lock_guard lock(w->CacheUrlLocker());
        if (w->CacheUrl()) return;
    }
    SetIdle();
}

void BackgroundWorkerGroup::SetIdle() {
    idleTime_ = 0;
    isIdle_ = true;
    for (auto& w : workers_) w->SetIdle(true);
    downloadGate_->Close();
}

void BackgroundWorkerGroup::Sleep() {
    downloadGate_->Close();
    isIdle_ = false;
    idleTime_ = 0;
    SetSleep(true);
    for (auto& w : workers_) w->Stop();
}

void BackgroundWorkerGroup::Destroy() {
    downloadGate_->Close();
    isIdle_ = false;
    idleTime_ = 0;
    SetSleep(true);
    for (auto& w : workers_) {
        if (auto cur = std::dynamic_pointer_cast<VFile>(w->CurUrl())) {
            cur->SetFileState(VFile::State::InQueue);
            fileLinkList_.push_back(cur);
        }
        w->Stop();
    }
    for (auto& w : workers_) w->Join();
}

void BackgroundWorkerGroup::OnVFileStateEvent(VFile& vFile, VFile::State) {
    auto it = waitOthers_.find(vFile.Path());
    if (it == waitOthers_.end()) return;
    switch (vFile.FileState()) {
        case VFile::State::InLocal: waitOthers_.erase(it); break;
        case VFile::State::InQueue: {
            auto file = it->second;
            waitOthers_.erase(it);
            fileLinkList_.push_back(file);
            break;
        }
        case VFile::State::DownloadError:
        case VFile::State::MoveError:
            // Failed where it was handled: the requester learns it from the
            // state; waiting on would hold the group (and its gate) for ever.
            waitOthers_.erase(it);
            break;
        default: break;
    }
    CheckSetIdle();
}

}  // namespace vaskor::content
