/*
 * Runs one request over a list of URLs on a pool worker and lets the main thread judge the result.
 * WorkRun makes the exchanges on the worker thread's own Http, posts a successful result to
 * FinishedHandler and blocks until the answer is signalled or a stop is requested. An answer of
 * true ends the run, false uses up an attempt, and running out of attempts leads to PostError. The
 * Http outlives the run, so its cancel callback, which points at this task, has to be taken off on
 * the way out.
 */
#include "net/http/HttpTask.h"

#include "engine/Console.h"
#include "engine/Dispatcher.h"

namespace vaskor::net {

std::mutex HttpTask::mapLock_;
std::map<std::thread::id, std::shared_ptr<Http>> HttpTask::HttpMap;

std::shared_ptr<Http> HttpTask::HttpOfThisThread() {
    std::lock_guard lock(mapLock_);
    auto& slot = HttpMap[std::this_thread::get_id()];
    if (!slot) slot = std::make_shared<Http>();
    return slot;
}

void HttpTask::ClearHttpMap() {
    // The map is emptied under the lock, but its Http references are dropped after the lock is
    // released, so closing connections does not block other users of the map.
    std::map<std::thread::id, std::shared_ptr<Http>> old;
    {
        std::lock_guard lock(mapLock_);
        old.swap(HttpMap);
    }
}

void HttpTask::WorkStart() {
    mCurUrlIndex = 0;
    mRetryTime = 0;
}

void HttpTask::PostError(const HttpOutcome& outcome) {
    if (!ErrorHandler) return;
    // self keeps the task alive until the main thread gets to it.
    engine::MainThread::Post([self = shared_from_this(), outcome] {
        if (self->ErrorHandler) self->ErrorHandler(*self, outcome);
    });
}

void HttpTask::WorkRun() {
    if (UrlList.empty()) {
        engine::MainThread::Post([] { engine::Debug::LogError("URL列表为空，请检查URL!"); });
        HttpOutcome none;
        none.Message = "URL列表为空";
        PostError(none);
        return;
    }
    http = HttpOfThisThread();
    http->SetCancel([this] { return StopRequested(); });
    HttpOutcome last = http->Outcome();
    bool exchanged = false;
    const int32_t urls = static_cast<int32_t>(UrlList.size());
    for (mCurUrlIndex = 0; mCurUrlIndex < urls; ++mCurUrlIndex) {
        // The count goes up in the body, after an exchange: two URLs with RetryMax 3 give at most
        // six exchanges.
        for (mRetryTime = 0; mRetryTime < RetryMax;) {
            if (StopRequested()) {
                http->SetCancel(nullptr);
                return;
            }
            const std::string& url = UrlList[mCurUrlIndex];
            ++attempts_;
            std::string result;
            if (!SavePath.empty())
                result = http->Download(url, SavePath, RunCallBack, NeedRemoteIP);
            else if (Param.empty())
                result = http->Get(url, NeedRemoteIP);
            else
                result = http->Post(url, Param, ParamIsJson ? HttpPostContentType::Json : HttpPostContentType::Original,
                                    NeedRemoteIP);
            last = http->Outcome();
            exchanged = true;
            // A cancelled exchange looks like a failed one, so this check comes first to keep it
            // from being retried or reported.
            if (StopRequested()) {
                http->SetCancel(nullptr);
                return;
            }
            if (last.OutOfSpace) {
                // Another attempt or host would fill the same device.
                http->SetCancel(nullptr);
                PostError(last);
                return;
            }
            if (http->Status() != HTTPStates::Successful || result.empty()) {
                ++mRetryTime;
                continue;
            }
            if (!FinishedHandler) {
                engine::MainThread::Post([] { engine::Debug::LogError("WorkRun::finishedHandler:it is null!!"); });
                http->SetCancel(nullptr);
                return;
            }
            // Ask the main thread and wait for its answer (or a stop request).
            uint64_t serial = 0;
            // If a run stops while waiting on serial 1 and the next run asks with serial 2, the
            // late answer to 1 no longer matches and is dropped.
            Signal([&] {
                serial = ++runSerial_;
                answered_ = false;
                answer_ = false;
            });
            savedMd5_ = SavePath.empty() ? std::string() : http->BodyMd5();
            const int32_t state = static_cast<int32_t>(http->Status());
            const int32_t code = http->StatusCode();
            engine::MainThread::Post([self = shared_from_this(), serial, state, result, code] {
                const bool ok = self->FinishedHandler && self->FinishedHandler(*self, state, result, code);
                self->Signal([&] {
                    if (self->runSerial_ != serial) return;  // a later run; this answer is stale
                    self->answer_ = ok;
                    self->answered_ = true;
                });
            });
            const bool got = WaitUntil([this] { return answered_; });
            if (!got) {  // stopped while waiting
                http->SetCancel(nullptr);
                return;
            }
            ++mRetryTime;
            bool ok = false;
            Signal([&] { ok = answer_; });
            if (ok) {
                http->SetCancel(nullptr);
                return;
            }
        }
    }
    http->SetCancel(nullptr);
    // With RetryMax 0, last still holds what an earlier user of this thread's Http left behind, so
    // it is cleared.
    if (!exchanged) last = HttpOutcome{};
    PostError(last);
}

void HttpTask::WorkException() {
    // An exception skips the resets in WorkRun; http can still be null if it was thrown before the
    // Http was fetched.
    if (http) http->SetCancel(nullptr);
    PostError(http ? http->Outcome() : HttpOutcome{});
}

}  // namespace vaskor::net
