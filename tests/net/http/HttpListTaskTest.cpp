// HttpListTask: batches of three, MD5 checks that reject and refetch, and an
// abort that stops only the list's own tasks.

#include <filesystem>
#include <map>
#include <set>

#include "HttpFixture.h"
#include "net/http/HttpListTask.h"

namespace {

using namespace vaskor::net;
namespace net = vaskor::net;
using vaskor::core::ThreadPool;
using vaskor::test::HttpFault;
namespace fs = std::filesystem;

// Runs HttpListTask against the loopback server, with held replies that freeze a batch midway so
// that a test can see which files were asked for and which were not. Cells() puts the files on the
// server and builds matching cells, whose handlers record each result by index in finished or
// failed. A test then starts a list, pumps frames until a condition holds, and compares those maps
// with the server's hit counts. Faults have to be in place before Start, because the workers may
// send requests at once.
class HttpListTaskTest : public vaskor::test::HttpFixture {
protected:
    // File i is 5000 + i bytes long, so every file has its own size and a byte total tells which
    // files were counted.
    std::vector<net::HttpTaskCellPtr> Cells(int n, bool hold) {
        std::vector<HttpTaskCellPtr> cells;
        for (int i = 0; i < n; ++i) {
            const std::string path = "/f" + std::to_string(i);
            const std::string bytes = Bytes(path, 5000 + i);
            server.Put(path, bytes);
            if (hold) server.Fault(path, HttpFault::Hold);
            auto c = std::make_shared<HttpTaskCell>();
            c->UrlList = {server.Base() + path};
            c->SavePath = persistent() + "/dl" + path;
            c->MD5 = Md5(bytes);
            // The handlers write into this fixture through `this`, so none may run once it is
            // gone.
            c->FinishedHandler = [this, i](HttpTaskCell&, FinishState s) { finished[i] = s; };
            c->ErrorHandler = [this, i](HttpTaskCell&, const HttpOutcome& h) { failed[i] = h; };
            cells.push_back(c);
        }
        return cells;
    }
    // Drops the first `from` requests, those of earlier batches, and returns the rest as a set
    // because the workers of one batch arrive in any order. `from` must not exceed the number of
    // requests seen so far.
    std::set<std::string> HeldPaths(size_t from) {
        auto order = server.RequestOrder();
        return {order.begin() + static_cast<long>(from), order.end()};
    }
    std::map<int, net::FinishState> finished;
    std::map<int, net::HttpOutcome> failed;
    int allFinished = 0;
};

TEST_F(HttpListTaskTest, SevenDownloadsRunAsThreeThreeAndOne) {
    auto cells = Cells(7, true);
    server.ClearFaults();
    for (int i : {0, 2, 3, 4, 5, 6}) server.Fault("/f" + std::to_string(i), HttpFault::Hold);
    server.Fault("/f1", HttpFault::NotFound);  // fails in the first batch
    auto list = HttpListTask::Start(cells, [&] { ++allFinished; });
    EXPECT_EQ(ThreadPool::Instance().MaxThreadCount(), 3);

    // Two, not three: /f1 answers 404 at once and is never held. WaitHeld runs no frames, so the
    // failure handler gets its turn only in the pump that follows.
    ASSERT_TRUE(server.WaitHeld(2));
    ASSERT_TRUE(PumpUntil([&] { return failed.count(1) > 0; }));
    EXPECT_EQ(server.Hits("/f1"), 2) << "two attempts per URL in a list";
    EXPECT_EQ(server.Hits("/f3"), 0) << "the next batch waits for the whole batch";
    server.Release("/f0");
    server.Release("/f2");

    ASSERT_TRUE(PumpUntil([&] { return server.HeldCount() == 3; }));
    // The first batch made four requests: one each for /f0 and /f2, two for /f1. The second batch
    // adds three, hence the 7 further down.
    EXPECT_EQ(HeldPaths(4), (std::set<std::string>{"/f3", "/f4", "/f5"}));
    EXPECT_EQ(server.Hits("/f6"), 0);
    for (auto p : {"/f3", "/f4", "/f5"}) server.Release(p);

    ASSERT_TRUE(PumpUntil([&] { return server.Hits("/f6") == 1 && server.HeldCount() == 1; }));
    EXPECT_EQ(HeldPaths(7), (std::set<std::string>{"/f6"}));
    server.Release("/f6");
    ASSERT_TRUE(PumpUntil([&] { return allFinished > 0; }));

    EXPECT_EQ(list->Batches(), (std::vector<int32_t>{3, 3, 1}));
    EXPECT_EQ(allFinished, 1);
    EXPECT_EQ(finished.size(), 6u);
    for (auto& [i, s] : finished) EXPECT_EQ(s, FinishState::None) << i;
    EXPECT_EQ(failed[1].StatusCode, 404);
    // The failed cell counts in neither total: six files, and 6 * 5000 + (0 + 2 + 3 + 4 + 5 + 6) =
    // 30020 bytes.
    EXPECT_EQ(list->TotalTask(), 6);
    int64_t bytes = 0;
    for (int i : {0, 2, 3, 4, 5, 6}) {
        EXPECT_EQ(ReadFile(cells[i]->SavePath), Bytes("/f" + std::to_string(i), 5000 + i));
        bytes += 5000 + i;
    }
    EXPECT_EQ(list->TotalSize(), bytes);
    EXPECT_FALSE(fs::exists(cells[1]->SavePath));
}

TEST_F(HttpListTaskTest, AFileWithTheWrongMd5IsDeletedAndFetchedAgainBeforeTheCellFails) {
    auto cells = Cells(1, false);
    const std::string mirror = "/mirror/f0";
    // The mirror holds the same bytes as /f0, so only the fault makes its MD5 differ.
    server.Put(mirror, Bytes("/f0", 5000));
    cells[0]->UrlList.push_back(server.Base() + mirror);
    server.Fault("/f0", HttpFault::WrongBytes);
    server.Fault(mirror, HttpFault::WrongBytes);
    auto list = HttpListTask::Start(cells, [&] { ++allFinished; });
    ASSERT_TRUE(PumpUntil([&] { return allFinished > 0; }));
    EXPECT_EQ(server.Hits("/f0"), 2);
    EXPECT_EQ(server.Hits(mirror), 2);
    // Two URLs with two attempts each give four rejected files, but only one failed cell.
    EXPECT_EQ(console_->Count("文件校验失败"), 4u);
    EXPECT_EQ(failed.size(), 1u);
    EXPECT_TRUE(finished.empty());
    EXPECT_FALSE(fs::exists(cells[0]->SavePath)) << "a rejected file never stays";
    EXPECT_TRUE(cells[0]->Md5Mismatch) << "the server's file is not the one the list names";

    // The same file whose last attempt is lost on the way says nothing of
    // the server's file.
    server.Fault(mirror, HttpFault::NotFound);
    // Without this reset the next pump would return on the count left by the first run.
    allFinished = 0;
    failed.clear();
    // /f0 still sends wrong bytes in this run. The flag ends up false because the last attempts,
    // on the mirror, get a 404 and bring no file to check.
    auto again = HttpListTask::Start(cells, [&] { ++allFinished; });
    ASSERT_TRUE(PumpUntil([&] { return allFinished > 0; }));
    EXPECT_EQ(failed.size(), 1u);
    EXPECT_FALSE(cells[0]->Md5Mismatch);
}

TEST_F(HttpListTaskTest, AbortStopsOnlyTheListsOwnTasks) {
    auto cells = Cells(3, true);
    auto list = HttpListTask::Start(cells, [&] { ++allFinished; });
    ASSERT_TRUE(server.WaitHeld(3));

    // Another user of the shared pool, queued behind the list.
    server.Put("/other", "other body");
    server.Fault("/other", HttpFault::Hold);
    std::string otherBody;
    auto other = std::make_shared<net::HttpTask>();
    other->UrlList = {server.Base() + "/other"};
    other->FinishedHandler = [&](HttpTask&, int32_t, const std::string& c, int32_t) {
        otherBody = c;
        return true;
    };
    ThreadPool::Instance().AddTask(other);
    // The list's three held requests occupy all three workers, so the extra task has to wait in
    // the queue.
    EXPECT_EQ(ThreadPool::Instance().CurQueuingWorkCount(), 1);

    list->abort();
    list->abort();
    // The second abort adds no further log line.
    EXPECT_EQ(console_->Count("=============清除所有数据====================="), 1u);
    // The freed workers take the other task; let it go.
    ASSERT_TRUE(server.WaitHeld(4));
    server.Release("/other");
    ASSERT_TRUE(PumpUntil([&] { return !otherBody.empty(); }));
    EXPECT_EQ(otherBody, "other body");
    // Lets the replies of the aborted requests go and runs a few frames, so a late handler would
    // have its chance to show up in the checks below.
    server.ReleaseAll();
    Frames(3);
    EXPECT_EQ(allFinished, 0);
    EXPECT_TRUE(finished.empty());
    EXPECT_TRUE(failed.empty());
}

}  // namespace
