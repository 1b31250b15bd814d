/*
 * Follows requested bundles through download, the move out of the temp folder and the answer to
 * waiting callbacks. Sync returns true when the bundle and its dependencies are local and
 * otherwise queues files and, given a callback, registers a request under its key. Update carries
 * out a limited number of moves and then walks the registered progress trackers. Some tests let
 * the server deliver and step frames until the result is there; others put a file in the temp
 * folder with ArriveInTemp and call Update by hand, which makes the count of moves exact.
 */
#include <gtest/gtest.h>

#include "OnDemandFixture.h"
#include "content/VFileLocalInfo.h"

namespace {

using namespace vaskor;
using content::FileSync;
using content::SyncResult;
using content::VFile;
using State = VFile::State;

// Adds a recorder to the on-demand fixture. Answers of all keys go into one list, so their order
// can be compared.
class FileSyncTest : public test::OnDemandTest {
protected:
    // One entry per callback call, in call order.
    struct Answer {
        std::string key;
        SyncResult result;
        int64_t userData;
        // What the test wants to know at the moment of the answer.
        bool uiLogged;
        // The state of ui at that moment, whichever bundle was asked for.
        State uiState;
    };
    // The log and the file state are read inside the callback because a look after StepUntil would
    // show only the final state, not whether the log line came before the answer.
    content::SyncCallback Recorder(const std::string& key) {
        return [this, key](SyncResult r, const core::CallArg& ud) {
            bool logged = false;
            if (auto list = content::VFileLocalInfo().GetRecordList())
                for (auto& rec : *list) logged |= rec->m_ABPath == "ui.motor3d.bytes";
            // get_if gives null when the argument holds another type, and -1 is recorded then.
            const int64_t* v = std::get_if<int64_t>(&ud.value());
            answers.push_back({key, r, v ? *v : -1, logged, File("ui.motor3d.bytes")->FileState()});
        };
    }
    std::vector<Answer> answers;
};

TEST_F(FileSyncTest, PendingRequestsAreAnsweredNewestFirstAfterTheLogLineIsWritten) {
    WriteStandardSet();
    StartContent({"ui.motor3d.bytes", "common.motor3d.bytes"});
    auto& fs = FileSync::Instance();
    EXPECT_FALSE(fs.Sync("ui.motor3d.bytes", "first", Recorder("first"), 1));
    EXPECT_FALSE(fs.Sync("ui.motor3d.bytes", "second", Recorder("second"), 2));
    EXPECT_FALSE(fs.Sync("common.motor3d.bytes", "third", Recorder("third"), 3));
    // Requests are counted, not files: two of the three wait for the same bundle.
    EXPECT_EQ(fs.PendingRequests(), 3u);
    ASSERT_TRUE(StepUntil([&] { return answers.size() == 3; }));
    // "third" waits only for common and fx, so it may come first; the two ui
    // requests come newest first, each after ui's log line was written.
    std::vector<std::string> uiKeys;
    for (auto& a : answers) {
        EXPECT_EQ(a.result, SyncResult::Success);
        if (a.key != "third") {
            uiKeys.push_back(a.key);
            EXPECT_TRUE(a.uiLogged) << a.key;
            EXPECT_EQ(a.uiState, State::InLocal);
        }
    }
    EXPECT_EQ(uiKeys, (std::vector<std::string>{"second", "first"}));
    // The sum is 1 + 2 + 3 in whatever order the answers came, so "third" may stand anywhere.
    EXPECT_EQ(answers[0].userData + answers[1].userData + answers[2].userData, 6);
    EXPECT_EQ(fs.PendingRequests(), 0u);
    // Now everything is local: a new request answers true and is never called.
    EXPECT_TRUE(fs.Sync("ui.motor3d.bytes", "late", Recorder("late")));
    // A frame in which a wrongly registered request would be answered.
    Step();
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(FileSyncTest, AFailedDependencyAnswersAtOnceWhileTheOtherDownloadGoesOn) {
    WriteStandardSet();
    StartContent({"ui.motor3d.bytes", "common.motor3d.bytes"});
    server.Fault("/" + File("common.motor3d.bytes")->DownloadPath(), test::HttpFault::NotFound);
    // The delay keeps ui on its way while the missing common fails, so the two events cannot swap.
    server.Fault("/" + File("ui.motor3d.bytes")->DownloadPath(), test::HttpFault::Slow);
    server.SetSlowMillis(300);
    auto& fs = FileSync::Instance();
    EXPECT_FALSE(fs.Sync("ui.motor3d.bytes", "k", Recorder("k"), 7));
    ASSERT_TRUE(StepUntil([&] { return !answers.empty(); }));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, SyncResult::DownloadError);
    EXPECT_EQ(answers[0].userData, 7);
    // The request was answered before its own bundle had arrived.
    EXPECT_NE(answers[0].uiState, State::InLocal);
    EXPECT_EQ(fs.PendingRequests(), 0u);
    // The bundle itself still arrives; nobody is called again.
    ASSERT_TRUE(StepUntil([&] { return File("ui.motor3d.bytes")->FileState() == State::InLocal; }));
    // The request was dropped with its failure, so the late arrival finds nobody to call.
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(File("common.motor3d.bytes")->FileState(), State::DownloadError);
}

TEST_F(FileSyncTest, UnknownLocalAndUncalledRequests) {
    WriteStandardSet();
    StartContent({"ui.motor3d.bytes", "common.motor3d.bytes"});
    auto& fs = FileSync::Instance();
    // Unknown bundle: DownloadError at once, nothing registered.
    EXPECT_FALSE(fs.Sync("nope.motor3d.bytes", "u", Recorder("u"), 5));
    // The answer comes inside Sync, before any frame, and carries the caller's user data.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, SyncResult::DownloadError);
    EXPECT_EQ(answers[0].userData, 5);
    EXPECT_TRUE(console_->Contains("not found VFile in Bundles:nope.motor3d.bytes"));
    EXPECT_EQ(fs.PendingRequests(), 0u);
    // A packaged bundle with no dependencies is local.
    EXPECT_TRUE(fs.Sync("fx.motor3d.bytes", "fx", Recorder("fx")));
    // No callback: files are queued, nothing is registered.
    EXPECT_FALSE(fs.Sync("common.motor3d.bytes", "none"));
    EXPECT_EQ(fs.PendingRequests(), 0u);
    EXPECT_TRUE(console_->Contains("[FileSync] Add File:common.motor3d.bytes"));
    // A cleared key is never called; other keys are.
    fs.Sync("ui.motor3d.bytes", "gone", Recorder("gone"));
    fs.Sync("ui.motor3d.bytes", "kept", Recorder("kept"));
    fs.ClearCallback("gone");
    // Drops the answer to the unknown bundle, so the count below covers the two ui requests alone.
    answers.clear();
    // The probe has no callback, so asking again in each step registers nothing. It turns true
    // once ui and its dependencies are local.
    ASSERT_TRUE(StepUntil([&] { return fs.Sync("ui.motor3d.bytes", "probe"); }));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].key, "kept");
}

// Update moves at most five files per call. With six waiting, m0 to m4 become local in the first
// call and m5 in the second.
TEST_F(FileSyncTest, FiveMovesPerFrameOldestFirst) {
    for (int i = 0; i < 6; ++i) Write("m" + std::to_string(i) + "/x.txt", "body" + std::to_string(i));
    std::set<std::string> remote;
    for (int i = 0; i < 6; ++i) remote.insert("m" + std::to_string(i) + ".motor3d.bytes");
    StartContent(remote);
    // The temp content differs from the packed body, so the read of m5 below shows that the file
    // came from the temp folder.
    for (int i = 0; i < 6; ++i) ArriveInTemp(File("m" + std::to_string(i) + ".motor3d.bytes"), "new" + std::to_string(i));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(File("m" + std::to_string(i) + ".motor3d.bytes")->FileState(), State::Moveing);
    EXPECT_EQ(FileSync::Instance().PendingMoves(), 6u);
    FileSync::Instance().Update();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(File("m" + std::to_string(i) + ".motor3d.bytes")->FileState(), i < 5 ? State::InLocal : State::Moveing)
            << i;
    FileSync::Instance().Update();
    EXPECT_EQ(File("m5.motor3d.bytes")->FileState(), State::InLocal);
    EXPECT_EQ(test::ReadFile(Local("m5.motor3d.bytes")), "new5");
    // Each of the six moves left one record in the local list.
    EXPECT_EQ(content::VFileLocalInfo().GetRecordList()->size(), 6u);
}

TEST_F(FileSyncTest, AVerifiedDownloadReplacesAStaleDestinationAndAMissingSourceIsAMoveError) {
    WriteStandardSet();
    StartContent({"ui.motor3d.bytes", "common.motor3d.bytes"});
    // The test writes to the bundle folder before any move has run, so it makes the folder itself.
    std::filesystem::create_directories(core::PathHelper::P_AssetBundlePath());
    std::ofstream(Local("ui.motor3d.bytes"), std::ios::binary) << "stale half-written copy";
    auto ui = File("ui.motor3d.bytes");
    ArriveInTemp(ui, "fresh");
    FileSync::Instance().Update();
    EXPECT_EQ(ui->FileState(), State::InLocal);
    EXPECT_EQ(test::ReadFile(Local("ui.motor3d.bytes")), "fresh");
    // The temp file is gone after the move, not left behind as a second copy.
    EXPECT_FALSE(std::filesystem::exists(test::TempFileOf(content::DownloadCenter::Instance().TempPath(), *ui)));

    // The temp file vanished before its move: the waiting request hears MoveError.
    auto common = File("common.motor3d.bytes");
    FileSync::Instance().Sync("common.motor3d.bytes", "m", Recorder("m"));
    content::DownloadCenter::Instance().Destroy();  // no worker touches the file from here on
    // Sets by hand the state that queues a move, though no file lies in the temp folder.
    common->SetFileState(State::InLocalTemp);
    FileSync::Instance().Update();
    EXPECT_EQ(common->FileState(), State::MoveError);
    // The failed move and the answer happen in the same Update.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].result, SyncResult::MoveError);
    // The trailing False carries the result of the move.
    EXPECT_TRUE(console_->Contains("[Download] Move Success:common.motor3d.bytes  False"));
}

// AutoRemoveFrame counts walks after the one that first sees the tracker finished: 0 leaves in
// that walk, 1 in the next, and -1 stays until it is removed by key.
TEST_F(FileSyncTest, RegisteredTrackersLeaveAfterTheirFinishedFrames) {
    WriteStandardSet();
    StartContent({"ui.motor3d.bytes", "common.motor3d.bytes"});
    auto& fs = FileSync::Instance();
    // The trackers watch the same file, so they finish together and differ only in their frame
    // count.
    auto make = [](const std::string& key, int frames) {
        auto t = std::make_shared<content::ProgressTracker>();
        t->Key = key;
        t->AutoRemoveFrame = frames;
        t->AddVFileByPath("common.motor3d.bytes");
        return t;
    };
    auto zero = make("zero", 0), one = make("one", 1), never = make("never", -1);
    fs.AddProgressTracker(zero);
    fs.AddProgressTracker(one);
    fs.AddProgressTracker(never);
    fs.Update();
    EXPECT_EQ(fs.TrackerCount(), 3u);  // not finished: nothing counts down
    ArriveInTemp(File("common.motor3d.bytes"), "c");
    fs.Update();  // the move makes it local; the walk after it sees the trackers finished
    EXPECT_EQ(fs.GetProgressTracker("zero"), nullptr);
    EXPECT_EQ(fs.GetProgressTracker("one"), one);
    fs.Update();
    EXPECT_EQ(fs.GetProgressTracker("one"), nullptr);
    // Three more walks would have removed a tracker with a small positive count.
    for (int i = 0; i < 3; ++i) fs.Update();
    EXPECT_EQ(fs.GetProgressTracker("never"), never);
    fs.RemoveProgressTracker("never");
    EXPECT_EQ(fs.TrackerCount(), 0u);
}

}  // namespace
