#pragma once
// The two-level expandable list. An open first-level title shows its own
// cells followed by its sub-titles, each of which opens to show its
// sub-cells. The second level is a second list component on the sub-title
// template object (made at the first Init, reused later) that shares the
// scroll rect and the content; its scroll listener runs before the first
// level's.
//
// Count-string entry: "<count>[(<sub count>_<sub count>...)]" (CountString.h).
// Sub-title numbers count all second-level titles in order, across parents.
//
// Layout (vertical): sub-title k of title T sits at
//   T.y - T's title length - CellExpandSize - k * sub-title length
//       - (ExpandSize of the open sub-titles before k)
// and T's ExpandSize is CellExpandSize plus, over its sub-titles, the
// sub-title length and the ExpandSize of each open one. A sub-title whose
// parent is closed is out of reach.
//
// Script calls: first-level cells and titles as in ExpandLoopList;
// sub-cells (sub-cell object, sub-title number, cell number), sub-titles
// (sub-title object, sub-title number, open); clicks (self, title object,
// number, open after the click) to the title-click or sub-title-click
// function. After each second-level pass the list posts
// "OnSubTitleMoveUpdate" with the number of the last open sub-title beyond
// the reach on the far side of the view's start, or 0.

#include <string>
#include <vector>

#include "ui/lists/ExpandLoopList.h"

namespace vaskor::ui {

class ExpandNestLoopList : public ExpandLoopList {
    ENGINE_CLASS("GameCore.UI.LoopList.ExpandNestLoopList")
public:
    static constexpr const char* kSubTitleMoveNotice = "OnSubTitleMoveUpdate";

    engine::Ref<ExpandNestLoopList> Parent;  // the first level (second level only)
    engine::Ref<ExpandNestLoopList> Child;   // the second level (first level only)
    engine::Ref<engine::GameObject> SubTitle, SubCell;
    engine::lua::LuaFunction subCellCallback, subTitleCallback;

    void TakeSettings(const UILoopList& front) override;
    using ExpandLoopList::Init;
    // Refuses a list without a sub-title template (ListError).
    void Init(engine::lua::LuaFunction cellFill, engine::lua::LuaFunction titleFill,
              engine::lua::LuaFunction subCellFill, engine::lua::LuaFunction subTitleFill,
              engine::lua::LuaTable self) override;
    void DisposeAll() override;
    void ResetViewCount() override;
    void ShowList(const ListArg& o) override;
    void ResetCount(const ListArg& o) override;
    void JumpToChild(const ListArg& o) override;
    void JumpToChild(const ListArg& subTitle, const ListArg& cell) override;
    // Closes sub-title n (1 .. sub-title count; ListError outside) and
    // makes its click call as if it had been clicked.
    void ContractButtonChild(int n) override;

    NestTitleInfo* NestTitle(int index) const { return static_cast<NestTitleInfo*>(Title(index)); }

protected:
    CountGrammar Grammar() const override { return CountGrammar::Nested; }
    std::unique_ptr<TitleInfo> GetTitleInfo() override;
    void CreateTitle(int index, const TitleEntry& entry) override;
    void ResetTitleCount(TitleInfo& info, const TitleEntry& entry) override;
    void ResetTitle(TitleInfo& info) override;
    void InitChildListPos(TitleInfo& info) override;
    void ClearInfoCache() override;
    void RefreshContent() override;
    int TitleOverlap(const TitleInfo& info, float center, float extents) const override;
    bool CellsInReach(const TitleInfo& info) const override;
    void OnMoveExpandTitleUpdate(TitleInfo* upTitleMax) override;
    void OnClickTitleLuaCallback(TitleInfo& info) override;
    void AfterToggle(int titleIndex) override;

private:
    // Links the second level's titles to their first-level titles in order
    // and lays everything out (both levels' records).
    void RefreshInference();
    // A sub-title opened or closed: its parent grows or shrinks and what
    // follows moves.
    void OnSubTitleToggled(NestTitleInfo& sub);
    float SubTitlesLength(const NestTitleInfo& t) const;
    // The sub-title counts of every entry, in order, as the second level's entries.
    static std::vector<TitleEntry> SubEntries(const std::vector<TitleEntry>& entries);
    bool ParentOpen(const TitleInfo& info) const;
    // Runs both passes after a rebuild, this level's first.
    void MoveBoth();
};

}  // namespace vaskor::ui
