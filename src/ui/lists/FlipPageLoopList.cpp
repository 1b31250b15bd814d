/*
 * Turns the normal grid into pages by keeping a current page index and a normalized target
 * position that Update glides towards. ShowList and ResetCount let the base class set the cell
 * count first, then derive the page positions from it. Jumps, page steps and the end of a drag all
 * go through GoTo, which changes index and target together. While a drag runs, Update leaves the
 * position alone and page requests are dropped.
 */
#include "ui/lists/FlipPageLoopList.h"

#include <algorithm>
#include <cmath>

#include "engine/Assets.h"
#include "engine/Time.h"
#include "ui/binding/LuaBehaviour.h"
#include "ui/lists/UILoopList.h"

namespace vaskor::ui {

using engine::GameObject;
using engine::Ref;

void FlipPageLoopList::TakeSettings(const UILoopList& f) {
    NormalLoopList::TakeSettings(f);
    slideSpeed = f.slideSpeed;
    isOpenNavIcon = f.isOpenNavIcon;
    navObj = f.navObj;
    isCtrlPageBtn = f.isCtrlPageBtn;
    leftObj = f.leftObj;
    rightObj = f.rightObj;
    isMaxRange = f.isMaxRange;
}

void FlipPageLoopList::DisposeAll() {
    NormalLoopList::DisposeAll();
    _navObjCallback.Dispose();
    _navObjCallback = {};
}

void FlipPageLoopList::SetNavCallback(engine::lua::LuaFunction callback) {
    // The function being replaced is released first; after the assignment nothing here could reach
    // it any more.
    _navObjCallback.Dispose();
    _navObjCallback = std::move(callback);
}

float FlipPageLoopList::MainNormalized() const {
    const engine::ui::ScrollRect* s = _scrollRect.get();
    if (!s) return 0;
    return direction == ScrollDirection::Vertical ? s->verticalNormalizedPosition() : s->horizontalNormalizedPosition();
}

void FlipPageLoopList::SetMainNormalized(float v) {
    engine::ui::ScrollRect* s = _scrollRect.get();
    if (!s) return;
    if (direction == ScrollDirection::Vertical) s->set_verticalNormalizedPosition(v);
    else s->set_horizontalNormalizedPosition(v);
}

void FlipPageLoopList::ComputePagePositions() {
    const int count = std::max(CellCount(), 0);
    _pagePosList.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Five pages give 0, 0.25, 0.5, 0.75 and 1, and a vertical list reverses them. The test
        // for more than one page avoids dividing by zero.
        const float v = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        _pagePosList[static_cast<size_t>(i)] = direction == ScrollDirection::Vertical ? 1 - v : v;
    }
}

void FlipPageLoopList::CallPage(int number) {
    if (!LuaCallback2.IsAlive()) return;
    try {
        if (LuaSelf.IsAlive()) LuaCallback2.Call(LuaSelf, number);
        else LuaCallback2.Call(number);
    } catch (const engine::lua::LuaException& e) {
        LogScriptFailure(e.what());
    }
}

void FlipPageLoopList::SetChooseNav(int old) {
    if (_chooseObjList.empty()) return;
    const int n = static_cast<int>(_chooseObjList.size());
    // The old marker goes off before the new one goes on, so when both are the same page the
    // marker ends up on.
    if (old >= 0 && old < n)
        if (GameObject* m = _chooseObjList[static_cast<size_t>(old)].get()) m->SetActive(false);
    if (_curIndex >= 0 && _curIndex < n)
        if (GameObject* m = _chooseObjList[static_cast<size_t>(_curIndex)].get()) m->SetActive(true);
}

void FlipPageLoopList::SetPageBtnActive() {
    if (!isCtrlPageBtn) return;
    // On the first of three pages only the right button shows. With no cells the right test is 0 <
    // -1, so both are hidden.
    const bool left = _curIndex > 0, right = _curIndex < CellCount() - 1;
    if (GameObject* l = leftObj.get(); l && l->activeSelf() != left) l->SetActive(left);
    if (GameObject* r = rightObj.get(); r && r->activeSelf() != right) r->SetActive(right);
}

void FlipPageLoopList::SetSelectIndex(int index) {
    // An index outside the pages is ignored. A valid one changes the page and its markers but not
    // the glide's target, which GoTo sets.
    if (index < 0 || index >= static_cast<int>(_pagePosList.size())) return;
    _lastIndex = _curIndex;
    _curIndex = index;
    SetChooseNav(_lastIndex);
    SetPageBtnActive();
}

// The page must already be in range: SetSelectIndex would ignore a bad one, but the lookup after
// it has no check. JumpTo, NextPage and OnEndDrag make sure of it.
void FlipPageLoopList::GoTo(int page) {
    SetSelectIndex(page);
    _targetPos = _pagePosList[static_cast<size_t>(page)];
}

void FlipPageLoopList::BuildDots() {
    // The template is used unchecked below; ShowList calls this only when navObj is set.
    GameObject* tmpl = navObj.get();
    for (auto& d : _navObjList) {
        if (GameObject* dot = d.get()) {
            dot->SetActive(false);
            _navObjs.push_back(d);
        }
    }
    _navObjList.clear();
    _chooseObjList.clear();
    engine::Transform* parent = tmpl->transform()->parent();
    const int count = CellCount();
    for (int i = 0; i < count; ++i) {
        GameObject* dot = nullptr;
        // Idle dots whose object is gone are popped and passed over; a new copy is made only when
        // the stack runs out.
        while (!dot && !_navObjs.empty()) {
            dot = _navObjs.back().get();
            _navObjs.pop_back();
        }
        if (!dot) dot = dynamic_cast<GameObject*>(engine::Instantiate(tmpl, parent));
        if (!dot) continue;
        dot->SetActive(true);
        dot->set_name(std::to_string(i));
        _navObjList.emplace_back(dot);
        // Markers are gathered only without a dot function. With one, _chooseObjList stays empty,
        // SetChooseNav returns at once and marking the page is up to the script.
        if (!_navObjCallback.IsAlive()) {
            if (auto* named = dot->GetComponent<LuaBehaviour>()) {
                named->ResolveTemplateRefs();
                for (const auto& f : named->aObjs) {
                    auto* marker = f.name == "choose" ? dynamic_cast<GameObject*>(f.obj.get()) : nullptr;
                    if (!marker) continue;
                    // Every marker starts off; the SetChooseNav call in ShowList then lights the
                    // current page's.
                    marker->SetActive(false);
                    _chooseObjList.emplace_back(marker);
                }
            }
            continue;
        }
        try {
            if (LuaSelf.IsAlive()) _navObjCallback.Call(LuaSelf, dot, i + 1);
            else _navObjCallback.Call(dot, i + 1);
        } catch (const engine::lua::LuaException& e) {
            LogScriptFailure(e.what());
        }
    }
}

void FlipPageLoopList::ShowList(const ListArg& o) {
    // The template itself is never shown as a dot. BuildDots activates each copy explicitly.
    if (GameObject* nav = navObj.get()) nav->SetActive(false);
    NormalLoopList::ShowList(o);
    if (isOpenNavIcon && navObj) BuildDots();
    ComputePagePositions();
    _lastIndex = _curIndex;
    _curIndex = 0;
    _targetPos = _pagePosList.empty() ? 0 : _pagePosList.front();
    SetChooseNav(_lastIndex);
    SetPageBtnActive();
    CallPage(1);
}

void FlipPageLoopList::ResetCount(const ListArg& o) {
    NormalLoopList::ResetCount(o);
    ComputePagePositions();
    if (_pagePosList.empty()) {
        _curIndex = 0;
        _targetPos = 0;
        return;
    }
    const int last = static_cast<int>(_pagePosList.size()) - 1;
    if (_curIndex > last) SetSelectIndex(last);
    // The target is read again even if the page stays, because its position depends on the count:
    // going from five pages to three moves page index 1 from 0.25 to 0.5. Page index 4 would
    // become 2.
    _targetPos = _pagePosList[static_cast<size_t>(_curIndex)];
    SetPageBtnActive();
}

void FlipPageLoopList::JumpTo(const ListArg& o) {
    const int page = ListArgToInt(o, "JumpTo") - 1;
    if (_isDrag || page < 0 || page >= static_cast<int>(_pagePosList.size())) return;
    GoTo(page);
}

void FlipPageLoopList::NextPage(int delta) {
    // The sum is made in 64 bits so that a very large delta from a script cannot overflow before
    // the range check.
    const int64_t page = int64_t{_curIndex} + delta;
    if (_isDrag || page < 0 || page >= static_cast<int64_t>(_pagePosList.size())) return;
    GoTo(static_cast<int>(page));
}

void FlipPageLoopList::OnBeginDrag(engine::ui::PointerEventData& e) {
    NormalLoopList::OnBeginDrag(e);
    _isDrag = true;
}

void FlipPageLoopList::OnEndDrag(engine::ui::PointerEventData& e) {
    NormalLoopList::OnEndDrag(e);
    _isDrag = false;
    const int count = static_cast<int>(_pagePosList.size());
    if (count <= 1) return;
    const float p = MainNormalized();
    int target = _curIndex;
    if (isMaxRange) {
        // The strict comparison below keeps the lower page on a tie. With five horizontal pages
        // and a position of 0.6, page index 2 (distance 0.1) wins over 3 (0.15).
        float best = std::fabs(_pagePosList[0] - p);
        target = 0;
        for (int i = 1; i < count; ++i) {
            const float d = std::fabs(_pagePosList[static_cast<size_t>(i)] - p);
            if (d < best) {
                best = d;
                target = i;
            }
        }
    } else {
        // Along the pages: positions grow with the page number, except in a
        // vertical list.
        const float along = (p - _pagePosList[static_cast<size_t>(_curIndex)]) *
                            (direction == ScrollDirection::Vertical ? -1.0f : 1.0f);
        // In a vertical list of five, page index 1 sits at 0.75; ending at 0.7 gives -0.05 * -1 >
        // 0, so the target is 2. No movement keeps the page, and the clamp stops at both ends.
        target = std::clamp(_curIndex + (along > 0 ? 1 : along < 0 ? -1 : 0), 0, count - 1);
    }
    const int before = _curIndex;
    // This runs even when the page is unchanged, so that the view glides back to it after a short
    // drag.
    GoTo(target);
    if (target != before) CallPage(target + 1);
}

void FlipPageLoopList::Update() {
    if (_isDrag || !_scrollRect) return;
    const float current = MainNormalized();
    // At 0.02 s a frame and speed 5 the view covers a tenth of the remaining distance, so it slows
    // as it nears the page. The cap at 1 makes a long frame land on the target instead of passing
    // it.
    const float t = std::min(engine::Time::deltaTime() * slideSpeed, 1.0f);
    SetMainNormalized(current + (_targetPos - current) * t);
}

}  // namespace vaskor::ui
