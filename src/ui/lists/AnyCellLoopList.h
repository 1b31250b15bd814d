#pragma once
// A vertical recycling list of items of any height (chat windows, message
// lists), "Vaskor.AnyCellLoopList". It sits on a scroll rect whose content
// holds, when the list is initialised, the templates: the first child is the
// cell template, every further child the template of one sub-cell kind (kind
// 1 first). Only the items near the view have cells; the script fills each
// cell (fn(self, cell, n), n 1-based), the list reads the cell's height after
// the fill and stacks the cells from the content's top downwards. A filled
// cell may take sub-cells (GetSubCell), pooled per kind and taken back when
// their cell is recycled. Idle cells and sub-cells are parked under the
// list's own rectangle with scale 0 (they stay active).
//
// Each item keeps (top, height): top is 0 for item 0 and negative downwards,
// item i + 1 starts at item i's bottom (top - height); (0, 0) until laid out.
// Showing a list lays out items from the top until one ends more than the
// view's height down, plus one more; the content's height counts every item
// not yet laid out as tall as the last laid-out one. A scroll of more than 1
// unit recycles the items that left the view on one side and lays out the
// next ones on the other.
//
// Misuse is answered, never undefined: a call before Init, or Refresh of an
// item without a cell, fails (a script error); GetSubCell of an unknown kind
// or before Init answers none. Appending to a list whose last items are not
// laid out yet only raises the count: they are laid out when scrolling
// reaches them.

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/lua/LuaRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace vaskor::ui {

class AnyCellLoopList : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.AnyCellLoopList")
public:
    // (cell object, 1-based item number), for callers outside scripts.
    using FillDelegate = std::function<void(engine::GameObject*, int)>;
    struct Extent {
        float top = 0;
        float height = 0;
        float bottom() const { return top - height; }
    };

    engine::Ref<engine::GameObject> cellGo;
    std::vector<engine::Ref<engine::GameObject>> subCellGos;  // kind k + 1 at k
    engine::lua::LuaFunction luaCallBack;
    engine::lua::LuaTable luaSelf;
    engine::Ref<engine::ui::RectTransform> view;
    engine::Ref<engine::ui::RectTransform> content;
    float contentPosY = 0;
    int dataCount = 0;
    int startIndex = 0, endIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> cellDict;  // per item, its cell or none
    std::vector<Extent> cellsHeight;
    engine::Ref<engine::ui::ScrollRect> scrollRect;
    std::vector<engine::Ref<engine::GameObject>> poolsObj;  // a stack
    std::vector<std::vector<engine::Ref<engine::GameObject>>> subCellPools;
    // Per cell (by instance id), the sub-cells handed out for it, per kind.
    std::unordered_map<int, std::vector<std::vector<engine::Ref<engine::GameObject>>>> objDict;

    ~AnyCellLoopList() override;

    bool IsInitialized() const { return cellGo.get() != nullptr; }
    // Once: later calls do nothing while a callback is stored. Throws
    // std::invalid_argument (nothing stored) without a scroll rect or a cell
    // template in its content.
    void Init(engine::lua::LuaFunction fn, engine::lua::LuaTable self);
    void Init(FillDelegate fn);
    void ShowList(int num);
    // Re-measures the shown item `index` (0-based).
    void Refresh(int index);
    void UpdateList();
    void AddToList(int num);
    engine::GameObject* GetSubCell(engine::GameObject* parent, int type);
    void DisposeAll();

    void OnValueChanged(engine::Vector2 value);
    // Idle cells (for tests and the console).
    int IdleCells() const { return static_cast<int>(poolsObj.size()); }
    int IdleSubCells(int type) const;

protected:
    void OnDestroy() override;

private:
    bool HasCallback() const { return luaCallBack.IsAlive() || static_cast<bool>(fill_); }
    void Setup();
    void RequireInit(const char* member) const;
    void Fill(engine::GameObject* cell, int number);
    void AddCell(int i);
    void Recycle(int i);
    void ReturnSubCells(engine::GameObject* cell);
    void Park(engine::GameObject* go);
    void MoveFollowing(int i, float diff);
    bool OutOfRange(int i) const;
    float ViewHeight() const;
    float ContentY() const;
    void SetContentHeight(float h);
    void EstimateContentHeight();

    FillDelegate fill_;
    engine::ui::ListenerId listener_ = 0;
};

// The list's component class and its script row.
void RegisterAnyCellListClass();
}  // namespace vaskor::ui

namespace engine::lua {
class Registry;
}

namespace vaskor::ui {
void RegisterAnyCellListArea(engine::lua::Registry& r);
}  // namespace vaskor::ui
