/*
 * Drives the script-facing file sync end to end: Lua snippets call the global LuaFileSync, and the
 * C++ side checks what FileSync, the queues and the speed adapter did with those calls. Script
 * results come back as text through Eval, while callbacks append to a Lua table that joined()
 * turns into one string. Downloads move on only while StepUntil runs, so a test can look at the
 * pending state before it lets an answer arrive. The weight test at file level needs neither a Lua
 * state nor a server.
 */
#include <gtest/gtest.h>

#include "OnDemandFixture.h"
#include "content/LuaFileSync.h"
#include "content/lua_content.h"
#include "engine/lua/Lua.h"
#include "script/LuaBinder.h"
#include "support/LuaRegistryRefs.h"

namespace {

using namespace vaskor;
using content::LuaFileSync;
using content::VFile;
using State = VFile::State;

// The on-demand road with a bound script state: scripts reach the file sync
// through the global LuaFileSync.
class LuaFileSyncTest : public test::OnDemandTest {
protected:
    // The registrar goes in before Bind, so that the new state gets the content area's globals.
    // The helper functions are defined last because they need both the standard libraries and a
    // live state.
    void SetUp() override {
        OnDemandTest::SetUp();
        script::LuaBinder::AddRegistrar(&content::RegisterContentArea);
        lua_ = std::make_unique<engine::lua::LuaState>();
        lua_->OpenLibs();
        script::LuaBinder::Bind(lua_->L());
        // rec(tag) makes a callback that appends "tag=result" in the order of the calls. Two
        // answers therefore read as "nope=1|ui=0", which checks their order as well as their
        // values.
        Do("answers = {} function rec(tag) return function(r) answers[#answers + 1] = tag .. '=' .. tostring(r) end end "
           "function joined() return table.concat(answers, '|') end");
    }
    void TearDown() override {
        // The state goes first, while the content system it is bound to still stands. Left to the
        // fixture's destructor, it would outlive the base teardown.
        lua_.reset();
        OnDemandTest::TearDown();
    }
    void Do(const std::string& code) { lua_->DoString(code); }
    // Evaluates an expression by way of the global __r and returns it as text, so nil reads "nil"
    // and a boolean "true" or "false". The text is copied before the pop, because Lua may collect
    // a string that is no longer on the stack.
    std::string Eval(const std::string& expr) {
        Do("__r = tostring(" + expr + ")");
        lua_State* L = lua_->L();
        lua_getglobal(L, "__r");
        std::string out = lua_tostring(L, -1);
        lua_pop(L, 1);
        return out;
    }
    static std::vector<std::string> Paths(const content::FileSyncQueue& q) {
        std::vector<std::string> out;
        for (auto& f : q.Files()) out.push_back(f->Path());
        return out;
    }
    std::unique_ptr<engine::lua::LuaState> lua_;
};

TEST_F(LuaFileSyncTest, SyncAnswersLocalAtOnceMissingLaterAndUnknownWithAnError) {
    WriteStandardSet();
    StartContent({"ui.motor3d.bytes", "common.motor3d.bytes"});
    // Taken before any callback is handed over, as the baseline for the count at the end.
    const size_t refsBefore = test::LiveRegistryRefs(lua_->L());
    EXPECT_EQ(Eval("LuaFileSync.Sync('fx.motor3d.bytes', 'k', rec('fx'), false)"), "true");
    EXPECT_EQ(Eval("LuaFileSync.IsInLocal('fx.motor3d.bytes')"), "true");
    EXPECT_EQ(Eval("LuaFileSync.IsInLocal('ui.motor3d.bytes')"), "false");
    EXPECT_EQ(Eval("LuaFileSync.Sync('ui.motor3d.bytes', 'k', rec('ui'), true)"), "false");
    EXPECT_EQ(Eval("LuaFileSync.Sync('nope.motor3d.bytes', 'k', rec('nope'), false)"), "false");
    EXPECT_EQ(Eval("joined()"), "nope=1") << "an unknown bundle answers at once with a download error";
    EXPECT_EQ(Eval("LuaFileSync.Sync('common.motor3d.bytes', 'k')"), "false") << "no function: nothing to call";
    ASSERT_TRUE(StepUntil([&] { return Eval("joined()") != "nope=1"; }));
    EXPECT_EQ(Eval("joined()"), "nope=1|ui=0");
    EXPECT_EQ(Eval("LuaFileSync.IsInLocal('ui.motor3d.bytes')"), "true");
    // A full collection first, so that references released only by a finalizer do not show up in
    // the count.
    Do("collectgarbage()");
    EXPECT_EQ(test::LiveRegistryRefs(lua_->L()), refsBefore) << "answered callbacks let their functions go";
}

TEST_F(LuaFileSyncTest, ClearCallbackDropsOnlyThatKeysPendingAnswers) {
    WriteStandardSet();
    StartContent({"ui.motor3d.bytes"});
    // The server knows a file by its request path, hence the leading slash before the download
    // path.
    const std::string uiPath = "/" + File("ui.motor3d.bytes")->DownloadPath();
    // With the response held, neither request can be answered before ClearCallback has run.
    server.Fault(uiPath, test::HttpFault::Hold);
    EXPECT_EQ(Eval("LuaFileSync.Sync('ui.motor3d.bytes', 'gone', rec('gone'), true)"), "false");
    EXPECT_EQ(Eval("LuaFileSync.Sync('ui.motor3d.bytes', 'kept', rec('kept'), true)"), "false");
    // Two requests for one file under different keys are counted separately.
    ASSERT_EQ(content::FileSync::Instance().PendingRequests(), 2u);

    Do("LuaFileSync.ClearCallback('gone')");
    EXPECT_EQ(content::FileSync::Instance().PendingRequests(), 1u);
    // Release only once a request has reached the server; before that there would be nothing to
    // let go.
    ASSERT_TRUE(StepUntil([&] { return server.HeldCount() >= 1; }));
    server.ReleaseAll();
    ASSERT_TRUE(StepUntil([&] { return Eval("joined()") != ""; }));
    EXPECT_EQ(Eval("joined()"), "kept=0") << "a dropped key is never answered";
    EXPECT_EQ(content::FileSync::Instance().PendingRequests(), 0u);
}

TEST_F(LuaFileSyncTest, TrackerOverTwoBundlesIsDroppedInItsFirstFinishedFrame) {
    WriteStandardSet();
    StartContent({"ui.motor3d.bytes", "common.motor3d.bytes", "fx.motor3d.bytes"});
    // A list of blanks names no bundle, so the script gets nil instead of an empty tracker.
    EXPECT_EQ(Eval("LuaFileSync.CreateProgressTracker('t', '  ', 0, true)"), "nil");
    Do("t = LuaFileSync.CreateProgressTracker('t', 'ui.motor3d.bytes,common.motor3d.bytes', 0, true)");
    // This shared pointer keeps the tracker alive after FileSync drops it, so IsFinish can still
    // be polled below.
    auto tracker = content::FileSync::Instance().GetProgressTracker("t");
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(Eval("LuaFileSync.GetProgressTracker('t').Key"), "t");
    EXPECT_EQ(Eval("t.AutoRemoveFrame"), "0");
    // ui with its dependencies common and fx; common again adds nothing new.
    std::set<std::string> covered;
    for (auto& f : *tracker->VFileList) covered.insert(f->Path());
    EXPECT_EQ(covered, (std::set<std::string>{"ui.motor3d.bytes", "common.motor3d.bytes", "fx.motor3d.bytes"}));
    EXPECT_EQ(Eval("t:IsFinish()"), "false");

    // Without a callback the download still runs, and the tracker follows it by the state of its
    // files.
    Do("LuaFileSync.Sync('ui.motor3d.bytes', 'x', nil, true)");
    ASSERT_TRUE(StepUntil([&] { return tracker->IsFinish(); }));
    // Auto-remove 0: the frame in which it finished dropped it.
    EXPECT_EQ(content::FileSync::Instance().GetProgressTracker("t"), nullptr);
    EXPECT_EQ(Eval("LuaFileSync.GetProgressTracker('t')"), "nil");

    // An unregistered tracker is the script's alone; removing is by name.
    Do("u = LuaFileSync.CreateProgressTracker('u', 'fx.motor3d.bytes,', -1, false)");
    EXPECT_EQ(Eval("LuaFileSync.GetProgressTracker('u')"), "nil");
    EXPECT_EQ(Eval("u:IsFinish()"), "true");
    EXPECT_TRUE(console_->Contains("Not Found")) << "the empty piece is an unknown path, logged";
    Do("LuaFileSync.CreateProgressTracker('v', 'fx.motor3d.bytes', -1, true) LuaFileSync.RemoveProgressTracker('v')");
    EXPECT_EQ(content::FileSync::Instance().GetProgressTracker("v"), nullptr);
}

TEST_F(LuaFileSyncTest, QueuesByKindInPathOrderAndByKindWeight) {
    WriteStandardSet();
    Write("misc/d.txt", "delta");
    StartContent({"ui.motor3d.bytes"}, {{"common", {"A"}}, {"fx", {"B"}}, {"ui", {"A", "B"}}, {"misc", {"C"}}});
    // The exclusive queue leaves out a bundle that has even one of the listed kinds: ui has A and
    // B, so B alone rules it out. In the sorted queue, the second list gives A weight 1 and B
    // weight 2.
    Do("byKind = LuaFileSync.CreateSyncQueueByKind('A') "
       "excl = LuaFileSync.CreateSyncQueuetExclusive({'Default', 'B'}) "
       "sorted = LuaFileSync.CreateSyncQueuetExclusiveAndSort({'Default'}, {'A', 'B'})");
    auto& fs = content::FileSync::Instance();
    auto byKind = fs.GetSyncQueue(Eval("byKind.ID"));
    auto excl = fs.GetSyncQueue(Eval("excl.ID"));
    auto sorted = fs.GetSyncQueue(Eval("sorted.ID"));
    ASSERT_TRUE(byKind && excl && sorted) << "every queue is registered with the file sync";
    EXPECT_EQ(Paths(*byKind), (std::vector<std::string>{"common.motor3d.bytes", "ui.motor3d.bytes"}));
    EXPECT_EQ(Paths(*excl), (std::vector<std::string>{"common.motor3d.bytes", "misc.motor3d.bytes"}));
    // A+B (3), B (2), A (1), neither (0).
    EXPECT_EQ(Paths(*sorted), (std::vector<std::string>{"ui.motor3d.bytes", "fx.motor3d.bytes", "common.motor3d.bytes",
                                                        "misc.motor3d.bytes"}));
    EXPECT_FALSE(sorted->IsRuning()) << "a queue waits for StartSync";
}

TEST(LuaFileSyncWeight, KindWeightsAndTheNoKindCase) {
    auto file = [](std::vector<std::string> kinds, const std::string& name) {
        return std::make_shared<VFile>(content::MakeRecord(name, "h", "", 10, std::move(kinds)), "d/" + name, State::None);
    };
    // The weights of a file's kinds are summed and a kind missing from the table adds 0. A file
    // with no kinds gets INT32_MAX instead of 0. The sum wraps at 32 bits: INT32_MAX + 1 gives
    // INT32_MIN.
    const std::map<std::string, int32_t> w{{"A", 1}, {"B", 2}, {"C", 4}, {"Big", INT32_MAX}};
    struct Case {
        std::vector<std::string> kinds;
        int32_t weight;
    } cases[] = {{{}, INT32_MAX}, {{"C"}, 4}, {{"A", "B"}, 3}, {{"B"}, 2}, {{"X"}, 0}, {{"Big", "A"}, INT32_MIN}};
    for (const auto& c : cases)
        EXPECT_EQ(LuaFileSync::calcVFileSortWeight(*file(c.kinds, "f"), w), c.weight) << c.kinds.size();
}

TEST_F(LuaFileSyncTest, BackQueueInfoInWholeKilobytesAndScriptWeights) {
    WriteStandardSet();
    StartContent({"ui.motor3d.bytes"});
    auto big = std::make_shared<VFile>(content::MakeRecord("big.motor3d.bytes", "h", "", 3000, {"A", "B"}),
                                       "d/big.motor3d.bytes", State::Downloading);
    auto& info = content::DownloadCenter::Instance().BackgroundWorkGroup()->CurDownloadInfo();
    // Updates add up: 1200 + 800 = 2000 bytes, which is 1 whole kilobyte. The last update alone
    // would give 0. The file size of 3000 bytes is cut down to 2 in the same way.
    info.OnUpdateSize(content::WorkerMessage{big, content::WorkerMessage::Type::UpdateSize, {}, 1200, false});
    info.OnUpdateSize(content::WorkerMessage{big, content::WorkerMessage::Type::UpdateSize, {}, 800, false});
    Do("bg = { path = 'old' } LuaFileSync.GetBackQueueInfo(bg, 0) "
       "pr = { path = 'kept' } LuaFileSync.GetBackQueueInfo(pr, 1)");
    EXPECT_EQ(Eval("bg.hasInfo"), "true");
    EXPECT_EQ(Eval("bg.path"), "big.motor3d.bytes");
    EXPECT_EQ(Eval("bg.fileSize"), "2");
    EXPECT_EQ(Eval("bg.downSize"), "1");
    EXPECT_EQ(Eval("pr.hasInfo"), "false");
    EXPECT_EQ(Eval("pr.path"), "kept") << "without a download the other keys stay";

    // The script form of the weight reads a kind -> weight table.
    engine::lua::Stack<std::shared_ptr<VFile>>::Push(lua_->L(), big);
    lua_setglobal(lua_->L(), "big");
    // Only the kinds the file has count: A and B give 1 + 4 = 5, and C is ignored.
    EXPECT_EQ(Eval("LuaFileSync.calcVFileSortWeight(big, { A = 1, B = 4, C = 8 })"), "5");

    // The state changes on the file itself, with no further worker message; the next query has to
    // notice it.
    big->SetFileState(State::InLocal);
    Do("bg = {} LuaFileSync.GetBackQueueInfo(bg, 0)");
    EXPECT_EQ(Eval("bg.hasInfo"), "false") << "a file that became local is forgotten";
}

TEST_F(LuaFileSyncTest, SpeedModesReachTheDownloadersAdapter) {
    WriteStandardSet();
    StartContent({});
    // One reference serves the whole test, since a mode change swaps the inner adapter and not
    // this object. The casts below check which concrete adapter was put in.
    auto& adapter = content::DownloadCenter::Instance().GetSpeedAdapter();
    Do("LuaFileSync.SetDownloadToLimitMode(2048)");
    ASSERT_EQ(adapter.mode(), content::SpeedAdapter::Mode::Limit);
    auto* limit = dynamic_cast<content::SpeedLimitAdapter*>(adapter.adapter());
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->speedLimit, 2048);
    Do("LuaFileSync.SetDownoadToSmartMode(10, 3, 0.5)");
    ASSERT_EQ(adapter.mode(), content::SpeedAdapter::Mode::SmartLimit);
    auto* smart = dynamic_cast<content::SmartAdapter*>(adapter.adapter());
    ASSERT_NE(smart, nullptr);
    EXPECT_EQ(smart->LimitRunTime, 10);
    EXPECT_EQ(smart->SpeedTestTime, 3);
    EXPECT_FLOAT_EQ(smart->LimitRate, 0.5f);
    Do("LuaFileSync.SetDownloadToUnLmitMode()");
    EXPECT_EQ(adapter.mode(), content::SpeedAdapter::Mode::None);
}

}  // namespace
