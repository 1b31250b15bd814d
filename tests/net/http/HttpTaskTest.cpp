// HttpTask on the process-wide pool: retries over URL lists, answers on the
// main thread, failures that always reach a handler, and shutdown that wakes
// a worker waiting for the main thread.

#include <future>

#include "HttpFixture.h"
#include "net/http/HttpTask.h"

namespace {

using namespace vaskor::net;
namespace net = vaskor::net;
using vaskor::core::ThreadPool;
using vaskor::test::HttpFault;

// Puts single HttpTask objects on the shared thread pool and checks how attempts, handlers and
// shutdown work together. MakeTask() wires a task's two handlers to a Seen record, and the tests
// pump frames until that record changes, since the handlers run on the main thread. The worker
// waits for the finished handler's answer, so a test that runs no frames keeps it blocked, which
// the shutdown test relies on.
class HttpTaskTest : public vaskor::test::HttpFixture {
protected:
    // The handlers hold a reference to this record, so it must outlive the task and any answer
    // still queued. onMain can only turn from true to false: one call on another thread is enough
    // to fail the check.
    struct Seen {
        int finished = 0;
        int errors = 0;
        bool onMain = true;
        std::string content;
        HttpOutcome last;
    };
    // `answer` is what the finished handler returns: true accepts the content, false makes the
    // attempt count as failed. RetryMax keeps its default, which the tests below see as three
    // attempts per URL.
    std::shared_ptr<net::HttpTask> MakeTask(Seen& seen, std::vector<std::string> urls, bool answer = true) {
        auto t = std::make_shared<HttpTask>();
        t->UrlList = std::move(urls);
        t->FinishedHandler = [&seen, answer](HttpTask&, int32_t state, const std::string& content, int32_t) {
            seen.onMain = seen.onMain && engine::MainThread::IsCurrent();
            EXPECT_EQ(state, static_cast<int32_t>(HTTPStates::Successful));
            ++seen.finished;
            seen.content = content;
            return answer;
        };
        t->ErrorHandler = [&seen](HttpTask&, const HttpOutcome& http) {
            seen.onMain = seen.onMain && engine::MainThread::IsCurrent();
            ++seen.errors;
            seen.last = http;
        };
        return t;
    }
};

TEST_F(HttpTaskTest, EachUrlGetsRetryMaxAttemptsAndTheErrorSeesTheLastExchange) {
    server.Fault("/a", HttpFault::NotFound);
    server.Fault("/b", HttpFault::ServerError);
    Seen seen;
    auto task = MakeTask(seen, {server.Base() + "/a", server.Base() + "/b"});
    ThreadPool::Instance().AddTask(task);
    ASSERT_TRUE(PumpUntil([&] { return seen.errors > 0; }));
    EXPECT_EQ(server.Hits("/a"), 3);
    EXPECT_EQ(server.Hits("/b"), 3);
    EXPECT_EQ(task->Attempts(), 6);
    EXPECT_EQ(seen.finished, 0);
    EXPECT_EQ(seen.last.Status, HTTPStates::HttpError);
    EXPECT_EQ(seen.last.StatusCode, 500);
    // The URLs are tried in order, so the last exchange is the third one on /b, with its 500, and
    // not a 404 from /a.
    EXPECT_EQ(seen.last.RequestUrl, server.Base() + "/b");
    EXPECT_TRUE(seen.onMain);
}

TEST_F(HttpTaskTest, FirstUrlFailingFallsOverToTheNextAndAnswersOnTheMainThread) {
    server.Fault("/a", HttpFault::NotFound);
    server.Put("/b", "body-b");
    Seen seen;
    ThreadPool::Instance().AddTask(MakeTask(seen, {server.Base() + "/a", server.Base() + "/b"}));
    ASSERT_TRUE(PumpUntil([&] { return seen.finished > 0; }));
    EXPECT_EQ(seen.content, "body-b");
    EXPECT_EQ(server.Hits("/a"), 3);
    // An accepted answer ends the task, so /b is asked once although it had three attempts.
    EXPECT_EQ(server.Hits("/b"), 1);
    EXPECT_EQ(seen.errors, 0);
    EXPECT_TRUE(seen.onMain);
}

TEST_F(HttpTaskTest, AHandlerAnsweringFalseCountsAsAFailedAttempt) {
    server.Put("/a", "x");
    server.Put("/b", "y");
    Seen seen;
    auto task = MakeTask(seen, {server.Base() + "/a", server.Base() + "/b"}, /*answer=*/false);
    // Set before AddTask, as a worker may take the task at once.
    task->RetryMax = 2;
    ThreadPool::Instance().AddTask(task);
    ASSERT_TRUE(PumpUntil([&] { return seen.errors > 0; }));
    // The finished handler runs on every attempt, 2 URLs * 2 attempts = 4, and the error handler
    // only after the last one.
    EXPECT_EQ(seen.finished, 4);
    EXPECT_EQ(server.Hits("/a"), 2);
    EXPECT_EQ(server.Hits("/b"), 2);
    // The same task queued again starts afresh.
    ThreadPool::Instance().AddTask(task);
    // The record is not reset, so the second run shows as a second error.
    ASSERT_TRUE(PumpUntil([&] { return seen.errors > 1; }));
    EXPECT_EQ(server.Hits("/a"), 4);
}

TEST_F(HttpTaskTest, NoUrlOrNoAttemptsFailsThroughTheErrorHandler) {
    // Two records, so that each task has to report its own failure.
    Seen none, zero;
    ThreadPool::Instance().AddTask(MakeTask(none, {}));
    auto t = MakeTask(zero, {server.Base() + "/a"});
    t->RetryMax = 0;
    ThreadPool::Instance().AddTask(t);
    ASSERT_TRUE(PumpUntil([&] { return none.errors > 0 && zero.errors > 0; }));
    EXPECT_TRUE(console_->Contains("URL列表为空，请检查URL!"));
    EXPECT_EQ(server.TotalHits(), 0);
    EXPECT_EQ(none.finished + zero.finished, 0);
}

TEST_F(HttpTaskTest, ShutdownWakesAWorkerWaitingForTheMainThreadsAnswer) {
    server.Put("/a", "x");
    Seen seen;
    auto task = MakeTask(seen, {server.Base() + "/a"});
    ThreadPool::Instance().AddTask(task);
    // No frame runs: the request's log line and the answer are queued for
    // the main thread, and the worker waits for the answer.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (engine::MainThread::Pending() < 2 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(engine::MainThread::Pending(), 2u);
    EXPECT_EQ(ThreadPool::Instance().CurAictiveThreadCount(), 1);
    // Dispose joins the workers, so it runs on a thread of its own while this one waits without
    // running a frame. The worker therefore cannot have been freed by its answer.
    auto disposed = std::async(std::launch::async, [] { ThreadPool::Instance().Dispose(); });
    ASSERT_EQ(disposed.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(ThreadPool::Instance().AllThreadCount(), 0);
    // The late answer still runs on the main thread and is harmless.
    Frame();
    // The queued answer still uses the record and the task, and both are alive until the test
    // ends.
    EXPECT_EQ(seen.finished, 1);
    EXPECT_EQ(seen.errors, 0);
}

TEST_F(HttpTaskTest, CancelStopsATransferInProgressWithoutAnyHandler) {
    server.Put("/held", "x");
    server.Fault("/held", HttpFault::Hold);
    Seen seen;
    auto task = MakeTask(seen, {server.Base() + "/held"});
    ThreadPool::Instance().AddTask(task);
    // Makes sure the cancel meets a running transfer and not a task still in the queue.
    ASSERT_TRUE(server.WaitHeld(1));
    ThreadPool::Instance().Cancel({task});
    // The worker gives the exchange up and goes idle.
    ASSERT_TRUE(PumpUntil([&] { return ThreadPool::Instance().CurAictiveThreadCount() == 0; }));
    Frames(3);
    EXPECT_EQ(seen.finished + seen.errors, 0);
    // A cancelled exchange is not retried, although attempts were left.
    EXPECT_EQ(task->Attempts(), 1);
}

}  // namespace
