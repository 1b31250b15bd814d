/*
 * Runs a real download worker on its own thread against two loopback HTTP servers and checks what
 * it reports, what it leaves on disk and which host it asked. A test serves a body, builds a
 * TestContainer as the worker's owner, starts the worker, hands it a file through Give and waits
 * for a message of the wanted type. Tests steer the worker through the owner's pause and workEnd
 * flags, the pipe's speed limit and faults on the servers. Special clocks replace real time where
 * speed or waiting matters. The worker holds a plain pointer to its owner, so the owner is
 * declared first and destroyed last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DownloadTestSupport.h"
#include "content/DownloadWorker.h"
#include "core/DiskWrite.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {

using namespace vaskor;
using namespace vaskor::content;
using test::HttpFault;
using Type = WorkerMessage::Type;
namespace fs = std::filesystem;

class DownloadWorkerTest : public test::EngineTest {
protected:
    // The full-device test picks out the worker's writes by this folder name, so the two have to
    // change together.
    std::string Temp() const { return (dir_.path() / "DownloadTemp").string(); }
    // Both hosts get the same body, so only the hit counts tell which of them served a file.
    void Serve(const VFile& f, const std::string& body) {
        a.Put(test::ServerPath(f), body);
        b.Put(test::ServerPath(f), body);
    }
    // The mailbox is shared with the worker thread, so its lock must be held while a file is put
    // in. Callers keep their own reference to the file for later checks.
    static void Give(DownloadWorker& w, std::shared_ptr<IURL> f) {
        std::lock_guard lock(w.CacheUrlLocker());
        w.SetCacheUrL(std::move(f));
    }
    // The order matters: the expected hit counts rest on a being asked before b. Each base ends in
    // a slash because the file's path is appended to it.
    std::vector<std::string> Hosts() const { return {a.Base() + "/", b.Base() + "/"}; }

    // Starts a worker limited to 256 KiB per second of a manual clock on a
    // served file of `size` bytes, recording its speed samples.
    std::string StartLimitedRead(const std::string& name, size_t size, uint32_t seed) {
        const std::string body = test::Bytes(size, seed);
        auto file = test::MakeFile(name, body);
        Serve(*file, body);
        owner_ = std::make_unique<test::TestContainer>(Temp(), Hosts());
        pipe_ = std::make_shared<DownloadPipe>();
        // Limit and recording are set before the worker starts, so they cover the read from its
        // first byte.
        pipe_->SetSpeedLimit(256 * 1024);
        pipe_->SetIsRecord(true);
        worker_ = std::make_unique<DownloadWorker>(owner_.get(), pipe_, std::make_shared<test::ManualDownloadClock>());
        EXPECT_TRUE(worker_->Start());
        Give(*worker_, file);
        return body;
    }
    // Empties the queue as it reads, so a second call returns only samples recorded since the
    // first.
    std::vector<TaskSpeedInfo> SpeedSamples() const {
        std::vector<TaskSpeedInfo> out;
        TaskSpeedInfo info;
        while (pipe_->SpeedInfoQueue()->TryDequeue(info)) out.push_back(info);
        return out;
    }

    // Members are destroyed in reverse order, so the servers, the owner and the fixture's hold on
    // the pipe all last until the worker has ended.
    test::LoopbackHttpServer a, b;
    std::unique_ptr<test::TestContainer> owner_;
    std::shared_ptr<DownloadPipe> pipe_;
    std::unique_ptr<DownloadWorker> worker_;  // ends before its owner
};

TEST_F(DownloadWorkerTest, AWaitingWorkerWakesForAHandedFileAndForStop) {
    // The clock's mailbox wait lasts a minute unless the worker is woken.
    const std::string body = test::Bytes(70000, 7);
    auto file = test::MakeFile("wake.motor3d.bytes", body);
    Serve(*file, body);
    test::TestContainer owner(Temp(), Hosts());
    auto threads = std::make_shared<WorkerThreads>();
    // The thread pool is shared with the test so that its threads can be counted at the end.
    DownloadWorker worker(&owner, std::make_shared<DownloadPipe>(), std::make_shared<test::WakeOnlyClock>(), threads);
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        // Drops the messages of the first round; otherwise WaitFor would be satisfied by the old
        // FileSuccess.
        owner.Clear();
        ASSERT_TRUE(worker.Start());
        // Waits until the worker is looking for a file, so that Give has to wake it instead of
        // being noticed on the way in.
        ASSERT_TRUE(test::WaitUntil([&] { return worker.State() == WorkerState::TakePath; }, 10));
        Give(worker, file);
        ASSERT_TRUE(owner.WaitFor(Type::FileSuccess, 20));
        EXPECT_EQ(test::ReadFile(test::TempFileOf(Temp(), *file)), body);
        // Each UpdateSize carries the bytes added since the last one, not a running total, so the
        // sum must come to 70000.
        int64_t progress = 0;
        for (auto& m : owner.Of(Type::UpdateSize)) progress += m.fileSize;
        EXPECT_EQ(progress, static_cast<int64_t>(body.size()));
        std::error_code ec;
        fs::remove(test::TempFileOf(Temp(), *file), ec);  // the second start downloads it again
        worker.Stop();
        // Puts a time limit on the wake-up by Stop before Join is called.
        ASSERT_TRUE(test::WaitUntil([&] { return !worker.IsThreadAlive(); }, 20));
        worker.Join();
    }
    // The restart ran on the thread the first loop left.
    EXPECT_EQ(worker.StartCount(), 2);
    // StartCount counts loops and ThreadCount counts threads: two starts, one thread.
    EXPECT_EQ(threads->ThreadCount(), 1u);
}

TEST_F(DownloadWorkerTest, AnIdleWorkerTakesAFileAsSoonAsItIsNoLongerIdle) {
    // The idle poll would last ten seconds of this clock: the file is done
    // long before only when leaving idle ends the poll.
    const std::string body = test::Bytes(70000, 8);
    auto file = test::MakeFile("idle.motor3d.bytes", body);
    Serve(*file, body);
    test::TestContainer owner(Temp(), Hosts());
    DownloadWorker worker(&owner, std::make_shared<DownloadPipe>(), std::make_shared<test::SleepyClock>());
    ASSERT_TRUE(worker.Start());
    ASSERT_TRUE(test::WaitUntil([&] { return worker.State() == WorkerState::TakePath; }, 10));
    worker.SetIdle(true);
    // None is the state the worker shows while idle. Waiting for it makes sure that the file is
    // handed over during the idle poll, where it stays in the mailbox until SetIdle(false).
    ASSERT_TRUE(test::WaitUntil([&] { return worker.State() == WorkerState::None; }, 10));
    Give(worker, file);
    worker.SetIdle(false);
    // The limit is shorter than the idle poll, so a worker that slept the poll out would miss it.
    ASSERT_TRUE(owner.WaitFor(Type::FileSuccess, 5));
    EXPECT_EQ(test::ReadFile(test::TempFileOf(Temp(), *file)), body);
}

TEST_F(DownloadWorkerTest, AttemptsCycleOverTheHostsThreeTimes) {
    // Expected requests per host for each fault. With two hosts the order is a, b, a, b, a, b, so
    // a fault on both gives 3 and 3, while a fault on a alone gives 1 and 1 because b answers the
    // second attempt. One host is asked three times. A complete body with the wrong MD5 ends the
    // file after a single request.
    struct Case {
        const char* name;
        HttpFault onA, onB;
        bool oneHost;
        int hitsA, hitsB;
        bool success;
        const char* error;
    } cases[] = {
        {"404 everywhere", HttpFault::NotFound, HttpFault::NotFound, false, 3, 3, false, "(404)"},
        {"404 on A only", HttpFault::NotFound, HttpFault::None, false, 1, 1, true, ""},
        {"dropped mid-body on A", HttpFault::DropMidBody, HttpFault::None, false, 1, 1, true, ""},
        {"slow A past the time-out", HttpFault::Slow, HttpFault::None, false, 1, 1, true, ""},
        {"500 on the only host", HttpFault::ServerError, HttpFault::None, true, 3, 0, false, "(500)"},
        {"dropped everywhere", HttpFault::DropMidBody, HttpFault::DropMidBody, false, 3, 3, false, "curl error"},
        {"wrong bytes are not retried", HttpFault::WrongBytes, HttpFault::None, false, 1, 0, false, "md5 checkError"},
    };
    // A slow answer takes 1500 ms, well past the TimeOut of 200 given to the worker below.
    a.SetSlowMillis(1500);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string body = test::Bytes(40000 + n, n);
        // A new name for each case gives it its own server path, so hits, faults and temp files of
        // earlier cases do not mix in.
        auto file = test::MakeFile("case" + std::to_string(n++) + ".motor3d.bytes", body);
        Serve(*file, body);
        a.Fault(test::ServerPath(*file), c.onA);
        b.Fault(test::ServerPath(*file), c.onB);
        test::TestContainer owner(Temp(), c.oneHost ? std::vector<std::string>{a.Base() + "/"} : Hosts());
        DownloadWorker worker(&owner, std::make_shared<DownloadPipe>());
        // Set before Start, because the worker thread reads it once it runs.
        worker.TimeOut = 200;
        ASSERT_TRUE(worker.Start());
        Give(worker, file);
        ASSERT_TRUE(owner.WaitFor(c.success ? Type::FileSuccess : Type::FileError));
        EXPECT_EQ(a.Hits(test::ServerPath(*file)), c.hitsA);
        EXPECT_EQ(b.Hits(test::ServerPath(*file)), c.hitsB);
        if (c.success) {
            auto ok = owner.Of(Type::FileSuccess).at(0);
            EXPECT_EQ(ok.fileSize, static_cast<int64_t>(body.size()));
            // False after a real download, whose bytes have already gone out as UpdateSize
            // messages. It is true when a temp file is used without a request.
            EXPECT_FALSE(ok.isUpdateSize);
            EXPECT_EQ(test::ReadFile(test::TempFileOf(Temp(), *file)), body);
            EXPECT_TRUE(owner.Of(Type::FileError).empty());
        } else {
            auto bad = owner.Of(Type::FileError);
            // However many attempts failed, the owner hears of the file once.
            ASSERT_EQ(bad.size(), 1u);
            EXPECT_NE(bad[0].errorString.find(c.error), std::string::npos) << bad[0].errorString;
            EXPECT_EQ(bad[0].Url, file);
            // Only a complete body that fails its check leaves its file.
            EXPECT_EQ(fs::exists(test::TempFileOf(Temp(), *file)), std::string(c.error) == "md5 checkError");
        }
        // The worker must have let go of the file by the time its result can be seen.
        EXPECT_FALSE(worker.HasTask());
    }
}

TEST_F(DownloadWorkerTest, NextFileStartsAgainAtTheFirstHost) {
    const std::string body = test::Bytes(5000);
    auto bad = test::MakeFile("bad.motor3d.bytes", body);
    auto good = test::MakeFile("good.motor3d.bytes", body);
    Serve(*good, body);  // bad is on no host
    test::TestContainer owner(Temp(), Hosts());
    DownloadWorker worker(&owner, std::make_shared<DownloadPipe>());
    ASSERT_TRUE(worker.Start());
    Give(worker, bad);
    ASSERT_TRUE(owner.WaitFor(Type::FileError));
    // The second file is handed over only after the first has been given up, so the two do not
    // overlap.
    Give(worker, good);
    ASSERT_TRUE(owner.WaitFor(Type::FileSuccess));
    EXPECT_EQ(a.Hits(test::ServerPath(*bad)), 3);
    EXPECT_EQ(b.Hits(test::ServerPath(*bad)), 3);
    // One hit on a and none on b: the order of hosts begins anew with each file.
    EXPECT_EQ(a.Hits(test::ServerPath(*good)), 1);
    EXPECT_EQ(b.Hits(test::ServerPath(*good)), 0);
}

TEST_F(DownloadWorkerTest, TheNextFileIsTakenAndRequestedBeforeTheFileBeforeItIsReported) {
    // The next file's request goes out while the finished one is closed,
    // rests and is hashed: when the first file's success is pushed, the
    // worker already holds the second.
    const std::string body1 = test::Bytes(300000, 21), body2 = test::Bytes(7000, 22);
    auto first = test::MakeFile("first.motor3d.bytes", body1);
    auto second = test::MakeFile("second.motor3d.bytes", body2);
    Serve(*first, body1);
    Serve(*second, body2);
    // Holding the first response keeps that download open while the second file is put in the
    // mailbox.
    a.Fault(test::ServerPath(*first), HttpFault::Hold);
    test::TestContainer owner(Temp(), {a.Base() + "/"});
    DownloadWorker worker(&owner, std::make_shared<DownloadPipe>());
    std::shared_ptr<IURL> heldAtFirstReport;
    // Runs as the worker pushes the message, so it records what the worker holds at that moment.
    // Looking at CurUrl after the wait would be too late.
    owner.onPush = [&](const WorkerMessage& m) {
        if (m.typ == Type::FileSuccess && m.Url == first) heldAtFirstReport = worker.CurUrl();
    };
    ASSERT_TRUE(worker.Start());
    Give(worker, first);
    // A held request shows that the worker has taken the first file out, so the mailbox is free
    // for the second.
    ASSERT_TRUE(a.WaitHeld(1));
    Give(worker, second);
    a.Release(test::ServerPath(*first));
    ASSERT_TRUE(test::WaitUntil([&] {
        // Of looks only at messages already taken in, so each check drains the queue first.
        owner.Drain();
        return owner.Of(Type::FileSuccess).size() == 2;
    }));
    EXPECT_EQ(heldAtFirstReport, second);
    const auto done = owner.Of(Type::FileSuccess);
    EXPECT_EQ(done[0].Url, first);
    EXPECT_EQ(done[1].Url, second);
    EXPECT_EQ(done[0].fileSize, static_cast<int64_t>(body1.size()));
    EXPECT_EQ(test::ReadFile(test::TempFileOf(Temp(), *first)), body1);
    EXPECT_EQ(test::ReadFile(test::TempFileOf(Temp(), *second)), body2);
    EXPECT_EQ(a.Hits(test::ServerPath(*second)), 1);
    EXPECT_TRUE(owner.Of(Type::FileError).empty());
}

TEST_F(DownloadWorkerTest, CompleteTempFileIsUsedWithoutARequest) {
    // A temp file saves the request only if its MD5 can be checked and matches. The last case has
    // a perfect temp file but no MD5 to compare it with, so the file is fetched all the same.
    struct Case {
        const char* name;
        bool withMd5;
        bool tempMatches;
        int hits;
        bool isUpdateSize;
    } cases[] = {
        {"matching temp file", true, true, 0, true},
        {"stale temp file", true, false, 1, false},
        {"no MD5: always fetched", false, true, 1, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string body = test::Bytes(30000, 7 + n);
        auto file = test::MakeFile("temp" + std::to_string(n++) + ".motor3d.bytes", body, c.withMd5);
        Serve(*file, body);
        test::TestContainer owner(Temp(), Hosts());
        {
            // The inner scope closes the stream, so all bytes are on disk before the worker looks
            // at the file. The stale version holds the first 100 of 30000 bytes.
            std::ofstream out(test::TempFileOf(Temp(), *file), std::ios::binary);
            out << (c.tempMatches ? body : body.substr(0, 100));
        }
        DownloadWorker worker(&owner, std::make_shared<DownloadPipe>());
        ASSERT_TRUE(worker.Start());
        Give(worker, file);
        ASSERT_TRUE(owner.WaitFor(Type::FileSuccess));
        auto ok = owner.Of(Type::FileSuccess).at(0);
        EXPECT_EQ(ok.fileSize, static_cast<int64_t>(body.size()));
        EXPECT_EQ(ok.isUpdateSize, c.isUpdateSize);
        EXPECT_EQ(a.Hits(test::ServerPath(*file)) + b.Hits(test::ServerPath(*file)), c.hits);
        // In the stale case this also shows that the download replaced the old bytes instead of
        // being added after them.
        EXPECT_EQ(test::ReadFile(test::TempFileOf(Temp(), *file)), body);
    }
}

// One MiB at 256 KiB per second takes 4 s of the manual clock, so the test checks the pace without
// waiting that long.
TEST_F(DownloadWorkerTest, SpeedLimitHoldsWithinTenPercent) {
    const std::string body = StartLimitedRead("limited.motor3d.bytes", 1 << 20, 3);
    test::TestContainer& owner = *owner_;
    ASSERT_TRUE(owner.WaitFor(Type::FileSuccess, 60));
    int64_t bytes = 0, ms = 0, samples = 0;
    for (const TaskSpeedInfo& info : SpeedSamples()) {
        bytes += info.DownloadSize;
        ms += info.EndTime - info.StartTime;
        ++samples;
    }
    EXPECT_EQ(bytes, static_cast<int64_t>(body.size()));
    EXPECT_GE(samples, 3);
    // Guards the division below.
    ASSERT_GT(ms, 0);
    const double rate = static_cast<double>(bytes) * 1000.0 / static_cast<double>(ms);
    // For example, 1048576 bytes in 4000 ms give 262144 bytes per second; about 235930 to 288358
    // is accepted.
    EXPECT_NEAR(rate, 262144.0, 262144.0 * 0.10) << bytes << " bytes in " << ms << " ms";
    // Progress went out about every 300 ms of the clock, so ~13 reports for 4 s.
    const auto reports = owner.Of(Type::UpdateSize);
    // The bounds leave three reports of room on either side of the expected 13.
    EXPECT_GE(reports.size(), 10u);
    EXPECT_LE(reports.size(), 16u);
    int64_t reported = 0;
    for (auto& r : reports) reported += r.fileSize;
    EXPECT_EQ(reported, static_cast<int64_t>(body.size()));
}

TEST_F(DownloadWorkerTest, ALimitChangedDuringTheReadTakesHoldForTheRestOfTheFile) {
    StartLimitedRead("raised.motor3d.bytes", 4 << 20, 5);
    // Raising the limit before the first progress message could let the whole file run at the new
    // limit, and the change during a read would go untested.
    ASSERT_TRUE(owner_->WaitFor(Type::UpdateSize, 60));  // the read is under way
    pipe_->SetSpeedLimit(1024 * 1024);
    ASSERT_TRUE(owner_->WaitFor(Type::FileSuccess, 60));
    const std::vector<TaskSpeedInfo> samples = SpeedSamples();
    // At the old limit the file takes 16 s of the clock; at the new one it
    // ends in about 4 s, and every whole second after the first runs at it.
    ASSERT_GE(samples.size(), 3u);
    // A sample covers about a second, so a read that stayed at the old limit would give some 16
    // samples and fail here.
    ASSERT_LE(samples.size(), 7u);
    // The last sample may cover only part of a second, so the one before it is measured. With at
    // least three samples this is never the first, which may still hold bytes read at the old
    // limit.
    const TaskSpeedInfo& late = samples[samples.size() - 2];
    ASSERT_GT(late.EndTime, late.StartTime);
    const double rate = static_cast<double>(late.DownloadSize) * 1000.0 / static_cast<double>(late.EndTime - late.StartTime);
    EXPECT_NEAR(rate, 1048576.0, 1048576.0 * 0.10);
}

TEST_F(DownloadWorkerTest, PauseDeletesThePartialFileAndGivesTheFileBack) {
    auto clock = std::make_shared<test::ManualDownloadClock>();
    const std::string body = test::Bytes(2 << 20, 4);
    auto file = test::MakeFile("paused.motor3d.bytes", body);
    Serve(*file, body);
    test::TestContainer owner(Temp(), Hosts());
    auto pipe = std::make_shared<DownloadPipe>();
    // At this limit 2 MiB last 8 s of the clock, which leaves room to pause in the middle of the
    // read.
    pipe->SetSpeedLimit(256 * 1024);
    DownloadWorker worker(&owner, pipe, clock);
    ASSERT_TRUE(worker.Start());
    Give(worker, file);
    // Progress has been reported, so there is a partial file for the pause to delete.
    ASSERT_TRUE(owner.WaitFor(Type::UpdateSize, 60));
    owner.pause = true;
    ASSERT_TRUE(owner.WaitFor(Type::ReturnUrl));
    EXPECT_EQ(owner.Of(Type::ReturnUrl).at(0).Url, file);
    EXPECT_FALSE(fs::exists(test::TempFileOf(Temp(), *file)));
    EXPECT_TRUE(owner.Of(Type::FileSuccess).empty());
    EXPECT_FALSE(pipe->IsWorking());

    owner.pause = false;
    // The worker gave the file back and no longer holds it, so it has to be handed over again.
    Give(worker, file);
    ASSERT_TRUE(owner.WaitFor(Type::FileSuccess, 60));
    EXPECT_EQ(test::ReadFile(test::TempFileOf(Temp(), *file)), body);
    // One request before the pause and one after it, both to the first host. The pause is not
    // treated as a failure that moves on to the next host.
    EXPECT_EQ(a.Hits(test::ServerPath(*file)), 2);
}

TEST_F(DownloadWorkerTest, PausingWhileTheResponseIsAwaitedLeavesNoTempFile) {
    // The temp file is created while the request is on its way.
    const std::string body = test::Bytes(5000, 9);
    auto file = test::MakeFile("held.motor3d.bytes", body);
    Serve(*file, body);
    a.Fault(test::ServerPath(*file), HttpFault::Hold);
    test::TestContainer owner(Temp(), Hosts());
    DownloadWorker worker(&owner, std::make_shared<DownloadPipe>());
    ASSERT_TRUE(worker.Start());
    Give(worker, file);
    ASSERT_TRUE(a.WaitHeld(1));
    // Without this wait the check after the pause could pass simply because the temp file had not
    // been created yet.
    ASSERT_TRUE(test::WaitUntil([&] { return fs::exists(test::TempFileOf(Temp(), *file)); }, 10));
    owner.pause = true;
    ASSERT_TRUE(owner.WaitFor(Type::ReturnUrl));
    EXPECT_FALSE(fs::exists(test::TempFileOf(Temp(), *file)));
    // The fault is cleared before the held response is let go, so that the next request for the
    // same path is not held as well.
    a.ClearFaults();
    a.ReleaseAll();
    owner.pause = false;
    Give(worker, file);
    ASSERT_TRUE(owner.WaitFor(Type::FileSuccess));
    EXPECT_EQ(test::ReadFile(test::TempFileOf(Temp(), *file)), body);
}

TEST_F(DownloadWorkerTest, EndingHandsAMailboxFileBackAsAMessageAndEndIsLast) {
    const std::string body = test::Bytes(1000);
    auto file = test::MakeFile("mailbox.motor3d.bytes", body);
    file->SetFileState(VFile::State::Downloading);  // as its owner set it on the main thread
    test::TestContainer owner(Temp(), Hosts());
    // Paused before it starts, the worker leaves the file in the mailbox.
    owner.pause = true;
    DownloadWorker worker(&owner, std::make_shared<DownloadPipe>());
    ASSERT_TRUE(worker.Start());
    Give(worker, file);
    // The end flag is set before the pause is lifted; the other way round, the worker could take
    // the file and begin to download it.
    owner.workEnd = true;
    owner.pause = false;
    ASSERT_TRUE(owner.WaitFor(Type::End));
    ASSERT_TRUE(test::WaitUntil([&] { return !worker.IsThreadAlive(); }));
    owner.Drain();
    // Exactly two messages, in this order: the owner gets its file back before it hears that the
    // worker has ended.
    ASSERT_EQ(owner.seen.size(), 2u);
    EXPECT_EQ(owner.seen[0].typ, Type::ReturnUrl);
    EXPECT_EQ(owner.seen[0].Url, file);
    EXPECT_EQ(owner.seen[1].typ, Type::End);
    // The worker thread changed no state; the owner does that from the message.
    EXPECT_EQ(file->FileState(), VFile::State::Downloading);
    EXPECT_FALSE(worker.IsRun());
}

TEST_F(DownloadWorkerTest, StopOnTheMainThreadResetsItsFilesToNone) {
    auto file = test::MakeFile("stopped.motor3d.bytes", "x");
    file->SetFileState(VFile::State::Downloading);
    test::TestContainer owner(Temp(), Hosts());
    // The pause keeps the file from being requested, so the state change below can only come from
    // Stop.
    owner.pause = true;
    DownloadWorker worker(&owner, std::make_shared<DownloadPipe>());
    ASSERT_TRUE(worker.Start());
    Give(worker, file);
    worker.Stop();
    // Checked before Join: Stop sets the state itself before it returns and needs no message to
    // the owner, unlike the ending through workEnd.
    EXPECT_EQ(file->FileState(), VFile::State::None);
    worker.Join();
    EXPECT_FALSE(worker.IsThreadAlive());
}

TEST_F(DownloadWorkerTest, RestartJoinsTheOldThreadSoOneLoopWritesTheTempFile) {
    auto clock = std::make_shared<test::ManualDownloadClock>();
    const std::string body = test::Bytes(1 << 20, 5);
    auto file = test::MakeFile("restart.motor3d.bytes", body);
    Serve(*file, body);
    test::TestContainer owner(Temp(), Hosts());
    auto pipe = std::make_shared<DownloadPipe>();
    pipe->SetSpeedLimit(512 * 1024);
    DownloadWorker worker(&owner, pipe, clock);
    ASSERT_TRUE(worker.Start());
    for (int i = 0; i < 5; ++i) {
        Give(worker, file);
        // Makes sure that the worker has taken the file, so that Stop interrupts a task and not
        // just an idle loop.
        ASSERT_TRUE(test::WaitUntil([&] { return worker.CurUrl() != nullptr; }));
        worker.Stop();
        ASSERT_TRUE(worker.Start());  // joins the thread that was reading
    }
    owner.Drain();
    // None of the five interrupted rounds may report success, so the single success below belongs
    // to the last hand-over.
    EXPECT_TRUE(owner.Of(Type::FileSuccess).empty());
    Give(worker, file);
    ASSERT_TRUE(owner.WaitFor(Type::FileSuccess, 60));
    EXPECT_EQ(owner.Of(Type::FileSuccess).size(), 1u);
    EXPECT_EQ(test::ReadFile(test::TempFileOf(Temp(), *file)), body);
    // The first start and five restarts.
    EXPECT_EQ(worker.StartCount(), 6);
}

TEST_F(DownloadWorkerTest, NoHostFailsAtOnce) {
    auto file = test::MakeFile("nohost.motor3d.bytes", "x");
    // With an empty host list there is nowhere to send a request, so the error comes from the
    // worker itself and not from a server.
    test::TestContainer owner(Temp(), {});
    DownloadWorker worker(&owner, std::make_shared<DownloadPipe>());
    ASSERT_TRUE(worker.Start());
    Give(worker, file);
    ASSERT_TRUE(owner.WaitFor(Type::FileError));
    EXPECT_EQ(owner.Of(Type::FileError).at(0).errorString, "no download host");
}

TEST_F(DownloadWorkerTest, AFullDeviceFailsOnceAsOutOfSpaceAndLeavesNoPartialFile) {
    const std::string body = test::Bytes(200000, 3);
    auto file = test::MakeFile("full.motor3d.bytes", body);
    Serve(*file, body);
    // The device fills up after the first 64 KiB of the file.
    std::atomic<size_t> written{0};
    core::DiskWrite::SetFaultHook([&](const std::string& path, size_t n) {
        // Writes outside the temp folder go through untouched and are not counted.
        if (path.find("DownloadTemp") == std::string::npos) return 0;
        // fetch_add returns the old total, so adding n gives the total with this write. After
        // 60000 bytes, a write of 10000 makes 70000, which is over 65536 and is refused. Refused
        // writes are counted too, so the device stays full.
        return written.fetch_add(n) + n > 65536 ? ENOSPC : 0;
    });
    test::TestContainer owner(Temp(), Hosts());
    DownloadWorker worker(&owner, std::make_shared<DownloadPipe>());
    ASSERT_TRUE(worker.Start());
    Give(worker, file);
    ASSERT_TRUE(owner.WaitFor(Type::FileError));
    core::DiskWrite::SetFaultHook(nullptr);
    const auto bad = owner.Of(Type::FileError);
    // Unlike a network fault, which is retried on each host, a full disk ends the file at the
    // first attempt.
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_NE(bad[0].errorString.find("out of space"), std::string::npos) << bad[0].errorString;
    EXPECT_EQ(a.Hits(test::ServerPath(*file)) + b.Hits(test::ServerPath(*file)), 1) << "no other host is tried";
    EXPECT_FALSE(fs::exists(test::TempFileOf(Temp(), *file)));
}

TEST_F(DownloadWorkerTest, BundleNamesThatAUrlCannotCarryAsTheyAreAreFetchedEncoded) {
    int n = 0;
    // In a URL '#' and '?' would cut the path short and '%' would start an escape, while a space
    // and bytes outside ASCII may not appear as they are.
    for (const char* name : {"standard assets/a b.motor3d.bytes", "odd/a#b.motor3d.bytes", "odd/100%.motor3d.bytes",
                             "odd/why?.motor3d.bytes", "odd/\xE4\xB8\xAD.motor3d.bytes"}) {
        SCOPED_TRACE(name);
        const std::string body = test::Bytes(3000 + n, n);
        ++n;
        auto file = test::MakeFile(name, body);
        Serve(*file, body);
        test::TestContainer owner(Temp(), Hosts());
        DownloadWorker worker(&owner, std::make_shared<DownloadPipe>());
        ASSERT_TRUE(worker.Start());
        Give(worker, file);
        ASSERT_TRUE(owner.WaitFor(Type::FileSuccess));
        // The path is looked up under its plain name, so a hit means that the encoded request was
        // decoded back to exactly that name.
        EXPECT_EQ(a.Hits(test::ServerPath(*file)), 1) << "the server saw the name itself";
        EXPECT_EQ(test::ReadFile(test::TempFileOf(Temp(), *file)), body);
    }
}

}  // namespace
