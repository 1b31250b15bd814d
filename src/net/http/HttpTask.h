#pragma once
// A core-pool task that runs one request over a list of URLs, RetryMax
// attempts per URL in order, and answers on the main thread.
//
// A run: attempts on URL 1 ... attempts on URL n, then either one
// FinishedHandler call answering true, or one ErrorHandler call.
//   - An attempt fails when its status is not Successful or its result is
//     empty; a FinishedHandler answering false counts as a failed attempt.
//   - FinishedHandler(task, state, content, statusCode) runs on the main
//     thread while the worker waits for its answer; content is the body text
//     or, for a download, the save path.
//   - ErrorHandler(task, outcome) runs on the main thread later, with the
//     failed exchange as it was when the task gave up.
//   - An empty URL list fails at once through ErrorHandler (so no caller
//     waits for an answer that never comes); RetryMax <= 0 fails without a
//     request.
//   - A stop request (ThreadPool::Cancel, Dispose, engine shutdown) ends the
//     run at the next check without calling any handler; it also wakes a
//     worker waiting for the FinishedHandler's answer.
// The same task may be queued again after its run ended; WorkStart starts it
// afresh. Fields are set on the main thread before the task is queued.

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/http/Http.h"
#include "core/ThreadPool.h"

namespace vaskor::net {

class HttpTask : public core::Task, public std::enable_shared_from_this<HttpTask> {
public:
    using FinishedFn = std::function<bool(HttpTask& task, int32_t state, const std::string& content, int32_t statusCode)>;
    using ErrorFn = std::function<void(HttpTask& task, const HttpOutcome& http)>;

    std::string Param;        // empty: GET
    bool ParamIsJson = false;
    std::string SavePath;     // non-empty: download into this file
    std::vector<std::string> UrlList;
    int32_t RetryMax = 3;
    FinishedFn FinishedHandler;
    ErrorFn ErrorHandler;
    // Worker thread: the length of each chunk written during a download.
    std::function<void(int64_t)> RunCallBack;
    std::any CallbackParam;
    bool NeedRemoteIP = false;

    void WorkStart() override;
    void WorkRun() override;
    void WorkFinished() override {}
    void WorkException() override;

    // Exchanges this task has started, over all its runs (worker thread
    // writes, any thread reads).
    int32_t Attempts() const { return attempts_.load(); }
    // While the FinishedHandler of a download runs: the MD5 of the saved
    // file, taken as it was written (empty when it could not be taken).
    const std::string& SavedMd5() const { return savedMd5_; }

    // The calling worker thread's Http, created on first use.
    static std::shared_ptr<Http> HttpOfThisThread();
    // Forgets every thread's Http, closing their kept-alive connections.
    // Only while no task runs (after ThreadPool::Dispose).
    static void ClearHttpMap();

private:
    void PostError(const HttpOutcome& outcome);

    int32_t mCurUrlIndex = 0;
    int32_t mRetryTime = 0;
    std::shared_ptr<Http> http;
    std::atomic<int32_t> attempts_{0};
    // The FinishedHandler's answer, under the task's wait lock.
    uint64_t runSerial_ = 0;
    bool answered_ = false;
    bool answer_ = false;
    std::string savedMd5_;  // written by the worker before it asks the main thread

    static std::mutex mapLock_;
    static std::map<std::thread::id, std::shared_ptr<Http>> HttpMap;
};

}  // namespace vaskor::net
