#include "content/DownloadWorker.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "content/DownloadRequest.h"
#include "content/VFile.h"
#include "core/DiskWrite.h"
#include "core/EncryptUtil.h"
#include "core/Logman.h"
#include "core/PathHelper.h"
#include "core/StringHash32.h"
#include "engine/Console.h"

namespace vaskor::content {

namespace fs = std::filesystem;

namespace {
thread_local DownloadWorker* tCurrentWorker = nullptr;

// The lowest priority a normal thread can take on Linux (nice 19, per thread).
void LowestPriority() { setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19); }

void ResetState(const std::shared_ptr<IURL>& url, VFile::State s) {
    if (auto* f = dynamic_cast<VFile*>(url.get())) f->SetFileState(s);
}

std::string ErrnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}
}  // namespace

std::string_view WorkerMessageTypeName(WorkerMessage::Type t) {
    switch (t) {
        case WorkerMessage::Type::FileSuccess: return "FileSuccess";
        case WorkerMessage::Type::FileError: return "FileError";
        case WorkerMessage::Type::UpdateSize: return "UpdateSize";
        case WorkerMessage::Type::ReturnUrl: return "ReturnUrl";
        case WorkerMessage::Type::End: return "End";
        case WorkerMessage::Type::OnlyLog: return "OnlyLog";
    }
    return "OnlyLog";
}

DownloadWorker::DownloadWorker(IWorkerContainer* container, std::shared_ptr<DownloadPipe> pipe,
                               std::shared_ptr<DownloadClock> clock, std::shared_ptr<WorkerThreads> threads)
    : container_(container),
      downloadPipe_(std::move(pipe)),
      clock_(clock ? std::move(clock) : DownloadClock::System()),
      threads_(threads ? std::move(threads) : std::make_shared<WorkerThreads>()) {}

DownloadWorker::~DownloadWorker() {
    isRun_.store(0);
    Wake();
    if (loopDone_.valid()) loopDone_.wait();
}

bool DownloadWorker::Start() {
    if (loopDone_.valid()) {
        // The old loop sees the stop within one short step (naps are 10 ms
        // slices, network waits 10 ms); never let two threads share the loop.
        isRun_.store(0);
        Wake();
        loopDone_.wait();
        loopDone_ = {};
    }
    state_.store(WorkerState::None);
    isRun_.store(1);
    if (isIdle_.load() > 0) isIdle_.fetch_sub(1);
    threadAlive_.store(true);
    loopDone_ = threads_->Run([this] { workFunction(); });
    if (!loopDone_.valid()) {
        threadAlive_.store(false);
        return false;
    }
    startCount_.fetch_add(1);
    return true;
}

void DownloadWorker::Stop() {
    engine::Debug::Log("[Download] Worker Stop");
    downloadPipe_->Release();
    isRun_.fetch_sub(1);
    if (tCurrentWorker == this) return;  // the End step has handed its files back as messages
    Wake();
    std::shared_ptr<IURL> cur, cached;
    {
        std::lock_guard lock(cacheUrlLocker_);
        cur = curUrl_;
        cached = cacheUrl_;
    }
    // State events run after the mailbox lock is released.
    if (cur) ResetState(cur, VFile::State::None);
    if (cached) ResetState(cached, VFile::State::None);
}

void DownloadWorker::Join() {
    if (loopDone_.valid() && tCurrentWorker != this) loopDone_.wait();
}

void DownloadWorker::Wake() {
    {
        std::lock_guard lock(cacheUrlLocker_);
        ++wakeups_;
    }
    mailboxSignal_.notify_all();
}

void DownloadWorker::waitMailbox(int32_t ms) {
    std::unique_lock lock(cacheUrlLocker_);
    if (!cacheUrl_ && wakeups_ == seenWakeups_ && isRun_.load() == 1) clock_->WaitMs(mailboxSignal_, lock, ms);
    seenWakeups_ = wakeups_;
}

void DownloadWorker::waitIdle(int32_t ms) {
    std::unique_lock lock(cacheUrlLocker_);
    if (isIdle_.load() > 0 && wakeups_ == seenWakeups_ && isRun_.load() == 1) clock_->WaitMs(mailboxSignal_, lock, ms);
    seenWakeups_ = wakeups_;
}

void DownloadWorker::SetIdle(bool isIdle) {
    if (!IsIdle() && isIdle)
        isIdle_.fetch_add(1);
    else if (IsIdle() && !isIdle)
        isIdle_.fetch_sub(1);
    Wake();
}

void DownloadWorker::SetCacheUrL(std::shared_ptr<IURL> url) {
    cacheUrl_ = std::move(url);
    hasTask_.store(true);
    mailboxSignal_.notify_all();  // the caller holds the lock the waiter needs; it wakes as that is released
}

std::shared_ptr<IURL> DownloadWorker::TakeCacheUrL() { return std::move(cacheUrl_); }

std::shared_ptr<IURL> DownloadWorker::CurUrl() const {
    std::lock_guard lock(cacheUrlLocker_);
    return curUrl_;
}

void DownloadWorker::setCurUrl(std::shared_ptr<IURL> url) {
    std::lock_guard lock(cacheUrlLocker_);
    curUrl_ = std::move(url);
}

void DownloadWorker::releaseFile() {
    // Under the lock, and only with the mailbox empty: an owner that has just
    // filled the mailbox set the flag itself, and clearing it would let the
    // owner think this worker idle with a file waiting for it.
    std::lock_guard lock(cacheUrlLocker_);
    curUrl_.reset();
    if (!cacheUrl_) hasTask_.store(false);
}

void DownloadWorker::nap(int32_t ms) {
    while (ms > 0 && isRun_.load() == 1) {
        const int32_t slice = ms < 10 ? ms : 10;
        clock_->SleepMs(slice);
        ms -= slice;
    }
}

std::string DownloadWorker::getUrlInfoPath(const IURL& url) const {
    return core::PathHelper::Combine(container_->TempPath(), core::StringHash32Text(url.DownloadPath()));
}

bool DownloadWorker::checkLocalMD5(const IURL& url, int64_t& size) const {
    size = 0;
    try {
        const std::string path = getUrlInfoPath(url);
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) return false;
        const auto len = fs::file_size(path, ec);
        if (ec) return false;
        auto md5 = core::EncryptUtil::CalculateMD5(path);
        if (!md5) return false;
        size = static_cast<int64_t>(len);
        if (*md5 == url.Md5()) return true;
        size = 0;
        return false;
    } catch (...) {
        size = 0;
        return false;
    }
}

void DownloadWorker::clearHttp() {
    if (request_) request_->Close();
    responseOpen_ = false;
    dropTempFile();
}

std::FILE* DownloadWorker::openForAppend(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (f) {
        if (!writeBuffer_) writeBuffer_ = std::make_unique<char[]>(kWriteBuffer);
        std::setvbuf(f, writeBuffer_.get(), _IOFBF, kWriteBuffer);
    }
    return f;
}

void DownloadWorker::openTempFile() {
    tempFilePath_ = getUrlInfoPath(*curUrl_);
    tempFile_ = openForAppend(tempFilePath_);
}

bool DownloadWorker::prefetchNext() {
    if (IsIdle() || container_->IsPause() || container_->IsWorkEnd() || isRun_.load() != 1) return false;
    std::shared_ptr<IURL> next;
    {
        std::lock_guard lock(cacheUrlLocker_);
        next = cacheUrl_;
    }
    if (!next) return false;
    HostListPtr hosts = container_->Hosts();
    if (!hosts || hosts->empty()) return false;
    std::error_code ec;
    if (fs::exists(getUrlInfoPath(*next), ec) || ec) return false;
    {
        // Taken as TakePath takes it; only this thread empties the mailbox,
        // but the owner may have taken the file back meanwhile.
        std::lock_guard lock(cacheUrlLocker_);
        if (cacheUrl_ != next) return false;
        cacheUrl_.reset();
        curUrl_ = next;
        hasTask_.store(true);
    }
    ReSetReTryCount();
    state_.store(WorkerState::CreateRequest);
    const std::string url = (*hosts)[0] + core::PathHelper::PercentEncode(next->DownloadPath(), true);
    std::string error;
    if (!request_->Start(url, TimeOut, ReadWriteTimeout, &error)) return true;  // CreateRequest retries and reports it
    waitTime_ = 0;
    // The first poll sends the request; its answer, or its failure, is read
    // by the wait step.
    requestSent_ = true;
    if (request_->WaitResponse(0, &error) == DownloadRequest::Poll::Arrived) {
        responseOpen_ = true;
        state_.store(WorkerState::ReadStream);
        return true;
    }
    openTempFile();
    state_.store(WorkerState::WaitRequest);
    return true;
}

void DownloadWorker::dropTempFile() {
    if (!tempFile_) return;
    std::fclose(tempFile_);
    tempFile_ = nullptr;
    std::error_code ec;
    fs::remove(tempFilePath_, ec);
}

void DownloadWorker::ReturnUrls() {
    std::shared_ptr<IURL> cached;
    std::shared_ptr<IURL> cur = curUrl_;
    {
        std::lock_guard lock(cacheUrlLocker_);
        cached = std::move(cacheUrl_);
        curUrl_.reset();
        hasTask_.store(false);
    }
    if (cur) push(WorkerMessage::ReturnUrl(cur));
    if (cached) push(WorkerMessage::ReturnUrl(cached));
}

void DownloadWorker::workFunction() {
    tCurrentWorker = this;
    LowestPriority();
    ReSetReTryCount();
    request_ = std::make_unique<DownloadRequest>();
    while (isRun_.load() == 1) {
        try {
            switch (state_.load()) {
                case WorkerState::None: stepNone(); break;
                case WorkerState::TakePath: stepTakePath(); break;
                case WorkerState::CreateRequest: stepCreateRequest(); break;
                case WorkerState::WaitRequest: stepWaitRequest(); break;
                case WorkerState::ReadStream: stepReadStream(); break;
                case WorkerState::End: stepEnd(); break;
            }
        } catch (const std::exception& e) {
            // A step never takes the thread down; the file fails like any attempt.
            if (curUrl_) onDownloadError(std::string("exception: ") + e.what());
            else clock_->SleepMs(1);
        }
    }
    clearHttp();
    request_.reset();
    threadAlive_.store(false);
    tCurrentWorker = nullptr;
}

void DownloadWorker::stepNone() {
    if (IsIdle()) waitIdle(100);
    state_.store(container_->IsWorkEnd() ? WorkerState::End : WorkerState::TakePath);
}

void DownloadWorker::stepTakePath() {
    ReSetReTryCount();
    if (IsIdle()) {
        state_.store(WorkerState::None);
        return;
    }
    if (container_->IsPause()) {
        nap(50);
        return;
    }
    if (container_->IsWorkEnd()) {
        state_.store(WorkerState::End);
        return;
    }
    std::shared_ptr<IURL> url;
    {
        // The has-task flag drops only here, under the lock, with the mailbox
        // seen empty: an owner that just filled it cannot be overwritten.
        std::lock_guard lock(cacheUrlLocker_);
        if (cacheUrl_) {
            url = std::move(cacheUrl_);
            curUrl_ = url;
            hasTask_.store(true);
        } else {
            hasTask_.store(false);
        }
    }
    if (!url) {
        waitMailbox(1);
        return;
    }
    int64_t size = 0;
    if (!url->Md5().empty() && checkLocalMD5(*url, size)) {
        releaseFile();
        push(WorkerMessage::Success(url, size, true));
        state_.store(WorkerState::TakePath);
        return;
    }
    state_.store(WorkerState::CreateRequest);
    const std::string path = getUrlInfoPath(*url);
    std::error_code ec;
    if (fs::exists(path, ec)) {
        fs::remove(path, ec);
        if (ec) {
            releaseFile();
            push(WorkerMessage::Error(url, "cannot delete " + path + ": " + ec.message()));
            state_.store(WorkerState::TakePath);
            clock_->SleepMs(1);
        }
    }
}

void DownloadWorker::stepCreateRequest() {
    if (container_->IsPause()) {
        ReturnUrls();
        state_.store(WorkerState::None);
        return;
    }
    HostListPtr hosts = container_->Hosts();
    if (!hosts || hosts->empty()) {
        // No URL can be formed: the file fails at once, without retries.
        auto cur = curUrl_;
        releaseFile();
        push(WorkerMessage::Error(cur, "no download host"));
        state_.store(WorkerState::TakePath);
        nap(10);
        return;
    }
    if (hostIndex_ >= static_cast<int32_t>(hosts->size())) hostIndex_ = 0;  // the list was replaced by a shorter one
    const std::string url =
        (*hosts)[static_cast<size_t>(hostIndex_)] + core::PathHelper::PercentEncode(curUrl_->DownloadPath(), true);
    std::string error;
    if (request_->Start(url, TimeOut, ReadWriteTimeout, &error)) {
        waitTime_ = 0;
        requestSent_ = false;
        state_.store(WorkerState::WaitRequest);
    } else {
        onDownloadError(error);
    }
}

void DownloadWorker::stepWaitRequest() {
    if (container_->IsPause()) {
        clearHttp();
        ReturnUrls();
        state_.store(WorkerState::None);
        return;
    }
    std::string error;
    // The 10 ms poll interval is spent waiting on the connection itself. The
    // first poll only sends the request, and the temp file is created while
    // the server answers.
    const bool send = !requestSent_;
    requestSent_ = true;
    switch (request_->WaitResponse(send ? 0 : 10, &error)) {
        case DownloadRequest::Poll::Arrived:
            responseOpen_ = true;
            state_.store(WorkerState::ReadStream);
            return;
        case DownloadRequest::Poll::Failed: onDownloadError(error); return;
        case DownloadRequest::Poll::Pending: break;
    }
    if (send) {
        if (!tempFile_) openTempFile();
        return;
    }
    waitTime_ += 10;
    if (waitTime_ > TimeOut) onDownloadError("create request timeout");
}

void DownloadWorker::stepReadStream() {
    if (container_->IsPause()) {
        clearHttp();
        ReturnUrls();
        state_.store(WorkerState::None);
        downloadPipe_->SetIsWorking(false);
        return;
    }
    const std::shared_ptr<IURL> cur = curUrl_;
    const std::string path = getUrlInfoPath(*cur);
    // From here this step closes the file on every way out.
    std::FILE* file = tempFile_ ? tempFile_ : openForAppend(path);
    tempFile_ = nullptr;
    if (!file) {
        onDownloadError(ErrnoText("cannot open", path));
        return;
    }
    // The file is hashed as it is written, so a finished file is not read
    // back to be checked. A file that is not empty here (it could not be
    // cleared) is checked from the disk as before.
    const bool verify = !cur->Md5().empty();
    bool hashing = false;
    struct stat st {};
    if (verify && ::fstat(::fileno(file), &st) == 0 && st.st_size == 0) {
        md5Lane_.Begin();
        hashing = true;
    }
    auto hash = [&](const uint8_t* p, size_t n) {
        if (hashing) md5Lane_.Update(p, n);
    };
    const bool speedLog = core::Logman::DownloadSpeedLogEnable.load();
    const int64_t readStart = clock_->NowTicks();
    downloadPipe_->SetIsWorking(true);
    int64_t limit = downloadPipe_->SpeedLimit();
    int64_t windowStart = clock_->NowMs();
    int64_t sampleStart = windowStart;
    int64_t windowBytes = 0, sampleBytes = 0, reportBytes = 0;
    int64_t lastReport = readStart;
    bool complete = false, paused = false, stopped = false, outOfSpace = false;
    std::string readError;

    auto sample = [&](int64_t now) {
        const TaskSpeedInfo info{sampleStart, now, sampleBytes};
        if (downloadPipe_->IsRecord()) downloadPipe_->PushInfo(info);
        if (speedLog) downloadPipe_->PushDebugInfo(info);
    };

    try {
        for (;;) {
            // Integer bytes per ms: a limit of 262144 allows 262 per ms.
            const int64_t rate = limit > 999 ? limit / 1000 : 1;
            int64_t throttleStart = -1;
            for (;;) {
                if (isRun_.load() != 1) {
                    stopped = true;
                    break;
                }
                if (container_->IsPause()) {
                    paused = true;
                    break;
                }
                if (limit > 0) {
                    const int64_t now = clock_->NowMs();
                    if (windowBytes > (now - windowStart) * rate) {
                        if (throttleStart < 0) throttleStart = now;
                        if (now - throttleStart > 10000) {
                            push(WorkerMessage::Log(cur, "Sleep > 10000 ms!!!"));
                            windowBytes = 0;
                        }
                        clock_->SleepMs(1);
                        continue;
                    }
                }
                break;
            }
            if (stopped || paused) break;

            const int64_t t0 = clock_->NowMs();
            const uint8_t* data = nullptr;
            const int64_t got = request_->Read(&data, kReadUnit, 10, &readError);
            if (got == DownloadRequest::kFailed) break;
            const int64_t n = got > 0 ? got : 0;
            if (n > 0) {
                reportBytes += n;
                sampleBytes += n;
                if (const int err = core::DiskWrite::Write(file, data, static_cast<size_t>(n), path)) {
                    outOfSpace = core::DiskWrite::IsOutOfSpace(err);
                    readError = outOfSpace ? core::DiskWrite::OutOfSpaceText(path)
                                           : "cannot write " + path + ": " + std::strerror(err);
                    break;
                }
                hash(data, static_cast<size_t>(n));
            }
            if (clock_->NowMs() - t0 > 10000) push(WorkerMessage::Log(cur, "Read > 10000 ms!!!"));
            const int64_t newLimit = downloadPipe_->SpeedLimit();
            if (newLimit == limit) {
                windowBytes += n;
            } else {
                windowStart = clock_->NowMs();
                windowBytes = 0;
                limit = newLimit;
            }
            if (got == 0) {
                complete = true;
                break;
            }
            const int64_t nowTicks = clock_->NowTicks();
            if (nowTicks - lastReport > 3'000'000) {
                push(WorkerMessage::UpdateSize(cur, reportBytes));
                lastReport = nowTicks;
                reportBytes = 0;
            }
            if (downloadPipe_->IsRecord() || speedLog) {
                const int64_t now = clock_->NowMs();
                if (now - sampleStart > 1000) {
                    sample(now);
                    sampleStart = now;
                    sampleBytes = 0;
                }
            }
        }
    } catch (const std::exception& e) {
        readError = std::string("read failed: ") + e.what();
        complete = false;
    }

    downloadPipe_->SetIsWorking(false);
    if (clock_->NowTicks() - readStart > 10000LL * 10000) push(WorkerMessage::Log(cur, "ReadStream > 10000 ms!!!"));
    if (complete && sampleBytes > 0 && (downloadPipe_->IsRecord() || speedLog)) sample(clock_->NowMs());

    if (paused || stopped) {
        std::fclose(file);
        clearHttp();
        std::error_code ec;
        fs::remove(path, ec);  // a partial file that stays is deleted by the next take of this file
        if (paused) {
            ReturnUrls();
            state_.store(WorkerState::None);
        }
        // A stopped worker reports nothing: its owner has already reset the file.
        return;
    }

    if (reportBytes > 0) push(WorkerMessage::UpdateSize(cur, reportBytes));
    if (std::fflush(file) != 0 && complete) {
        // Buffered bytes that did not fit: the file is short.
        const int err = errno;
        complete = false;
        outOfSpace = core::DiskWrite::IsOutOfSpace(err);
        readError = outOfSpace ? core::DiskWrite::OutOfSpaceText(path) : ErrnoText("cannot write", path);
    }
    const long tell = std::ftell(file);
    int64_t size = tell < 0 ? 0 : tell;
    std::fclose(file);
    clearHttp();
    // The next file's request is on its way during the rest and the hash.
    const bool prefetched = complete && prefetchNext();
    clock_->SleepMs(1);

    if (complete) {
        int64_t checked = 0;
        bool good = !verify;
        std::optional<std::string> digest;
        if (hashing) {
            digest = md5Lane_.Final();
            hashing = false;
            if (digest) {
                good = *digest == cur->Md5();
                checked = good ? size : 0;
            }
        }
        if (verify && !digest) good = checkLocalMD5(*cur, checked);
        if (!prefetched) releaseFile();  // a prefetched file is the current one now
        if (!good) {
            push(WorkerMessage::Error(cur, "md5 checkError"));  // the temp file stays; the next take verifies it again
        } else {
            push(WorkerMessage::Success(cur, verify ? checked : size, false));
        }
        if (!prefetched) state_.store(container_->IsWorkEnd() ? WorkerState::End : WorkerState::TakePath);
        return;
    }
    std::error_code ec;
    if (fs::exists(path, ec)) fs::remove(path, ec);
    if (ec) {
        releaseFile();
        push(WorkerMessage::Error(cur, "cannot delete " + path + ": " + ec.message()));
        state_.store(WorkerState::TakePath);
        clock_->SleepMs(1);
        return;
    }
    if (outOfSpace) {
        // Not the network's fault: another host or attempt fills the same
        // device. The partial file is gone (above).
        clearHttp();
        releaseFile();
        push(WorkerMessage::Error(cur, readError));
        state_.store(WorkerState::TakePath);
        nap(10);
        return;
    }
    onDownloadError(readError);
}

void DownloadWorker::onDownloadError(const std::string& errString) {
    clearHttp();
    HostListPtr hosts = container_->Hosts();
    const int32_t count = hosts ? static_cast<int32_t>(hosts->size()) : 0;
    if (curTryCount_ < MaxTryCount || hostIndex_ < count - 1) {
        state_.store(WorkerState::CreateRequest);
        if (hostIndex_ < count - 1) {
            ++hostIndex_;
            nap(10);
            return;
        }
        ++curTryCount_;
        hostIndex_ = 0;
        if (curTryCount_ < MaxTryCount) {
            nap(10);
            return;
        }
    }
    auto cur = curUrl_;
    releaseFile();
    push(WorkerMessage::Error(cur, errString));
    state_.store(WorkerState::TakePath);
    nap(10);
}

void DownloadWorker::stepEnd() {
    std::shared_ptr<IURL> cached;
    {
        std::lock_guard lock(cacheUrlLocker_);
        cached = std::move(cacheUrl_);
        curUrl_.reset();
        hasTask_.store(false);
    }
    // A file still in the mailbox goes back to the main thread, which owns
    // file states; End stays the last message.
    if (cached) push(WorkerMessage::ReturnUrl(cached));
    push(WorkerMessage::End());
    Stop();
}

}  // namespace vaskor::content
