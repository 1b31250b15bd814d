#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "DownloadTestSupport.h"
#include "content/WorkerThreads.h"

namespace {

using vaskor::content::WorkerThreads;

TEST(WorkerThreadsTest, AReturnedLoopLeavesItsThreadForTheNext) {
    WorkerThreads threads;
    std::thread::id first, second;
    auto a = threads.Run([&] { first = std::this_thread::get_id(); });
    ASSERT_TRUE(a.valid());
    a.wait();
    EXPECT_EQ(threads.IdleCount(), 1u);  // idle as soon as its loop is heard to end
    auto b = threads.Run([&] { second = std::this_thread::get_id(); });
    ASSERT_TRUE(b.valid());
    b.wait();
    EXPECT_EQ(first, second);
    EXPECT_NE(first, std::this_thread::get_id());
    EXPECT_EQ(threads.ThreadCount(), 1u);
}

TEST(WorkerThreadsTest, LoopsRunningAtOnceGetAThreadEach) {
    WorkerThreads threads;
    std::promise<void> release;
    std::shared_future<void> go = release.get_future().share();
    std::atomic<int> running{0};
    auto loop = [&] {
        ++running;
        go.wait();
    };
    auto a = threads.Run(loop);
    auto b = threads.Run(loop);
    // Both loops get to run before either returns: no loop waits for a thread.
    ASSERT_TRUE(vaskor::test::WaitUntil([&] { return running.load() == 2; }, 10));
    EXPECT_EQ(threads.ThreadCount(), 2u);
    EXPECT_EQ(a.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    release.set_value();
    a.wait();
    b.wait();
    EXPECT_EQ(threads.IdleCount(), 2u);
    // The next loop takes a parked thread.
    threads.Run([] {}).wait();
    EXPECT_EQ(threads.ThreadCount(), 2u);
}

}  // namespace
