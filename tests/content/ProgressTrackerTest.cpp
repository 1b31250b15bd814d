/*
 * Checks how progress is worked out over a set of files and how a batch queue downloads its files
 * and reports the end. The plain tests build VFile objects by hand with chosen size, state and
 * downloaded bytes, so each fraction can be worked out exactly; the fixture tests use real content
 * and downloads from the test server. A tracker shares the VFile objects with whoever changes them
 * and reads their state when asked, so setting a file's state is enough to change its answers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "OnDemandFixture.h"
#include "content/FileSyncQueue.h"
#include "content/VFileLocalInfo.h"

namespace {

using namespace vaskor;
using content::ProgressTracker;
using content::VFile;
using State = VFile::State;

// Makes a file that exists only in memory: nothing is on disk under the name, and the path is not
// fetched.
std::shared_ptr<VFile> Sized(const std::string& name, int64_t size, State s) {
    auto rec = content::MakeRecord(name, "h", "", size, {});
    return std::make_shared<VFile>(rec, "android/1/AssetBundles/" + name, s);
}

TEST(ProgressTrackerProgress, BytesOfLocalAndDownloadingFiles) {
    auto a = Sized("a", 100, State::InLocal);
    auto b = Sized("b", 300, State::Downloading);
    // 100 local bytes plus 150 of the 300 under way make 250 of 400, which is 0.625.
    b->DownloadSize = 150;
    ProgressTracker t;
    t.AddTrackFile(a);
    t.AddTrackFile(b);
    EXPECT_FLOAT_EQ(t.GetProgress(), 0.625f);
    EXPECT_FALSE(t.IsEnd());
    EXPECT_FALSE(t.IsFinish());
}

TEST(ProgressTrackerProgress, NoBytesToTrackIsZeroOrOneNeverNaN) {
    ProgressTracker empty;
    EXPECT_TRUE(empty.IsFinish());
    EXPECT_TRUE(empty.IsEnd());
    EXPECT_EQ(empty.GetFailCount(), 0);
    EXPECT_FLOAT_EQ(empty.GetProgress(), 1.0f);

    // A total of zero bytes leaves nothing to divide by. The empty tracker above counts as
    // complete with 1, while one holding an unfinished file of no bytes gives 0.
    ProgressTracker zero;
    zero.AddTrackFile(Sized("z", 0, State::Downloading));
    EXPECT_FALSE(std::isnan(zero.GetProgress()));
    EXPECT_FLOAT_EQ(zero.GetProgress(), 0.0f);
}

TEST(ProgressTrackerProgress, BigFilesAreSummedIn64Bits) {
    ProgressTracker t;
    // 3,000,000,000 of 4,000,000,000 bytes is 0.75; the first size alone is already past what a
    // signed 32-bit sum can hold.
    t.AddTrackFile(Sized("a", 3'000'000'000LL, State::InLocal));
    t.AddTrackFile(Sized("b", 1'000'000'000LL, State::None));
    EXPECT_FLOAT_EQ(t.GetProgress(), 0.75f);
    content::FileSyncQueue q(std::vector<std::shared_ptr<VFile>>{Sized("a", 2'000'000'000LL, State::None),
                                                                 Sized("b", 1'000'000'000LL, State::None)});
    // The queue's total stops at the largest signed 32-bit value; the real sum of 3,000,000,000
    // would wrap to a negative number.
    EXPECT_EQ(q.AllFileSize, 2147483647);
    EXPECT_EQ(q.ID().size(), 36u);
    EXPECT_EQ(q.ID()[8], '-');
    EXPECT_NE(q.ID(), content::FileSyncQueue(std::vector<std::shared_ptr<VFile>>{}).ID());
}

TEST(VFileInfoLine, SizesReadBackAs64Bits) {
    // The fields are path, hash, MD5, the number of kinds, that many kinds, size and flags.
    auto rec = content::VFileLocalInfo::ParseLine("big.motor3d.bytes,h,m,1,Default,3000000000,5");
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->m_BundleSize, 3'000'000'000LL);
    EXPECT_EQ(rec->m_AssetKinds, (std::vector<std::string>{"Default"}));
    auto back = content::VFileLocalInfo::ParseLine(content::VFileLocalInfo::FormatLine(*rec));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->m_BundleSize, 3'000'000'000LL);
}

class TrackerContentTest : public test::OnDemandTest {};

TEST_F(TrackerContentTest, FailuresEndTheTrackerAndResetFailMakesThemQueueable) {
    WriteStandardSet();
    StartContent({"ui.motor3d.bytes", "common.motor3d.bytes"});
    ProgressTracker t;
    t.AddVFileByPath("ui.motor3d.bytes");  // ui and its two dependencies
    t.AddVFileByPath("nope.motor3d.bytes");
    // The unknown path is logged and adds nothing, so the count stays at three.
    EXPECT_EQ(t.Count(), 3u);
    EXPECT_TRUE(console_->Contains("not found VFile in Bundles:nope.motor3d.bytes"));
    // fx is on the device already, so after these two calls no file is waiting: the failure ends
    // the tracker without finishing it.
    File("ui.motor3d.bytes")->SetFileState(State::InLocal);
    File("common.motor3d.bytes")->SetFileState(State::DownloadError);
    EXPECT_TRUE(t.IsEnd());
    EXPECT_FALSE(t.IsFinish());
    EXPECT_EQ(t.GetFailCount(), 1);
    t.ResetFail();
    EXPECT_EQ(File("common.motor3d.bytes")->FileState(), State::None);
    EXPECT_FALSE(t.IsEnd());
}

// Records every call of a callback holder.
struct Recording final : core::Callbacker {
    std::vector<std::vector<core::CallArg>> calls;
    void Call(bool) override { calls.push_back({}); }
    // Copied, because a span does not own its elements and the test reads them after the call has
    // returned.
    void CallArgs(std::span<const core::CallArg> args) override { calls.emplace_back(args.begin(), args.end()); }
    void Release() override {}
    void Reset() override {}
};

TEST_F(TrackerContentTest, ABatchQueueDownloadsItsFilesThroughOneNamedQueue) {
    WriteStandardSet();
    StartContent({"ui.motor3d.bytes", "common.motor3d.bytes"});
    auto& fs = content::FileSync::Instance();
    auto q = fs.SyncQueue(std::vector<std::string>{"ui.motor3d.bytes", "common.motor3d.bytes"});
    EXPECT_EQ(fs.GetSyncQueue(q->ID()), q);
    EXPECT_EQ(q->MaxCount(), 2);
    auto step = std::make_shared<Recording>();
    auto end = std::make_shared<Recording>();
    q->SetStepCallbacker(step);
    q->SetEndCallbacker(end);
    q->StartSync();
    auto first = q->Queue();
    q->StartSync();  // already running: the same download queue
    EXPECT_EQ(q->Queue(), first);
    ASSERT_TRUE(StepUntil([&] { return !end->calls.empty(); }));
    // The end call carries the queue's id first and the success flag second.
    EXPECT_EQ(std::get<std::string>(end->calls[0][0].value()), q->ID());
    EXPECT_EQ(std::get<bool>(end->calls[0][1].value()), true);
    EXPECT_FALSE(q->IsRuning());
    EXPECT_EQ(q->SuccCount, 2);
    EXPECT_FLOAT_EQ(q->Progress(), 1.0f);
    EXPECT_FALSE(step->calls.empty());
    EXPECT_EQ(File("ui.motor3d.bytes")->FileState(), State::InLocal);
    // After Release and one Update the manager no longer finds the queue, though the test's own q
    // still answers ID().
    q->Release();
    fs.Update();
    EXPECT_EQ(fs.GetSyncQueue(q->ID()), nullptr);
}

}  // namespace
