/*
 * Checks the recycling list through its front component: how many cells it makes, where it puts
 * them and which item numbers reach the fill callback. A parameterized suite runs the same count,
 * scroll and jump checks over several directions and rows, with expected values worked out from
 * the shape. The remaining tests use a script-bound fixture for single cases such as rounding,
 * arrows, callbacks, bad rows, stretching, tweens and centring. The usual order is Build, Init,
 * ShowList, then emptying the fill log before the step being checked. Record indexes and cell
 * names count from 0, while fill and jump numbers count from 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiClasses.h"
#include "ui/lists/ListClasses.h"
#include "ui/lists/NormalLoopList.h"
#include "ui/lists/UILoopList.h"
#include "ui/lists/ListScene.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::Vector2;
using ui::ScrollDirection;
using test::ListScene;

// Both ends are included, so Range(40, 48) has nine numbers; it is empty when from is above to.
std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

// The row is the number of cells side by side across the scroll direction: with 3, a vertical list
// has items 0 to 2 on its first line.
struct Shape {
    ScrollDirection dir;
    int row;
};

// Runs on EngineTest, without a script state, and therefore registers the component classes itself
// before a test builds its scene.
class LoopListShapeTest : public test::EngineTest, public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::ui::RegisterUiClasses();
        ui::RegisterListClasses();
    }
    // 400 along the main axis, 300 across: vertical steps are 50 (9 rows in
    // view), horizontal ones 100 (5 columns).
    ListScene Scene() {
        const Shape s = GetParam();
        return ListScene::Build(s.dir, s.row, s.dir == ScrollDirection::Vertical ? Vector2{300, 400} : Vector2{400, 300});
    }
    bool vertical() const { return GetParam().dir == ScrollDirection::Vertical; }
    int row() const { return GetParam().row; }
    // 400 / 50 gives 8 lines and 400 / 100 gives 4 columns. One more is counted because a scroll
    // that stops between two lines shows a part of one at each end.
    int viewCount() const { return vertical() ? 9 : 5; }
    float step() const { return vertical() ? 50 : 100; }
    // Used on sizes, which are positive on both axes. Scroll positions need more care: a list
    // scrolled sideways has a negative x.
    float Main(Vector2 v) const { return vertical() ? v.y : v.x; }
};

// Takes one list through growing and shrinking counts, so each step starts from the cells and
// records the step before it left behind.
TEST_P(LoopListShapeTest, ShowListBuildsAtMostTheViewAndFillsOneBasedNumbers) {
    ListScene s = Scene();
    s.Init();
    ui::NormalLoopList* l = s.list();
    EXPECT_EQ(l->MaxViewCount(), row() * viewCount());

    s.front->ShowList(0);
    EXPECT_TRUE(l->Records().empty());
    EXPECT_EQ(Main(s.content()->sizeDelta()), 0);
    EXPECT_TRUE(s.Find("Empty")->activeSelf());
    EXPECT_EQ(s.TakeFills(), "");

    s.front->ShowList(2);  // fewer than fit
    EXPECT_EQ(l->Records().size(), 2u);
    EXPECT_EQ(l->CellObjectCount(), 2);
    EXPECT_EQ(s.TakeFills(), "0:1,1:2");
    EXPECT_FALSE(s.Find("Empty")->activeSelf());

    s.front->ResetCount(2);  // the same count: refilled in place
    EXPECT_EQ(s.TakeFills(), "0:1,1:2");
    EXPECT_EQ(l->CellObjectCount(), 2);

    // With one horizontal row only 5 cells fit, so the expected numbers end at 5 there and at 6
    // for the other shapes.
    s.front->ResetCount(6);  // growing a short list: new cells, each filled once
    EXPECT_EQ(s.FilledNumbers(), Range(1, std::min(6, row() * viewCount())));
    s.fills.clear();
    // The content covers all items, not just those with cells, and a part-filled line counts as a
    // whole one: 6 items in rows of 3 give 2 lines, or 100 units.
    EXPECT_EQ(Main(s.content()->sizeDelta()), std::ceil(6.0f / row()) * (vertical() ? 50 : 100));

    s.front->ShowList(100);
    EXPECT_EQ(s.FilledNumbers(), Range(1, row() * viewCount()));
    // Moves the content off the origin first, so that the position check after ResetCount proves a
    // real reset. The fills caused by the scroll are dropped.
    s.scroll->SetContentAnchoredPosition(vertical() ? Vector2{0, 60} : Vector2{-60, 0});
    s.fills.clear();
    s.front->ResetCount(4);  // fewer than in use: back to the origin, the rest parked
    EXPECT_EQ(s.content()->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(l->Records().size(), 4u);
    int parked = 0;
    // The children of the content are the copies and their template. With 9 copies and 4 in use, 5
    // copies and the template are parked, which makes 6.
    for (engine::Transform* c : s.content()->children())
        if (engine::ui::GetRectTransform(c->gameObject())->anchoredPosition() == Vector2{-1000, 1000}) ++parked;
    EXPECT_EQ(parked, l->CellObjectCount() - 4 + 1);  // the template is parked too
    EXPECT_EQ(s.FilledNumbers(), Range(1, 4));
}

TEST_P(LoopListShapeTest, ScrollingEndToEndRecyclesWithinTheBoundAndShowsEveryVisibleItem) {
    ListScene s = Scene();
    s.Init();
    const int count = 1000;
    s.front->ShowList(count);
    s.fills.clear();
    ui::NormalLoopList* l = s.list();
    // Rounds up to whole lines: 1000 items in rows of 3 need 334 lines, the last with a single
    // item, so the scroll range ends at 334 * 50 - 400 = 16300.
    const int lines = (count + row() - 1) / row();
    const float end = lines * step() - 400;
    // A step of 7 is far smaller than a line, so the list has to recycle line by line instead of
    // rebuilding after a long jump. The bound is checked after every step.
    for (float p = 0; p <= end; p += 7) {
        s.scroll->SetContentAnchoredPosition(vertical() ? Vector2{0, p} : Vector2{-p, 0});
        ASSERT_LE(l->CellObjectCount(), row() * viewCount());
    }
    // The loop can stop up to 7 units short of the end, so the exact end is set here.
    s.scroll->SetContentAnchoredPosition(vertical() ? Vector2{0, end} : Vector2{-end, 0});
    // Guards the part-filled last line: with 3 per row, item 1000 stands alone, and the two empty
    // places beside it must not be filled as 1001 and 1002.
    for (int n : s.FilledNumbers()) ASSERT_TRUE(n >= 1 && n <= count) << n;
    // Every item whose line is in view has a record in its place.
    std::set<int> shown;
    for (auto& r : l->Records()) {
        // A recycled cell has to take over both the place and the name of its new item; a stale
        // one would fail here.
        EXPECT_EQ(r->Pos(), l->GetPosition(r->Index()));
        EXPECT_EQ(r->CellObj()->name(), std::to_string(r->Index()));
        shown.insert(r->Index());
    }
    // For 3 per row the first line in view is 16300 / 50 = 326, so indexes 978 to 999 must be
    // present.
    const int firstLine = static_cast<int>(end / step());
    for (int i = firstLine * row(); i < count; ++i) EXPECT_TRUE(shown.count(i)) << i;
}

// Jump numbers count from 1, and 0 and 101 lie just outside the 100 items; they must land where 1
// and 100 do.
TEST_P(LoopListShapeTest, JumpsClampToTheStartAndTheEnd) {
    ListScene s = Scene();
    s.Init();
    s.front->ShowList(100);
    const int lines = (100 + row() - 1) / row();
    // Item 100 in a single vertical row starts at 99 * 50 = 4950, but the content may only move to
    // 100 * 50 - 400 = 4600, so the jump stops there.
    const float endMain = lines * step() - 400;  // the last line at the far edge
    struct Case {
        int n;
        float main;  // content position along the main axis
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{100, endMain}, Case{101, endMain}}) {
        s.fills.clear();
        s.front->JumpTo(c.n);
        const Vector2 at = s.content()->anchoredPosition();
        // Scrolling on moves the content up, to a positive y, or left, to a negative x, hence the
        // changed sign.
        EXPECT_EQ(vertical() ? at.y : -at.x, c.main) << c.n;
        for (int n : s.FilledNumbers()) EXPECT_TRUE(n >= 1 && n <= 100) << c.n;
        for (auto& r : s.list()->Records()) EXPECT_EQ(r->Pos(), s.list()->GetPosition(r->Index()));
    }
}

// Rows above 1 bring in lines with several cells and, for 100 items in rows of 3, a last line that
// is not full.
INSTANTIATE_TEST_SUITE_P(DirectionsAndRows, LoopListShapeTest,
                         ::testing::Values(Shape{ScrollDirection::Vertical, 1}, Shape{ScrollDirection::Vertical, 3},
                                           Shape{ScrollDirection::Horizontal, 1},
                                           Shape{ScrollDirection::Horizontal, 2}),
                         [](const auto& info) {
                             // Gives suffixes such as "Vertical3". GoogleTest needs them to be
                             // unique and free of spaces and punctuation.
                             return std::string(info.param.dir == ScrollDirection::Vertical ? "Vertical" : "Horizontal") +
                                    std::to_string(info.param.row);
                         });

using LoopListTest = test::ListScriptTest;

// Positions are divided by the 100 x 50 cell and rounded on each axis, then combined as line * 3 +
// column.
TEST_F(LoopListTest, GetIndexRoundsHalvesToEven) {
    ListScene s = ListScene::Build(ScrollDirection::Vertical, 3, {300, 400});
    s.Init();
    ui::NormalLoopList* l = s.list();
    l->ShowList(30);
    struct Case {
        Vector2 pos;
        int index;
    };
    for (const Case& c : {Case{{0, -25}, 0}, Case{{0, -75}, 6}, Case{{0, -125}, 6}, Case{{50, 0}, 0},
                          Case{{150, 0}, 2}, Case{{100, -50}, 4}})
        EXPECT_EQ(l->GetIndex(c.pos), c.index) << c.pos.x << "," << c.pos.y;
}

// The object set as firstArrow shows while there is more content ahead, and the one set as
// endArrow while there is content behind, whatever their names suggest.
TEST_F(LoopListTest, ArrowsFollowTheScrollAndStayHiddenForShortContent) {
    ListScene s = ListScene::Build(ScrollDirection::Vertical, 1, {300, 400}, {{"isCtrlArrow", true}, {"firstArrow", "First"}, {"endArrow", "End"}});
    s.Init();
    GameObject* first = s.Find("First");
    GameObject* end = s.Find("End");
    s.front->ShowList(3);  // 150 of 400: nothing to scroll
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(end->activeSelf());
    s.front->ShowList(100);  // at the top
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(end->activeSelf());
    s.scroll->SetContentAnchoredPosition({0, 2000});
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(end->activeSelf());
    // 100 * 50 - 400 = 4600 is the far end, so nothing is left ahead and the first arrow goes out.
    s.scroll->SetContentAnchoredPosition({0, 4600});
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(end->activeSelf());
}

TEST_F(LoopListTest, RepeatedInitUsesOnlyTheLatestCallbacksAndReleasesTheOld) {
    ListScene s = ListScene::Build(ScrollDirection::Vertical, 1, {300, 400});
    // The table held has weak keys, so it does not keep the functions alive; after a full
    // collection it counts those still referenced elsewhere.
    Do(R"(
        log = {}
        held = setmetatable({}, { __mode = 'k' })
        function make(tag)
            local f = function(self, cell, n) log[#log + 1] = tag .. self.name .. cell.name .. ':' .. n end
            held[f] = true
            return f
        end
        function heldCount() collectgarbage('collect') local n = 0 for _ in pairs(held) do n = n + 1 end return n end
        self = { name = '@' }
        first, second = make('a'), make('b')
    )");
    s.front->Init(Fn("first"), Table("self"));
    s.front->Init(Fn("second"), Table("self"));
    // The globals are strong references too and have to go before counting; what remains is the
    // one callback the list holds.
    Do("first, second = nil, nil");
    EXPECT_EQ(Eval("heldCount()"), "1");
    s.front->ShowList(2);
    // An entry such as "b@0:1" joins the callback's tag, the name of the self table, the cell's
    // name and the item number, so it shows that self came through as well.
    EXPECT_EQ(Eval("table.concat(log, ',')"), "b@0:1,b@1:2");
}

TEST_F(LoopListTest, ScriptCountsAreNumbersOrNumericTexts) {
    ListScene s = ListScene::Build(ScrollDirection::Vertical, 1, {300, 400});
    lua_State* L = state_->L();
    engine::lua::Stack<ui::UILoopList*>::Push(L, s.front);
    lua_setglobal(L, "list");
    Do(R"(
        n = 0
        list:Init(function(cell, i) n = n + 1 end, nil)
        list:ShowList("3")
    )");
    // Three fills prove that the text "3" was taken as a count. A text that is no number must
    // raise an error that quotes it.
    EXPECT_EQ(Global("n"), "3");
    EXPECT_NE(Error("list:ShowList('three')").find("three"), std::string::npos);
    EXPECT_EQ(Error("list:JumpTo(2, '3')"), "");
}

TEST_F(LoopListTest, ARowBelowOneIsClampedWithAnError) {
    ListScene s = ListScene::Build(ScrollDirection::Vertical, 0, {300, 400});
    s.Init();
    EXPECT_TRUE(console_->Contains("row 0 is below 1"));
    s.front->ShowList(20);
    EXPECT_EQ(s.list()->row, 1);
    EXPECT_EQ(s.list()->Records().size(), 9u);
    // Empties the console so that the next message can only come from SetRow.
    console_->Clear();
    s.front->SetRow(-2);  // after set-up too
    EXPECT_TRUE(console_->Contains("row -2 is below 1"));
    s.front->ShowList(20);
    EXPECT_EQ(s.list()->Records().size(), 9u);
    s.front->SetRow(3);
    // Brings the view capacity in line with the new row before showing: 3 * 9 = 27 places hold all
    // 20 items, where a row of 1 stopped at 9.
    s.front->ResetViewCount();
    s.front->ShowList(20);
    EXPECT_EQ(s.list()->Records().size(), 20u);  // 3 x 9 fit
}

TEST_F(LoopListTest, ARowOfZeroIsClampedBeforeInitForEveryCallThatDividesByIt) {
    // Each call is the first one the list gets: it creates the list from a
    // template whose row is 0, before any Init.
    struct Call {
        const char* name;
        int listType;
        std::function<void(ui::UILoopList&)> run;
    };
    // The second value is the listType put into the template, so the same clamping is checked for
    // type 6 as well as type 0.
    const std::vector<Call> calls = {
        {"ShowList", 0, [](ui::UILoopList& l) { l.ShowList(5); }},
        {"ResetCount", 0, [](ui::UILoopList& l) { l.ResetCount(5); }},
        {"JumpTo", 0, [](ui::UILoopList& l) { l.JumpTo(3); }},
        {"JumpToWithCount", 0, [](ui::UILoopList& l) { l.JumpTo(3, 10); }},
        {"ScrollInViewRange", 0, [](ui::UILoopList& l) { l.ScrollInViewRange(3); }},
        {"UpdateList", 0, [](ui::UILoopList& l) { l.UpdateList(); }},
        {"ResetViewCount", 0, [](ui::UILoopList& l) { l.ResetViewCount(); }},
        {"FlipJumpTo", 6, [](ui::UILoopList& l) { l.JumpTo(2); }},
        {"FlipNextPage", 6, [](ui::UILoopList& l) { l.NextPage(2); }},
        {"FlipShowList", 6, [](ui::UILoopList& l) { l.ShowList(4); }},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.name);
        console_->Clear();
        // A fresh scene for each call, since a list already created by an earlier call would have
        // its row clamped.
        ListScene s = ListScene::Build(ScrollDirection::Vertical, 0, {300, 400}, {{"listType", c.listType}});
        c.run(*s.front);
        // Goes through List() because the scene's list() gives null for a list that is not a
        // NormalLoopList.
        EXPECT_EQ(s.front->List()->row, 1);
        EXPECT_TRUE(console_->Contains("row 0 is below 1"));
        // Still usable afterwards.
        s.Init();
        s.front->ShowList(20);
        EXPECT_EQ(s.front->List()->row, 1);
    }
    // A script that writes m_Row = 0 before its first call gets the same.
    ListScene s = ListScene::Build(ScrollDirection::Vertical, 2, {300, 400});
    // Sets the field directly, without SetRow. The template's row of 2 is valid, so the clamp has
    // to look at the value present when the list is created.
    s.front->m_Row = 0;
    s.front->JumpTo(4, 12);
    EXPECT_EQ(s.front->List()->row, 1);
}

TEST_F(LoopListTest, AdaptiveListsStretchTemplateContentAndCellsAcrossTheCrossAxis) {
    struct Case {
        const char* name;
        ScrollDirection dir;
        bool adaptive;
        Vector2 view, content;
        Vector2 anchorMin, anchorMax, templateSizeDelta, cellSize, shownCell;
    };
    // On a stretched axis the anchors span the parent and sizeDelta is only the difference from
    // it, hence 0. The vertical case measures 300 x 50 and adds the spacing of 4 and 6, giving a
    // CellSize of 304 x 56.
    const Case cases[] = {
        {"vertical adaptive", ScrollDirection::Vertical, true, {300, 400}, {300, 0},
         {0, 1}, {1, 1}, {0, 50}, {300 + 4, 50 + 6}, {300, 50}},
        {"horizontal adaptive", ScrollDirection::Horizontal, true, {400, 300}, {0, 300},
         {0, 0}, {0, 1}, {100, 0}, {100 + 4, 300 + 6}, {100, 300}},
        {"vertical fixed", ScrollDirection::Vertical, false, {300, 400}, {300, 0},
         {0, 1}, {0, 1}, {100, 50}, {100 + 4, 50 + 6}, {100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListScene s = ListScene::Build(c.dir, 1, c.view, {{"adaptive", c.adaptive}, {"spacing", {4, 6}}}, c.content);
        s.Init();
        auto* cell = engine::ui::GetRectTransform(s.Find("Content/Cell"));
        for (auto* rt : {cell, s.content()}) {
            EXPECT_EQ(rt->pivot(), Vector2(0, 1));
            EXPECT_EQ(rt->anchorMin(), c.anchorMin);
            EXPECT_EQ(rt->anchorMax(), c.anchorMax);
        }
        EXPECT_EQ(cell->sizeDelta(), c.templateSizeDelta);
        EXPECT_EQ(s.list()->CellSize, c.cellSize) << "measured after anchoring, spacing added";
        s.front->ShowList(3);
        GameObject* shown = s.list()->Records().at(0)->CellObj();
        ASSERT_NE(shown, nullptr);
        // Reads rect() because sizeDelta would show 0 on the stretched axis instead of the real
        // extent.
        const engine::Rect r = engine::ui::GetRectTransform(shown)->rect();
        EXPECT_EQ(Vector2(r.width, r.height), c.shownCell) << "copies span the content like their template";
    }
}

TEST_F(LoopListTest, ScrollInViewRangeJumpsLikeJumpTo) {
    ListScene a = ListScene::Build(ScrollDirection::Vertical, 1, {300, 400});
    ListScene b = ListScene::Build(ScrollDirection::Vertical, 1, {300, 400});
    // Loops over pointers so that Init binds its callback to a and b themselves; with copies, the
    // fills would be logged in the copies.
    for (ListScene* s : {&a, &b}) {
        s->Init();
        s->front->ShowList(100);
        s->TakeFills();
    }
    a.front->ScrollInViewRange(40);
    b.front->JumpTo(40);
    // Item 40 (index 39) at the top of the view: content y = 39 x 50.
    EXPECT_EQ(a.content()->anchoredPosition().y, 1950);
    EXPECT_EQ(a.content()->anchoredPosition().y, b.content()->anchoredPosition().y);
    // FilledNumbers comes first because the TakeFills calls below empty both logs.
    EXPECT_EQ(a.FilledNumbers(), Range(40, 48));  // the nine records from item 40 on
    EXPECT_EQ(a.TakeFills(), b.TakeFills());
}

TEST_F(LoopListTest, EntryTweenSlidesAndFadesInAndParkedCellsStayParked) {
    ListScene s = ListScene::Build(ScrollDirection::Vertical, 1, {300, 400}, {{"isTween", true}});
    s.Init();
    s.front->ShowList(5);
    // Keeps the five cell objects now, since the records shrink to two later and no longer lead to
    // the parked ones.
    std::vector<GameObject*> made;
    for (auto& r : s.list()->Records()) made.push_back(r->CellObj());
    GameObject* second = made[1];
    // The cell template has only a RectTransform, so the CanvasGroup was added for the fade.
    auto* group = second->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(engine::ui::GetRectTransform(second)->anchoredPosition(), (Vector2{100, -50}));  // 100 to the right
    EXPECT_EQ(group->alpha, 0);
    s.front->ShowList(2);  // three cells parked while their entry tween runs
    // Runs 10 frames of 0.1 so that the entry tweens can end. A tween still moving a parked cell
    // would pull it away from {-1000, 1000} and lower the count below.
    Frames(10, 0.1);
    int parked = 0;
    for (GameObject* obj : made) {
        const Vector2 at = engine::ui::GetRectTransform(obj)->anchoredPosition();
        if (at == Vector2{-1000, 1000}) {
            ++parked;
            continue;
        }
        // The name is the item's index, so each cell still shown must have ended at its own place,
        // fully opaque.
        EXPECT_EQ(at, s.list()->GetPosition(std::stoi(obj->name())));
        EXPECT_EQ(obj->GetComponent<engine::ui::CanvasGroup>()->alpha, 1);
    }
    EXPECT_EQ(parked, 3);
}

TEST_F(LoopListTest, ACentredHorizontalListCentresEachColumnInTheViewHeight) {
    ListScene s = ListScene::Build(ScrollDirection::Horizontal, 3, {400, 300}, {{"centered", true}});
    s.Init();
    s.front->ShowList(4);
    ui::NormalLoopList* l = s.list();
    // Full columns: 150 - 3 * 50 / 2 = 75 from the top; the last one holds one cell.
    EXPECT_EQ(l->GetPosition(0), (Vector2{0, -75}));
    // The third cell lies two steps below the first, 75 + 2 * 50 = 175. The lone cell of the
    // second column starts at 150 - 50 / 2 = 125.
    EXPECT_EQ(l->GetPosition(2), (Vector2{0, -175}));
    EXPECT_EQ(l->GetPosition(3), (Vector2{100, -125}));
    // GetIndex has to undo the offset of the right column: taking 75 instead of 125 off index 3
    // would give row 1 of column 1, index 4.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(l->GetIndex(l->GetPosition(i)), i);
}

// An unknown listType of 9 falls back to a NormalLoopList, and isTween ends up false although the
// template asks for it.
TEST_F(LoopListTest, ValuesOutsideTheKindsMakeTheNormalListWithoutTheEntryTween) {
    ListScene s = ListScene::Build(ScrollDirection::Vertical, 1, {300, 400}, {{"listType", 9}, {"isTween", true}});
    s.Init();
    ASSERT_NE(s.list(), nullptr);
    EXPECT_FALSE(s.list()->isTween);
    s.front->UpdateCellByIndex(1);  // nothing shown yet: nothing filled
    EXPECT_TRUE(s.fills.empty());
}

}  // namespace
