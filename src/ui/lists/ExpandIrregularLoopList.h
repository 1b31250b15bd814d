#pragma once
// Expandable lists whose cells come in kinds, each kind with its own
// template, size and cells per row (`cells`, `rows`; a kind without a row
// entry uses `row`).
//
// ExpandIrregularLoopList: every title holds cells of one kind; an entry is
// "<kind>_<count>". The cell fill is (cell object, title number, cell
// number, cell kind). Cell objects are pooled per kind.
//
// ExpandIrregularProLoopList: titles of several kinds (`titles`, with the
// title template as kind 0 when the list is empty), each holding groups of
// cells of different kinds (CountString.h). A title's step is its
// template's size plus the spacing; each group starts on a new line. The
// open area is the empty marker's length plus every group's lines. Title
// fill: (title object, title number, open, title kind); the title click is
// the second click function. ResetCount rebuilds the list (ShowList).

#include <map>
#include <vector>

#include "ui/lists/ExpandLoopList.h"

namespace vaskor::ui {

class ExpandIrregularLoopList : public ExpandLoopList {
    ENGINE_CLASS("GameCore.UI.LoopList.ExpandIrregularLoopList")
public:
    std::vector<int> rows;
    std::vector<engine::Ref<engine::GameObject>> cells;
    std::map<int, std::vector<engine::Ref<engine::GameObject>>> cellPollMap;

    void TakeSettings(const UILoopList& front) override;
    void InitCell() override;
    void GetCellObj(CellInfo& info) override;
    void SetCellObj(CellInfo& info) override;

    // A kind's cell step: its template's size plus the spacing.
    virtual engine::Vector2 ComputeCellSize(int cellType) const;
    // Cells per row of a kind (at least 1).
    int RowOf(int cellType) const;

protected:
    CountGrammar Grammar() const override { return CountGrammar::KindCount; }
    void CheckEntries(std::string_view member, const std::vector<TitleEntry>& entries) const override;
    // Refuses (ListError) a cell kind without a template.
    void CheckCellKind(std::string_view member, int kind) const;
    void ApplyEntry(TitleInfo& info, const TitleEntry& entry) override;
    void ResetTitleCount(TitleInfo& info, const TitleEntry& entry) override;
    std::unique_ptr<TitleInfo> GetTitleInfo() override;
    std::unique_ptr<CellInfo> NewCellRecord() override;
    std::unique_ptr<CellInfo> AddCellInfo(TitleInfo& info, int index) override;
    void FuncCell(CellInfo& info) override;
    // Sets a title's kind, step and row from its entry.
    void ApplyKind(IrregularTitle& t, int kind) const;
};

class ExpandIrregularProLoopList : public ExpandIrregularLoopList {
    ENGINE_CLASS("GameCore.UI.LoopList.ExpandIrregularProLoopList")
public:
    std::vector<engine::Ref<engine::GameObject>> titles;
    std::vector<std::vector<int>> titleCellIndex;  // per title: its groups' kinds
    std::vector<std::vector<int>> titleCellCount;  // per title: its groups' counts
    std::map<int, std::vector<engine::Ref<engine::GameObject>>> titlePollMap;

    void TakeSettings(const UILoopList& front) override;
    using ExpandIrregularLoopList::Init;
    void Init(engine::lua::LuaFunction cellFill, engine::lua::LuaFunction titleFill, engine::lua::LuaFunction click1,
              engine::lua::LuaFunction click2, engine::lua::LuaTable self) override;
    void ResetCount(const ListArg& o) override { ShowList(o); }

    // A title kind's step: its template's size plus the spacing.
    virtual engine::Vector2 ComputeTitleSize(int titleType) const;

protected:
    CountGrammar Grammar() const override { return CountGrammar::MixedKinds; }
    void CheckEntries(std::string_view member, const std::vector<TitleEntry>& entries) const override;
    void MeasureTitles() override;
    void ClearInfoCache() override;
    void CreateTitle(int index, const TitleEntry& entry) override;
    void PlaceRecords(TitleInfo& info) override;
    std::vector<engine::Ref<engine::GameObject>>& TitlePool(const TitleInfo& info) override;
    engine::GameObject* TitleTemplate(const TitleInfo& info) const override;
    bool DeactivateParkedTitles() const override { return true; }
    void FuncTitle(TitleInfo& info) override;
};

}  // namespace vaskor::ui
