/*
 * Checks how gates of different priority share the right to download. A controller creates the
 * gates, and each keeps its own request apart from being open. Only gates of the highest
 * requesting priority are open, and closing or removing them lets the next priority in.
 */
#include <gtest/gtest.h>

#include "content/DownloadGate.h"

namespace {

using namespace vaskor::content;

// Gate a outranks b and q, which are equals. The controller is declared first because the gates'
// initialisers use it.
struct Gates : ::testing::Test {
    GateController c;
    std::shared_ptr<DownloadGate> a = c.CreateGate(100);
    std::shared_ptr<DownloadGate> b = c.CreateGate(10);
    std::shared_ptr<DownloadGate> q = c.CreateGate(10);
};

TEST_F(Gates, NewGateIsClosedAndNotRequesting) {
    EXPECT_FALSE(b->IsOpen());
    EXPECT_FALSE(b->RequestOpen());
}

TEST_F(Gates, HigherGatePausesLowerOnesWhichResumeOnClose) {
    EXPECT_TRUE(b->Open());
    EXPECT_TRUE(q->Open());
    EXPECT_TRUE(a->Open());
    EXPECT_FALSE(b->IsOpen());
    EXPECT_FALSE(q->IsOpen());
    EXPECT_TRUE(b->RequestOpen() && q->RequestOpen()) << "paused, still asking";
    a->Close();
    EXPECT_TRUE(b->IsOpen());
    EXPECT_TRUE(q->IsOpen());
}

TEST_F(Gates, LowerGateAskingWhileHigherIsOpenWaits) {
    ASSERT_TRUE(a->Open());
    EXPECT_FALSE(b->Open());
    EXPECT_FALSE(b->IsOpen());
    EXPECT_TRUE(b->RequestOpen());
    c.RemoveGate(a);
    EXPECT_TRUE(b->IsOpen()) << "removing the only open top gate opens the next priority";
    EXPECT_FALSE(q->IsOpen()) << "a gate that never asked stays closed";
}

TEST_F(Gates, EqualTopPrioritiesAreOpenTogether) {
    auto a2 = c.CreateGate(100);
    EXPECT_TRUE(a->Open());
    EXPECT_TRUE(a2->Open());
    EXPECT_TRUE(a->IsOpen());
    EXPECT_TRUE(a2->IsOpen());
    // Closing one of two equals leaves the other open, so the lower priority still has to wait.
    a->Close();
    EXPECT_TRUE(a2->IsOpen());
    EXPECT_FALSE(b->IsOpen());
}

TEST_F(Gates, ClosingAGateThatIsNotOpenOnlyStopsItsRequest) {
    ASSERT_TRUE(a->Open());
    EXPECT_FALSE(b->Open());
    // Withdraws the waiting request, so closing a later finds nobody to open.
    b->Close();
    EXPECT_FALSE(b->RequestOpen());
    a->Close();
    EXPECT_FALSE(b->IsOpen()) << "it no longer asks, so it is not reopened";
}

}  // namespace
