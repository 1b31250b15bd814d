#pragma once
// A list of file downloads run as batches of at most three on the core pool,
// each file checked against its expected MD5 on the main thread.
//
// A batch is the first three unfinished cells; the next batch starts only
// when the whole running batch has ended, so a slow download holds back the
// following batch. Each download makes MAX_RETRY_TIME attempts per URL; a
// file whose MD5 differs is deleted at once and fetched again by the next
// attempt, and a cell whose last attempt ended so is marked Md5Mismatch.
// Every cell ends in its FinishedHandler (None or ContentIsNull) or its
// ErrorHandler; once no cell is left, AllFinishedHandler runs. An aborted
// list calls no handler, and abort() stops only this list's own tasks: other
// users of the shared pool keep running.
//
// Main thread only, except the byte counter that downloads add to from the
// workers.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "net/http/HttpTask.h"
#include "net/http/HttpTaskCell.h"

namespace vaskor::net {

class HttpListTask : public std::enable_shared_from_this<HttpListTask> {
public:
    static constexpr int32_t MaxThreadCount = 3;
    static constexpr int32_t MAX_RETRY_TIME = 2;

    // Starts the first batch at once.
    static std::shared_ptr<HttpListTask> Start(std::vector<HttpTaskCellPtr> lists, std::function<void()> Finished);

    // Stops the list (only the first call acts).
    void abort();

    // Downloads that reached the finished path, whatever their state.
    int64_t TotalTask() const { return mTotalTask; }
    // Bytes of ended downloads plus bytes of the running batch.
    int64_t TotalSize() const { return mTotalCompSize + mCurrTaskSize.load(); }
    // Batches started so far, and the size of each.
    const std::vector<int32_t>& Batches() const { return batches_; }
    size_t Remaining() const { return TaskList.size(); }
    bool IsAbort() const { return mIsAbort; }

private:
    HttpListTask() = default;
    bool StartBatch();
    bool OnFinished(HttpTask& task, const std::string& content);
    void OnError(HttpTask& task, const HttpOutcome& http);
    // Removes the cell and its task; then the next batch or the end.
    void EndCell(HttpTask& task, const HttpTaskCellPtr& cell);

    std::vector<HttpTaskCellPtr> TaskList;
    std::vector<HttpTaskCellPtr> ActiveTaskList;
    std::map<HttpTask*, std::pair<std::shared_ptr<HttpTask>, HttpTaskCellPtr>> DicAllTask;
    std::function<void()> AllFinishedHandler;
    bool mIsAbort = false;
    int64_t mTotalCompSize = 0;
    std::atomic<int64_t> mCurrTaskSize{0};
    int64_t mTotalTask = 0;
    std::vector<int32_t> batches_;
};

}  // namespace vaskor::net
