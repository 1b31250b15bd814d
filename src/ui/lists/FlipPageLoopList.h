#pragma once
// The paged list: one cell per page on the grid of NormalLoopList (layout,
// recycling and fills unchanged). A drag that ends snaps to a page, the
// view glides to the current page every frame, navigation dots mark it and
// two optional buttons show only where there is a page to go to.
//
// Page i of n sits at the normalized position i / (n - 1) on the main axis
// (0 for one page); a vertical list maps it to 1 - i / (n - 1), so page 1
// is at the top. Gliding: position = lerp(position, target, min(dt *
// slideSpeed, 1)) each frame while no drag runs. A drag's end picks the
// nearest page with `isMaxRange`, else the next page in the drag's
// direction. Only ShowList (page 1) and drags that change the page call the
// page function (1-based page number); JumpTo and NextPage do not.
//
// Dots: copies of `navObj` under its parent, one per page, named by their
// 0-based page; without a dot function their LuaBehaviour entries named
// "choose" are the current-page markers.

#include <vector>

#include "engine/ui/EventData.h"
#include "ui/lists/NormalLoopList.h"

namespace vaskor::ui {

class FlipPageLoopList : public NormalLoopList,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IEndDragHandler {
    ENGINE_CLASS("GameCore.UI.LoopList.FlipPageLoopList")
public:
    std::vector<engine::Ref<engine::GameObject>> _navObjs;        // idle dots (a stack)
    std::vector<engine::Ref<engine::GameObject>> _navObjList;     // dots in use, one per page
    std::vector<engine::Ref<engine::GameObject>> _chooseObjList;  // current-page markers
    std::vector<float> _pagePosList;
    bool isMaxRange = false;
    float slideSpeed = 5;
    bool isOpenNavIcon = false;
    engine::Ref<engine::GameObject> navObj;
    bool isCtrlPageBtn = false;
    engine::Ref<engine::GameObject> leftObj, rightObj;

    void TakeSettings(const UILoopList& front) override;
    void DisposeAll() override;
    void ShowList(const ListArg& o) override;
    // Keeps the pages in step with the new count (the current page is
    // clamped to it).
    void ResetCount(const ListArg& o) override;
    void JumpTo(const ListArg& o) override;
    using NormalLoopList::JumpTo;
    void NextPage(int delta) override;
    void SetNavCallback(engine::lua::LuaFunction callback) override;
    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

    int SelectIndex() const { return _curIndex; }
    void SetSelectIndex(int index);
    float TargetPos() const { return _targetPos; }
    bool IsDragging() const { return _isDrag; }

protected:
    void Update() override;

private:
    float MainNormalized() const;
    void SetMainNormalized(float v);
    void ComputePagePositions();
    // Makes `page` current and sets the glide's target.
    void GoTo(int page);
    void SetChooseNav(int old);
    void SetPageBtnActive();
    void CallPage(int number);
    void BuildDots();

    bool _isDrag = false;
    float _targetPos = 0;
    int _lastIndex = 0, _curIndex = 0;
    engine::lua::LuaFunction _navObjCallback;
};

}  // namespace vaskor::ui
