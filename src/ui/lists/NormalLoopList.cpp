/*
 * Shows any number of equal cells through a small set of records that are moved and refilled as
 * the view scrolls. ResetViewCount has to run before ShowList, because it sets the record limit,
 * which starts at 0. ShowList builds the records, ResetCount adds or drops some, and JumpTo and
 * OnValueChanged move them. Each fill goes through CallBack and may run a script that changes this
 * same list, so loops that refill existing records go by index and re-read the size. The cached
 * span holds only until a record is placed or removed outside the scroll walk.
 */
#include "ui/lists/NormalLoopList.h"

#include <algorithm>
#include <cmath>

#include "core/Logman.h"
#include "engine/lua/Lua.h"
#include "ui/lists/UILoopList.h"
#include "ui/tween/TweenController.h"

namespace vaskor::ui {

using engine::GameObject;
using engine::Vector2;

namespace {
// Nearest integer, halves to even.
int RoundEven(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

// isTween is copied only when the front asks for the normal kind; a list created in place of
// another kind keeps its own value.
void NormalLoopList::TakeSettings(const UILoopList& front) {
    BaseLoopList::TakeSettings(front);
    if (front.m_ListType == ListType::Normal) isTween = front.isTween;
}

// Both counts change together here. A new _maxViewCount reaches _cellViewCount only at the next
// call, and a negative count makes both negative, which is why readers clamp to 0.
void NormalLoopList::SetCellCount(int count) {
    _cellCount = count;
    _cellViewCount = std::min(_maxViewCount, _cellCount);
}

void NormalLoopList::ResetViewCount() {
    BaseLoopList::ResetViewCount();
    ClampRow();
    const float step = MainStep();
    if (step > 0) {
        // The extra line covers a view that cuts a line at both ends. With a view of 500 and a
        // step of 120, ceil(4.17) + 1 = 6 lines; at 3 cells a line that makes 18 records.
        ViewCount = static_cast<int>(std::ceil(ViewLength() / step)) + 1;
    } else {
        // No template measured: one row, so the list stays bounded.
        ViewCount = 1;
    }
    _maxViewCount = row * ViewCount;
    if (_cellCount < 1) SetEmptyState(true);
}

float NormalLoopList::StartPoint(int index) const {
    if (!isCentered) return 0;
    // The product is the first index after the full lines: 10 cells at 4 a line give 8, so cells 8
    // and 9 use the last line's start.
    return index < row * (_cellCount / row) ? normalCenteredStartPoint : lastCenteredStartPoint;
}

Vector2 NormalLoopList::GetPosition(int index) const {
    const int line = index / row;
    const int place = index % row;
    if (direction == ScrollDirection::Vertical)
        return {CellSize.x * static_cast<float>(place) + StartPoint(index), -CellSize.y * static_cast<float>(line)};
    return {CellSize.x * static_cast<float>(line), -CellSize.y * static_cast<float>(place) - StartPoint(index)};
}

// Inverse of GetPosition, rounding to the nearest line and place. The result is not limited to the
// list: a position one line above the start gives a negative index, and the caller has to check
// the range.
int NormalLoopList::GetIndex(Vector2 pos) const {
    const float cx = CellSize.x > 0 ? CellSize.x : 1;
    const float cy = CellSize.y > 0 ? CellSize.y : 1;
    if (direction == ScrollDirection::Vertical) {
        const int line = RoundEven(-pos.y / cy);
        // The cross position without the start point of the place's row.
        float x = pos.x;
        if (isCentered) x -= line < _cellCount / row ? normalCenteredStartPoint : lastCenteredStartPoint;
        return line * row + RoundEven(x / cx);
    }
    const int line = RoundEven(pos.x / cx);
    float y = -pos.y;
    if (isCentered) y -= line < _cellCount / row ? normalCenteredStartPoint : lastCenteredStartPoint;
    return line * row + RoundEven(y / cy);
}

// Reads _cellCount, so it follows SetCellCount and comes before the records are placed. With half
// 300, step 100 and gap 10, a line of 4 starts at 300 - 430 / 2 = 85 and a last line of 2 at 300 -
// 210 / 2 = 195.
void NormalLoopList::SetCentered() {
    const bool vertical = direction == ScrollDirection::Vertical;
    const float half = vertical ? HalfViewportSize.x : HalfViewportSize.y;
    const float step = vertical ? CellSize.x : CellSize.y;
    const float gap = vertical ? spacing.x : spacing.y;
    auto start = [&](int k) { return half - (static_cast<float>(k) * step + static_cast<float>(k - 1) * gap) / 2; };
    normalCenteredStartPoint = start(row);
    const int last = _cellCount % row;
    lastCenteredStartPoint = last == 0 ? normalCenteredStartPoint : start(last);
}

void NormalLoopList::ResizeContent() {
    engine::ui::RectTransform* c = Content.get();
    if (!c) return;
    // Rounds up: 10 cells at 4 a line give 13 / 4 = 3 lines. The cross size of the content is left
    // as it was.
    const int lines = _cellCount > 0 ? (_cellCount + row - 1) / row : 0;
    const float length = static_cast<float>(lines) * MainStep();
    const Vector2 size = c->sizeDelta();
    if (direction == ScrollDirection::Vertical) c->SetSizeDelta({size.x, length});
    else c->SetSizeDelta({length, size.y});
}

// A live script callback wins over the delegate. A script error is logged and swallowed here, so
// one failing fill does not stop the caller's loop over the other records.
void NormalLoopList::CallBack(GameObject* cellObj, int index) {
    ++index;
    try {
        if (LuaCallback1.IsAlive()) {
            if (LuaSelf.IsAlive()) LuaCallback1.Call(LuaSelf, cellObj, index);
            else LuaCallback1.Call(cellObj, index);
        } else if (CallBackFunc) {
            CallBackFunc(cellObj, index);
        }
    } catch (const engine::lua::LuaException& e) {
        core::Logman::LogError(std::string("UILoopList fill failed: ") + e.what());
    }
}

void NormalLoopList::Place(CellInfo& info, int index) {
    Moved();
    info.SetPos(GetPosition(index));
    info.SetIndex(index);
}

// Ignores its argument and reads the scroll state through GetMoveOff and GetCenter. A record moves
// at most one window per call, so a long jump has to place the records itself before calling this.
void NormalLoopList::OnValueChanged(Vector2 value) {
    ClampRow();
    const float window = GetMoveOff();
    const float extents = window / 2;
    const float center = GetCenter();
    const bool vertical = direction == ScrollDirection::Vertical;
    // Subtracting the centre keeps the order, so when the extreme records
    // are within half a window every record is.
    if (spanKnown_ && spanLow_ - center >= -extents && spanHigh_ - center <= extents) return;
    // The walk measures the span anew. A fill that changes the list
    // (through any other member, or a nested scroll event) leaves it
    // unknown.
    spanKnown_ = true;
    // The flag alone would miss a nested walk, which sets it back to true when it ends; the
    // changed walk number reveals that case.
    const unsigned walk = ++spanWalks_;
    float low = 0, high = 0;
    // By index, re-reading the size: a fill may rebuild the list.
    for (size_t i = 0; i < _cellInfos.size(); ++i) {
        CellInfo& info = *_cellInfos[i];
        const Vector2 pos = info.Pos();
        float m = vertical ? pos.y : pos.x;
        const float d = m - center;
        // With a window of 720 the limit is 360: a record at -400 from the centre gets +720 and
        // lands at 320, one at 400 goes to -320.
        const int overlap = d < -extents ? 1 : d > extents ? -1 : 0;
        if (overlap != 0) {
            Vector2 candidate = pos;
            (vertical ? candidate.y : candidate.x) += window * static_cast<float>(overlap);
            const int index = GetIndex(candidate);
            // At either end of the list the record stays put and still counts in the span, so the
            // early return stays off while it is out of reach.
            if (index >= 0 && index < _cellCount) {
                // A centred list's last row has a start point of its own.
                const Vector2 to = isCentered ? GetPosition(index) : candidate;
                m = vertical ? to.y : to.x;
                // Set directly and not through Place, which would mark the span unknown in the
                // middle of measuring it.
                info.SetPos(to);
                info.SetIndex(index);
                // The fill may remove this record, so info is not touched afterwards; m already
                // holds the new position for the span.
                CallBack(info.CellObj(), index);
            }
        }
        low = i == 0 ? m : std::min(low, m);
        high = i == 0 ? m : std::max(high, m);
    }
    if (spanKnown_ && spanWalks_ == walk) {
        spanLow_ = low;
        spanHigh_ = high;
    } else {
        spanKnown_ = false;
    }
}

// The argument is converted before anything changes. Count, content size and centring come next
// because Place depends on them; the scroll offset goes back to zero and every record is taken
// anew.
void NormalLoopList::ShowList(const ListArg& o) {
    const int count = ListArgToInt(o, "ShowList");
    ClampRow();
    SetCellCount(count);
    if (auto* c = Content.get()) c->SetAnchoredPosition({0, 0});
    ResizeContent();
    // Moved out first: ending a cell's entry play may call a script.
    std::vector<std::unique_ptr<CellInfo>> old = std::move(_cellInfos);
    _cellInfos.clear();
    Moved();
    for (auto& info : old) ReturnRecord(std::move(info));
    SetEmptyState(count < 1);
    if (isCentered) SetCentered();
    for (int i = 0; i < _cellViewCount; ++i) {
        std::unique_ptr<CellInfo> info = TakeRecord();
        Place(*info, i);
        CellInfo& ref = *info;
        // Stored before the fill, so a script that calls back into the list finds the record. The
        // reference stays valid as the vector grows, because the record itself lives on the heap.
        _cellInfos.push_back(std::move(info));
        CallBack(ref.CellObj(), i);
        if (isTween) StartTween(ref);
    }
}

// Needs a record that is already placed: the current local position is the end of the move and the
// index sets the delay. With a stagger of 0.05, index 3 starts after 0.15. Vertical lists slide
// along x, horizontal ones along y, both fading in.
void NormalLoopList::StartTween(CellInfo& info) {
    GameObject* obj = info.CellObj();
    if (!obj) return;
    TweenController* tc = info.GetTween();
    if (!tc) return;
    tc->animGameObj = engine::Ref<GameObject>(obj);
    tc->time = TweenTime;
    tc->isUseAdditionalParam = true;
    tc->delayTime = static_cast<float>(info.Index()) * TweenStagger;
    tc->moveType = TweenType::Normal;
    tc->moveCurve = _animationCurve;
    const engine::Vector3 to = obj->transform()->localPosition();
    tc->toPos = to;
    tc->fromPos = direction == ScrollDirection::Vertical ? engine::Vector3{to.x - TweenOffsetX, to.y, to.z}
                                                         : engine::Vector3{to.x, to.y + TweenOffsetY, to.z};
    tc->alphaType = TweenType::Normal;
    tc->alphaCurve = _animationCurve;
    tc->fromAlpha = 0;
    tc->toAlpha = 1;
    tc->StartTween();
}

// An unchanged count only refills, and a list without records is built by ShowList. Otherwise
// existing records are kept, and the scroll offset is reset only when the new count is below the
// number of records in view.
void NormalLoopList::ResetCount(const ListArg& o) {
    const int count = ListArgToInt(o, "ResetCount");
    ClampRow();
    if (count == _cellCount) {
        UpdateList();
        return;
    }
    if (_cellInfos.empty()) {
        ShowList(count);
        return;
    }
    if (count < 1) SetEmptyState(true);
    if (_cellViewCount < count && _cellViewCount < _maxViewCount) {
        const int end = std::min(count, _maxViewCount);
        // Added without a fill, since RefreshIndex fills them at the end. Going from 10 to 25
        // cells with a limit of 18 adds indices 10 to 17.
        for (int i = _cellViewCount; i < end; ++i) {
            std::unique_ptr<CellInfo> info = TakeRecord();
            Place(*info, i);
            _cellInfos.push_back(std::move(info));
        }
    }
    if (count < _cellViewCount) {
        if (auto* c = Content.get()) c->SetAnchoredPosition({0, 0});
        // Runs from the back so that an erase does not shift the entries still to be visited.
        for (int i = _cellViewCount - 1; i >= std::max(count, 0); --i) {
            if (i >= static_cast<int>(_cellInfos.size())) continue;
            std::unique_ptr<CellInfo> info = std::move(_cellInfos[static_cast<size_t>(i)]);
            _cellInfos.erase(_cellInfos.begin() + i);
            Moved();
            ReturnRecord(std::move(info));
        }
    }
    // Has to wait until here: the two steps above compare the new count with the old
    // _cellViewCount.
    SetCellCount(count);
    ResizeContent();
    if (count >= 1) SetEmptyState(false);
    if (!_cellInfos.empty()) RefreshIndex();
}

// Needs at least one record, as it starts from front(). When every index still exists the records
// are refilled where they are; otherwise they are placed again.
void NormalLoopList::RefreshIndex() {
    int maxIndex = _cellInfos.front()->Index();
    int minIndex = maxIndex;
    for (auto& info : _cellInfos) {
        maxIndex = std::max(maxIndex, info->Index());
        minIndex = std::min(minIndex, info->Index());
    }
    if (maxIndex < _cellCount) {
        UpdateList();
        return;
    }
    // Fills may rebuild the list: by index, re-reading the size.
    if (static_cast<int>(_cellInfos.size()) > _maxViewCount) {
        // Moves the whole run back just enough to end at the last cell, but never below 0. Records
        // 30 to 49 with a new count of 45 shift by min(5, 30) = 5 and become 25 to 44.
        const int shift = std::min(maxIndex - (_cellCount - 1), minIndex);
        for (size_t i = 0; i < _cellInfos.size(); ++i) {
            CellInfo& info = *_cellInfos[i];
            Place(info, info.Index() - shift);
            CallBack(info.CellObj(), info.Index());
        }
        return;
    }
    for (size_t i = 0; i < _cellInfos.size(); ++i) {
        Place(*_cellInfos[i], static_cast<int>(i));
        CallBack(_cellInfos[i]->CellObj(), static_cast<int>(i));
    }
}

void NormalLoopList::UpdateList() {
    // The clamp to 0 matters, because a negative count cast to size_t would become a huge limit.
    const size_t n = std::min(_cellInfos.size(), static_cast<size_t>(std::max(_cellViewCount, 0)));
    for (size_t i = 0; i < n && i < _cellInfos.size(); ++i) CallBack(_cellInfos[i]->CellObj(), _cellInfos[i]->Index());
}

// Takes a 1-based index and does nothing when no record shows that cell. The fill waits until the
// search is over, since it may change the vector being searched.
void NormalLoopList::UpdateCellByIndex(int index) {
    CellInfo* found = nullptr;
    for (auto& info : _cellInfos)
        if (info->Index() + 1 == index) found = info.get();
    if (found && found->CellObj()) CallBack(found->CellObj(), found->Index());
}

// Takes a 1-based index. Sets the content offset first, then lays the records out as one run, and
// lets OnValueChanged move those that ended up too far from the centre.
void NormalLoopList::JumpTo(const ListArg& o) {
    const int n = ListArgToInt(o, "JumpTo");
    ClampRow();
    const int i = std::clamp(n - 1, 0, std::max(_cellCount, 0));
    const int h = static_cast<int>(std::floor(static_cast<float>(ViewCount) * 0.5f));
    const int line = RoundEven(static_cast<float>(i) / static_cast<float>(row));
    const bool vertical = direction == ScrollDirection::Vertical;
    Vector2 target;
    if (line < h) {
        target = GetPosition(0);
    } else if (line > _cellCount / row - h) {
        target = GetPosition(std::max(_cellCount - 1, 0));
        if (vertical) target.y += ViewportSize.y - CellSize.y;
        else target.x -= ViewportSize.x - CellSize.x;
    } else {
        target = GetPosition(i);
    }
    if (auto* c = Content.get()) {
        const Vector2 p = c->anchoredPosition();
        c->SetAnchoredPosition(vertical ? Vector2{p.x, -target.y} : Vector2{-target.x, p.y});
    }
    // Keeps the run inside the list: with 100 cells and 24 in view the first index is at most 76.
    const int s = std::clamp(i, 0, std::max(_cellCount - _cellViewCount, 0));
    for (size_t k = 0; k < _cellInfos.size(); ++k) {
        Place(*_cellInfos[k], s + static_cast<int>(k));
        CallBack(_cellInfos[k]->CellObj(), s + static_cast<int>(k));
    }
    OnValueChanged({0, 0});
}

void NormalLoopList::JumpTo(const ListArg& value1, const ListArg& value2) {
    // The count goes first, because the jump clamps its index against _cellCount.
    ResetCount(value2);
    JumpTo(value1);
}

}  // namespace vaskor::ui
