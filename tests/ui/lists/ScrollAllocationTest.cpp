// The steady-state scroll path of a recycling list allocates nothing: once
// every cell object exists, a scroll event moves records, renames their
// objects and calls the script's fill function without touching the heap.
#include <gtest/gtest.h>

#include "support/CountingAllocator.h"
#include "ui/lists/ListScene.h"

namespace {

using namespace vaskor;

using ScrollAllocationTest = test::ListScriptTest;

TEST_F(ScrollAllocationTest, AScrollEventInSteadyStateAllocatesNothing) {
    test::ListScene s = test::ListScene::Build(ui::ScrollDirection::Vertical, 2, {300, 400});
    Do("sum = 0 function fill(self, obj, n) sum = sum + n end self = {}");
    s.front->Init(Fn("fill"), Table("self"));
    s.front->ShowList(10000);
    const float end = 5000 * 50 - 400;
    for (float p = 0; p <= end; p += 13) s.scroll->SetContentAnchoredPosition({0, p});
    const std::string before = Global("sum");
    test::AllocationCount counted;
    for (float p = end; p >= 0; p -= 13) s.scroll->SetContentAnchoredPosition({0, p});
    EXPECT_EQ(counted.Stop(), 0);
    EXPECT_NE(Global("sum"), before);  // the pass did fill cells
}

}  // namespace
