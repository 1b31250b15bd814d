#pragma once
// The base of every recycling list kind. A list sits on a scroll rect and
// shows any number of cells with only as many cell objects as fit into the
// view plus one row: row x (ceil(view length / step) + 1). Cell objects and
// records are pooled on two stacks and never destroyed while the list lives;
// idle objects are parked at HidePos (left active) or, with `hide`,
// deactivated.
//
// Fill calls: fn(self, cell, n) with the 1-based item number n (fn(cell, n)
// without a self table); for callers outside scripts, CallBackDelegate.
// Script calls are protected; a failing fill is logged and the list goes on.
//
// Set-up (Init) measures the cell template (the `cell` object, else the
// content's first child): both it and the content are anchored at their
// top-left corner (pivot (0, 1)); with `adaptive` they stretch across the
// cross axis. The cell step CellSize is the template's size plus `spacing`.

#include <functional>
#include <memory>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/lua/LuaRef.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/lists/BaseCell.h"
#include "ui/lists/ListTypes.h"

namespace vaskor::ui {

class UILoopList;

class BaseLoopList : public engine::MonoBehaviour {
    ENGINE_CLASS("GameCore.UI.LoopList.BaseLoopList")
public:
    // (cell object, 1-based item number)
    using CallBackDelegate = std::function<void(engine::GameObject*, int)>;

    static constexpr float TweenTime = 0.2f;
    static constexpr float TweenOffsetX = -100;
    static constexpr float TweenOffsetY = 50;
    static constexpr float TweenStagger = 0.05f;  // entry delay per cell

    BaseLoopList();
    ~BaseLoopList() override;

    std::shared_ptr<engine::AnimationCurve> _animationCurve;
    engine::Ref<engine::ui::ScrollRect> _scrollRect;
    engine::Vector2 HidePos{-1000, 1000};
    engine::Vector2 ViewportSize, HalfViewportSize;
    engine::Ref<engine::ui::RectTransform> Content;
    engine::lua::LuaFunction LuaCallback1, LuaCallback2;
    engine::lua::LuaFunction LuaClickCallback1, LuaClickCallback2;
    engine::lua::LuaTable LuaSelf;
    int ViewCount = 0;
    engine::Vector2 CellSize;
    CallBackDelegate CallBackFunc;
    int row = 1;
    ScrollDirection direction = ScrollDirection::Vertical;
    engine::Ref<engine::GameObject> cell;
    engine::Ref<engine::GameObject> emptyCell;
    engine::Vector2 spacing;
    bool hide = false;
    bool isCentered = false;
    bool adaptive = false;
    float normalCenteredStartPoint = 0, lastCenteredStartPoint = 0;
    bool isTween = false;
    bool isCtrlArrow = false;
    engine::Ref<engine::GameObject> firstArrow, endArrow;

    // Takes the front component's settings when it creates this list.
    virtual void TakeSettings(const UILoopList& front);

    virtual void InitCell();
    virtual void Init(CallBackDelegate func);
    virtual void Init(engine::lua::LuaFunction luaCallback1, engine::lua::LuaTable luaSelf);
    virtual void Init(engine::lua::LuaFunction luaCallback1, engine::lua::LuaFunction luaCallback2,
                      engine::lua::LuaTable luaSelf);
    virtual void Init(engine::lua::LuaFunction luaCallback1, engine::lua::LuaFunction luaCallback2,
                      engine::lua::LuaFunction luaCallback3, engine::lua::LuaFunction luaCallback4,
                      engine::lua::LuaTable luaSelf) {}
    virtual void InitClickCallback(engine::lua::LuaFunction luaCallback1, engine::lua::LuaFunction luaCallback2);
    virtual void DisposeAll();
    virtual void ResetViewCount();
    virtual void OnValueChanged(engine::Vector2 value) = 0;
    virtual void ShowList(const ListArg& o) = 0;
    virtual void ResetCount(const ListArg& o) = 0;
    virtual bool ShowListEmpty(const ListArg& o) { return false; }
    virtual void UpdateList() = 0;
    virtual void UpdateCellByIndex(int index) {}
    virtual void JumpTo(const ListArg& o) = 0;
    virtual void JumpTo(const ListArg& value1, const ListArg& value2) = 0;
    virtual void JumpToChild(const ListArg& o) {}
    virtual void JumpToChild(const ListArg& value1, const ListArg& value2) {}
    virtual void NextPage(int index) {}
    virtual void SetNavCallback(engine::lua::LuaFunction callback) {}
    virtual void ExpandButton(int titleIndex) {}
    virtual void ContractButton(int titleIndex) {}
    virtual void ContractButtonChild(int index) {}
    virtual float GetMoveOff() const;
    virtual float GetCenter() const;
    virtual void GetCellObj(CellInfo& info);
    virtual void SetCellObj(CellInfo& info);
    virtual void SetEmptyState(bool state);
    virtual void OnBeginDrag(engine::ui::PointerEventData& eventData);
    virtual void OnEndDrag(engine::ui::PointerEventData& eventData);
    virtual void OnDrag(engine::ui::PointerEventData& eventData);

    // Cells per row; below 1 it is 1 (logged). The cells in use follow at
    // the next ResetViewCount (Init makes one).
    void SetRow(int rows);

    // Shows or hides the first and end arrows for the scroll position.
    void OnArrowListener(engine::Vector2 value);

    // Cell objects made so far (in use and parked); never shrinks.
    int CellObjectCount() const { return cellObjectsMade_; }

protected:
    void OnDestroy() override;

    // A record from the pool, or a new one.
    std::unique_ptr<CellInfo> TakeRecord();
    // Gives a record and its object back to the pools.
    void ReturnRecord(std::unique_ptr<CellInfo> info);
    // The main-axis step (CellSize.y vertical, CellSize.x horizontal).
    float MainStep() const { return direction == ScrollDirection::Vertical ? CellSize.y : CellSize.x; }
    float ViewLength() const { return direction == ScrollDirection::Vertical ? ViewportSize.y : ViewportSize.x; }
    // Keeps `row` at 1 or more (logged when it was below).
    void ClampRow() {
        if (row < 1) ResetRow();
    }
    // Pivot (0, 1), top-left anchors or, with `adaptive`, stretched across
    // the cross axis.
    void Anchor(engine::ui::RectTransform* rt) const;
    // Anchors each template and parks it (deactivated with `hide`, else at
    // HidePos).
    void ParkTemplates(const std::vector<engine::Ref<engine::GameObject>>& templates) const;
    // A script call of the list failed: logged, and the list goes on.
    static void LogScriptFailure(const char* what);

private:
    void ResetRow();

    std::vector<std::unique_ptr<CellInfo>> _cellInfoPool;  // idle records (a stack)
    std::vector<engine::Ref<engine::GameObject>> _cellObj;  // idle objects (a stack)
    int cellObjectsMade_ = 0;
};

}  // namespace vaskor::ui
