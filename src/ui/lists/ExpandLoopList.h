#pragma once
// The expandable list: a column (or row) of titles, each of which opens to
// show its own grid of cells right after it; the titles after it slide
// along. Scripts pass a count string with one cell count per title
// (CountString.h). Every title and cell has a record; only scene objects
// are pooled: title objects (parked at HidePos, never deactivated), cell
// objects (the base pool) and the per-title empty markers (copies of the
// empty-state object, parked by deactivation). Backgrounds behind open
// titles' cells are made per title and destroyed with it.
//
// Layout (vertical; a horizontal list swaps the axes and grows rightwards):
//   title i       y = -(sum of the title lengths before i) - (sum of ExpandSize
//                     of the open titles before i)
//   cell j of t   (CellSize.x * (j mod Row), t.y - t.TitleSize.y - CellSize.y * (j / Row))
//   ExpandSize    ceil(CellCount / Row) * CellSize.y, or the empty marker's
//                 length when the title has no cells
// The content is as long as the titles plus the open titles' ExpandSize.
//
// Visibility (on every scroll event and after each change): a title within
// (view + 2 x title length) / 2 of the view's middle holds an object and is
// filled when it takes one; an open title's cells within (view + 2 x cell
// step) / 2 likewise.
//
// Script calls (self table first when set; numbers 1-based):
//   cell fill    (cell object, title number, cell number)
//   title fill   (title object, title number, open)
//   title click  (self or nil, title object, title number, open after the click)
// A click on a title object opens or closes its title first, then calls
// the click function. The list finds the clicked title by its object, so
// a script may rename title objects.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/lua/Lua.h"
#include "ui/lists/BaseLoopList.h"
#include "ui/lists/CountString.h"
#include "ui/lists/TitleInfo.h"

namespace vaskor::ui {

class ExpandLoopList : public BaseLoopList {
    ENGINE_CLASS("GameCore.UI.LoopList.ExpandLoopList")
public:
    engine::Ref<engine::GameObject> title;  // title template
    bool isExpand = false;                  // titles start open
    bool isShowExpandBg = false;
    engine::Ref<engine::ui::RectTransform> expandBg;

    void TakeSettings(const UILoopList& front) override;

    using BaseLoopList::Init;
    // Refuses a list without a title template (ListError).
    void Init(engine::lua::LuaFunction cellFill, engine::lua::LuaFunction titleFill,
              engine::lua::LuaTable self) override;
    void OnValueChanged(engine::Vector2 value) override { OnMove(); }
    void ShowList(const ListArg& o) override;
    void ResetCount(const ListArg& o) override;
    bool ShowListEmpty(const ListArg& o) override;
    void UpdateList() override;
    void JumpTo(const ListArg& o) override;
    void JumpTo(const ListArg& title, const ListArg& cell) override;
    void ExpandButton(int titleNumber) override;
    void ContractButton(int titleNumber) override;
    float GetMoveOff() const override;
    float GetCenter() const override;

    // The visibility pass.
    void OnMove();
    // What a title object's button does when clicked.
    void OnClickTitle(engine::GameObject* titleObj);

    int TitleCount() const { return static_cast<int>(_titleInfos.size()); }
    TitleInfo* Title(int index) const { return _titleInfos.at(static_cast<size_t>(index)).get(); }
    engine::Vector2 TitleTemplateSize() const { return _titleSize; }
    engine::Vector2 EmptySize() const { return _emptySize; }

protected:
    void OnDestroy() override;

    // The grammar of this kind's count-string entries.
    virtual CountGrammar Grammar() const { return CountGrammar::Count; }
    // Refuses entries this list cannot build (kinds without templates).
    virtual void CheckEntries(std::string_view member, const std::vector<TitleEntry>& entries) const {}
    // Anchors and measures the title template (and the background and
    // empty-state object); after it, the base set-up measures the cells.
    virtual void MeasureTitles();

    virtual void InitTitleList(const std::vector<TitleEntry>& entries);
    virtual void ResetTitleList(const std::vector<TitleEntry>& entries);
    // A title takes its entry's count (and kind) on an update.
    virtual void ResetTitleCount(TitleInfo& info, const TitleEntry& entry);
    virtual void ResetTitle(TitleInfo& info);
    virtual void ResetCellList(TitleInfo& info);
    // Places the second level under a first-level title (two-level lists).
    virtual void InitChildListPos(TitleInfo& info) {}
    virtual void ClearInfoCache();
    virtual void ClearTitle(TitleInfo& info);
    virtual void CreateTitle(int index, const TitleEntry& entry);
    // A new title takes what its entry says beyond its count (its kind).
    virtual void ApplyEntry(TitleInfo& info, const TitleEntry& entry) {}
    virtual void SetExpandBg(TitleInfo& info);
    virtual std::unique_ptr<TitleInfo> GetTitleInfo();
    virtual void InitCellList(TitleInfo& info);
    virtual std::unique_ptr<CellInfo> AddCellInfo(TitleInfo& info, int index);
    // A cell record from the pool (or new), without an object.
    virtual std::unique_ptr<CellInfo> NewCellRecord();
    // Puts a title's cells and empty marker in their places.
    virtual void PlaceRecords(TitleInfo& info);
    virtual engine::Vector2 GetCellPosition(const TitleInfo& info, int index) const;
    virtual engine::Vector2 GetEmptyPosition(const TitleInfo& info) const;
    virtual float ComputeExpandSize(const TitleInfo& info) const;
    virtual void RefreshContent();
    virtual void OnMoveExpandTitleUpdate(TitleInfo* upTitleMax) {}
    // +1 when `pos` lies beyond `extents` before the reference point, -1
    // beyond it after (above the view in a vertical list), 0 within.
    virtual int GetItemShow(float center, float extents, engine::Vector2 pos) const;
    // The overlap of a title in the pass (GetItemShow on its position).
    virtual int TitleOverlap(const TitleInfo& info, float center, float extents) const;
    // Whether an open title's cells may hold objects at all.
    virtual bool CellsInReach(const TitleInfo& info) const { return true; }
    virtual void GetTitleObj(TitleInfo& info);
    virtual void SetTitleObj(TitleInfo& info);
    // The idle objects and the template of a title's kind.
    virtual std::vector<engine::Ref<engine::GameObject>>& TitlePool(const TitleInfo& info) { return _titleGame; }
    virtual engine::GameObject* TitleTemplate(const TitleInfo& info) const { return title.get(); }
    // Parked title objects stay active unless the kind deactivates them.
    virtual bool DeactivateParkedTitles() const { return false; }
    virtual void FuncTitle(TitleInfo& info);
    virtual void FuncCell(CellInfo& info);
    virtual void OnClickTitleLuaCallback(TitleInfo& info);
    // After a title opened or closed: the later titles move, the content
    // is resized and the pass runs.
    virtual void AfterToggle(int titleIndex);

    // A title object from `pool` or a new copy of `tmpl` under the content,
    // with the click listener.
    engine::GameObject* TakeTitleObject(std::vector<engine::Ref<engine::GameObject>>& pool, engine::GameObject* tmpl);
    // The titles from `from` on: closed layout plus the open titles'
    // ExpandSize before each, then their records.
    void LayoutTitles(size_t from);
    // The text of a count argument (a number is its decimal text).
    static std::string CountText(const ListArg& o);
    // Shows the empty list: the empty-state object on, the content off.
    void ShowEmptyList();
    void ParkCell(CellInfo& info) { if (info.CellObj()) SetCellObj(info); }
    void ParkEmpty(TitleInfo& info);
    void ReturnCellRecord(std::unique_ptr<CellInfo> info);
    // Calls `fn` with the self table first when one is set; a failing
    // script is logged.
    template <class... A>
    void CallScript(const engine::lua::LuaFunction& fn, const A&... args);
    bool Vertical() const { return direction == ScrollDirection::Vertical; }
    static float Main(engine::Vector2 v, bool vertical) { return vertical ? v.y : v.x; }
    float Main(engine::Vector2 v) const { return Main(v, Vertical()); }
    // The position `length` further along the list than `p`.
    engine::Vector2 Along(engine::Vector2 p, float length) const {
        return Vertical() ? engine::Vector2{p.x, p.y - length} : engine::Vector2{p.x + length, p.y};
    }
    // The size of a template's rectangle after anchoring.
    static engine::Vector2 TemplateSize(engine::GameObject* tmpl);
    // Copies the anchoring a template took at set-up to a copy of it.
    static void CopyAnchoring(engine::GameObject* from, engine::GameObject* to);

    std::vector<std::unique_ptr<TitleInfo>> _titleInfos;
    std::vector<engine::Ref<engine::GameObject>> _titleGame;  // idle title objects
    std::vector<engine::Ref<engine::GameObject>> _emptys;     // idle empty markers
    std::vector<std::unique_ptr<CellInfo>> _recordPool;       // idle cell records
    std::unordered_map<const engine::GameObject*, TitleInfo*> _titleByObject;
    engine::Vector2 _titleSize, _emptySize;
    int _titleCount = 0;
    // Grows whenever the records are rebuilt or removed: a pass that made a
    // script call stops when the call changed the list under it.
    uint64_t _generation = 0;
};

template <class... A>
void ExpandLoopList::CallScript(const engine::lua::LuaFunction& fn, const A&... args) {
    if (!fn.IsAlive()) return;
    try {
        if (LuaSelf.IsAlive()) fn.Call(LuaSelf, args...);
        else fn.Call(args...);
    } catch (const engine::lua::LuaException& e) {
        LogScriptFailure(e.what());
    }
}

}  // namespace vaskor::ui
