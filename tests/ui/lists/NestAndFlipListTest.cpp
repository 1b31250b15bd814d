// The two-level expandable list and the paged list.
#include <gtest/gtest.h>

#include <string>

#include "script/NotificationCenter.h"
#include "ui/lists/ExpandNestLoopList.h"
#include "ui/lists/ExpandScene.h"
#include "ui/lists/FlipPageLoopList.h"

namespace {

using namespace vaskor;
using engine::GameObject;
using engine::Vector2;
using test::ExpandScene;
using ui::ListType;
using ui::ScrollDirection;

using ListKindsTest = test::ExpandScriptTest;

TEST_F(ListKindsTest, OpeningASubTitleMovesTheNextSubTitleAndTitleByOneSubCellLine) {
    ExpandScene s = Scene(ListType::ExpandNest, {{"isExpand", true}});
    Do("list:Init(cell, title, subCell, subTitle, click, subClick, ui)");
    Do("list:ShowList('2(1_0)|0')");
    auto* l = s.list<ui::ExpandNestLoopList>();
    ui::ExpandNestLoopList* child = l->Child.get();
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(l->TitleCount(), 2);
    ASSERT_EQ(child->TitleCount(), 2);
    ui::NestTitleInfo* t1 = l->NestTitle(0);
    ui::NestTitleInfo* s1 = child->NestTitle(0);
    ui::NestTitleInfo* s2 = child->NestTitle(1);
    ASSERT_EQ(t1->ChildList.size(), 2u);
    EXPECT_EQ(s1->Parent, t1);
    EXPECT_EQ(s2->SubIndex, 1);
    // Title 1: 40, its two cells 100, then the two closed sub-titles of 20.
    EXPECT_EQ(t1->CellExpandSize, 100);
    EXPECT_EQ(t1->ExpandSize(), 140);
    EXPECT_EQ(s1->Pos(), (Vector2{0, -140}));
    EXPECT_EQ(s2->Pos(), (Vector2{0, -160}));
    EXPECT_EQ(l->NestTitle(1)->Pos(), (Vector2{0, -180}));
    EXPECT_EQ(s.content()->sizeDelta().y, 40 + 140 + 40 + 30);
    EXPECT_EQ(Eval("take()"), "t1+,c1.1,c1.2,t2+,st1-,st2-");

    s1->CellObj()->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(Eval("take()"), "sc1.1,subclick1+");
    EXPECT_EQ(s2->Pos(), (Vector2{0, -185}));  // one sub-cell line of 25
    EXPECT_EQ(l->NestTitle(1)->Pos(), (Vector2{0, -205}));
    EXPECT_EQ(t1->ExpandSize(), 165);
    EXPECT_EQ(s1->CellInfos[0]->Pos(), (Vector2{0, -160}));
    EXPECT_EQ(s.content()->sizeDelta().y, 40 + 165 + 40 + 30);

    s2->CellObj()->GetComponent<engine::ui::Button>()->Press();  // no cells: nothing moves
    EXPECT_EQ(Eval("take()"), "subclick2+");
    EXPECT_EQ(l->NestTitle(1)->Pos(), (Vector2{0, -205}));

    // Closing the first title hides its sub-titles and their cells.
    GameObject* subCellObj = s1->CellInfos[0]->CellObj();
    ASSERT_NE(subCellObj, nullptr);
    l->NestTitle(0)->CellObj()->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(Eval("take()"), "click1-");
    EXPECT_EQ(s1->CellObj(), nullptr);
    EXPECT_EQ(s1->CellInfos[0]->CellObj(), nullptr);
    EXPECT_EQ(l->NestTitle(1)->Pos(), (Vector2{0, -40}));
    Do("list:ExpandButton(1)");
    EXPECT_EQ(l->NestTitle(1)->Pos(), (Vector2{0, -205}));  // the sub-titles kept their state
    EXPECT_NE(s1->CellInfos[0]->CellObj(), nullptr);

    Do("list:ContractButtonChild(1)");  // closes and calls as a click
    EXPECT_EQ(Eval("take()"), "c1.1,c1.2,st1+,sc1.1,st2+,subclick1-");  // the title kept its object
    EXPECT_EQ(l->NestTitle(1)->Pos(), (Vector2{0, -180}));
}

TEST_F(ListKindsTest, ResetCountKeepsBothLevelsOpenStates) {
    ExpandScene s = Scene(ListType::ExpandNest, {{"isExpand", true}});
    Do("list:Init(cell, title, subCell, subTitle, click, subClick, ui)");
    Do("list:ShowList('1(2_1)|1(3)')");
    auto* l = s.list<ui::ExpandNestLoopList>();
    ui::ExpandNestLoopList* child = l->Child.get();
    child->NestTitle(1)->CellObj()->GetComponent<engine::ui::Button>()->Press();
    Do("list:ContractButton(2)");
    Do("list:ResetCount('2(1_4)|0(1)|3')");
    ASSERT_EQ(l->TitleCount(), 3);
    ASSERT_EQ(child->TitleCount(), 3);
    EXPECT_TRUE(child->NestTitle(1)->IsExpand());
    EXPECT_FALSE(child->NestTitle(0)->IsExpand());
    EXPECT_FALSE(l->NestTitle(1)->IsExpand());
    EXPECT_EQ(child->NestTitle(2)->Parent, l->NestTitle(1));
    // Title 1: cells 100, sub-title 1 closed (20), sub-title 2 open (20 + 4 x 25).
    EXPECT_EQ(l->NestTitle(0)->ExpandSize(), 100 + 20 + 120);
    EXPECT_EQ(child->NestTitle(1)->Pos(), (Vector2{0, -160}));
    EXPECT_EQ(l->NestTitle(1)->Pos(), (Vector2{0, -280}));
    EXPECT_EQ(l->NestTitle(2)->Pos(), (Vector2{0, -320}));
}

TEST_F(ListKindsTest, AnOpenSubTitleScrolledPastTheViewsStartIsPostedThenZero) {
    ExpandScene s = Scene(ListType::ExpandNest, {{"isExpand", true}});
    Do("list:Init(cell, title, subCell, subTitle, ui)");
    std::string text = "2(1_0)";
    for (int i = 0; i < 20; ++i) text += "|1";
    Do("list:ShowList('" + text + "')");
    Do("posted = {} watcher = {} function onMove(self, n) posted[#posted + 1] = n end");
    script::NotificationCenter::Instance().RegisterObserver(ui::ExpandNestLoopList::kSubTitleMoveNotice, Fn("onMove"),
                                                            Table("watcher"));
    auto* l = s.list<ui::ExpandNestLoopList>();
    l->Child->NestTitle(0)->CellObj()->GetComponent<engine::ui::Button>()->Press();  // sub-title 1 at -140 opens
    EXPECT_EQ(Eval("posted[#posted]"), "0");
    s.scroll->SetContentAnchoredPosition({0, 150});  // its reach still covers the view
    EXPECT_EQ(Eval("posted[#posted]"), "0");
    s.scroll->SetContentAnchoredPosition({0, 200});
    EXPECT_EQ(Eval("posted[#posted]"), "1");
    s.scroll->SetContentAnchoredPosition({0, 0});
    EXPECT_EQ(Eval("posted[#posted]"), "0");
    Do("list:JumpToChild(2)");
    EXPECT_EQ(s.content()->anchoredPosition().y, 185);
    EXPECT_EQ(Eval("posted[#posted]"), "1");
}

TEST_F(ListKindsTest, DragsEndingOnAPageGoOnePageInTheirDirectionWhateverTheDistance) {
    ExpandScene s = Scene(ListType::Flip, {{"cell", "Content/T2"}}, ScrollDirection::Horizontal);
    Do("list:Init(fill, page, ui)");
    auto* l = s.list<ui::FlipPageLoopList>();
    auto drag = [&](float p) {
        engine::ui::PointerEventData e;
        l->OnBeginDrag(e);
        s.scroll->set_horizontalNormalizedPosition(p);
        l->OnEndDrag(e);
    };
    Do("list:ShowList(1)");
    EXPECT_EQ(Eval("take()"), "f1,p1");
    EXPECT_EQ(l->_pagePosList, (std::vector<float>{0}));
    drag(0.7f);
    EXPECT_EQ(l->SelectIndex(), 0);
    EXPECT_EQ(Eval("take()"), "");

    Do("list:ShowList(3)");
    EXPECT_EQ(l->_pagePosList, (std::vector<float>{0, 0.5f, 1}));
    Do("take()");
    struct Case {
        float p;
        int page;  // 1-based, from page 2
    };
    for (const Case& c : {Case{0.51f, 3}, Case{0.99f, 3}, Case{0.49f, 1}, Case{0.01f, 1}, Case{0.5f, 2}}) {
        Do("list:JumpTo(2)");
        drag(c.p);
        EXPECT_EQ(l->SelectIndex() + 1, c.page) << c.p;
        EXPECT_EQ(l->TargetPos(), l->_pagePosList[static_cast<size_t>(c.page - 1)]);
        EXPECT_EQ(Eval("take()"), c.page == 2 ? "" : "p" + std::to_string(c.page)) << c.p;
    }
    drag(1);  // past the last page: stays
    Do("list:JumpTo(3)");
    drag(1);
    EXPECT_EQ(l->SelectIndex(), 2);
}

TEST_F(ListKindsTest, NearestPageDragsJumpsAndTheGlide) {
    ExpandScene s = Scene(ListType::Flip, {{"cell", "Content/T2"}, {"isMaxRange", true}}, ScrollDirection::Horizontal);
    Do("list:Init(fill, page, ui)");
    auto* l = s.list<ui::FlipPageLoopList>();
    Do("list:ShowList(5)");
    Do("take()");
    engine::ui::PointerEventData e;
    l->OnBeginDrag(e);
    s.scroll->set_horizontalNormalizedPosition(0.8f);
    Do("take()");
    Do("list:JumpTo(1) list:NextPage(1)");  // ignored during a drag
    EXPECT_EQ(l->SelectIndex(), 0);
    l->OnEndDrag(e);
    EXPECT_EQ(l->SelectIndex(), 3);
    EXPECT_EQ(Eval("take()"), "p4");

    // Out of range: nothing changes and nothing is called.
    for (const char* call : {"list:JumpTo(0)", "list:JumpTo(6)", "list:NextPage(2)"}) {
        Do(call);
        EXPECT_EQ(l->SelectIndex(), 3) << call;
        EXPECT_EQ(l->TargetPos(), 0.75f) << call;
    }
    Do("list:NextPage(1)");
    EXPECT_EQ(l->SelectIndex(), 4);
    Do("list:NextPage(1) list:JumpTo(1) list:NextPage(-1)");
    EXPECT_EQ(l->SelectIndex(), 0);
    EXPECT_EQ(Eval("take()"), "");  // jumps never call the page function

    Frames(60);  // the view glides back to page 1
    EXPECT_LT(s.scroll->horizontalNormalizedPosition(), 0.01f);
    Do("take()");
    Do("list:JumpTo(5)");
    Frames(60);
    EXPECT_GT(s.scroll->horizontalNormalizedPosition(), 0.99f);
    EXPECT_EQ(Eval("take()"), "f4,f5");  // the pages it scrolled in were filled
}

TEST_F(ListKindsTest, DotsMarkTheCurrentPageAndButtonsShowWhereThereIsAPage) {
    ExpandScene s = Scene(ListType::Flip, {{"cell", "Content/T2"}, {"isOpenNavIcon", true}, {"isCtrlPageBtn", true}});
    Do("list:Init(fill, page, ui)");
    auto* l = s.list<ui::FlipPageLoopList>();
    Do("list:ShowList(3)");
    EXPECT_EQ(l->_pagePosList, (std::vector<float>{1, 0.5f, 0}));  // vertical: page 1 at the top
    EXPECT_FALSE(s.Find("Dots/Dot")->activeSelf());
    ASSERT_EQ(l->_navObjList.size(), 3u);
    ASSERT_EQ(l->_chooseObjList.size(), 3u);
    auto marked = [&] {
        std::string out;
        for (auto& m : l->_chooseObjList) out += m->activeSelf() ? "x" : "o";
        return out;
    };
    EXPECT_EQ(l->_navObjList[2]->name(), "2");
    EXPECT_EQ(marked(), "xoo");
    EXPECT_FALSE(s.Find("Left")->activeSelf());
    EXPECT_TRUE(s.Find("Right")->activeSelf());
    Do("list:JumpTo(3)");
    EXPECT_EQ(marked(), "oox");
    EXPECT_TRUE(s.Find("Left")->activeSelf());
    EXPECT_FALSE(s.Find("Right")->activeSelf());
    l->SetSelectIndex(1);
    EXPECT_EQ(marked(), "oxo");
    EXPECT_EQ(l->TargetPos(), 0);  // the view is not moved

    // With a dot function the markers are the script's.
    Do("function dot(self, obj, n) put('d' .. n) end");
    Do("list:SetNavCallback(dot) take()");
    Do("list:ShowList(2)");
    EXPECT_EQ(Eval("take()"), "f1,f2,d1,d2,p1");
    EXPECT_TRUE(l->_chooseObjList.empty());
    EXPECT_EQ(l->_navObjList.size(), 2u);
}

}  // namespace
