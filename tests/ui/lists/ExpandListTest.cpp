// The expandable lists: layout by the open titles, opening and closing,
// updates in place, jumps, title clicks, the kinds of cells and titles, and
// the script errors of malformed count strings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/AllocationCount.h"
#include "ui/lists/ExpandIrregularLoopList.h"
#include "ui/lists/ExpandLoopList.h"
#include "ui/lists/ExpandScene.h"
#include "ui/lists/ExpandTipsLoopList.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::Vector2;
using test::ExpandScene;
using ui::ListType;
using ui::ScrollDirection;

class ExpandListTest : public test::ExpandScriptTest {
protected:
    // Title positions follow the closed layout plus the open titles before
    // them; an open title's cells sit below it; the content holds it all.
    static void ExpectLayout(ui::ExpandLoopList* l) {
        // Distance from the content's start to the next title, summed from the sizes so that the
        // list's stored positions are checked against an independent total.
        float along = 0;
        for (int i = 0; i < l->TitleCount(); ++i) {
            ui::TitleInfo* t = l->Title(i);
            EXPECT_EQ(t->Pos(), (Vector2{0, -along})) << "title " << i;
            // Titles out of view have a position but no object, so the object is compared only
            // when there is one.
            if (t->CellObj()) EXPECT_EQ(ExpandScene::At(t->CellObj()), t->Pos()) << "title " << i;
            for (size_t k = 0; k < t->CellInfos.size(); ++k) {
                const auto& c = *t->CellInfos[k];
                const int r = t->Row;
                EXPECT_EQ(c.Pos(), (Vector2{t->CellSize.x * static_cast<float>(k % r),
                                            t->Pos().y - t->TitleSize.y - t->CellSize.y * static_cast<float>(k / r)}))
                    << "title " << i << " cell " << k;
                // A closed title keeps its cell records with their positions, but none of them may
                // hold an object.
                if (!t->IsExpand()) EXPECT_EQ(c.CellObj(), nullptr);
            }
            // An open title without cells still adds its ExpandSize, the length of the empty
            // marker.
            along += t->TitleSize.y + (t->IsExpand() ? t->ExpandSize() : 0);
        }
        EXPECT_EQ(l->Content->sizeDelta().y, along);
    }
};

TEST_F(ExpandListTest, TitlesOpenToTheirCellsAndLaterTitlesMoveByExactlyTheExpandSize) {
    // All titles start open, with two cells per line. Titles are 40 high and cells 50.
    ExpandScene s = Scene(ListType::ExpandList, {{"row", 2}, {"isExpand", true}});
    Do("list:Init(cell, title, ui)");
    Do("list:ShowList('3|0|5')");
    auto* l = s.list();
    ASSERT_EQ(l->TitleCount(), 3);
    EXPECT_EQ(l->Title(0)->ExpandSize(), 100);  // ceil(3 / 2) lines of 50
    EXPECT_EQ(l->Title(1)->ExpandSize(), 30);   // the empty marker
    EXPECT_EQ(l->Title(2)->ExpandSize(), 150);
    ExpectLayout(l);
    // Each title is logged before its cells. Title 2 adds no cell entry, because the empty marker
    // does not go through the cell callback. The layout is 3 * 40 + 100 + 30 + 150 = 400 long,
    // exactly the view, so every cell is filled.
    EXPECT_EQ(Eval("take()"), "t1+,c1.1,c1.2,c1.3,t2+,t3+,c3.1,c3.2,c3.3,c3.4,c3.5");
    GameObject* marker = l->Title(1)->EmptyInfo->CellObj();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->activeSelf());
    // Title 2 starts at -(40 + 100) = -140 and its marker sits below its 40.
    EXPECT_EQ(ExpandScene::At(marker), (Vector2{0, -180}));

    const float t3 = l->Title(2)->Pos().y;
    const Vector2 c3 = l->Title(2)->CellInfos[4]->Pos();
    Do("list:ContractButton(1)");
    // Positions go down into the negative, so closing the 100 above moves the later title up by
    // +100.
    EXPECT_EQ(l->Title(2)->Pos().y, t3 + 100);
    EXPECT_EQ(l->Title(2)->CellInfos[4]->Pos().y, c3.y + 100);
    ExpectLayout(l);
    Do("list:ContractButton(2)");
    EXPECT_FALSE(marker->activeSelf());  // parked
    // Both closings add up: 100 for the cells of title 1 and 30 for the marker of title 2.
    EXPECT_EQ(l->Title(2)->Pos().y, t3 + 130);
    Do("list:ExpandButton(1) list:ExpandButton(2)");
    // Reopening must bring back the exact earlier positions, with no drift from the moves between.
    EXPECT_EQ(l->Title(2)->Pos().y, t3);
    EXPECT_EQ(l->Title(2)->CellInfos[4]->Pos(), c3);
    ExpectLayout(l);
    // Title 3 was open already and stays so; title 1 is the one that closes.
    Do("list:ExpandButton(99) list:ContractButton(-4)");  // clamped to the last and the first title
    EXPECT_FALSE(l->Title(0)->IsExpand());
    EXPECT_TRUE(l->Title(2)->IsExpand());
}

TEST_F(ExpandListTest, AHorizontalListGrowsRightwardsWithItsCellsInColumns) {
    ExpandScene s = Scene(ListType::ExpandList, {{"row", 2}, {"isExpand", true}}, ScrollDirection::Horizontal);
    Do("list:Init(cell, title, ui)");
    Do("list:ShowList('3|1')");
    auto* l = s.list();
    // Titles are 300 wide; two cells of 100 x 50 per column.
    EXPECT_EQ(l->Title(0)->ExpandSize(), 200);
    // Cells fill a column downwards before the next one starts: the second cell is 50 lower, the
    // third begins a column 100 further right.
    EXPECT_EQ(l->Title(0)->CellInfos[1]->Pos(), (Vector2{300, -50}));
    EXPECT_EQ(l->Title(0)->CellInfos[2]->Pos(), (Vector2{400, 0}));
    // 300 for the title plus 200 for its two columns. The single cell of title 2 then starts at
    // 800 and the content ends at 900.
    EXPECT_EQ(l->Title(1)->Pos(), (Vector2{500, 0}));
    EXPECT_EQ(l->Title(1)->CellInfos[0]->Pos(), (Vector2{800, 0}));
    EXPECT_EQ(s.content()->sizeDelta().x, 900);
    Do("list:JumpTo(2)");
    EXPECT_EQ(s.content()->anchoredPosition().x, -500);  // the content's end at the view's end
    Do("list:ContractButton(1)");
    // The 200 of the closed title is gone from both the next title's place and the content's
    // length.
    EXPECT_EQ(l->Title(1)->Pos(), (Vector2{300, 0}));
    EXPECT_EQ(s.content()->sizeDelta().x, 700);
}

TEST_F(ExpandListTest, EmptyStringsAndZeroCounts) {
    ExpandScene s = Scene(ListType::ExpandList, {{"isExpand", true}});
    Do("list:Init(cell, title, ui)");
    Do("list:ShowList('')");
    EXPECT_FALSE(s.content()->gameObject()->activeSelf());
    EXPECT_TRUE(s.Find("Empty")->activeSelf());
    Do("list:ShowList(0)");  // a number is its count string
    EXPECT_TRUE(s.content()->gameObject()->activeSelf());
    EXPECT_FALSE(s.Find("Empty")->activeSelf());
    auto* l = s.list();
    // A count of 0 is still one title, unlike a list with no titles, which hides the content and
    // shows the Empty object.
    ASSERT_EQ(l->TitleCount(), 1);
    ASSERT_TRUE(l->Title(0)->EmptyInfo);
    GameObject* marker = l->Title(0)->EmptyInfo->CellObj();
    ASSERT_NE(marker, nullptr);
    EXPECT_NE(marker, s.Find("Empty"));  // a copy per title
    // Right below the 40-high title.
    EXPECT_EQ(ExpandScene::At(marker), (Vector2{0, -40}));
    Do("list:ResetCount('')");
    EXPECT_FALSE(s.content()->gameObject()->activeSelf());
}

TEST_F(ExpandListTest, ResetCountKeepsOpenStatesWithFewerAndMoreTitles) {
    ExpandScene s = Scene(ListType::ExpandList);
    Do("list:Init(cell, title, ui)");
    Do("list:ShowList('1|2|3|4')");
    // Titles 2 and 4 are opened. The reset below keeps the first and drops the second.
    Do("list:ExpandButton(2) list:ExpandButton(4)");
    auto* l = s.list();
    s.scroll->SetContentAnchoredPosition({0, 20});
    // Throws away the log so far, so that the next take() holds only what ResetCount refilled.
    Do("take()");
    Do("list:ResetCount('5|6|7')");  // fewer: the last title goes
    ASSERT_EQ(l->TitleCount(), 3);
    EXPECT_FALSE(l->Title(0)->IsExpand());
    EXPECT_TRUE(l->Title(1)->IsExpand());
    EXPECT_FALSE(l->Title(2)->IsExpand());
    EXPECT_EQ(l->Title(1)->CellCount, 6);
    // The open title grew from 2 to 6 cells, one per line: 6 * 50 = 300.
    EXPECT_EQ(l->Title(1)->ExpandSize(), 300);
    // The content is now 3 * 40 + 300 = 420 long in a view of 400, so 20 is still a reachable
    // position.
    EXPECT_EQ(s.content()->anchoredPosition(), (Vector2{0, 20}));  // the scroll position stays
    ExpectLayout(l);
    EXPECT_EQ(Eval("take()"), "t1-,t2+,c2.1,c2.2,c2.3,c2.4,c2.5,c2.6,t3-");  // refilled
    Do("list:ResetCount('0|1|1|1|1')");  // more: new titles appended, closed
    ASSERT_EQ(l->TitleCount(), 5);
    EXPECT_TRUE(l->Title(1)->IsExpand());
    EXPECT_EQ(l->Title(1)->ExpandSize(), 50);
    // Title 4 was open before the shorter reset, but its state went with it; the one appended in
    // its place starts closed.
    for (int i : {0, 2, 3, 4}) EXPECT_FALSE(l->Title(i)->IsExpand()) << i;
    ExpectLayout(l);
    Do("list:ExpandButton(1)");  // a title that lost its cells opens to its empty marker
    ASSERT_TRUE(l->Title(0)->EmptyInfo);
    EXPECT_EQ(l->Title(0)->ExpandSize(), 30);
    EXPECT_NE(l->Title(0)->EmptyInfo->CellObj(), nullptr);
    ExpectLayout(l);
}

TEST_F(ExpandListTest, JumpToTheLastTitleStopsWithTheContentsEndAtTheViewsEnd) {
    ExpandScene s = Scene(ListType::ExpandList);
    Do("list:Init(cell, title, ui)");
    // Twenty closed titles of two cells each: 20 * 40 = 800 of content in a view of 400.
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += (i ? "|" : "") + std::string("2");
    Do("list:ShowList('" + twenty + "')");
    Do("list:JumpTo(20)");
    // Title 20 starts at 760, but going there would show space past the content, so the jump stops
    // at 400.
    EXPECT_EQ(s.content()->anchoredPosition().y, 800 - 400);
    Do("list:JumpTo(3)");
    // Two closed titles come before it: 2 * 40.
    EXPECT_EQ(s.content()->anchoredPosition().y, 80);
    Do("list:ExpandButton(3) list:JumpTo(3, 2)");  // the title's second cell
    // 80 to the title, 40 for the title itself and 50 for its first cell.
    EXPECT_EQ(s.content()->anchoredPosition().y, 80 + 40 + 50);
    Do("list:JumpTo(0)");  // clamped: the first title
    EXPECT_EQ(s.content()->anchoredPosition().y, 0);
    Do("list:JumpTo(0, 99)");  // and its last cell, although the title is closed
    // Cell 99 is clamped to the second and last: 0 + 40 + 50.
    EXPECT_EQ(s.content()->anchoredPosition().y, 90);
    // Every title in view holds an object, the others none.
    Do("list:JumpTo(10)");
    auto* l = s.list();
    for (int i = 0; i < l->TitleCount(); ++i) {
        // The title's top relative to the view: 0 at the upper edge, -400 at the lower one.
        const float y = l->Title(i)->Pos().y + s.content()->anchoredPosition().y;
        if (y <= 0 && y > -400) EXPECT_NE(l->Title(i)->CellObj(), nullptr) << i;
        // Objects may be kept somewhat beyond the view, so tops up to 260 outside either edge are
        // left unchecked, and only titles further away must have none.
        if (y > 260 || y < -660) EXPECT_EQ(l->Title(i)->CellObj(), nullptr) << i;
    }
}

TEST_F(ExpandListTest, AClickOpensOrClosesFirstThenCallsWithTheNewStateAndSurvivesARename) {
    ExpandScene s = Scene(ListType::ExpandList);
    // The click callback goes between the title callback and `ui`.
    Do("list:Init(cell, title, click, ui)");
    Do("list:ShowList('2|1')");
    Do("take()");
    auto* l = s.list();
    GameObject* first = l->Title(0)->CellObj();
    ASSERT_NE(first, nullptr);
    auto* button = first->GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr);
    button->Press();
    // The cells are filled before the click is reported, so the script sees the title already
    // open.
    EXPECT_EQ(Eval("take()"), "c1.1,c1.2,click1+");
    EXPECT_TRUE(l->Title(0)->IsExpand());
    // After the rename the same button must still reach title 1, so the click cannot depend on the
    // object's name.
    first->set_name("renamed by a script");
    button->Press();
    // Closing fills nothing; the log holds the click alone.
    EXPECT_EQ(Eval("take()"), "click1-");
    EXPECT_FALSE(l->Title(0)->IsExpand());
    l->Title(1)->CellObj()->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(Eval("take()"), "c2.1,click2+");
}

TEST_F(ExpandListTest, BackgroundsSitAtSiblingIndexOneAndFollowTheirTitle) {
    ExpandScene s = Scene(ListType::ExpandList, {{"isShowExpandBg", true}, {"isExpand", true}});
    Do("list:Init(cell, title, ui)");
    Do("list:ShowList('2|3')");
    auto* l = s.list();
    engine::ui::RectTransform* bg = l->Title(1)->ExpandBgRtf.get();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->GetSiblingIndex(), 1);
    EXPECT_TRUE(bg->gameObject()->activeSelf());
    // Title 2 starts at -(40 + 2 * 50) = -140, and its background begins below the title at -180.
    EXPECT_EQ(bg->anchoredPosition(), (Vector2{0, l->Title(1)->Pos().y - 40}));
    // As high as the three cells of 50.
    EXPECT_EQ(bg->sizeDelta(), (Vector2{300, 150}));
    Do("list:ContractButton(2)");
    // The background of a closed title is hidden by its scale.
    EXPECT_EQ(bg->localScale().x, 0);
    Do("list:ContractButton(1)");
    // With title 1 closed as well, title 2 moves up to -40, and the hidden background follows it.
    EXPECT_EQ(bg->anchoredPosition(), (Vector2{0, -80}));  // moved with its title
    // An engine Ref turns false once its object is destroyed, which the raw `bg` pointer could not
    // tell.
    engine::Ref<GameObject> bgObj(bg->gameObject());
    Do("list:ShowList('1')");  // destroyed with the old titles
    // One frame runs before the check, so a destruction put off to the frame's end counts too.
    Frames(1);
    EXPECT_FALSE(bgObj);
}

TEST_F(ExpandListTest, MalformedCountStringsAndMissingTemplatesAreScriptErrorsThatChangeNothing) {
    {
        ExpandScene s = Scene(ListType::ExpandList);
        Do("list:Init(cell, title, ui)");
        Do("list:ShowList('1|2')");
        // The first entry is valid, yet it must not be applied: the whole string has to be
        // accepted before any title changes.
        EXPECT_NE(Error("list:ShowList('1|two')").find("entry 'two'"), std::string::npos);
        EXPECT_NE(Error("list:ResetCount('1|-2')").find("negative count"), std::string::npos);
        EXPECT_EQ(s.list()->TitleCount(), 2);  // untouched
        EXPECT_EQ(s.list()->Title(1)->CellCount, 2);
    }
    {
        // Two kinds are set up, 0 and 1, so the first entry passes and the second one is refused.
        ExpandScene s = Scene(ListType::ExpandIrregular, {{"rows", {2, 3}}});
        Do("list:Init(cell, title, ui)");
        EXPECT_NE(Error("list:ShowList('0_1|2_3')").find("cell kind 2 has no cell template"), std::string::npos);
    }
    {
        ExpandScene s = Scene(ListType::ExpandIrregularPro);
        Do("list:Init(cell, title, click, click, ui)");
        EXPECT_NE(Error("list:ShowList('31_1')").find("title kind 3 has no title template"), std::string::npos);
        EXPECT_NE(Error("list:ShowList('1_1_1')").find("odd number of values"), std::string::npos);
        // A single digit before the underscore is a cell kind, so the complaint is about cells and
        // not about titles.
        EXPECT_NE(Error("list:ShowList('5_1')").find("cell kind 5"), std::string::npos);
    }
    {
        ExpandScene s = Scene(ListType::ExpandList, {{"expandButton", ""}});
        EXPECT_NE(Error("list:Init(cell, title, ui)").find("has no title template"), std::string::npos);
    }
    {
        ExpandScene s = Scene(ListType::ExpandNest, {{"subExpandButton", ""}});
        EXPECT_NE(Error("list:Init(cell, title, cell, title, ui)").find("no sub-title template"), std::string::npos);
    }
    {
        ExpandScene s = Scene(ListType::ExpandNest);
        Do("list:Init(cell, title, cell, title, ui)");
        EXPECT_NE(Error("list:ShowList('')").find("entry ''"), std::string::npos);
        // No title has been shown yet, so the range of sub-titles in the message is empty, written
        // 1 .. 0.
        EXPECT_NE(Error("list:ContractButtonChild(1)").find("sub-title 1 is not one of 1 .. 0"), std::string::npos);
    }
}

TEST_F(ExpandListTest, SingleKindTitlesUseTheirKindsTemplateStepAndRow) {
    // `rows` is indexed by cell kind: two cells per line for kind 0, three for kind 1.
    ExpandScene s = Scene(ListType::ExpandIrregular, {{"rows", {2, 3}}, {"isExpand", true}});
    Do("list:Init(cell, title, ui)");
    Do("list:ShowList('0_4|1_3')");
    auto* l = s.list<ui::ExpandIrregularLoopList>();
    ASSERT_EQ(l->TitleCount(), 2);
    EXPECT_EQ(l->Title(0)->ExpandSize(), 100);  // two lines of kind 0 (50 high)
    EXPECT_EQ(l->Title(1)->ExpandSize(), 30);   // one line of three kind-1 cells (30 high)
    // Third in its line, so 2 * 80 across. Title 2 starts at -(40 + 100) = -140 and its cells 40
    // below that.
    EXPECT_EQ(l->Title(1)->CellInfos[2]->Pos(), (Vector2{160, -180}));
    ExpectLayout(l);
    EXPECT_EQ(Eval("take()"), "t1+,c1.1k0,c1.2k0,c1.3k0,c1.4k0,t2+,c2.1k1,c2.2k1,c2.3k1");
    // Objects are copies of their kind's template.
    EXPECT_EQ(engine::ui::GetRectTransform(l->Title(1)->CellInfos[0]->CellObj())->sizeDelta(), (Vector2{80, 30}));
    EXPECT_EQ(static_cast<ui::IrregularTitle*>(l->Title(1))->ToString(), "CellType:1, CellCount:3");
    // Title 1 goes from kind 0 to kind 1, so the objects it held no longer fit; the size check
    // below proves they were replaced by copies of the other template.
    Do("list:ResetCount('1_2|0_1')");  // kinds change in place
    EXPECT_EQ(static_cast<ui::IrregularTitle*>(l->Title(0))->CellType, 1);
    EXPECT_EQ(engine::ui::GetRectTransform(l->Title(0)->CellInfos[1]->CellObj())->sizeDelta(), (Vector2{80, 30}));
    ExpectLayout(l);
}

TEST_F(ExpandListTest, AKindsRowBelowOneLaysOneCellPerLine) {
    // Rows of 0 and -2 must be raised to 1 before the layout divides by them.
    ExpandScene s = Scene(ListType::ExpandIrregular, {{"rows", {0, -2}}, {"isExpand", true}});
    Do("list:Init(cell, title, ui)");
    Do("list:ShowList('0_3|1_2')");
    auto* l = s.list<ui::ExpandIrregularLoopList>();
    // Three lines of 50; the title below has two lines of 30.
    EXPECT_EQ(l->Title(0)->ExpandSize(), 150);
    EXPECT_EQ(l->Title(1)->ExpandSize(), 60);
    // Also checks the stored Row, which ExpectLayout divides by.
    ExpectLayout(l);
}

TEST_F(ExpandListTest, MixedKindTitlesStartEachGroupOnANewLine) {
    ExpandScene s = Scene(ListType::ExpandIrregularPro,
                          {{"rows", {2, 2, 3}}, {"isExpand", true}, {"cells", {"Content/K0", "Content/K1", "Content/Cell"}}});
    Do("list:Init(cell, title, click, click, ui)");
    // The first title has no title digit and is of kind 0; "21" in the second means title kind 2
    // with cells of kind 1.
    Do("list:ShowList('1_2_2_3|21_5')");
    auto* l = s.list<ui::ExpandIrregularProLoopList>();
    ASSERT_EQ(l->TitleCount(), 2);
    // Position of a cell by title and cell index, both from 0. Cells are numbered through all
    // groups of a title, so cell 2 is the first of the second group.
    auto pos = [&](int t, int c) { return l->Title(t)->CellInfos[static_cast<size_t>(c)]->Pos(); };
    // Title kind 0 (40 high): two kind-1 cells (80 x 30) on one line, then
    // three kind-2 cells (100 x 50) on a new line.
    EXPECT_EQ(pos(0, 0), (Vector2{0, -40}));
    EXPECT_EQ(pos(0, 1), (Vector2{80, -40}));
    // The second group starts below the first one's line: 40 + 30.
    EXPECT_EQ(pos(0, 2), (Vector2{0, -70}));
    // Third in a line of three cells, each 100 wide.
    EXPECT_EQ(pos(0, 4), (Vector2{200, -70}));
    EXPECT_EQ(l->Title(0)->ExpandSize(), 30 + 30 + 50);  // the empty marker's length plus the groups' lines
    // Title kind 2 (80 high) with five kind-1 cells, two per line.
    const float t2 = -(40 + 110);
    EXPECT_EQ(l->Title(1)->Pos(), (Vector2{0, t2}));
    EXPECT_EQ(pos(1, 0), (Vector2{0, t2 - 80}));
    EXPECT_EQ(pos(1, 3), (Vector2{80, t2 - 110}));
    EXPECT_EQ(pos(1, 4), (Vector2{0, t2 - 140}));
    // Title 1 with its 110, then title 2 with 80, the marker's 30 and three lines of 30.
    EXPECT_EQ(s.content()->sizeDelta().y, 40 + 110 + 80 + 30 + 90);
    EXPECT_EQ(Eval("take()"), "t1+k0,c1.1k1,c1.2k1,c1.3k2,c1.4k2,c1.5k2,t2+k2,c2.1k1,c2.2k1,c2.3k1,c2.4k1,c2.5k1");
    EXPECT_EQ(engine::ui::GetRectTransform(l->Title(1)->CellObj())->sizeDelta(), (Vector2{300, 80}));
    // One title of kind 0 with a single cell of kind 2, in place of the two titles before.
    Do("list:ResetCount('2_1')");  // rebuilt
    EXPECT_EQ(l->TitleCount(), 1);
    EXPECT_EQ(l->Title(0)->CellCount, 1);
}

TEST_F(ExpandListTest, UILoopListMakesEachKindForItsListType) {
    const std::pair<ListType, std::string_view> kinds[] = {
        {ListType::ExpandTips, "GameCore.UI.LoopList.ExpandTipsLoopList"},
        {ListType::ExpandList, "GameCore.UI.LoopList.ExpandLoopList"},
        {ListType::ExpandIrregular, "GameCore.UI.LoopList.ExpandIrregularLoopList"},
        {ListType::ExpandIrregularPro, "GameCore.UI.LoopList.ExpandIrregularProLoopList"},
        {ListType::ExpandNest, "GameCore.UI.LoopList.ExpandNestLoopList"},
        {ListType::Flip, "GameCore.UI.LoopList.FlipPageLoopList"},
    };
    for (auto [type, name] : kinds) {
        // Only construction is tested, so the scene is built directly and no script callbacks are
        // set.
        ExpandScene s = ExpandScene::Build(type);
        EXPECT_EQ(s.front->List()->ClassName(), name);
    }
}

TEST_F(ExpandListTest, TheTipsListBuildsAnEmptyGridAndLengthensItsWindowWhileTheTipsAreOpen) {
    ExpandScene s = Scene(ListType::ExpandTips);
    auto* l = s.list<ui::ExpandTipsLoopList>();
    // The Empty object stands in as the tips; its height of 30 is the size expected below.
    l->expandTips = engine::Ref<GameObject>(s.Find("Empty"));
    Do("list:Init(cell, click, ui)");
    EXPECT_EQ(l->ExpandTipsSize().y, 30);
    Do("list:ShowList(7)");
    EXPECT_EQ(l->CellCount(), 0);
    // Taken while the tips are closed, as the base for the comparison at the end.
    const float window = l->GetMoveOff();
    // The tips object is activated before the click, and the click then adds its 30 to the window.
    s.Find("Empty")->SetActive(true);
    l->OnClickCell(nullptr);
    EXPECT_TRUE(l->IsTipsOpen());
    EXPECT_EQ(l->GetMoveOff(), window + 30);
}

TEST_F(ExpandListTest, AScrollEventInSteadyStateAllocatesNothing) {
    ExpandScene s = Scene(ListType::ExpandList, {{"row", 2}, {"isExpand", true}});
    // Empty callbacks, because ones that log would allocate strings and tables and hide what the
    // list itself does.
    Do("function cell(self, obj, t, c) end function title(self, obj, t, open) end");
    Do("list:Init(cell, title, ui)");
    // No title without cells: their empty markers are parked by deactivation,
    // and the engine's activation of an object allocates.
    std::string text;
    // Counts run from 1 to 7, so titles of different lengths are mixed and none is empty.
    for (int i = 0; i < 200; ++i) text += (i ? "|" : "") + std::to_string(i % 7 + 1);
    Do("list:ShowList('" + text + "')");
    // The last scroll position: the content's length less the view's 400.
    const float end = s.content()->sizeDelta().y - 400;
    // A warm-up over the whole list, so pools and buffers have grown to what they need before
    // counting starts. Steps of 11 share no factor with the 40 and 50 of titles and cells, so the
    // edges are crossed at varying offsets.
    for (float p = 0; p <= end; p += 11) s.scroll->SetContentAnchoredPosition({0, p});
    // Counts from its construction on, so it has to come after the warm-up.
    test::AllocationCount counted;
    // The same range backwards, which takes cells in at the top and releases them at the bottom.
    for (float p = end; p >= 0; p -= 11) s.scroll->SetContentAnchoredPosition({0, p});
    EXPECT_EQ(counted.Stop(), 0);
}

}  // namespace
