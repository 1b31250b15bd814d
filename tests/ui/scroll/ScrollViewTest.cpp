#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/ui/Selectable.h"
#include "script/ScriptFixture.h"
#include "support/AllocationCount.h"
#include "ui/scroll/ScrollClasses.h"
#include "ui/scroll/ScrollScene.h"

namespace {

using namespace vaskor;
using test::ScrollScene;
using ui::EndsType;
using ui::ScrollController;

constexpr double kDt = 1.0 / 30.0;

class ScrollViewTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::ui::RegisterUiClasses();
        ui::RegisterScrollClasses();
    }
    // Ten 100-pixel entries: 1,000 of content in a 500 viewport.
    ScrollScene Shown(nlohmann::json controller = nlohmann::json::object(), nlohmann::json view = nlohmann::json::object()) {
        ScrollScene s = ScrollScene::Build(std::move(controller), std::move(view));
        s.Listen();
        s.view->ShowList(10);
        Frame(kDt);  // components start
        return s;
    }
};

TEST_F(ScrollViewTest, PullPastTheTopStretchesLikeARubberBandAndReportsTopAtRelease) {
    ScrollScene s = Shown();
    std::vector<EndsType> reports;
    int tops = 0;
    s.view->AddTopListener(std::function<void()>([&] { ++tops; }));
    ASSERT_FLOAT_EQ(s.view->Data().MaxScrollPosition(), 500);
    EXPECT_EQ(s.Indicator()->localScale().y, 0);  // hidden from the start

    // The finger moves 1,000 pixels down: the view shows an overshoot of
    // 500 x (1 - 1 / (1,000 x 0.55 / 500 + 1)).
    s.DragTo(0, -1000);
    EXPECT_NEAR(s.ctl->Position(), -261.9f, 0.05f);
    EXPECT_EQ(s.ctl->endsType, EndsType::Top);
    EXPECT_EQ(s.Indicator()->localScale(), (engine::Vector3{1, 1, 1}));

    // Back inside during the same drag: the pull stays reported.
    auto inside = ScrollScene::At(0, 100);
    s.ctl->OnDrag(inside);
    EXPECT_FLOAT_EQ(s.ctl->Position(), 100);
    EXPECT_EQ(s.Indicator()->localScale(), (engine::Vector3{1, 0, 1}));
    s.Release(100);
    EXPECT_EQ(tops, 1);
    EXPECT_EQ(s.ctl->endsType, EndsType::None);
    EXPECT_EQ(s.Indicator()->localScale(), (engine::Vector3{}));
}

TEST_F(ScrollViewTest, ReleasedPastTheEndSpringsBackIntoBounds) {
    ScrollScene s = Shown();
    s.DragTo(0, 1000);  // past the bottom
    EXPECT_GT(s.ctl->Position(), 500);
    s.Release(1000);
    int frames = 0;
    do {
        Frame(kDt);
    } while (++frames < 120 && (s.ctl->autoScrollState.Enable || s.ctl->Position() != 500));
    // The damped step never overshoots and ends exactly on the bound.
    EXPECT_FLOAT_EQ(s.ctl->Position(), 500);
    EXPECT_FALSE(s.ctl->autoScrollState.Enable);
    EXPECT_EQ(s.ctl->velocity, 0);
    EXPECT_LT(frames, 60);
}

TEST_F(ScrollViewTest, SnapStopsAFlingWhereItIsOnceItIsSlowerThanTheThreshold) {
    ScrollScene s = Shown();
    s.ctl->SetPosition(100);
    s.ctl->velocity = 300;
    float last = s.ctl->Position();
    float step = 0, stepBefore = 0;
    int frames = 0;
    while (!s.ctl->autoScrollState.Enable && ++frames < 300) {
        Frame(kDt);
        stepBefore = step;
        step = s.ctl->Position() - last;
        last = s.ctl->Position();
    }
    ASSERT_TRUE(s.ctl->autoScrollState.Enable);
    EXPECT_GT(last, 150);
    EXPECT_EQ(step, 0);                 // the stopping frame does not move
    EXPECT_LT(stepBefore, 0.6f * kDt);  // and it was barely moving
    EXPECT_EQ(s.ctl->velocity, 0);
    for (int i = 0; i < 20; ++i) Frame(kDt);  // the hold, then rest
    EXPECT_FLOAT_EQ(s.ctl->Position(), last);
    EXPECT_FALSE(s.ctl->autoScrollState.Enable);
}

TEST_F(ScrollViewTest, TimedScrollsJumpBelowAMillisecondAndKeepTheirFirstEndTime) {
    ScrollScene s = Shown();
    s.ctl->ScrollTo(200, 0.001f);
    EXPECT_FLOAT_EQ(s.ctl->Position(), 200);
    EXPECT_FALSE(s.ctl->autoScrollState.Enable);

    s.ctl->SetPosition(0);
    s.ctl->ScrollTo(300, 0.3f);
    Frame(0.1);
    EXPECT_NEAR(s.ctl->Position(), 100, 0.01f);
    s.ctl->ScrollTo(450, 0.3f);  // only the target changes
    Frame(0.1);
    EXPECT_NEAR(s.ctl->Position(), 300, 0.01f);  // 2/3 of the way to 450
    Frame(0.1);
    EXPECT_NEAR(s.ctl->Position(), 450, 0.01f);
    EXPECT_FALSE(s.ctl->autoScrollState.Enable);
}

TEST_F(ScrollViewTest, AFlingFrameOverBoundCellsAllocatesNothing) {
    ScrollScene s = Shown({}, {{"offsetView", 2000}});  // every entry stays bound
    s.ctl->velocity = 2000;
    Frame(kDt);
    const float from = s.ctl->Position();
    test::AllocationCount counted;
    for (int i = 0; i < 5; ++i) Frame(kDt);
    EXPECT_EQ(counted.Stop(), 0);
    EXPECT_GT(s.ctl->Position(), from + 100);
}

TEST_F(ScrollViewTest, WheelStepsTwentyPixelsPerNotchAndClampedListsStayInBounds) {
    ScrollScene s = Shown({{"movementType", 2}});
    auto e = ScrollScene::At(0, 0);
    e.scrollDelta = {0, -2};  // two notches towards the end
    s.ctl->OnScroll(e);
    EXPECT_FLOAT_EQ(s.ctl->Position(), 40);
    e.scrollDelta = {0, 10};
    s.ctl->OnScroll(e);
    EXPECT_FLOAT_EQ(s.ctl->Position(), 0);
}

TEST_F(ScrollViewTest, ScrollbarFollowsThePositionAndRestsAtZeroWithNothingToScroll) {
    ScrollScene s = Shown();
    auto* barObj = engine::ui::CreateUIObject("Bar", s.root->transform());
    auto* bar = barObj->AddComponent<engine::ui::Scrollbar>();
    s.ctl->SetScrollbar(bar);
    s.ctl->SetPosition(250);
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    EXPECT_FLOAT_EQ(bar->size(), 0.5f);  // 500 of 1,000
    bar->set_value(1);                   // the user drags the bar
    EXPECT_FLOAT_EQ(s.ctl->Position(), 500);

    s.view->ShowList(2);  // shorter than the viewport
    s.ctl->SetPosition(0);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_FALSE(std::isnan(bar->value()));
    EXPECT_FLOAT_EQ(bar->size(), 1);
}

TEST_F(ScrollViewTest, ShowListBindsTheEntriesNearTheViewportInOrder) {
    ScrollScene s = Shown({}, {{"offsetView", 100}});
    // Leading edges within 100 of the viewport: 0 to 600.
    EXPECT_EQ(s.binds, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_FLOAT_EQ(s.CellY(3), -300);
    EXPECT_EQ(s.view->Info(3)->Cell->name(), "3");
    s.binds.clear();
    s.ctl->SetPosition(250);
    EXPECT_EQ(s.binds, (std::vector<int>{7, 8}));
    EXPECT_FALSE(s.view->Info(1)->Cell.get());  // its leading edge is 150 before the view
    EXPECT_FLOAT_EQ(s.CellY(3), -50);           // cells move, the content stays
    EXPECT_LE(s.view->cellPool->Created(), 8);

    s.view->ShowList(0);
    EXPECT_FLOAT_EQ(s.view->Data().MaxViewportSize, 0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.view->Info(i), nullptr);
}

TEST_F(ScrollViewTest, EmptyListHasOnlyItsPaddingAndJumpsCountMinimumSizesOnly) {
    ScrollScene s = Shown({}, {{"paddingHead", 20}, {"paddingTail", 30}, {"spacing", 10}});
    EXPECT_FLOAT_EQ(s.view->Data().MaxViewportSize, 20 + 1000 + 90 + 30);
    EXPECT_FLOAT_EQ(s.view->Info(2)->Point(), -(20 + 2 * 110));
    s.view->JumpTo(5);
    EXPECT_FLOAT_EQ(s.ctl->Position(), 500);
    s.binds.clear();
    s.view->ShowList(0);
    EXPECT_FLOAT_EQ(s.view->Data().MaxViewportSize, 50);
    EXPECT_TRUE(s.binds.empty());
    EXPECT_EQ(s.view->cellPool->Count(), static_cast<size_t>(s.view->cellPool->Created()));  // all idle
}

TEST_F(ScrollViewTest, MeasuredCellsPushTheEntriesAfterThemAndKeepTheirSizeWhenBoundAgain) {
    ScrollScene s = ScrollScene::Build({}, {{"layoutRebuilder", true}, {"spacing", 10}});
    // Entry i is 50 + 10 i tall once filled.
    s.view->AddListener(ui::BaseScrollView::BindDelegate([](engine::GameObject* cell, int i) {
        engine::ui::GetRectTransform(cell)->SetSizeDelta({300, 50.0f + 10.0f * static_cast<float>(i)});
    }));
    s.view->ShowList(20);
    Frame(kDt);
    float d = 0;
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(s.view->Info(i)->Extent(), 50.0f + 10.0f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(s.view->Info(i)->Point(), -d) << i;
        d += 60.0f + 10.0f * static_cast<float>(i);
    }
    // Away and back: entry 1 is bound again and keeps its measured 60, so
    // removing it moves the later entries by 60 + spacing.
    s.ctl->SetPosition(1500);
    ASSERT_FALSE(s.view->Info(1)->Cell.get());
    s.ctl->SetPosition(0);
    ASSERT_TRUE(s.view->Info(1)->Cell.get());
    EXPECT_FLOAT_EQ(s.view->Info(1)->Extent(), 60);
    const float before = s.view->Info(2)->Point();
    s.view->RemoveAt(1);
    EXPECT_FLOAT_EQ(s.view->Info(1)->Point(), before + 70);
    EXPECT_FLOAT_EQ(s.view->Info(1)->Point(), -60);
}

TEST_F(ScrollViewTest, AddAtBottomAtTheEndScrollsToTheNewEnd) {
    ScrollScene s = Shown({}, {{"spacing", 10}});
    const float max = s.view->Data().MaxScrollPosition();
    s.ctl->SetPosition(max);
    s.view->AddAtBottom(3, true);
    EXPECT_FLOAT_EQ(s.view->Data().MaxScrollPosition(), max + 330);
    for (int i = 0; i < 12; ++i) Frame(kDt);
    EXPECT_NEAR(s.ctl->Position(), max + 330, 0.01f);
    for (int i = 10; i < 13; ++i) {
        EXPECT_EQ(s.view->Info(i)->Index, i);
        EXPECT_FLOAT_EQ(s.view->Info(i)->Point() - s.view->Info(i - 1)->Point(), -110) << i;
        EXPECT_TRUE(s.view->Info(i)->Cell.get()) << i;
    }
    // Not at the end: the view stays.
    s.ctl->SetPosition(100);
    s.view->AddAtBottom(true);
    for (int i = 0; i < 12; ++i) Frame(kDt);
    EXPECT_FLOAT_EQ(s.ctl->Position(), 100);
}

TEST_F(ScrollViewTest, AddAtTopKeepsWhatTheViewShowed) {
    struct Case {
        float position;  // before
        float expected;  // after three 100-pixel entries
    };
    // A pull past the top ends with the old first entry where position 0
    // shows it; a view further down stays on the same entries.
    for (const Case c : {Case{0, 300}, Case{-40, 300}, Case{10, 310}, Case{250, 550}}) {
        ScrollScene s = Shown();
        s.ctl->SetPosition(c.position);
        s.view->AddAtTop(3, false);
        EXPECT_FLOAT_EQ(s.ctl->Position(), c.expected) << c.position;
        EXPECT_EQ(s.view->Info(3)->Index, 3);
        EXPECT_FLOAT_EQ(s.view->Info(3)->Point(), -300);
        EXPECT_FLOAT_EQ(s.view->Data().MaxViewportSize, 1300);
        engine::Object::DestroyImmediate(s.root);
    }
    {
        // Measured entries: the new entry 2, bound by the pass and 20 shorter
        // than assumed, shifts the position, and the cells after it follow.
        ScrollScene m = ScrollScene::Build({}, {{"layoutRebuilder", true}, {"spacing", 10}, {"offsetView", 150}});
        m.view->AddListener(ui::BaseScrollView::BindDelegate([](engine::GameObject* cell, int) {
            engine::ui::GetRectTransform(cell)->SetSizeDelta({300, 80});
        }));
        m.view->ShowList(8);
        Frame(kDt);
        m.view->AddAtTop(3, false);
        ASSERT_TRUE(m.view->Info(2)->Cell.get());
        EXPECT_FLOAT_EQ(m.view->Info(2)->Extent(), 80);
        EXPECT_FLOAT_EQ(m.ctl->Position(), 310);
        EXPECT_FLOAT_EQ(m.CellY(3), 0);
        EXPECT_FLOAT_EQ(m.CellY(4), -90);
        engine::Object::DestroyImmediate(m.root);
    }
    ScrollScene s = Shown();
    s.view->AddAtTop(2, true);  // at the start: scrolls to the new entries
    for (int i = 0; i < 12; ++i) Frame(kDt);
    EXPECT_NEAR(s.ctl->Position(), 0, 0.01f);
}

TEST_F(ScrollViewTest, RemoveAtKeepsThePositionUnlessItLiesPastTheNewEnd) {
    ScrollScene s = Shown();
    s.ctl->SetPosition(200);
    s.binds.clear();
    s.view->RemoveAt(5);
    for (int i = 0; i < 12; ++i) Frame(kDt);
    EXPECT_FLOAT_EQ(s.ctl->Position(), 200);
    EXPECT_EQ(s.view->CellCount(), 9);
    EXPECT_EQ(s.view->Info(5)->Index, 5);
    EXPECT_FLOAT_EQ(s.view->Info(5)->Point(), -500);
    EXPECT_EQ(s.binds.front(), 5);  // the later entries are bound again
    s.ctl->SetPosition(400);        // the end
    s.view->RemoveAt(8);
    for (int i = 0; i < 12; ++i) Frame(kDt);
    EXPECT_NEAR(s.ctl->Position(), 300, 0.01f);
    EXPECT_THROW(s.view->RemoveAt(8), std::out_of_range);
}

// Script side: the class name, the overload errors and a pull that adds
// entries at the top.
class ScrollViewScriptTest : public test::ScriptTest {
protected:
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&ui::RegisterScrollArea);
        ScriptTest::SetUp();
        engine::ui::RegisterUiClasses();
        ui::RegisterScrollClasses();
    }
};

TEST_F(ScrollViewScriptTest, ScriptsReachTheViewUnderTheBaseNameAndGetTheOverloadError) {
    ScrollScene s = ScrollScene::Build({}, {{"offsetView", 100}});
    Frame(kDt);
    Do("require('GameCore.UI.Scroll.BaseScrollView')");
    engine::lua::Stack<ui::BaseScrollView*>::Push(state_->L(), s.view);
    lua_setglobal(state_->L(), "view");
    Do(R"(
        filled = {}
        view:AddListener(function(cell, i) filled[#filled + 1] = cell.name .. ':' .. i end)
        view:AddTopListener(function() view:AddAtTop(3, false) end)
        view:ShowList(10.7)
        view.PaddingTop = 12
    )");
    EXPECT_EQ(s.view->CellCount(), 10);
    EXPECT_EQ(Eval("view.PaddingTop"), "12");
    EXPECT_EQ(Strings("filled").front(), "0:0");
    for (const char* m : {"AddAtTop(3)", "AddAtBottom('x', true)", "ResizeCell(1)", "ForceResizeCell()"}) {
        std::string name = m;
        name = name.substr(0, name.find('('));
        EXPECT_NE(Error(std::string("view:") + m).find("invalid arguments to method: GameCore.UI.Scroll.BaseScrollView." +
                                                       name),
                  std::string::npos)
            << m;
    }
    EXPECT_NE(Error("view:RemoveAt(10)").find("outside the list"), std::string::npos);

    Do("filled = {}");
    s.DragTo(0, -300);
    s.Release(-300);
    EXPECT_FLOAT_EQ(s.ctl->Position(), 300);
    // The new entry 2 starts within offsetView of the view, the old entries
    // 5 and 6 (now 8 and 9) come back into it; the old first entry, now 3,
    // is at the viewport's start.
    EXPECT_EQ(Strings("filled"), (std::vector<std::string>{"2:2", "8:8", "9:9"}));
    EXPECT_FLOAT_EQ(s.CellY(3), 0);
}

}  // namespace
