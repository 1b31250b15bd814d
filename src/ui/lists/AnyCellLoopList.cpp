/*
 * Keeps a sliding window of live cells, startIndex to endIndex, over a longer run of items;
 * cellDict and cellsHeight have a slot for each of the dataCount items. Setup takes the templates
 * out of the content, ShowList builds the first window, and OnValueChanged slides it by recycling
 * at one end and adding at the other. AddCell needs the extent of the item before it, so layout
 * runs downwards from item 0. A fill runs caller code that may call back into the list, so
 * dataCount can change during it.
 */
#include "ui/lists/AnyCellLoopList.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/Logman.h"
#include "engine/Assets.h"
#include "engine/ComponentFactory.h"
#include "engine/lua/Lua.h"

namespace vaskor::ui {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using engine::ui::RectTransform;

AnyCellLoopList::~AnyCellLoopList() = default;

// Setup goes first because it throws on a missing scroll rect or template: a failed call then
// stores no callback, and HasCallback lets a later one try again.
void AnyCellLoopList::Init(engine::lua::LuaFunction fn, engine::lua::LuaTable self) {
    if (HasCallback()) return;
    Setup();
    if (self.IsAlive()) luaSelf = std::move(self);
    if (fn.IsAlive()) luaCallBack = std::move(fn);
}

void AnyCellLoopList::Init(FillDelegate fn) {
    if (HasCallback()) return;
    Setup();
    fill_ = std::move(fn);
}

void AnyCellLoopList::Setup() {
    engine::ui::ScrollRect* rect = GetComponent<engine::ui::ScrollRect>();
    RectTransform* c = rect ? rect->content.get() : nullptr;
    if (!c || c->childCount() == 0)
        throw std::invalid_argument("the list needs a scroll rect whose content holds the cell template");
    scrollRect = engine::Ref<engine::ui::ScrollRect>(rect);
    content = engine::Ref<RectTransform>(c);
    view = engine::Ref<RectTransform>(engine::ui::GetRectTransform(gameObject()));
    auto* cell = dynamic_cast<RectTransform*>(c->GetChild(0));
    GameObject* cellObj = c->GetChild(0)->gameObject();
    // Park moves objects under view, which is why view is set above. Taking the cell template out
    // of the content leaves the first sub-cell template as child 0 for the loop below.
    Park(cellObj);
    if (cell) {
        // With anchors and pivot at the top left, the anchored y is the cell's top edge, so
        // Extent::top can be written to it unchanged.
        cell->SetAnchorMin({0, 1});
        cell->SetAnchorMax({0, 1});
        cell->SetPivot({0, 1});
        cell->SetAnchoredPosition({0, 0});
    }
    c->SetAnchorMin({0, 1});
    c->SetAnchorMax({0, 1});
    c->SetPivot({0, 1});
    c->SetAnchoredPosition({0, 0});
    cellGo = engine::Ref<GameObject>(cellObj);
    subCellGos.clear();
    subCellPools.clear();
    // Each Park moves child 0 out of the content, which is what lets the loop end. The order of
    // the children gives the kinds: the first one left becomes kind 1 at index 0.
    while (c->childCount() > 0) {
        GameObject* sub = c->GetChild(0)->gameObject();
        Park(sub);
        subCellGos.emplace_back(sub);
        subCellPools.emplace_back();
    }
    if (listener_) rect->onValueChanged.RemoveListener(listener_);
    listener_ = rect->onValueChanged.AddListener([self = engine::Ref<AnyCellLoopList>(this)](Vector2 v) {
        if (AnyCellLoopList* l = self.get()) l->OnValueChanged(v);
    });
    contentPosY = 0;
    dataCount = 0;
    startIndex = 0;
    endIndex = 0;
}

void AnyCellLoopList::RequireInit(const char* member) const {
    if (!IsInitialized()) throw std::logic_error(std::string(member) + " before Init");
}

void AnyCellLoopList::Park(GameObject* go) {
    if (!go) return;
    if (RectTransform* v = view.get()) go->transform()->SetParent(v, false);
    go->transform()->SetLocalScale(Vector3{});
}

float AnyCellLoopList::ViewHeight() const {
    RectTransform* v = view.get();
    return v ? v->rect().height : 0;
}

float AnyCellLoopList::ContentY() const {
    RectTransform* c = content.get();
    return c ? c->anchoredPosition().y : 0;
}

void AnyCellLoopList::SetContentHeight(float h) {
    if (RectTransform* c = content.get()) c->SetSizeDelta({c->sizeDelta().x, h});
}

void AnyCellLoopList::EstimateContentHeight() {
    if (dataCount <= 0) return SetContentHeight(0);
    const Extent& last = cellsHeight[static_cast<size_t>(endIndex)];
    // Example: 10 items, endIndex 3, last laid-out item at top -150 with height 50. Its bottom is
    // -200, so 200 is laid out and 6 items are guessed at 50 each, giving 500.
    SetContentHeight(-last.bottom() + last.height * static_cast<float>(dataCount - 1 - endIndex));
}

// A LuaException is logged and goes no further, so a cell whose fill failed is still measured and
// stacked; other exceptions pass through to the caller.
void AnyCellLoopList::Fill(GameObject* cell, int number) {
    try {
        if (luaCallBack.IsAlive()) {
            if (luaSelf.IsAlive()) luaCallBack.Call(luaSelf, cell, number);
            else luaCallBack.Call(cell, number);
        } else if (fill_) {
            fill_(cell, number);
        }
    } catch (const engine::lua::LuaException& e) {
        core::Logman::LogError(std::string("AnyCellLoopList fill failed: ") + e.what());
    }
}

// A positive diff pushes the later cells down: if an item grows from 40 to 60, a next top of -120
// becomes -140. The walk ends at the first item without a cell.
void AnyCellLoopList::MoveFollowing(int i, float diff) {
    for (int k = i + 1; k <= endIndex && k < dataCount; ++k) {
        GameObject* cell = cellDict[static_cast<size_t>(k)].get();
        if (!cell) break;
        Extent& e = cellsHeight[static_cast<size_t>(k)];
        e.top -= diff;
        if (RectTransform* rt = engine::ui::GetRectTransform(cell)) rt->SetAnchoredPosition({0, e.top});
    }
}

void AnyCellLoopList::AddCell(int i) {
    GameObject* cell = nullptr;
    while (!cell && !poolsObj.empty()) {
        cell = poolsObj.back().get();
        poolsObj.pop_back();
    }
    if (!cell) cell = dynamic_cast<GameObject*>(engine::Instantiate(cellGo.get(), content.get()));
    if (!cell) return;
    cell->transform()->SetParent(content.get(), false);
    cell->transform()->SetLocalScale(Vector3::one());
    cell->set_name(std::to_string(i));
    // The fill decides the cell's height, so it has to run before the measuring below.
    Fill(cell, i + 1);
    // Here i may lie past the end of the resized vectors, so the cell goes back to the pool before
    // anything is indexed with it.
    if (i >= dataCount) {  // the fill rebuilt the list
        poolsObj.emplace_back(cell);
        Park(cell);
        return;
    }
    RectTransform* rt = engine::ui::GetRectTransform(cell);
    const float h = rt ? rt->rect().height : 0;
    // When scrolling back up, item i - 1 has no cell, but Recycle leaves its extent in
    // cellsHeight, which still gives the place.
    const float top = i == 0 ? 0 : cellsHeight[static_cast<size_t>(i - 1)].bottom();
    if (rt) rt->SetAnchoredPosition({0, top});
    cellDict[static_cast<size_t>(i)] = engine::Ref<GameObject>(cell);
    Extent& e = cellsHeight[static_cast<size_t>(i)];
    const float diff = h - e.height;
    e = {top, h};
    if (std::fabs(diff) >= 0.001f) MoveFollowing(i, diff);
}

// Hands the cell's sub-cells back to the pool of their kind and drops destroyed ones. The emptied
// record stays under the instance id for the cell's next use.
void AnyCellLoopList::ReturnSubCells(GameObject* cell) {
    auto it = objDict.find(cell->GetInstanceID());
    if (it == objDict.end()) return;
    for (size_t k = 0; k < it->second.size(); ++k) {
        for (auto& sub : it->second[k]) {
            if (GameObject* s = sub.get()) {
                Park(s);
                subCellPools[k].push_back(sub);
            }
        }
        it->second[k].clear();
    }
}

void AnyCellLoopList::Recycle(int i) {
    if (i < 0 || i >= static_cast<int>(cellDict.size())) return;
    GameObject* cell = cellDict[static_cast<size_t>(i)].get();
    cellDict[static_cast<size_t>(i)] = nullptr;
    if (!cell) return;
    poolsObj.emplace_back(cell);
    Park(cell);
    ReturnSubCells(cell);
}

void AnyCellLoopList::ShowList(int num) {
    RequireInit("ShowList");
    if (num < 0) num = 0;
    // Has to come before the vectors are reset, or the live cells would be lost to the pool.
    for (int i = 0; i < static_cast<int>(cellDict.size()); ++i) Recycle(i);
    dataCount = num;
    cellsHeight.assign(static_cast<size_t>(num), Extent{});
    cellDict.assign(static_cast<size_t>(num), nullptr);
    startIndex = 0;
    endIndex = 0;
    if (num == 0) return SetContentHeight(0);
    if (RectTransform* c = content.get()) c->SetAnchoredPosition({0, 0});
    contentPosY = 0;
    const float viewH = ViewHeight();
    for (int i = 0; i < num; ++i) {
        AddCell(i);
        endIndex = i;
        if (num != dataCount) return;  // a fill changed the list
        const Extent& e = cellsHeight[static_cast<size_t>(i)];
        // height - top is how far the item's bottom lies below the content's top. With a view of
        // 300 and items of 100, item 2 ends at 300 and the loop goes on; item 3 ends at 400, so
        // item 4 is added as the spare one and the loop stops.
        if (e.height - e.top > viewH) {
            if (i + 1 < num) {
                AddCell(i + 1);
                endIndex = i + 1;
            }
            break;
        }
    }
    EstimateContentHeight();
}

bool AnyCellLoopList::OutOfRange(int i) const {
    const Extent& e = cellsHeight[static_cast<size_t>(i)];
    const float p = ContentY();
    // The first test finds items wholly above the view, e.g. position 120, top 0, height 100; the
    // second those wholly below, e.g. position 0, top -300, view height 300. Touching the edge
    // counts as out.
    return p + e.top >= e.height || p + e.top <= -ViewHeight();
}

void AnyCellLoopList::OnValueChanged(Vector2) {
    if (dataCount <= 0 || !IsInitialized()) return;
    const float p = ContentY();
    // Smaller moves return without updating contentPosY, so slow scrolling adds up until it passes
    // 1 unit.
    if (p - contentPosY > 1) {
        bool atLast = false;
        while (startIndex < dataCount && OutOfRange(startIndex)) {
            if (endIndex >= dataCount - 1) {
                atLast = true;
                break;
            }
            // One cell is recycled before the next is added, so the new item can reuse it and the
            // window keeps its size.
            Recycle(startIndex);
            ++startIndex;
            ++endIndex;
            AddCell(endIndex);
        }
        if (!atLast) EstimateContentHeight();
    } else if (contentPosY - p > 1) {
        while (endIndex < dataCount && OutOfRange(endIndex) && startIndex > 0) {
            Recycle(endIndex);
            --startIndex;
            --endIndex;
            AddCell(startIndex);
        }
    } else {
        return;
    }
    contentPosY = ContentY();
}

void AnyCellLoopList::Refresh(int index) {
    RequireInit("Refresh");
    GameObject* cell = index >= 0 && index < dataCount ? cellDict[static_cast<size_t>(index)].get() : nullptr;
    if (!cell) throw std::out_of_range("item " + std::to_string(index) + " has no cell");
    RectTransform* rt = engine::ui::GetRectTransform(cell);
    const float h = rt ? rt->rect().height : 0;
    Extent& e = cellsHeight[static_cast<size_t>(index)];
    const float diff = h - e.height;
    if (std::fabs(diff) < 0.001f) return;
    e.height = h;
    MoveFollowing(index, diff);
    // Adds just the difference, so the part estimated for items not yet laid out stays as it was.
    if (RectTransform* c = content.get()) SetContentHeight(c->sizeDelta().y + diff);
}

void AnyCellLoopList::UpdateList() {
    RequireInit("UpdateList");
    if (dataCount <= 0) return;
    float s = startIndex == 0 ? 0 : cellsHeight[static_cast<size_t>(startIndex - 1)].bottom();
    for (int k = startIndex; k <= endIndex && k < dataCount; ++k) {
        GameObject* cell = cellDict[static_cast<size_t>(k)].get();
        if (!cell) continue;
        // Returned first, so that the fill can draw the same sub-cells from the pool instead of
        // making new copies.
        ReturnSubCells(cell);
        Fill(cell, k + 1);
        if (k >= dataCount) return;
        RectTransform* rt = engine::ui::GetRectTransform(cell);
        const float h = rt ? rt->rect().height : 0;
        if (rt) rt->SetAnchoredPosition({0, s});
        cellsHeight[static_cast<size_t>(k)] = {s, h};
        s -= h;
    }
}

void AnyCellLoopList::AddToList(int num) {
    RequireInit("AddToList");
    if (num <= 0) return;
    const bool allLaidOut = dataCount == 0 || endIndex == dataCount - 1;
    const int first = dataCount;
    cellsHeight.resize(static_cast<size_t>(first + num), Extent{});
    cellDict.resize(static_cast<size_t>(first + num), nullptr);
    dataCount = first + num;
    if (!allLaidOut) {
        // Laid out when scrolling reaches them, after the items before them.
        EstimateContentHeight();
        return;
    }
    // The old last item is laid out, so the new ones can be stacked below it at once; they get
    // cells even where they fall below the view.
    for (int i = first; i < first + num; ++i) {
        endIndex = i;
        AddCell(i);
    }
    endIndex = dataCount - 1;
    SetContentHeight(-cellsHeight[static_cast<size_t>(endIndex)].bottom());
}

GameObject* AnyCellLoopList::GetSubCell(GameObject* parent, int type) {
    const int k = type - 1;
    if (!IsInitialized() || !parent || k < 0 || k >= static_cast<int>(subCellGos.size())) return nullptr;
    GameObject* sub = nullptr;
    auto& pool = subCellPools[static_cast<size_t>(k)];
    while (!sub && !pool.empty()) {
        sub = pool.back().get();
        pool.pop_back();
    }
    // A new copy is given no parent here and a pooled one still sits under view, so the caller has
    // to place it.
    if (!sub) sub = dynamic_cast<GameObject*>(engine::Instantiate(subCellGos[static_cast<size_t>(k)].get()));
    if (!sub) return nullptr;
    sub->transform()->SetLocalScale(Vector3::one());
    auto& record = objDict[parent->GetInstanceID()];
    // Sized for all kinds at once, so that ReturnSubCells can use the same index for record and
    // pool.
    if (record.size() < subCellGos.size()) record.resize(subCellGos.size());
    record[static_cast<size_t>(k)].emplace_back(sub);
    return sub;
}

int AnyCellLoopList::IdleSubCells(int type) const {
    const int k = type - 1;
    return k >= 0 && k < static_cast<int>(subCellPools.size()) ? static_cast<int>(subCellPools[static_cast<size_t>(k)].size()) : 0;
}

void AnyCellLoopList::DisposeAll() {
    luaCallBack.Dispose();
    luaSelf.Dispose();
}

void AnyCellLoopList::OnDestroy() {
    DisposeAll();
    fill_ = nullptr;
    if (engine::ui::ScrollRect* r = scrollRect.get(); r && listener_) r->onValueChanged.RemoveListener(listener_);
}

void RegisterAnyCellListClass() { engine::ComponentFactory::Register<AnyCellLoopList>(); }

}  // namespace vaskor::ui
