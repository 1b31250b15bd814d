/*
 * Runs the download centre against a loopback HTTP server and checks its two ways of fetching
 * files: single requests through the background group, and named batch queues. Tests create files
 * with known contents, hand them over, then step frames until the file states, callbacks or gates
 * show the expected result. Workers run on their own threads, so tests wait on conditions with a
 * time limit instead of counting frames, except where the frame count is the point. State changes
 * arrive through the shared VFileCache, and a manual clock makes throttled transfers quick.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "DownloadTestSupport.h"
#include "content/DownloadCenter.h"
#include "content/VFileCache.h"
#include "support/EngineFixture.h"
#include "support/LoopbackHttpServer.h"

namespace {

using namespace vaskor;
using namespace vaskor::content;
using test::HttpFault;
using State = VFile::State;
namespace fs = std::filesystem;

// Most tests use this local centre, not the process-wide instance, so each starts with fresh
// queues, gates and workers. The file cache is still shared, which is why the subscription has to
// be undone.
class DownloadCenterTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        center = std::make_unique<DownloadCenter>();
        center->SetClock(clock);
        center->Init(Temp(), std::vector<std::string>{server.Base()});
        // Records each state change in arrival order, so a test can check sequence as well as
        // final state.
        sub = VFileCache::Instance().Subscribe([this](VFile& f, State old) { events.push_back({f.Path(), old, f.FileState()}); });
    }
    void TearDown() override {
        // The callback captures this fixture and writes to its event list, so it goes before the
        // centre is shut down and the members die.
        VFileCache::Instance().Unsubscribe(sub);
        center->Destroy();
        center.reset();
        EngineTest::TearDown();
    }
    std::string Temp() const { return (dir_.path() / "DownloadTemp").string(); }
    // The contents depend only on size and seed, so a test can rebuild the expected bytes with the
    // same two numbers instead of keeping a copy.
    std::shared_ptr<VFile> Served(const std::string& name, size_t size, uint32_t seed = 1) {
        const std::string body = test::Bytes(size, seed);
        auto f = test::MakeFile(name, body);
        server.Put(test::ServerPath(*f), body);
        return f;
    }
    // One frame of the game: the engine's frame, then the centre's step.
    void Step(double dt = 1.0 / 30.0) {
        Frame(dt);
        center->Update();
    }
    // Every poll runs a full frame, because worker reports take effect only when the centre is
    // updated. The limit is in real seconds, unlike the workers' clock.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 60) {
        return test::WaitUntil(
            [&] {
                Step();
                return done();
            },
            seconds);
    }
    std::vector<std::string> PathsThatReached(State s) const {
        std::vector<std::string> out;
        for (auto& e : events)
            if (e.now == s) out.push_back(e.path);
        return out;
    }
    BackgroundWorkerGroup& Group() { return *center->BackgroundWorkGroup(); }

    struct Event {
        std::string path;
        State old, now;
    };
    test::LoopbackHttpServer server;
    std::shared_ptr<test::ManualDownloadClock> clock = std::make_shared<test::ManualDownloadClock>();
    std::unique_ptr<DownloadCenter> center;
    std::vector<Event> events;
    uint64_t sub = 0;
};

TEST_F(DownloadCenterTest, GroupServesTheNewestRequestFirst) {
    auto a = Served("a.motor3d.bytes", 20000, 1);
    auto b = Served("b.motor3d.bytes", 20000, 2);
    EXPECT_TRUE(Group().IsSleep());
    center->AddFileRequest(a, false);
    center->AddFileRequest(b, false);
    ASSERT_NE(Group().Worker(), nullptr);
    // Two requests share one worker, started once. Neither has been handed out yet, since no frame
    // has run in between.
    EXPECT_EQ(Group().Worker()->StartCount(), 1);
    EXPECT_EQ(a->FileState(), State::InQueue);
    ASSERT_TRUE(PumpUntil([&] { return a->FileState() == State::InLocalTemp && b->FileState() == State::InLocalTemp; }))
        << VFileStateName(a->FileState()) << " " << VFileStateName(b->FileState()) << " waiting " << Group().WaitingCount()
        << " idle " << Group().IsIdle() << " sleep " << Group().IsSleep() << " wstate "
        << static_cast<int>(Group().Worker()->State()) << " hastask " << Group().Worker()->HasTask() << " alive "
        << Group().Worker()->IsThreadAlive() << " run " << Group().Worker()->IsRun() << " gate "
        << Group().DownloadGate()->IsOpen() << " starts " << Group().Worker()->StartCount() << "\n"
        << [&] {
               std::string all;
               for (auto& t : console_->AllTexts())
                   if (t.find("UpdateSize") == std::string::npos) all += t + "\n";
               return all;
           }();
    // File a was requested first but finishes second: the group takes the latest request from its
    // waiting list.
    EXPECT_EQ(PathsThatReached(State::InLocalTemp), (std::vector<std::string>{"b.motor3d.bytes", "a.motor3d.bytes"}));
    EXPECT_EQ(a->DownloadSize, 20000);
    // The temp file is named by a hash of the download path, so the helper computes the name.
    EXPECT_EQ(test::ReadFile(test::TempFileOf(center->TempPath(), *b)), test::Bytes(20000, 2));
    EXPECT_TRUE(console_->Contains("[DownloadCenter] Download:android/1/AssetBundles/a.motor3d.bytes"));
    EXPECT_TRUE(console_->Contains("[Download] Center Host:" + server.Base()));
}

TEST_F(DownloadCenterTest, BurstOfRequestsAllCompleteWithoutTheGroupIdlingEarly) {
    // Each completion races the hand-out of the next file; a group that went
    // idle with a file handed out would strand it (and sleep with it queued).
    std::vector<std::shared_ptr<VFile>> files;
    for (int i = 0; i < 30; ++i) files.push_back(Served("burst" + std::to_string(i) + ".motor3d.bytes", 2000, 50 + i));
    for (auto& f : files) center->AddFileRequest(f, false);
    ASSERT_TRUE(PumpUntil([&] {
        for (auto& f : files)
            if (f->FileState() != State::InLocalTemp) return false;
        return true;
    }));
    ASSERT_TRUE(PumpUntil([&] { return Group().IsIdle(); }));
    EXPECT_EQ(Group().WaitingCount(), 0u);
    // A single start over thirty files shows that the group did not sleep and restart between
    // them.
    EXPECT_EQ(Group().Worker()->StartCount(), 1);
}

TEST_F(DownloadCenterTest, GroupSleepsAfterTwentyIdleSecondsAndWakesOnTheNextRequest) {
    auto a = Served("a.motor3d.bytes", 5000, 1);
    auto c = Served("c.motor3d.bytes", 5000, 3);
    center->AddFileRequest(a, false);
    ASSERT_TRUE(PumpUntil([&] { return a->FileState() == State::InLocalTemp && Group().IsIdle(); }));
    // An idle group gives up its gate at once, long before it sleeps, so lower gates need not wait
    // for the sleep.
    EXPECT_FALSE(Group().DownloadGate()->IsOpen());
    DownloadWorker* worker = Group().Worker();
    // Frame time, not wall time: the group sleeps in the step that brings its
    // idle time to 20 s, not one step earlier.
    const float start = Group().IdleTime();
    int frames = 0;
    while (!Group().IsSleep() && frames < 100) {
        Step(0.25);
        ++frames;
    }
    ASSERT_TRUE(Group().IsSleep());
    // With a start of 0, sleep comes at frame 80: 80 * 0.25 = 20 reaches the limit, while 79 *
    // 0.25 = 19.75 does not. The loop bound of 100 leaves room and stops a group that never
    // sleeps.
    EXPECT_GE(start + 0.25f * static_cast<float>(frames), 20.0f);
    EXPECT_LT(start + 0.25f * static_cast<float>(frames - 1), 20.0f);
    // The thread ends in its own time after the group has gone to sleep, so this must be waited
    // for.
    ASSERT_TRUE(test::WaitUntil([&] { return !worker->IsThreadAlive(); }));
    EXPECT_TRUE(console_->Contains("[Download] Worker Stop"));

    center->AddFileRequest(c, false);
    EXPECT_FALSE(Group().IsSleep());
    // Waking reuses the same worker object and starts it a second time, so the pointer taken
    // before the sleep is still valid.
    EXPECT_EQ(Group().Worker(), worker);
    EXPECT_EQ(worker->StartCount(), 2);
    ASSERT_TRUE(PumpUntil([&] { return c->FileState() == State::InLocalTemp; }));
}

TEST_F(DownloadCenterTest, OnDemandRequestPausesTheBatchQueueUntilTheGroupIsIdle) {
    std::vector<std::shared_ptr<VFile>> batch;
    for (int i = 0; i < 3; ++i) batch.push_back(Served("batch" + std::to_string(i) + ".motor3d.bytes", 1 << 20, 10 + i));
    auto urgent = Served("urgent.motor3d.bytes", 64 * 1024, 99);
    auto queue = center->AddQueue("batch");
    std::optional<bool> ended;
    queue->OnQueueEnd = [&](const std::string& name, bool ok) {
        EXPECT_EQ(name, "batch");
        ended = ok;
    };
    // A new queue is registered during an update, so GetQueue finds it only after a step.
    Step();
    ASSERT_EQ(center->GetQueue("batch"), queue);
    queue->Pause();  // so the limit is on the pipe before the first byte
    ASSERT_TRUE(queue->Start(batch));
    // 1048576 bytes at 262144 bytes per second take 4 seconds of the test clock, long enough for
    // the urgent request to arrive in the middle of batch0.
    center->GetSpeedAdapter().ChangeMode(SpeedAdapter::Mode::Limit, 256 * 1024);
    queue->CancelPause();
    EXPECT_TRUE(queue->DownloadGate()->IsOpen());
    // batch0 is being read (4 s of the test clock); batch1 waits in the mailbox.
    ASSERT_TRUE(PumpUntil([&] { return batch[1]->FileState() == State::Downloading; }));
    ASSERT_EQ(batch[0]->FileState(), State::Downloading);

    // Any batch file handed out while the group's gate is open is a fault.
    int handedWhileGroupOpen = 0;
    // The callback refers to a local counter, so it has to be unsubscribed before this test
    // returns.
    auto watch = VFileCache::Instance().Subscribe([&](VFile& f, State) {
        if (f.FileState() == State::Downloading && f.Path().rfind("batch", 0) == 0 && Group().DownloadGate()->IsOpen())
            ++handedWhileGroupOpen;
    });
    center->AddFileRequest(urgent, false);
    EXPECT_TRUE(Group().DownloadGate()->IsOpen());
    EXPECT_FALSE(queue->DownloadGate()->IsOpen());
    // The queue's gate is shut by priority and not by its own wish. The request stays on, which
    // lets it reopen without being asked again.
    EXPECT_TRUE(queue->DownloadGate()->RequestOpen());
    Step();
    // Taken back from the mailbox; the file already being read goes on.
    EXPECT_EQ(batch[1]->FileState(), State::InQueue);
    EXPECT_EQ(batch[0]->FileState(), State::Downloading);
    ASSERT_TRUE(PumpUntil([&] { return urgent->FileState() == State::InLocalTemp && Group().IsIdle(); }));
    EXPECT_TRUE(queue->DownloadGate()->IsOpen());  // reopened in the same step the group went idle
    ASSERT_TRUE(PumpUntil([&] { return ended.has_value(); }));
    VFileCache::Instance().Unsubscribe(watch);
    EXPECT_TRUE(*ended);
    EXPECT_EQ(handedWhileGroupOpen, 0);
    EXPECT_EQ(queue->SuccessList().size(), 3u);
    for (auto& f : batch) EXPECT_EQ(f->FileState(), State::InLocalTemp) << f->Path();
    // One hit shows that batch1 was taken back before its worker asked the server for it, so
    // giving it up cost no transfer.
    EXPECT_EQ(server.Hits(test::ServerPath(*batch[1])), 1);
    // Three files of 1 << 20 bytes make 3 << 20, or 3145728, with nothing counted twice for the
    // file that was taken back.
    EXPECT_EQ(queue->AllDownSize(), 3 << 20);
    EXPECT_FALSE(queue->IsRuning());
    EXPECT_FALSE(queue->DownloadGate()->IsOpen());
}

TEST_F(DownloadCenterTest, PausedQueueTakesItsFileBackAndDownloadsItAgainOnResume) {
    auto big = Served("big.motor3d.bytes", 2 << 20, 5);
    auto queue = center->AddQueue("q");
    std::optional<bool> ended;
    queue->OnQueueEnd = [&](const std::string&, bool ok) { ended = ok; };
    Step();
    // Paused before Start: the worker runs but takes nothing until the limit
    // is on its pipe (entering the mode sets every pipe at once).
    queue->Pause();
    ASSERT_TRUE(queue->Start({big}));
    center->GetSpeedAdapter().ChangeMode(SpeedAdapter::Mode::Limit, 256 * 1024);
    Step();
    EXPECT_EQ(big->FileState(), State::InQueue);
    queue->CancelPause();
    // A size above zero proves that bytes have arrived, so the pause below interrupts a running
    // transfer and not a waiting one.
    ASSERT_TRUE(PumpUntil([&] { return big->DownloadSize > 0; }));
    queue->Pause();
    EXPECT_FALSE(queue->DownloadGate()->IsOpen());
    ASSERT_TRUE(PumpUntil([&] { return big->FileState() == State::InQueue; }));
    // Nothing of the partial download is kept: the size returns to zero and the temp file is gone,
    // so the resumed download starts from the beginning.
    EXPECT_EQ(big->DownloadSize, 0);
    EXPECT_FALSE(fs::exists(test::TempFileOf(center->TempPath(), *big)));
    queue->CancelPause();
    ASSERT_TRUE(PumpUntil([&] { return ended.has_value(); }));
    EXPECT_TRUE(*ended);
    EXPECT_EQ(big->FileState(), State::InLocalTemp);
    // One hit for the interrupted transfer and one for the complete one.
    EXPECT_EQ(server.Hits(test::ServerPath(*big)), 2);
    EXPECT_EQ(test::ReadFile(test::TempFileOf(center->TempPath(), *big)), test::Bytes(2 << 20, 5));
}

TEST_F(DownloadCenterTest, AFileThatFailsElsewhereDoesNotHoldTheGroupAndItsGate) {
    auto queued = Served("queued.motor3d.bytes", 3000, 1);
    // This file is never put on the server. Its states are set by hand to play the part of another
    // downloader.
    auto other = test::MakeFile("other.motor3d.bytes", "x");
    auto queue = center->AddQueue("waits");
    std::optional<bool> ended;
    queue->OnQueueEnd = [&](const std::string&, bool ok) { ended = ok; };
    Step();
    center->AddFileRequest(other, false);
    ASSERT_TRUE(queue->Start({queued}));
    EXPECT_FALSE(queue->DownloadGate()->IsOpen());  // the group is busy
    other->SetFileState(State::Downloading);        // someone else took it first
    Step();
    EXPECT_TRUE(console_->Contains("[Download] BackgroundWorkerGroup 任务被抢占:other.motor3d.bytes"));
    EXPECT_EQ(Group().WaitOthersCount(), 1u);
    other->SetFileState(State::DownloadError);  // ...and failed there
    // No step runs between the failure and these checks, so the group must react inside the state
    // change itself, and the queue's gate opens at the same moment.
    EXPECT_EQ(Group().WaitOthersCount(), 0u);
    EXPECT_TRUE(Group().IsIdle());
    EXPECT_TRUE(queue->DownloadGate()->IsOpen());
    ASSERT_TRUE(PumpUntil([&] { return ended.has_value(); }));
    EXPECT_TRUE(*ended);
}

TEST_F(DownloadCenterTest, MessagesAreDrainedWithAPerFrameBound) {
    // Group: 101 a frame, and a frame that leaves messages counts no idle time.
    auto local = test::MakeFile("local.motor3d.bytes", "x", true, State::InLocal);
    center->AddFileRequest(local, false);  // wakes the group, which finds nothing to do
    ASSERT_TRUE(Group().IsIdle());
    for (int i = 0; i < 150; ++i) Group().PushMessage(WorkerMessage::Log(nullptr, "m"));
    Step(0.25);
    // 150 messages less 101 handled leave 49. The next frame handles those and is the first to
    // count its 0.25 s as idle.
    EXPECT_EQ(Group().PendingMessages(), 49u);
    EXPECT_EQ(Group().IdleTime(), 0.0f);
    Step(0.25);
    EXPECT_EQ(Group().PendingMessages(), 0u);
    EXPECT_EQ(Group().IdleTime(), 0.25f);

    // Queue: 21 a frame.
    auto queue = center->AddQueue("drain");
    Step();
    for (int i = 0; i < 30; ++i) queue->PushMessage(WorkerMessage::Log(nullptr, "q"));
    console_->Clear();
    center->Update();
    // 30 messages less 21 handled leave 9 for the next update.
    EXPECT_EQ(queue->PendingMessages(), 9u);
    EXPECT_EQ(console_->Count("[Download] OnlyLog Url:"), 21u);
    center->Update();
    EXPECT_EQ(queue->PendingMessages(), 0u);
    EXPECT_EQ(console_->Count("[Download] Log:q"), 30u);
}

TEST_F(DownloadCenterTest, QueueEdgeCases) {
    // All local: ends at once with success, no worker.
    auto l1 = test::MakeFile("l1.motor3d.bytes", "x", true, State::InLocal);
    auto l2 = test::MakeFile("l2.motor3d.bytes", "y", true, State::InLocal);
    auto done = center->AddQueue("done");
    std::vector<std::pair<int, int>> steps;
    std::optional<bool> ended;
    done->OnQueueEnd = [&](const std::string&, bool ok) { ended = ok; };
    EXPECT_TRUE(done->Start({l1, l2}));
    // Already set with no step in between: the end callback runs inside Start when there is
    // nothing to download, so it must be assigned before Start.
    EXPECT_EQ(ended, std::optional<bool>(true));
    EXPECT_TRUE(done->Workers().empty());
    EXPECT_FALSE(done->IsRuning());

    // Some local: a step before any download; a failing file ends the queue with false.
    auto missing = test::MakeFile("missing.motor3d.bytes", "z");  // on no host
    auto mixed = center->AddQueue("mixed");
    center->RemoveQueue("mixed");  // not registered yet: ignored
    Step();
    ASSERT_EQ(center->GetQueue("mixed"), mixed);
    ended.reset();
    mixed->OnQueueStep = [&](int s, int f) { steps.push_back({s, f}); };
    mixed->OnQueueEnd = [&](const std::string&, bool ok) { ended = ok; };
    ASSERT_TRUE(mixed->Start({l1, missing}));
    // The step for the local file is also reported from within Start, giving 1 success and 0
    // failures before the worker has delivered anything.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), std::make_pair(1, 0));
    ASSERT_TRUE(PumpUntil([&] { return ended.has_value(); }));
    EXPECT_FALSE(*ended);
    EXPECT_EQ(steps.back(), std::make_pair(1, 1));
    EXPECT_EQ(missing->FileState(), State::DownloadError);
    // A file the server does not have is asked for three times on the single host before it counts
    // as failed.
    EXPECT_EQ(server.Hits(test::ServerPath(*missing)), 3);

    // Removing drops the queue and its gate at the next update.
    const size_t gates = center->GetGateController().gateList().size();
    center->RemoveQueue("mixed");
    Step();
    EXPECT_EQ(center->GetQueue("mixed"), nullptr);
    EXPECT_EQ(center->GetGateController().gateList().size(), gates - 1);
}

TEST_F(DownloadCenterTest, BatchesOneAfterAnotherGiveTheSameResultsOnOneKeptThread) {
    // The centre's worker loops take a parked thread; the clock's mailbox wait
    // lasts a minute unless the queue wakes its worker (a new file, the end).
    center->Destroy();
    center = std::make_unique<DownloadCenter>();
    center->SetClock(std::make_shared<test::WakeOnlyClock>());
    center->Init(Temp(), std::vector<std::string>{server.Base()});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::shared_ptr<VFile>> files;
        for (int i = 0; i < 3; ++i)
            files.push_back(Served("r" + std::to_string(round) + "_" + std::to_string(i) + ".motor3d.bytes", 90000 + i, 10 * round + i));
        auto missing = test::MakeFile("r" + std::to_string(round) + "_missing.motor3d.bytes", "z");
        // The failing file goes second, so the queue has to carry on after an error. The steps run
        // (1,0), (1,1), (2,1), (3,1), and the failure still makes the final result false.
        files.insert(files.begin() + 1, missing);
        auto queue = center->AddQueue("round" + std::to_string(round));
        std::vector<std::pair<int, int>> steps;
        std::optional<bool> ended;
        queue->OnQueueStep = [&](int s, int f) { steps.push_back({s, f}); };
        queue->OnQueueEnd = [&](const std::string&, bool ok) { ended = ok; };
        Step();
        ASSERT_TRUE(queue->Start(files));
        ASSERT_TRUE(PumpUntil([&] { return ended.has_value(); }, 30));
        EXPECT_FALSE(*ended);
        EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {2, 1}, {3, 1}}));
        EXPECT_EQ(missing->FileState(), State::DownloadError);
        EXPECT_EQ(server.Hits(test::ServerPath(*missing)), 3);
        for (int i = 0; i < 4; ++i) {
            if (files[i] == missing) continue;
            EXPECT_EQ(files[i]->FileState(), State::InLocalTemp);
            EXPECT_EQ(files[i]->DownloadSize, files[i]->FileSize());
            EXPECT_EQ(test::ReadFile(test::TempFileOf(center->TempPath(), *files[i])).size(),
                      static_cast<size_t>(files[i]->FileSize()));
        }
        // The sizes are 90000, 90001 and 90002, so the total is 270003; the missing file adds
        // nothing.
        EXPECT_EQ(queue->AllDownSize(), 3 * 90000 + 0 + 1 + 2);
        center->RemoveQueue(queue->Name());
        Step();
    }
    // Two rounds, each with its own queue, leave one thread in the pool: the second worker took
    // over the thread parked by the first.
    EXPECT_EQ(center->Threads()->ThreadCount(), 1u);
}

TEST_F(DownloadCenterTest, IsAProcessWideSingleton) {
    // Drops whatever instance an earlier user may have left, so the checks below see a new one.
    DownloadCenter::DestroyInstance();
    EXPECT_EQ(DownloadCenter::Instance().BackgroundWorkGroup(), nullptr);  // groups come with Init
    EXPECT_EQ(DownloadCenter::Instance().GetSpeedAdapter().mode(), SpeedAdapter::Mode::None);
    DownloadCenter::Instance().SetClock(clock);
    DownloadCenter::Instance().Init(Temp(), std::vector<std::string>{server.Base()});
    // Every later use reaches the instance that was initialised.
    EXPECT_NE(DownloadCenter::Instance().BackgroundWorkGroup(), nullptr);
    EXPECT_EQ(DownloadCenter::Instance().TempPath(), Temp());
    // Destroy shuts the centre down, and DestroyInstance then drops the object, so the next call
    // to Instance builds a new one.
    DownloadCenter::Instance().Destroy();
    DownloadCenter::DestroyInstance();
    EXPECT_EQ(DownloadCenter::Instance().BackgroundWorkGroup(), nullptr) << "a new start begins uninitialised";
    DownloadCenter::DestroyInstance();
}

TEST_F(DownloadCenterTest, HostsGetOneSlashAndTheListIsReplacedWhole) {
    DownloadCenter c;
    c.Init(Temp(), std::vector<std::string>{"http://a", "http://b/"});
    HostListPtr before = c.CNDList();
    // A host without a trailing slash gains one and a host that has it is left alone, so a
    // download path can be appended directly.
    EXPECT_EQ(*before, (HostList{"http://a/", "http://b/"}));
    auto q = c.AddQueue("x");
    EXPECT_EQ(*q->Hosts(), (HostList{"http://a/", "http://b/"}));
    DownloadCenter empty;
    empty.Init(Temp(), std::nullopt);
    // Cleared so that the message can only come from the queue added next.
    console_->Clear();
    empty.AddQueue("y");
    EXPECT_TRUE(console_->Contains("DownloadQueue hosts is empty"));
}

}  // namespace
