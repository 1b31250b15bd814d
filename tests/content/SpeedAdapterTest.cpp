/*
 * Checks how a speed limit is shared out among download pipes and how the smart mode finds a limit
 * by measuring. A test requests pipes, marks some as working, changes the mode and calls Update,
 * then reads each pipe's SpeedLimit, where -1 means unlimited and 262144 is the lowest positive
 * limit a pipe takes. The fixture's adapter reads its time from `now`, so a test moves the clock
 * by hand instead of waiting.
 */
#include <gtest/gtest.h>

#include "content/SpeedAdapter.h"
#include "support/EngineFixture.h"

namespace {

using namespace vaskor::content;
using Mode = SpeedAdapter::Mode;

class SpeedAdapterTest : public vaskor::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        adapter.SetClock([this] { return now; });
    }
    std::vector<std::shared_ptr<DownloadPipe>> Pipes(int n, int working) {
        std::vector<std::shared_ptr<DownloadPipe>> out;
        for (int i = 0; i < n; ++i) {
            out.push_back(adapter.RequestPipe());
            if (i < working) out.back()->SetIsWorking(true);
        }
        return out;
    }
    // One second of downloading at `bytesPerSecond` on a pipe.
    void Sample(DownloadPipe& p, int64_t bytesPerSecond) { p.PushInfo({now, now + 1000, bytesPerSecond}); }

    SpeedAdapter adapter;
    int64_t now = 1'000'000;
};

TEST_F(SpeedAdapterTest, FixedLimitIsSharedWithAFloorPerPipe) {
    struct Case {
        int pipes, working;
        std::optional<int64_t> total;
        int64_t expected;
    } cases[] = {
        {2, 2, std::nullopt, 262144},   // default 524288 / 2
        {3, 3, std::nullopt, 262144},   // 174762 raised to the floor
        {1, 1, 2'000'000, 2'000'000},
        {3, 1, 100000, 262144},         // idle pipes get the same value
        {2, 2, -5, -1},                 // negative total: unlimited
    };
    for (const auto& c : cases) {
        // A new adapter for each row, since the mode and pipes of the row before would carry over.
        SpeedAdapter a;
        std::vector<std::shared_ptr<DownloadPipe>> pipes;
        for (int i = 0; i < c.pipes; ++i) {
            pipes.push_back(a.RequestPipe());
            if (i < c.working) pipes.back()->SetIsWorking(true);
        }
        a.ChangeMode(Mode::Limit, c.total);
        a.Update();
        for (auto& p : pipes) EXPECT_EQ(p->SpeedLimit(), c.expected) << c.pipes << "/" << c.working;
    }
}

TEST_F(SpeedAdapterTest, ZeroTotalIsUnlimitedUntilAPipeWorks) {
    auto pipes = Pipes(2, 0);
    adapter.ChangeMode(Mode::Limit, 0);
    // With no pipe working the zero stays. Once one works, its share of 0 is raised to the floor,
    // and the idle pipe gets the same value.
    EXPECT_EQ(pipes[0]->SpeedLimit(), 0);
    pipes[0]->SetIsWorking(true);
    adapter.Update();
    EXPECT_EQ(pipes[0]->SpeedLimit(), 262144);
    EXPECT_EQ(pipes[1]->SpeedLimit(), 262144);
}

TEST_F(SpeedAdapterTest, SameModeChangesNothingAndLimitSpeedOnlyInLimitMode) {
    auto pipes = Pipes(1, 1);
    adapter.SetLimitModeSpeed(9'000'000);
    // The adapter starts in mode None, so this is no change and logs nothing.
    adapter.ChangeMode(Mode::None);
    EXPECT_FALSE(console_->Contains("[SpeedAdapter] None"));
    adapter.ChangeMode(Mode::Limit, 1'000'000);
    // In Limit mode the call replaces the total given to ChangeMode, and the next Update hands it
    // to the only pipe undivided.
    adapter.SetLimitModeSpeed(3'000'000);
    adapter.Update();
    EXPECT_EQ(pipes[0]->SpeedLimit(), 3'000'000);
    adapter.ChangeMode(Mode::None);
    EXPECT_EQ(pipes[0]->SpeedLimit(), -1);
}

TEST_F(SpeedAdapterTest, SmartModeMeasuresThenHoldsSeventyPercentThenMeasuresAgain) {
    auto pipes = Pipes(1, 1);
    adapter.ChangeMode(Mode::SmartLimit);
    EXPECT_TRUE(pipes[0]->IsRecord());
    // Seven samples of one second each, then the clock goes just past 7000 ms and the measuring
    // ends. 70 percent of the measured 2,000,000 is 1,400,000.
    for (int s = 0; s < 7; ++s) Sample(*pipes[0], 2'000'000);
    now += 7001;
    adapter.Update();
    EXPECT_EQ(adapter.Speed, 2'000'000);
    auto* smart = static_cast<SmartAdapter*>(adapter.adapter());
    EXPECT_EQ(smart->mMode, SmartAdapter::Mode::Limit);
    EXPECT_EQ(smart->testSpeed, 1'400'000);
    EXPECT_EQ(pipes[0]->SpeedLimit(), 1'400'000);
    // Just past 300000 ms the hold ends, and the pipe runs without a limit so that it can be
    // measured again.
    now += 300001;
    adapter.Update();
    EXPECT_EQ(smart->mMode, SmartAdapter::Mode::SpeedTest);
    EXPECT_EQ(pipes[0]->SpeedLimit(), -1);
}

TEST_F(SpeedAdapterTest, SmartModeWithoutSamplesStaysUnlimited) {
    auto pipes = Pipes(1, 1);
    adapter.ChangeMode(Mode::SmartLimit);
    // The measuring time runs out without a sample: the speed stays -1 and is not scaled to 70
    // percent.
    now += 7001;
    adapter.Update();
    EXPECT_EQ(adapter.Speed, -1);
    EXPECT_EQ(static_cast<SmartAdapter*>(adapter.adapter())->testSpeed, -1);
    EXPECT_EQ(pipes[0]->SpeedLimit(), -1);
}

TEST_F(SpeedAdapterTest, LeavingSmartModeDropsPendingSamples) {
    auto pipes = Pipes(1, 1);
    adapter.ChangeMode(Mode::SmartLimit);
    Sample(*pipes[0], 1'000'000);
    Sample(*pipes[0], 1'000'000);
    // No Update has taken the two samples yet, so leaving the mode has to empty the queue itself.
    adapter.ChangeMode(Mode::None);
    EXPECT_FALSE(pipes[0]->IsRecord());
    EXPECT_TRUE(pipes[0]->SpeedInfoQueue()->IsEmpty());
}

TEST(DownloadPipeTest, SmallLimitsAreRaisedToTheFloor) {
    DownloadPipe p;
    struct {
        // Values from 1 to 262143 are raised; 0 and -1 keep their own meaning and pass unchanged.
        int64_t in, out;
    } cases[] = {{1, 262144}, {262144, 262144}, {262145, 262145}, {0, 0}, {-1, -1}};
    for (auto c : cases) {
        p.SetSpeedLimit(c.in);
        EXPECT_EQ(p.SpeedLimit(), c.out) << c.in;
    }
    EXPECT_TRUE(p.IsDirty());
    // Cleared first, so that the flag seen below can only come from SetIsWorking.
    p.SetIsDirty(false);
    p.SetIsWorking(true);
    EXPECT_TRUE(p.IsDirty()) << "a change of working state marks the pipe";
    p.Release();
    EXPECT_TRUE(p.IsRelease());
    EXPECT_FALSE(p.IsWorking());
}

}  // namespace
