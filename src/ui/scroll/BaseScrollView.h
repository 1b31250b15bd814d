#pragma once
// The scroll view with its own physics, seen from scripts as
// "GameCore.UI.Scroll.BaseScrollView": a list of entries whose cells are
// copies of one template, each with its own size along the axis, of which
// only those near the viewport exist as objects. It sits on the same object
// as its ScrollController (added when missing) and shares its ScrollData;
// each position the controller applies runs one visibility pass over the
// records (OnUpdatePosition). Indices are 0-based.
//
// Script callbacks: the binding function fn(cell, index) each time a cell is
// bound or refreshed for an entry; the top and bottom functions, called
// without arguments when a drag ends after a pull past that end. A failing
// callback is logged and the view goes on.
//
// Scripts and lookups by class name see every view under this class's name:
// scripts reach a view only through it.

#include <functional>
#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/lua/LuaRef.h"
#include "engine/ui/UIBehaviour.h"
#include "ui/scroll/CellInfo.h"
#include "ui/scroll/ScrollController.h"
#include "ui/scroll/ScrollPools.h"

namespace vaskor::ui {

class BaseScrollView : public engine::ui::UIBehaviour {
    ENGINE_CLASS("GameCore.UI.Scroll.BaseScrollView")
public:
    // (cell object, 0-based index), for callers outside scripts.
    using BindDelegate = std::function<void(engine::GameObject*, int)>;

    engine::Ref<engine::ui::RectTransform> content;
    InitPlace initPlace = InitPlace::First;
    float offsetView = 0;  // margin beyond each viewport end in which cells stay bound
    float paddingHead = 0;
    float paddingTail = 0;
    engine::Vector2 cellMinSize{100, 100};  // assumed before an entry is measured
    bool isInit = false;
    engine::lua::LuaFunction luaFunction, luaTopFunction, luaBottomFunction;

    ~BaseScrollView() override;

    // The controller on the same object (added when missing) and its data.
    ScrollController& Controller();
    ScrollData& Data() { return Controller().GetScrollData(); }

    void AddListener(engine::lua::LuaFunction fn) { luaFunction = std::move(fn); }
    void AddListener(BindDelegate fn) { bindDelegate_ = std::move(fn); }
    void AddTopListener(engine::lua::LuaFunction fn) { luaTopFunction = std::move(fn); }
    void AddBottomListener(engine::lua::LuaFunction fn) { luaBottomFunction = std::move(fn); }
    void AddTopListener(std::function<void()> fn) { topDelegate_ = std::move(fn); }
    void AddBottomListener(std::function<void()> fn) { bottomDelegate_ = std::move(fn); }

    float PaddingTop() const { return paddingHead; }
    void SetPaddingTop(float v) { paddingHead = v; Relayout(); }
    float PaddingBottom() const { return paddingTail; }
    void SetPaddingBottom(float v) { paddingTail = v; Relayout(); }

    virtual int CellCount() const = 0;

    virtual void Initialized();
    virtual void ResetScroll() {}
    virtual void ShowList(int count);
    virtual void ResizeList(int count) = 0;
    virtual void ShowCells();
    virtual void ShowCellByFirst();
    virtual void ShowCellByCenter();
    virtual void ShowCellByLast();
    virtual void RefreshCells() = 0;
    // Index forms: an index outside the list does nothing.
    virtual void ResizeCell(int index, bool reset, float offSize) {}
    virtual void ForceResizeCell(int index, bool reset, float offSize) {}
    // Rebuilds the cell's layout now and answers its size.
    virtual engine::Vector2 ResizeCell(engine::GameObject* cell);
    virtual void OnUpdatePosition(float position) = 0;
    virtual engine::GameObject* PopCell(CellPool& pool);
    virtual void PushCell(CellPool& pool, engine::GameObject* cell);
    // Gives the record's cell back (when it has one) and clears it.
    virtual void PushCell(CellPool& pool, BaseCellInfo& info);
    void AddAtTop(bool scroll) { AddAtTop(1, scroll); }
    virtual void AddAtTop(int count, bool scroll) {}
    void AddAtBottom(bool scroll) { AddAtBottom(1, scroll); }
    virtual void AddAtBottom(int count, bool scroll) {}
    // Throws std::out_of_range for an index outside the list.
    virtual void RemoveAt(int index) {}
    virtual void Refresh() {}
    // Paddings and spacing take effect at the next ShowList.
    virtual void Relayout() {}
    // index x the minimum cell size along the axis (no spacing, no padding).
    virtual float ToScrollPosition(int index) const;
    // Jumps set position and target as they are: no clamping, the
    // controller's speed and automatic scroll untouched, no scrollbar write.
    void JumpTo(int index) { Data().OnValueChange(ToScrollPosition(index), true); }
    void JumpToTop() { Data().OnValueChange(0, true); }
    void JumpToBottom() { Data().OnValueChange(Data().MaxScrollPosition(), true); }
    void ScrollTo(int index) { Controller().ScrollTo(ToScrollPosition(index)); }
    void ScrollToTop() { Controller().ScrollTo(0); }
    void ScrollToBottom() { Controller().ScrollTo(Data().MaxScrollPosition()); }
    // Names the cell after the index and calls the binding function.
    virtual void UpdateCellAction(BaseCellInfo& info);

    // Fields: "enabled", "initPlace", "offsetView", "paddingHead",
    // "paddingTail", "cellMinSize" [x, y]; reference "content".
    void ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnds(EndsType type);
    bool Horizontal() const { return controller_.get() && controller_->direction == ScrollDirection::Horizontal; }
    ScrollDirection Direction() { return Controller().direction; }
    float MinExtent() const { return Horizontal() ? cellMinSize.x : cellMinSize.y; }

private:
    engine::Ref<ScrollController> controller_;
    BindDelegate bindDelegate_;
    std::function<void()> topDelegate_, bottomDelegate_;
};

}  // namespace vaskor::ui
