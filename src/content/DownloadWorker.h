#pragma once
// One download thread: takes bundle files from a one-slot mailbox that its
// owner fills on the main thread, fetches each from the owner's hosts into the
// owner's temp folder and reports every result as a WorkerMessage.
//
// Temp file: PathHelper::Combine(owner TempPath, StringHash32Text(DownloadPath)),
// one fixed file per download path (the file sync finds it the same way). A
// complete temp file whose MD5 matches is reported without any request.
//
// Attempts: every host in list order, three cycles (3 x hosts attempts), each a
// new request of the whole file; then FileError with the last error text. A
// complete body whose MD5 differs is FileError "md5 checkError" at once.
//
// Locks: the mailbox lock (one per worker) guards CacheUrl and the current
// file; the pipe lock (process-wide, inside DownloadPipe) guards the speed
// limits. The worker never holds both: it reads its limit outside the mailbox
// lock. File states are changed on the main thread only: a worker ending on its
// own thread hands a file still in its mailbox back as ReturnUrl (before End,
// which is always its last message).
//
// A restart (Start after Stop) waits for the old loop to return first, so two
// threads never run one worker's loop or write one temp file. Loops run on
// threads of a WorkerThreads set (the download centre's, shared by its queues
// and groups, or the worker's own), which parks a thread between loops.
//
// A worker with an empty mailbox waits up to 1 ms for the next file; filling
// the mailbox, Stop and Wake end the wait at once. An idle worker polls every
// 100 ms, and leaving idle (SetIdle wakes), Stop and Wake end that wait too,
// so a request after an idle spell is taken at once.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <future>
#include <memory>
#include <mutex>
#include <string>

#include "content/DownloadClock.h"
#include "content/DownloadPipe.h"
#include "content/IWorkerContainer.h"
#include "content/WorkerThreads.h"
#include "core/Md5Lane.h"

namespace vaskor::content {

class DownloadRequest;

enum class WorkerState : int32_t { None = 0, TakePath = 1, CreateRequest = 2, WaitRequest = 3, ReadStream = 4, End = 5 };

class DownloadWorker {
public:
    static constexpr int32_t MaxTryCount = 3;

    // Without `threads` the worker keeps a set of its own (one thread, parked
    // between its restarts).
    DownloadWorker(IWorkerContainer* container, std::shared_ptr<DownloadPipe> pipe,
                   std::shared_ptr<DownloadClock> clock = nullptr, std::shared_ptr<WorkerThreads> threads = nullptr);
    // Stops the loop and waits for it; touches no file state.
    ~DownloadWorker();
    DownloadWorker(const DownloadWorker&) = delete;
    DownloadWorker& operator=(const DownloadWorker&) = delete;

    // Main thread. Waits for a previous loop, then runs a new one on a thread
    // of its own at the lowest scheduling priority; false when no thread could
    // be started.
    bool Start();
    // Main thread, or the worker's own thread (its End step). From the main
    // thread the current file and a file in the mailbox become None.
    void Stop();
    void SetIdle(bool isIdle);
    // Main thread: waits for a stopped worker's thread to leave its loop.
    void Join();
    // Owners: ends a wait on an empty mailbox now, after changing what the
    // worker checks there (the queue's work end; SetIdle wakes by itself;
    // a pause closes the download gate, which the worker waits on apart).
    void Wake();

    // The mailbox. Owners hold MailboxLock() while they read or write it.
    std::mutex& CacheUrlLocker() const { return cacheUrlLocker_; }
    // Caller holds the lock (SetCacheUrL also wakes a worker waiting for it).
    const std::shared_ptr<IURL>& CacheUrl() const { return cacheUrl_; }
    void SetCacheUrL(std::shared_ptr<IURL> url);
    std::shared_ptr<IURL> TakeCacheUrL();
    void ClearCacheUrL() { cacheUrl_.reset(); }
    // The file being downloaded (takes the mailbox lock).
    std::shared_ptr<IURL> CurUrl() const;

    bool IsRun() const { return isRun_.load() == 1; }
    bool IsIdle() const { return isIdle_.load() > 0; }
    bool HasTask() const { return hasTask_.load(); }
    WorkerState State() const { return state_.load(); }
    // Loops started so far (tests watch restarts with it).
    int32_t StartCount() const { return startCount_.load(); }
    // True while a thread runs the loop.
    bool IsThreadAlive() const { return threadAlive_.load(); }
    void ReSetReTryCount() {
        curTryCount_ = 0;
        hostIndex_ = 0;
    }

    // Request time-out (ms) and the bound of the response wait; read and write
    // time-out of a request. Set before Start.
    int32_t TimeOut = 3000;
    int32_t ReadWriteTimeout = 15000;

private:
    void workFunction();
    void stepNone();
    void stepTakePath();
    void stepCreateRequest();
    void stepWaitRequest();
    void stepReadStream();
    void stepEnd();
    void ReturnUrls();
    void clearHttp();
    // The temp file of an attempt is created while its request is on the way
    // (creating a file takes about as long as a nearby server's first answer);
    // the read step takes it over, and an attempt that ends before reading
    // closes and deletes it. When it cannot be created early, the read step
    // opens it itself and reports why that fails.
    void openTempFile();
    void dropTempFile();
    // Opens a temp file for appending, its stream buffered by writeBuffer_.
    std::FILE* openForAppend(const std::string& path);
    // With the body of the current file complete and its request closed:
    // takes the next file from the mailbox and sends its request, so that
    // the server answers during the rest, the close and the hash of the
    // file before it. False (nothing taken) when the owner pauses, ends or
    // idles the worker, the mailbox is empty, the next file has a temp file
    // to check first, or its request cannot start (the regular steps then
    // take it).
    bool prefetchNext();
    void onDownloadError(const std::string& errString);
    std::string getUrlInfoPath(const IURL& url) const;
    bool checkLocalMD5(const IURL& url, int64_t& size) const;
    void setCurUrl(std::shared_ptr<IURL> url);
    // Done with the current file: forgets it and drops the has-task flag
    // unless the mailbox already holds the next one.
    void releaseFile();
    void push(WorkerMessage msg) { container_->PushMessage(std::move(msg)); }
    // A sleep that ends early once the worker is stopped.
    void nap(int32_t ms);
    // Waits up to `ms` for a file in the mailbox, a Stop or a Wake.
    void waitMailbox(int32_t ms);
    // An idle worker's poll: up to `ms`, ended by leaving idle, a Stop or a Wake.
    void waitIdle(int32_t ms);

    IWorkerContainer* container_;
    std::shared_ptr<DownloadPipe> downloadPipe_;
    std::shared_ptr<DownloadClock> clock_;
    std::shared_ptr<WorkerThreads> threads_;
    std::future<void> loopDone_;  // valid once a loop was started; ready when it returned
    std::atomic<WorkerState> state_{WorkerState::None};
    std::atomic<int32_t> isRun_{1};
    std::atomic<int32_t> isIdle_{0};
    std::atomic<bool> hasTask_{false};
    std::atomic<int32_t> startCount_{0};
    std::atomic<bool> threadAlive_{false};

    // Worker thread only.
    int32_t curTryCount_ = 0;
    int32_t hostIndex_ = 0;
    int32_t waitTime_ = 0;
    // Reads of 1024 bytes, taken in place from the request's buffer; the
    // temp file's stream gathers them into writes of kWriteBuffer bytes.
    static constexpr size_t kReadUnit = 1024;
    static constexpr size_t kWriteBuffer = 256 * 1024;
    // A file's MD5, taken beside its reads and writes.
    core::Md5Lane md5Lane_{64 * 1024, 4};
    std::unique_ptr<char[]> writeBuffer_;
    std::unique_ptr<DownloadRequest> request_;
    bool responseOpen_ = false;
    bool requestSent_ = false;
    std::FILE* tempFile_ = nullptr;
    std::string tempFilePath_;

    // Guarded by cacheUrlLocker_; curUrl_ is written only by the worker thread
    // (so that thread reads it without the lock).
    mutable std::mutex cacheUrlLocker_;
    std::condition_variable mailboxSignal_;
    uint32_t wakeups_ = 0;
    uint32_t seenWakeups_ = 0;  // worker thread only, under the lock
    std::shared_ptr<IURL> cacheUrl_;
    std::shared_ptr<IURL> curUrl_;
};

}  // namespace vaskor::content
