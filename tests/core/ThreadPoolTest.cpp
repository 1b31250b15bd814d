/*
 * Tests the worker pool's limits, queue order, failure handling, cancelling and shutdown with
 * tasks that run on real threads. Tasks append to a shared Journal and can block at its gates; the
 * test thread waits for a number of events, inspects the pool in that known state, then opens
 * gates to let it proceed. An event count therefore tells how far the tasks have come, and most
 * expected numbers are sums of start and end events. Waits in the journal are bounded, so a broken
 * pool fails a test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/ThreadPool.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor::core;
using namespace std::chrono_literals;

// Shared record of what tasks did, with waits bounded in time.
struct Journal {
    // Guards events, gateOpen and opened, which the workers and the test thread both touch.
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::string> events;
    bool gateOpen = false;
    std::vector<std::string> opened;  // single gates

    void Note(std::string e) {
        std::lock_guard l(m);
        events.push_back(std::move(e));
        cv.notify_all();
    }
    // Waits for at least n events since the start of the test, as nothing ever removes any.
    // Returns false when ten seconds pass first.
    bool WaitFor(size_t n) {
        std::unique_lock l(m);
        return cv.wait_for(l, 10s, [&] { return events.size() >= n; });
    }
    void Open() {
        std::lock_guard l(m);
        gateOpen = true;
        cv.notify_all();
    }
    void Open(const std::string& name) {
        std::lock_guard l(m);
        // The name is remembered, so a gate opened before its task arrives still lets that task
        // through.
        opened.push_back(name);
        cv.notify_all();
    }
    // Passes when the general gate or the named one is open. After ten seconds it returns
    // regardless, so a forgotten gate delays a task but cannot block it for good.
    void WaitGate(const std::string& name) {
        std::unique_lock l(m);
        cv.wait_for(l, 10s, [&] { return gateOpen || std::find(opened.begin(), opened.end(), name) != opened.end(); });
    }
    std::vector<std::string> Snapshot() {
        std::lock_guard l(m);
        return events;
    }
};

class GatedTask : public Task {
public:
    GatedTask(Journal& j, std::string name, bool fail = false) : j_(j), name_(std::move(name)), fail_(fail) {}
    // Remembers the worker's id, so that WorkException can tell whether it is called on the same
    // thread.
    void WorkStart() override { thread_ = std::this_thread::get_id(); }
    void WorkRun() override {
        // Noted before the gate, so a ".run" event means the task holds a worker and may still be
        // blocked.
        j_.Note(name_ + ".run");
        j_.WaitGate(name_);
        if (fail_) throw std::runtime_error(name_ + " failed");
    }
    void WorkFinished() override { j_.Note(name_ + ".finished"); }
    void WorkException() override { j_.Note(name_ + (std::this_thread::get_id() == thread_ ? ".exception(same thread)" : ".exception(other)")); }

private:
    Journal& j_;
    std::string name_;
    bool fail_;
    std::thread::id thread_;
};

class ThreadPoolTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pool.SetMaxThreadCount(3);
    }
    void TearDown() override {
        // The gates must open before Dispose, which joins the workers and would otherwise wait for
        // blocked tasks to time out.
        journal.Open();
        pool.Dispose();
        EngineTest::TearDown();
    }
    // Members are destroyed in reverse order, so journal goes before pool. That works because
    // TearDown has already joined the workers that write to it.
    ThreadPool pool;
    Journal journal;
};

TEST_F(ThreadPoolTest, ThreeWorkersAtMostAndQueuedTasksStartInOrder) {
    // Three tasks start and stop at their gates, which leaves t4 and t5 queued.
    for (int i = 1; i <= 5; ++i) pool.AddTask(std::make_shared<GatedTask>(journal, "t" + std::to_string(i)));
    ASSERT_TRUE(journal.WaitFor(3));
    EXPECT_EQ(pool.AllThreadCount(), 3);
    EXPECT_EQ(pool.CurAictiveThreadCount(), 3);
    EXPECT_EQ(pool.CurQueuingWorkCount(), 2);
    // Adds t2.finished as the fourth event and t4.run as the fifth, at index 4. Opening t1 adds
    // two more the same way, which puts t5.run at index 6; five tasks with two events each make
    // ten.
    journal.Open("t2");
    ASSERT_TRUE(journal.WaitFor(5));
    EXPECT_EQ(journal.Snapshot()[4], "t4.run") << "the first queued task takes the freed worker";
    journal.Open("t1");
    ASSERT_TRUE(journal.WaitFor(7));
    EXPECT_EQ(journal.Snapshot()[6], "t5.run");
    journal.Open();
    ASSERT_TRUE(journal.WaitFor(10));
    EXPECT_EQ(pool.AllThreadCount(), 3) << "no worker beyond the maximum was made";
}

TEST_F(ThreadPoolTest, FailingTaskGetsExceptionOnItsThreadAndTheNextRuns) {
    // A single worker makes the order of the events predictable. The failing task reports its
    // exception in place of finishing, so both tasks still yield two events each.
    pool.SetMaxThreadCount(1);
    journal.Open();
    pool.AddTask(std::make_shared<GatedTask>(journal, "bad", true));
    pool.AddTask(std::make_shared<GatedTask>(journal, "next"));
    ASSERT_TRUE(journal.WaitFor(4));
    EXPECT_EQ(journal.Snapshot(), (std::vector<std::string>{"bad.run", "bad.exception(same thread)", "next.run", "next.finished"}));
    EXPECT_TRUE(console_->Contains("Task::::ThreadFunc:::bad failed"));
    EXPECT_EQ(pool.AllThreadCount(), 1);
}

TEST_F(ThreadPoolTest, MaxThreadCountBelowTwoReadsAsOne) {
    for (int v : {0, -5, 1}) {
        pool.SetMaxThreadCount(v);
        EXPECT_EQ(pool.MaxThreadCount(), 1) << v;
    }
    pool.SetMaxThreadCount(4);
    EXPECT_EQ(pool.MaxThreadCount(), 4);
}

TEST_F(ThreadPoolTest, ClearWorkDropsQueuedTasksOnly) {
    pool.SetMaxThreadCount(2);
    for (int i = 1; i <= 4; ++i) pool.AddTask(std::make_shared<GatedTask>(journal, "t" + std::to_string(i)));
    ASSERT_TRUE(journal.WaitFor(2));
    pool.ClearWork();
    EXPECT_EQ(pool.CurQueuingWorkCount(), 0);
    journal.Open();
    ASSERT_TRUE(journal.WaitFor(4));
    // Joining before the check rules out a dropped task that starts late and escapes the snapshot.
    // rfind with position 0 is a prefix test, so only events of t1 and t2 pass.
    pool.Dispose();  // joins: nothing else can start afterwards
    for (auto& e : journal.Snapshot()) EXPECT_TRUE(e.rfind("t1.", 0) == 0 || e.rfind("t2.", 0) == 0) << e;
}

TEST_F(ThreadPoolTest, LoweringTheMaximumKeepsIdleWorkersTakingTasks) {
    journal.Open();
    std::vector<std::shared_ptr<Task>> list;
    for (int i = 1; i <= 3; ++i) list.push_back(std::make_shared<GatedTask>(journal, "a" + std::to_string(i)));
    // The null entry is skipped: the three real tasks give six events, and no worker is lost to
    // it.
    list.push_back(nullptr);
    pool.AddTask(list);
    ASSERT_TRUE(journal.WaitFor(6));
    pool.SetMaxThreadCount(1);
    // A task notes its finish before its worker counts as idle, so the count is polled, for about
    // one second at most.
    for (int i = 0; i < 200 && pool.CurAictiveThreadCount() > 0; ++i) std::this_thread::sleep_for(5ms);
    pool.AddTask(std::make_shared<GatedTask>(journal, "b"));
    ASSERT_TRUE(journal.WaitFor(8));
    // Lowering the maximum does not end workers that already exist.
    EXPECT_EQ(pool.AllThreadCount(), 3);
}

TEST_F(ThreadPoolTest, PoolIsUsableAfterDispose) {
    journal.Open();
    pool.AddTask(std::make_shared<GatedTask>(journal, "x"));
    ASSERT_TRUE(journal.WaitFor(2));
    pool.Dispose();
    // Repeating the call on an emptied pool must change nothing.
    pool.Dispose();
    EXPECT_EQ(pool.AllThreadCount(), 0);
    pool.AddTask(std::make_shared<GatedTask>(journal, "y"));
    ASSERT_TRUE(journal.WaitFor(4));
    EXPECT_EQ(journal.Snapshot().back(), "y.finished");
}

// Runs until the pool asks it to stop; the journal's gates have no effect on it.
class StopAware : public Task {
public:
    explicit StopAware(Journal& j) : j_(j) {}
    void WorkRun() override {
        j_.Note("running");
        while (!StopRequested()) std::this_thread::sleep_for(1ms);
        j_.Note("saw stop");
    }

private:
    Journal& j_;
};

TEST_F(ThreadPoolTest, DisposeAsksRunningTasksToStopAndJoinsThem) {
    pool.AddTask(std::make_shared<StopAware>(journal));
    ASSERT_TRUE(journal.WaitFor(1));
    pool.Dispose();
    // Read without any wait: "saw stop" can be relied on here only because Dispose returns after
    // the worker has ended.
    EXPECT_EQ(journal.Snapshot(), (std::vector<std::string>{"running", "saw stop"}));
}

}  // namespace

namespace {

// Waits for an answer that never comes, the way an HTTP task waits for its
// main-thread handler.
class AnswerWaiter : public vaskor::core::Task {
public:
    explicit AnswerWaiter(Journal& j) : j_(j) {}
    void WorkRun() override {
        j_.Note("waiting");
        // The condition never holds, so only a stop request can end the wait, and WaitUntil then
        // returns false.
        const bool answered = WaitUntil([] { return false; });
        j_.Note(answered ? "answered" : "woken");
    }

private:
    Journal& j_;
};

TEST_F(ThreadPoolTest, DisposeWakesATaskWaitingForAnAnswer) {
    pool.AddTask(std::make_shared<AnswerWaiter>(journal));
    ASSERT_TRUE(journal.WaitFor(1));
    pool.Dispose();
    EXPECT_EQ(journal.Snapshot(), (std::vector<std::string>{"waiting", "woken"}));
}

TEST_F(ThreadPoolTest, CancelStopsOnlyTheGivenTasks) {
    pool.SetMaxThreadCount(2);
    // With two workers, mine and theirs run while the other two stay queued, which gives one
    // running and one queued task on either side of the cancel.
    auto mine = std::make_shared<StopAware>(journal);
    auto queuedMine = std::make_shared<GatedTask>(journal, "queuedMine");
    auto theirs = std::make_shared<GatedTask>(journal, "theirs");
    auto queuedTheirs = std::make_shared<GatedTask>(journal, "queuedTheirs");
    pool.AddTask(mine);
    pool.AddTask(theirs);
    pool.AddTask(queuedMine);
    pool.AddTask(queuedTheirs);
    ASSERT_TRUE(journal.WaitFor(2));
    // The result counts tasks taken out of the queue. mine is already running, so it is asked to
    // stop and left out of the count.
    EXPECT_EQ(pool.Cancel({mine, queuedMine}), 1) << "one of them was still queued";
    // mine sees its stop; its worker takes queuedTheirs; theirs runs on.
    ASSERT_TRUE(journal.WaitFor(4));
    auto events = journal.Snapshot();
    EXPECT_NE(std::find(events.begin(), events.end(), "saw stop"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "queuedTheirs.run"), events.end());
    EXPECT_FALSE(theirs->StopRequested());
    journal.Open();
    ASSERT_TRUE(journal.WaitFor(6));
    for (auto& e : journal.Snapshot()) EXPECT_EQ(e.find("queuedMine"), std::string::npos) << e;
    // A cancelled task queued again runs afresh.
    pool.AddTask(mine);
    EXPECT_FALSE(mine->StopRequested());
}

}  // namespace
