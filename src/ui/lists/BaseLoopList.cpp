/*
 * Supplies what recycling lists share: set-up, pools and callbacks. TakeSettings copies the
 * settings; Init then releases old script references, finds the scroll rect and its content,
 * anchors and measures the template and hooks up scrolling. Records and scene objects are pooled
 * apart: TakeRecord joins a record from _cellInfoPool with an object from _cellObj, and
 * ReturnRecord parts them again. InitCell has to run before records are taken, since new copies
 * get their anchors and size from the template it prepares.
 */
#include "ui/lists/BaseLoopList.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "core/Logman.h"
#include "engine/Assets.h"
#include "engine/lua/Stack.h"
#include "ui/layers/LuaHelper.h"
#include "ui/lists/UILoopList.h"

namespace vaskor::ui {

using engine::GameObject;
using engine::Vector2;
using engine::ui::RectTransform;

int32_t ListArgToInt(const ListArg& arg, const char* what) {
    if (const int32_t* n = std::get_if<int32_t>(&arg)) return *n;
    const std::string& s = std::get<std::string>(arg);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old value would be mistaken
    // for a failure.
    errno = 0;
    const double d = std::strtod(s.c_str(), &end);
    int32_t out = 0;
    while (end && *end == ' ') ++end;
    // The whole text has to be used up: "12 " gives 12, while "12x" throws. An empty text needs
    // its own test, because strtod then stops at the terminator just as it does after a full
    // number.
    if (s.empty() || !end || *end != '\0' || errno == ERANGE || !engine::lua::ToInteger(d, out))
        throw std::invalid_argument(std::string(what) + ": '" + s + "' is not an integer");
    return out;
}

BaseLoopList::BaseLoopList()
    : _animationCurve(std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::Linear(0, 0, 1, 1))) {}

BaseLoopList::~BaseLoopList() = default;

void BaseLoopList::TakeSettings(const UILoopList& f) {
    cell = f.m_CellTemplate;
    direction = f.direction;
    row = f.m_Row;
    spacing = f.m_Spacing;
    isCentered = f.m_Centered;
    adaptive = f.m_Adaptive;
    hide = f.m_HideCell;
    emptyCell = f.m_EmptyGo;
    isCtrlArrow = f.isCtrlArrow;
    firstArrow = f.firstArrow;
    endArrow = f.endArrow;
    // Calls before Init divide by it too.
    ClampRow();
}

void BaseLoopList::ResetRow() {
    core::Logman::LogErrorFormat("{0}: row {1} is below 1; the list uses 1", gameObject() ? gameObject()->name() : "", row);
    row = 1;
}

void BaseLoopList::SetRow(int rows) {
    row = rows;
    ClampRow();
}

void BaseLoopList::Anchor(RectTransform* rt) const {
    if (!rt) return;
    // Read before the anchors change, because the rectangle's size depends on them and the old
    // size is written back below.
    const engine::Rect r = rt->rect();
    rt->SetPivot({0, 1});
    if (adaptive && direction == ScrollDirection::Vertical) {
        // Anchored across the parent's width, a size delta of 0 means exactly that width, while y
        // keeps the measured height; the horizontal case below swaps the axes.
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({1, 1});
        rt->SetSizeDelta({0, r.height});
    } else if (adaptive) {
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 1});
        rt->SetSizeDelta({r.width, 0});
    } else {
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({0, 1});
        rt->SetSizeDelta({r.width, r.height});
    }
}

void BaseLoopList::ParkTemplates(const std::vector<engine::Ref<GameObject>>& templates) const {
    for (auto& t : templates) {
        GameObject* tmpl = t.get();
        if (!tmpl) continue;
        RectTransform* rt = engine::ui::GetRectTransform(tmpl);
        Anchor(rt);
        if (hide) tmpl->SetActive(false);
        else if (rt) rt->SetAnchoredPosition(HidePos);
    }
}

void BaseLoopList::LogScriptFailure(const char* what) {
    core::Logman::LogError(std::string("UILoopList call failed: ") + what);
}

void BaseLoopList::InitCell() {
    GameObject* tmpl = cell.get();
    if (!tmpl && Content && Content->childCount() > 0) tmpl = Content->GetChild(0)->gameObject();
    cell = engine::Ref<GameObject>(tmpl);
    if (!tmpl) return;
    RectTransform* rt = engine::ui::GetRectTransform(tmpl);
    Anchor(rt);
    // Measured after Anchor, since an adaptive template has just taken the parent's size across
    // the list.
    const engine::Rect r = rt ? rt->rect() : engine::Rect{};
    // This is the step from cell to cell, not the bare size: 100 by 40 with spacing 10 and 5 gives
    // 110 by 45.
    CellSize = {r.width + spacing.x, r.height + spacing.y};
    if (hide) tmpl->SetActive(false);
    else if (rt) rt->SetAnchoredPosition(HidePos);
}

void BaseLoopList::Init(CallBackDelegate func) {
    // Survives the DisposeAll in the Init called next, which releases just the script references.
    CallBackFunc = std::move(func);
    Init(engine::lua::LuaFunction{}, engine::lua::LuaFunction{}, engine::lua::LuaTable{});
}

void BaseLoopList::Init(engine::lua::LuaFunction luaCallback1, engine::lua::LuaTable luaSelf) {
    Init(std::move(luaCallback1), engine::lua::LuaFunction{}, std::move(luaSelf));
}

void BaseLoopList::Init(engine::lua::LuaFunction luaCallback1, engine::lua::LuaFunction luaCallback2,
                        engine::lua::LuaTable luaSelf) {
    // This clears the click callbacks too, so InitClickCallback has to come after Init.
    DisposeAll();
    ClampRow();
    if (!_scrollRect) _scrollRect = engine::Ref<engine::ui::ScrollRect>(GetComponent<engine::ui::ScrollRect>());
    engine::ui::ScrollRect* scroll = _scrollRect.get();
    Content = scroll ? scroll->content : engine::Ref<RectTransform>();
    InitCell();
    SetEmptyState(false);
    Anchor(Content.get());
    ResetViewCount();
    if (scroll) {
        // Removes listeners added by other code as well; those have to be added after Init.
        scroll->onValueChanged.RemoveAllListeners();
        engine::Ref<BaseLoopList> self(this);
        scroll->onValueChanged.AddListener([self](Vector2 v) {
            if (auto* l = self.get()) l->OnValueChanged(v);
        });
        // Read once here, so a later change of isCtrlArrow takes effect at the next Init.
        if (isCtrlArrow)
            scroll->onValueChanged.AddListener([self](Vector2 v) {
                if (auto* l = self.get()) l->OnArrowListener(v);
            });
    }
    if (luaCallback1.IsAlive()) LuaCallback1 = std::move(luaCallback1);
    if (luaCallback2.IsAlive()) LuaCallback2 = std::move(luaCallback2);
    if (luaSelf.IsAlive()) LuaSelf = std::move(luaSelf);
}

void BaseLoopList::InitClickCallback(engine::lua::LuaFunction luaCallback1, engine::lua::LuaFunction luaCallback2) {
    if (luaCallback1.IsAlive()) LuaClickCallback1 = std::move(luaCallback1);
    if (luaCallback2.IsAlive()) LuaClickCallback2 = std::move(luaCallback2);
}

void BaseLoopList::DisposeAll() {
    // The casts give the functions and the table one pointer type, which the braced list needs.
    for (engine::lua::LuaRef* r : {static_cast<engine::lua::LuaRef*>(&LuaCallback1), static_cast<engine::lua::LuaRef*>(&LuaCallback2),
                                   static_cast<engine::lua::LuaRef*>(&LuaClickCallback1),
                                   static_cast<engine::lua::LuaRef*>(&LuaClickCallback2), static_cast<engine::lua::LuaRef*>(&LuaSelf)})
        r->Dispose();
    LuaCallback1 = {};
    LuaCallback2 = {};
    LuaClickCallback1 = {};
    LuaClickCallback2 = {};
    LuaSelf = {};
}

void BaseLoopList::ResetViewCount() {
    RectTransform* own = engine::ui::GetRectTransform(gameObject());
    const engine::Rect r = own ? own->rect() : engine::Rect{};
    ViewportSize = {r.width, r.height};
    HalfViewportSize = {r.width / 2, r.height / 2};
}

float BaseLoopList::GetMoveOff() const { return MainStep() * static_cast<float>(ViewCount); }

float BaseLoopList::GetCenter() const {
    const RectTransform* content = Content.get();
    const Vector2 c = content ? content->anchoredPosition() : Vector2{};
    // The result is the anchored place at which a cell sits in the middle of the view. Content at
    // y 200, half view 300 and cell step 100 give -200 - 300 + 50 = -450; the cell then spans -450
    // to -550 around the view's middle at -500.
    if (direction == ScrollDirection::Vertical) return -c.y - HalfViewportSize.y + CellSize.y / 2;
    return HalfViewportSize.x - c.x - CellSize.x / 2;
}

std::unique_ptr<CellInfo> BaseLoopList::TakeRecord() {
    std::unique_ptr<CellInfo> info;
    if (!_cellInfoPool.empty()) {
        info = std::move(_cellInfoPool.back());
        _cellInfoPool.pop_back();
    } else {
        info = std::make_unique<CellInfo>();
    }
    GetCellObj(*info);
    return info;
}

void BaseLoopList::ReturnRecord(std::unique_ptr<CellInfo> info) {
    // The object goes to its own pool before the record is stored, so a pooled record holds none.
    SetCellObj(*info);
    _cellInfoPool.push_back(std::move(info));
}

void BaseLoopList::GetCellObj(CellInfo& info) {
    GameObject* obj = nullptr;
    while (!obj && !_cellObj.empty()) {
        obj = _cellObj.back().get();  // a parked object destroyed by a script is skipped
        _cellObj.pop_back();
    }
    if (!obj) {
        GameObject* tmpl = cell.get();
        obj = tmpl ? dynamic_cast<GameObject*>(engine::Instantiate(tmpl)) : nullptr;
        if (obj) {
            ++cellObjectsMade_;
            // A copy is the template as authored: give it the anchoring the
            // template took at set-up.
            RectTransform* from = engine::ui::GetRectTransform(tmpl);
            if (RectTransform* to = engine::ui::GetRectTransform(obj); from && to) {
                to->SetPivot(from->pivot());
                to->SetAnchorMin(from->anchorMin());
                to->SetAnchorMax(from->anchorMax());
                to->SetSizeDelta(from->sizeDelta());
            }
        }
    }
    if (obj) {
        LuaHelper::AddChild2(Content ? Content.get() : nullptr, obj);
        // With hide off, parking just moves an object away and leaves it active, so it is switched
        // on here just when it was found inactive.
        if (hide || !obj->activeSelf()) obj->SetActive(true);
    }
    // Also renames the object after the record's index, which for a reused record is the old one
    // until SetIndex is called.
    info.SetCellObj(obj);
}

void BaseLoopList::SetCellObj(CellInfo& info) {
    // The entry tween ends first: ending later would put a parked object
    // back at its old place.
    info.StopNormalTween();
    if (GameObject* obj = info.CellObj()) {
        // Pooled before Clear below makes the record forget it.
        _cellObj.emplace_back(obj);
        if (hide) obj->SetActive(false);
        else if (RectTransform* rt = info.CellRtf()) rt->SetAnchoredPosition(HidePos);
    }
    info.Clear();
}

void BaseLoopList::SetEmptyState(bool state) {
    if (GameObject* e = emptyCell.get(); e && e->activeSelf() != state) e->SetActive(state);
}

void BaseLoopList::OnBeginDrag(engine::ui::PointerEventData& e) {
    if (auto* s = _scrollRect.get()) s->OnBeginDrag(e);
}
void BaseLoopList::OnEndDrag(engine::ui::PointerEventData& e) {
    if (auto* s = _scrollRect.get()) s->OnEndDrag(e);
}
void BaseLoopList::OnDrag(engine::ui::PointerEventData& e) {
    if (auto* s = _scrollRect.get()) s->OnDrag(e);
}

void BaseLoopList::OnArrowListener(Vector2 value) {
    engine::ui::ScrollRect* scroll = _scrollRect.get();
    const bool vertical = direction == ScrollDirection::Vertical;
    const float p = vertical ? (scroll ? scroll->verticalNormalizedPosition() : value.y)
                             : (scroll ? scroll->horizontalNormalizedPosition() : value.x);
    const float contentLength = Content ? (vertical ? Content->sizeDelta().y : Content->sizeDelta().x) : 0;
    const bool scrollable = contentLength > ViewLength();
    bool first = scrollable, end = scrollable;
    // When the content is longer than the view, position 0.95 turns the end arrow off, 0.05 the
    // first arrow, and 0.5 leaves both on. Content that fits keeps both off.
    if (p >= 0.9f) end = false;
    else if (p <= 0.1f) first = false;
    // A missing arrow is skipped, and SetActive is called just when the state really changes, as
    // scrolling runs this often.
    for (auto [arrow, on] : {std::pair{firstArrow.get(), first}, std::pair{endArrow.get(), end}})
        if (arrow && arrow->activeSelf() != on) arrow->SetActive(on);
}

void BaseLoopList::OnDestroy() {
    DisposeAll();
    _cellInfoPool.clear();
}

}  // namespace vaskor::ui
