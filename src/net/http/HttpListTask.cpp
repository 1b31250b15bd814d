/*
 * Downloads a list of files in batches of pool tasks, checks their MD5 and moves on when a batch
 * is done. StartBatch wraps cells in tasks and queues them; a task's answer comes back through
 * OnFinished or OnError, which hand a settled cell to EndCell. EndCell then starts the next batch
 * or calls the end handler. DicAllTask ties a task to its cell, and an answer from a task missing
 * there is ignored, which is how late answers after an abort are dropped.
 */
#include "net/http/HttpListTask.h"

#include <algorithm>
#include <filesystem>

#include "core/EncryptUtil.h"
#include "core/ThreadPool.h"
#include "engine/Console.h"
#include "engine/Format.h"

namespace vaskor::net {

std::string_view FinishStateName(FinishState s) {
    switch (s) {
        case FinishState::None: return "None";
        case FinishState::ContentIsNull: return "ContentIsNull";
        case FinishState::Md5Error: return "Md5Error";
    }
    return "Unknown";
}

namespace {
// Changes ASCII letters only, which is enough for hexadecimal digits: "AB12" becomes "ab12".
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}
}  // namespace

std::shared_ptr<HttpListTask> HttpListTask::Start(std::vector<HttpTaskCellPtr> lists, std::function<void()> Finished) {
    std::shared_ptr<HttpListTask> list(new HttpListTask());
    for (auto& c : lists)
        if (c) list->TaskList.push_back(std::move(c));
    list->AllFinishedHandler = std::move(Finished);
    core::ThreadPool::Instance().SetMaxThreadCount(MaxThreadCount);
    // With no usable cell the end handler runs before Start returns, so the caller does not hold
    // the list yet.
    if (!list->StartBatch() && list->AllFinishedHandler) {
        // Nothing to download: the list ends at once.
        auto done = list->AllFinishedHandler;
        done();
    }
    return list;
}

bool HttpListTask::StartBatch() {
    if (mIsAbort || TaskList.empty()) return false;
    std::vector<std::shared_ptr<core::Task>> queued;
    // The list owns its tasks through DicAllTask, so a shared pointer in their handlers would form
    // a cycle that keeps both alive.
    std::weak_ptr<HttpListTask> weak = weak_from_this();
    for (const HttpTaskCellPtr& cell : TaskList) {
        // ActiveTaskList is empty on entry, so this takes the first cells in order: seven cells
        // run as batches of 3, 3 and 1.
        if (static_cast<int32_t>(ActiveTaskList.size()) >= MaxThreadCount) break;
        auto task = std::make_shared<HttpTask>();
        task->UrlList = cell->UrlList;
        task->SavePath = cell->SavePath;
        task->RetryMax = MAX_RETRY_TIME;
        task->NeedRemoteIP = cell->NeedRemoteIP;
        task->RunCallBack = [weak](int64_t n) {
            if (auto l = weak.lock()) l->mCurrTaskSize.fetch_add(n);
        };
        task->FinishedHandler = [weak](HttpTask& t, int32_t, const std::string& content, int32_t) {
            auto l = weak.lock();
            // With the list gone, true ends the task instead of making it download again.
            return l ? l->OnFinished(t, content) : true;
        };
        task->ErrorHandler = [weak](HttpTask& t, const HttpOutcome& http) {
            if (auto l = weak.lock()) l->OnError(t, http);
        };
        cell->Md5Mismatch = false;
        DicAllTask[task.get()] = {task, cell};
        ActiveTaskList.push_back(cell);
        queued.push_back(task);
    }
    batches_.push_back(static_cast<int32_t>(queued.size()));
    for (auto& t : queued) core::ThreadPool::Instance().AddTask(t);
    return !queued.empty();
}

bool HttpListTask::OnFinished(HttpTask& task, const std::string& content) {
    auto it = DicAllTask.find(&task);
    if (it == DicAllTask.end()) return true;  // not ours any more
    // A copy, because the cell's handler may call abort, which clears the map and would leave a
    // reference dangling.
    HttpTaskCellPtr cell = it->second.second;
    FinishState state = FinishState::None;
    if (content.empty()) {
        engine::Debug::LogWarning("下载文件失败！");
        state = FinishState::ContentIsNull;
    } else if (!cell->SavePath.empty() && !cell->MD5.empty()) {
        const std::string expected = Lower(cell->MD5);
        // The worker hashed the bytes as it wrote them; the disk is read back
        // only when it could not.
        const std::string actual = !task.SavedMd5().empty()
                                       ? task.SavedMd5()
                                       : core::EncryptUtil::CalculateMD5(cell->SavePath).value_or("");
        // An unreadable file gives an empty digest, which cannot equal the non-empty expected one,
        // so it is rejected as well.
        if (actual != expected) {
            engine::Debug::LogError(engine::FormatV("文件校验失败{0} != {1}", actual, expected));
            std::error_code ec;
            std::filesystem::remove(cell->SavePath, ec);
            cell->Md5Mismatch = true;
            return false;  // the task makes its next attempt; the cell stays running
        }
    }
    cell->Md5Mismatch = false;
    // The count is taken and zeroed in one step, so bytes a worker adds meanwhile are not lost.
    mTotalCompSize += mCurrTaskSize.exchange(0);
    ++mTotalTask;
    if (cell->FinishedHandler) cell->FinishedHandler(*cell, state);
    EndCell(task, cell);
    return true;
}

void HttpListTask::OnError(HttpTask& task, const HttpOutcome& http) {
    auto it = DicAllTask.find(&task);
    if (it == DicAllTask.end()) return;
    HttpTaskCellPtr cell = it->second.second;
    engine::Debug::LogWarning("下载发生错误====" + http.Message);
    // Only a last exchange that brought the file (and had it rejected) says
    // the server's file is wrong; a later network failure says nothing of it.
    if (http.Status != HTTPStates::Successful) cell->Md5Mismatch = false;
    mCurrTaskSize = 0;
    if (cell->ErrorHandler) cell->ErrorHandler(*cell, http);
    EndCell(task, cell);
}

void HttpListTask::EndCell(HttpTask& task, const HttpTaskCellPtr& cell) {
    // The containers are already empty then, and going on would call AllFinishedHandler for an
    // aborted list.
    if (mIsAbort) return;  // a handler aborted the list
    auto keep = shared_from_this();  // a handler may drop the last owner
    DicAllTask.erase(&task);
    TaskList.erase(std::remove(TaskList.begin(), TaskList.end(), cell), TaskList.end());
    ActiveTaskList.erase(std::remove(ActiveTaskList.begin(), ActiveTaskList.end(), cell), ActiveTaskList.end());
    if (!ActiveTaskList.empty()) return;
    if (!StartBatch() && AllFinishedHandler) {
        auto done = AllFinishedHandler;
        done();
    }
}

void HttpListTask::abort() {
    if (mIsAbort) return;
    mIsAbort = true;
    // The tasks are copied out before the map is cleared, since Cancel needs them.
    std::vector<std::shared_ptr<core::Task>> mine;
    for (auto& [raw, entry] : DicAllTask) mine.push_back(entry.first);
    core::ThreadPool::Instance().Cancel(mine);
    engine::Debug::LogWarning("=============清除所有数据=====================");
    TaskList.clear();
    ActiveTaskList.clear();
    DicAllTask.clear();
}

}  // namespace vaskor::net
