/*
 * Turns a parsed count string into title and cell records, lays them out along the scroll axis,
 * and lends pooled scene objects to the records near the view. Init has to come first because it
 * measures the templates that the layout depends on. ShowList then builds new records and
 * ResetCount updates existing ones; both finish by sizing the content and running OnMove, the pass
 * that attaches, fills and parks objects. Opening or closing a title lays out again from that
 * title and runs the same pass. Script calls made during a pass can rebuild the list, so the
 * passes compare _generation after those calls and stop when it has changed.
 */
#include "ui/lists/ExpandLoopList.h"

#include <algorithm>

#include "engine/Assets.h"
#include "engine/ui/Selectable.h"
#include "ui/layers/LuaHelper.h"
#include "ui/lists/UILoopList.h"

namespace vaskor::ui {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using engine::ui::RectTransform;

void ExpandLoopList::TakeSettings(const UILoopList& f) {
    BaseLoopList::TakeSettings(f);
    isExpand = f.m_IsExpand;
    title = f.m_ExpandButton;
    isShowExpandBg = f.isShowExpandBg;
    expandBg = f.expandBg;
}

// Reads the rectangle instead of the size delta, because the size delta is relative to the anchors
// and equals the size only when the anchors coincide. A null template or one without a
// RectTransform measures zero.
Vector2 ExpandLoopList::TemplateSize(GameObject* tmpl) {
    RectTransform* rt = tmpl ? engine::ui::GetRectTransform(tmpl) : nullptr;
    if (!rt) return {};
    const engine::Rect r = rt->rect();
    return {r.width, r.height};
}

// The size delta is copied together with the anchors because it has meaning only relative to them.
// If either side is missing, nothing is changed.
void ExpandLoopList::CopyAnchoring(GameObject* from, GameObject* to) {
    RectTransform* a = from ? engine::ui::GetRectTransform(from) : nullptr;
    RectTransform* b = to ? engine::ui::GetRectTransform(to) : nullptr;
    if (!a || !b) return;
    b->SetPivot(a->pivot());
    b->SetAnchorMin(a->anchorMin());
    b->SetAnchorMax(a->anchorMax());
    b->SetSizeDelta(a->sizeDelta());
}

// Anchoring comes before measuring so that sizes are read in the form the layout uses. The title
// template is moved to HidePos only after its size is taken, and the background template is
// switched off because SetExpandBg shows copies of it.
void ExpandLoopList::MeasureTitles() {
    GameObject* tmpl = title.get();
    RectTransform* rt = engine::ui::GetRectTransform(tmpl);
    Anchor(rt);
    if (auto* bg = expandBg.get()) {
        Anchor(bg);
        bg->gameObject()->SetActive(false);
    }
    _titleSize = TemplateSize(tmpl);
    if (rt) rt->SetAnchoredPosition(HidePos);
    if (GameObject* e = emptyCell.get()) {
        Anchor(engine::ui::GetRectTransform(e));
        _emptySize = TemplateSize(e);
    }
}

void ExpandLoopList::Init(engine::lua::LuaFunction cellFill, engine::lua::LuaFunction titleFill,
                          engine::lua::LuaTable self) {
    if (!title) throw ListError("Init: the expandable list on '" + (gameObject() ? gameObject()->name() : std::string()) +
                                "' has no title template");
    // Records and objects of an earlier set-up go first: the templates are
    // measured again and the old copies may no longer fit.
    ClearInfoCache();
    MeasureTitles();
    BaseLoopList::Init(std::move(cellFill), std::move(titleFill), std::move(self));
}

// The number 0 becomes the text "0", which is not empty; only an empty string counts as empty in
// ShowListEmpty.
std::string ExpandLoopList::CountText(const ListArg& o) {
    if (const int32_t* n = std::get_if<int32_t>(&o)) return std::to_string(*n);
    return std::get<std::string>(o);
}

void ExpandLoopList::ShowEmptyList() {
    SetEmptyState(true);
    if (auto* c = Content.get()) c->gameObject()->SetActive(false);
}

bool ExpandLoopList::ShowListEmpty(const ListArg& o) {
    if (!CountText(o).empty()) return false;
    ShowEmptyList();
    return true;
}

// The text is parsed and checked before any state changes, so entries refused by CheckEntries
// leave the current list as it was. The content returns to its start position here, whereas
// ResetCount keeps the scroll position.
void ExpandLoopList::ShowList(const ListArg& o) {
    const std::string text = CountText(o);
    const std::vector<TitleEntry> entries = ParseCountString("ShowList", text, Grammar());
    CheckEntries("ShowList", entries);
    if (auto* c = Content.get()) c->SetAnchoredPosition({0, 0});
    if (entries.empty()) {
        ClearInfoCache();
        ShowEmptyList();
        return;
    }
    SetEmptyState(false);
    if (auto* c = Content.get()) c->gameObject()->SetActive(true);
    InitTitleList(entries);
    RefreshContent();
    OnMove();
}

void ExpandLoopList::ResetCount(const ListArg& o) {
    const std::string text = CountText(o);
    const std::vector<TitleEntry> entries = ParseCountString("ResetCount", text, Grammar());
    CheckEntries("ResetCount", entries);
    // Unlike ShowList, an empty update keeps the title records, so a later update with entries can
    // reuse them through ResetTitleList.
    if (entries.empty()) {
        ShowEmptyList();
        return;
    }
    if (_titleInfos.empty()) {
        ShowList(o);
        return;
    }
    SetEmptyState(false);
    if (auto* c = Content.get()) c->gameObject()->SetActive(true);
    ResetTitleList(entries);
    RefreshContent();
    OnMove();
}

void ExpandLoopList::InitTitleList(const std::vector<TitleEntry>& entries) {
    ClearInfoCache();
    _titleCount = static_cast<int>(entries.size());
    _titleInfos.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) CreateTitle(static_cast<int>(i), entries[i]);
    LayoutTitles(0);
}

// Updates in place: titles present before and after keep their records, and with them their open
// state; missing ones are created and surplus ones removed from the end. With 5 titles and 3
// entries, titles 0 to 2 are reset and titles 4 and 3 are cleared, in that order. Raising
// _generation first makes a pass that is waiting on a script call stop when the call returns.
void ExpandLoopList::ResetTitleList(const std::vector<TitleEntry>& entries) {
    ++_generation;
    const size_t n = entries.size();
    _titleCount = static_cast<int>(n);
    for (size_t i = 0; i < n; ++i) {
        if (i < _titleInfos.size()) {
            ResetTitleCount(*_titleInfos[i], entries[i]);
            ResetTitle(*_titleInfos[i]);
        } else {
            CreateTitle(static_cast<int>(i), entries[i]);
        }
    }
    while (_titleInfos.size() > n) {
        ClearTitle(*_titleInfos.back());
        _titleInfos.pop_back();
    }
    LayoutTitles(0);
}

void ExpandLoopList::ResetTitleCount(TitleInfo& info, const TitleEntry& entry) { info.CellCount = entry.count; }

void ExpandLoopList::ResetTitle(TitleInfo& info) {
    info.SetExpandSize(ComputeExpandSize(info));
    ResetCellList(info);
    SetTitleObj(info);  // filled again when it is shown
}

// Returns the marker object to _emptys and detaches it, but the record stays with the title, so
// OnMove can give it an object again.
void ExpandLoopList::ParkEmpty(TitleInfo& info) {
    CellInfo* e = info.EmptyInfo.get();
    if (!e) return;
    if (GameObject* obj = e->CellObj()) {
        obj->SetActive(false);
        _emptys.emplace_back(obj);
    }
    e->Clear();
}

void ExpandLoopList::ReturnCellRecord(std::unique_ptr<CellInfo> info) {
    // The object is parked before the title index is wiped, while the record still says which
    // title it belongs to. Records in _recordPool therefore hold no object.
    ParkCell(*info);
    info->SetTitleIndex(-1);
    _recordPool.push_back(std::move(info));
}

void ExpandLoopList::ResetCellList(TitleInfo& info) {
    const int count = info.CellCount;
    if (count > 0) {
        // A title that now has cells must give up its empty marker, both the object and the
        // record.
        if (info.EmptyInfo) {
            ParkEmpty(info);
            ReturnCellRecord(std::move(info.EmptyInfo));
        }
    } else if (info.IsExpand() && !info.EmptyInfo) {
        // A closed title gets no marker record here; ExpandButton makes one when the title is
        // opened.
        info.EmptyInfo = NewCellRecord();
        info.EmptyInfo->SetTitleIndex(info.Index());
        info.EmptyInfo->SetIndex(0);
    }
    // Cells that stay are parked as well. OnMove fills a cell only when it takes an object, so a
    // cell left holding one would keep showing its old contents.
    for (auto& c : info.CellInfos) ParkCell(*c);
    const int have = static_cast<int>(info.CellInfos.size());
    for (int i = have; i < count; ++i) info.CellInfos.push_back(AddCellInfo(info, i));
    while (static_cast<int>(info.CellInfos.size()) > count) {
        ReturnCellRecord(std::move(info.CellInfos.back()));
        info.CellInfos.pop_back();
    }
}

// Parks objects and keeps them and the cell records for reuse, while the title records are
// destroyed. References to a TitleInfo taken before this call are invalid afterwards.
void ExpandLoopList::ClearInfoCache() {
    ++_generation;
    for (auto& t : _titleInfos) ClearTitle(*t);
    _titleInfos.clear();
    _titleCount = 0;
}

void ExpandLoopList::ClearTitle(TitleInfo& info) {
    for (auto& c : info.CellInfos) ReturnCellRecord(std::move(c));
    info.CellInfos.clear();
    if (info.EmptyInfo) {
        ParkEmpty(info);
        ReturnCellRecord(std::move(info.EmptyInfo));
    }
    // The title object goes back to its pool, but the background is destroyed, because backgrounds
    // are not pooled.
    SetTitleObj(info);
    if (auto* bg = info.ExpandBgRtf.get()) engine::Object::Destroy(bg->gameObject());
    info.ExpandBgRtf = {};
}

std::unique_ptr<TitleInfo> ExpandLoopList::GetTitleInfo() {
    auto info = std::make_unique<TitleInfo>();
    info->IsVertical = Vertical();
    return info;
}

void ExpandLoopList::SetExpandBg(TitleInfo& info) {
    RectTransform* tmpl = expandBg.get();
    if (!isShowExpandBg || !tmpl || !Content) return;
    RectTransform* bg = info.ExpandBgRtf.get();
    if (!bg) {
        auto* obj = dynamic_cast<GameObject*>(engine::Instantiate(tmpl->gameObject()));
        if (!obj) return;
        CopyAnchoring(tmpl->gameObject(), obj);
        LuaHelper::AddChild2(Content.get(), obj);
        obj->SetActive(true);
        obj->transform()->SetSiblingIndex(1);
        bg = engine::ui::GetRectTransform(obj);
        if (!bg) return;
        bg->SetSizeDelta(info.TitleSize);
        info.ExpandBgRtf = Ref<RectTransform>(bg);
    }
    // CreateTitle set the size and open state before a background existed, so the same values are
    // set again now that one is attached.
    info.SetExpandSize(info.ExpandSize());
    info.SetIsExpand(info.IsExpand());
    info.SetPos(info.Pos());
}

void ExpandLoopList::CreateTitle(int index, const TitleEntry& entry) {
    std::unique_ptr<TitleInfo> info = GetTitleInfo();
    TitleInfo& t = *info;
    t.CellSize = CellSize;
    t.TitleSize = _titleSize;
    t.CellCount = entry.count;
    t.Row = row;
    // Must run before ComputeExpandSize, since a derived list may change the step and row that the
    // size is computed from.
    ApplyEntry(t, entry);
    t.SetIndex(index);
    t.SetExpandSize(ComputeExpandSize(t));
    t.SetIsExpand(isExpand);
    // Ownership moves into the vector, but t stays valid because the record itself lives on the
    // heap and does not move when the vector grows.
    _titleInfos.push_back(std::move(info));
    InitCellList(t);
    SetExpandBg(t);
}

void ExpandLoopList::InitCellList(TitleInfo& info) {
    if (info.CellCount <= 0) {
        info.EmptyInfo = NewCellRecord();
        info.EmptyInfo->SetTitleIndex(info.Index());
        info.EmptyInfo->SetIndex(0);
        return;
    }
    info.CellInfos.reserve(static_cast<size_t>(info.CellCount));
    for (int i = 0; i < info.CellCount; ++i) info.CellInfos.push_back(AddCellInfo(info, i));
}

std::unique_ptr<CellInfo> ExpandLoopList::NewCellRecord() {
    if (_recordPool.empty()) return std::make_unique<CellInfo>();
    std::unique_ptr<CellInfo> r = std::move(_recordPool.back());
    _recordPool.pop_back();
    return r;
}

std::unique_ptr<CellInfo> ExpandLoopList::AddCellInfo(TitleInfo& info, int index) {
    std::unique_ptr<CellInfo> c = NewCellRecord();
    c->SetTitleIndex(info.Index());
    c->SetIndex(index);
    return c;
}

// Rounds the number of lines up: 7 cells with Row 3 give (7 + 2) / 3 = 3 lines, so a step of 50
// makes 150. A Row below 1 counts as 1, which also prevents a division by zero.
float ExpandLoopList::ComputeExpandSize(const TitleInfo& info) const {
    if (info.CellCount <= 0) return Main(_emptySize);
    const int r = std::max(info.Row, 1);
    const int lines = (info.CellCount + r - 1) / r;
    return static_cast<float>(lines) * Main(info.CellSize);
}

Vector2 ExpandLoopList::GetCellPosition(const TitleInfo& t, int index) const {
    const int r = std::max(t.Row, 1);
    const float line = static_cast<float>(index / r), column = static_cast<float>(index % r);
    const Vector2 p = t.Pos();
    if (Vertical()) return {t.CellSize.x * column, p.y - t.TitleSize.y - t.CellSize.y * line};
    return {p.x + t.TitleSize.x + t.CellSize.x * line, -t.CellSize.y * column};
}

Vector2 ExpandLoopList::GetEmptyPosition(const TitleInfo& t) const {
    const Vector2 p = t.Pos();
    if (Vertical()) return {0, p.y - t.TitleSize.y};
    return {p.x + t.TitleSize.x, 0};
}

// Runs for closed titles too, so JumpTo can read a cell's position without the title being open.
void ExpandLoopList::PlaceRecords(TitleInfo& t) {
    for (size_t i = 0; i < t.CellInfos.size(); ++i) t.CellInfos[i]->SetPos(GetCellPosition(t, static_cast<int>(i)));
    if (t.EmptyInfo) t.EmptyInfo->SetPos(GetEmptyPosition(t));
}

void ExpandLoopList::LayoutTitles(size_t from) {
    float along = 0;
    if (from > 0 && from <= _titleInfos.size()) {
        const TitleInfo& prev = *_titleInfos[from - 1];
        // Resumes from the title before the first one to move. Vertical positions are negative and
        // horizontal ones positive, so the sign is evened out to get a distance: a title at y
        // -100, 40 long and open with 150, puts the next one at 290.
        along = -Main(prev.Pos()) * (Vertical() ? 1.0f : -1.0f) + Main(prev.TitleSize) +
                (prev.IsExpand() ? prev.ExpandSize() : 0);
    } else {
        from = 0;
    }
    // Each title adds its own length, plus its open area if open. In a vertical list with titles
    // 40 long, an open first title with an area of 150 puts the second at y -190.
    for (size_t i = from; i < _titleInfos.size(); ++i) {
        TitleInfo& t = *_titleInfos[i];
        t.SetPos(Along({0, 0}, along));
        PlaceRecords(t);
        InitChildListPos(t);
        along += Main(t.TitleSize) + (t.IsExpand() ? t.ExpandSize() : 0);
    }
}

// Only the length along the scroll direction is set; the other dimension is kept. It uses the same
// sum as LayoutTitles, so the content ends where the last title or its open area ends.
void ExpandLoopList::RefreshContent() {
    RectTransform* c = Content.get();
    if (!c) return;
    float length = 0;
    for (auto& t : _titleInfos) length += Main(t->TitleSize) + (t->IsExpand() ? t->ExpandSize() : 0);
    const Vector2 size = c->sizeDelta();
    c->SetSizeDelta(Vertical() ? Vector2{size.x, length} : Vector2{length, size.y});
}

float ExpandLoopList::GetMoveOff() const { return ViewLength() + 2 * MainStep(); }

// Gives the middle of the view in the coordinates of the records. In a vertical list the content
// moves up as it scrolls: with the content at y 300 and half a viewport of 250, the middle is at
// -550.
float ExpandLoopList::GetCenter() const {
    const Vector2 c = Content ? Content->anchoredPosition() : Vector2{};
    if (Vertical()) return -c.y - HalfViewportSize.y;
    return HalfViewportSize.x - c.x;
}

// In a vertical list with center -550 and extents 340, a title at -1000 gives d = -450 and returns
// 1 (below), one at -100 gives 450 and returns -1 (above), and one at -800 gives -250 and returns
// 0.
int ExpandLoopList::GetItemShow(float center, float extents, Vector2 pos) const {
    const float d = Main(pos) - center;
    return d < -extents ? 1 : d > extents ? -1 : 0;
}

int ExpandLoopList::TitleOverlap(const TitleInfo& info, float center, float extents) const {
    return GetItemShow(center, extents, info.Pos());
}

void ExpandLoopList::OnMove() {
    const uint64_t generation = _generation;
    const float center = GetCenter();
    // The reach extends one title length past each end of the view: a view of 600 and titles of 40
    // give (600 + 80) / 2 = 340. Positions are title starts, so without the margin a title would
    // be dropped while part of it still shows.
    const float titleExtents = (ViewLength() + 2 * Main(_titleSize)) / 2;
    const float cellExtents = GetMoveOff() / 2;
    TitleInfo* upTitleMax = nullptr;
    // By index: a fill may change the list, which ends this pass.
    for (size_t i = 0; i < _titleInfos.size(); ++i) {
        TitleInfo& t = *_titleInfos[i];
        const int overlap = TitleOverlap(t, center, titleExtents);
        if (overlap != 0) {
            SetTitleObj(t);
            // Titles are visited in order, so in a vertical list this ends up as the last open
            // title above the reach, the one nearest the view. It is handed to
            // OnMoveExpandTitleUpdate.
            if (overlap == -1 && t.IsExpand()) upTitleMax = &t;
        } else if (!t.CellObj()) {
            GetTitleObj(t);
            // The position was recorded before the title had this object, so it is set again now
            // that one is attached.
            t.SetPos(t.Pos());
            FuncTitle(t);
            if (generation != _generation) return;
        }
        // Titles out of reach get this far as well, because the cells of a long open title can be
        // in view after the title itself has scrolled away. Closed titles are skipped, which is
        // why ContractButton parks their cells itself.
        if (!t.IsExpand()) continue;
        if (!CellsInReach(t)) {
            for (auto& c : t.CellInfos) ParkCell(*c);
            ParkEmpty(t);
            continue;
        }
        if (t.CellCount > 0 || !emptyCell) {
            for (size_t k = 0; k < t.CellInfos.size(); ++k) {
                CellInfo& c = *t.CellInfos[k];
                if (GetItemShow(center, cellExtents, c.Pos()) != 0) {
                    ParkCell(c);
                } else if (!c.CellObj()) {
                    GetCellObj(c);
                    c.SetPos(c.Pos());
                    FuncCell(c);
                    if (generation != _generation) return;
                }
            }
        } else if (CellInfo* e = t.EmptyInfo.get()) {
            if (GetItemShow(center, cellExtents, e->Pos()) != 0) {
                ParkEmpty(t);
            } else if (!e->CellObj()) {
                GameObject* obj = nullptr;
                // Empty references are discarded until a live marker is found; a new copy is made
                // only when the pool has none.
                while (!obj && !_emptys.empty()) {
                    obj = _emptys.back().get();
                    _emptys.pop_back();
                }
                if (!obj) {
                    obj = dynamic_cast<GameObject*>(engine::Instantiate(emptyCell.get()));
                    CopyAnchoring(emptyCell.get(), obj);
                    if (obj) LuaHelper::AddChild2(Content.get(), obj);
                }
                if (obj) {
                    obj->SetActive(true);
                    e->SetCellObj(obj);
                    e->SetPos(e->Pos());
                }
            }
        }
    }
    OnMoveExpandTitleUpdate(upTitleMax);
}

GameObject* ExpandLoopList::TakeTitleObject(std::vector<Ref<GameObject>>& pool, GameObject* tmpl) {
    GameObject* obj = nullptr;
    while (!obj && !pool.empty()) {
        obj = pool.back().get();  // one a script destroyed is skipped
        pool.pop_back();
    }
    if (!obj && tmpl) {
        obj = dynamic_cast<GameObject*>(engine::Instantiate(tmpl));
        if (!obj) return nullptr;
        CopyAnchoring(tmpl, obj);
        LuaHelper::AddChild2(Content ? Content.get() : nullptr, obj);
        // The listener is added only when the object is created, so an object reused from the pool
        // does not get a second one. It captures the object and not a title, because the object
        // serves different titles over time.
        if (auto* button = obj->GetComponent<engine::ui::Button>()) {
            Ref<ExpandLoopList> self(this);
            Ref<GameObject> clicked(obj);
            button->onClick.AddListener([self, clicked] {
                if (auto* l = self.get()) l->OnClickTitle(clicked.get());
            });
        }
    }
    // Reverses the deactivation that SetTitleObj may have applied under the same flag.
    if (obj && hide) obj->SetActive(true);
    return obj;
}

void ExpandLoopList::GetTitleObj(TitleInfo& info) {
    GameObject* obj = TakeTitleObject(TitlePool(info), TitleTemplate(info));
    info.SetCellObj(obj);
    if (obj) _titleByObject[obj] = &info;
}

void ExpandLoopList::SetTitleObj(TitleInfo& info) {
    GameObject* obj = info.CellObj();
    if (!obj) return;
    _titleByObject[obj] = nullptr;  // kept: once every object exists, scrolling allocates nothing
    TitlePool(info).emplace_back(obj);
    if (DeactivateParkedTitles() && hide) obj->SetActive(false);
    else if (RectTransform* rt = info.CellRtf()) rt->SetAnchoredPosition(HidePos);
    // Comes last because the lines above still need the object and its RectTransform from the
    // record.
    info.Clear();
}

void ExpandLoopList::FuncTitle(TitleInfo& info) {
    CallScript(LuaCallback2, info.CellObj(), info.Index() + 1, info.IsExpand());
}

void ExpandLoopList::FuncCell(CellInfo& info) {
    const int titleNumber = info.TitleIndex() + 1, cellNumber = info.Index() + 1;
    // A live script function takes precedence; the native callback is used only without one and
    // receives the cell number but not the title number.
    if (LuaCallback1.IsAlive()) CallScript(LuaCallback1, info.CellObj(), titleNumber, cellNumber);
    else if (CallBackFunc) CallBackFunc(info.CellObj(), cellNumber);
}

void ExpandLoopList::OnClickTitleLuaCallback(TitleInfo& info) {
    if (!LuaClickCallback2.IsAlive()) return;
    try {
        // Does not go through CallScript, which leaves the self argument out when none is set;
        // here it keeps its place, so the positions of the other arguments do not shift.
        LuaClickCallback2.Call(LuaSelf, info.CellObj(), info.Index() + 1, info.IsExpand());
    } catch (const engine::lua::LuaException& e) {
        LogScriptFailure(e.what());
    }
}

void ExpandLoopList::OnClickTitle(GameObject* titleObj) {
    auto it = _titleByObject.find(titleObj);
    if (it == _titleByObject.end() || !it->second) return;  // a parked object
    // The index is saved because the TitleInfo may be destroyed by script calls made while the
    // title is toggled.
    const int index = it->second->Index();
    if (it->second->IsExpand()) ContractButton(index + 1);
    else ExpandButton(index + 1);
    // The passes that ran may have rebuilt the list: look the title up again.
    if (index < TitleCount()) OnClickTitleLuaCallback(*_titleInfos[static_cast<size_t>(index)]);
}

void ExpandLoopList::ExpandButton(int titleNumber) {
    if (_titleInfos.empty()) return;
    // Numbers outside the range are clamped: with 5 titles, 0 opens the first and 9 opens the
    // last. An already open title is left alone, without a new layout or pass.
    const int t = std::clamp(titleNumber - 1, 0, TitleCount() - 1);
    TitleInfo& info = *_titleInfos[static_cast<size_t>(t)];
    if (info.IsExpand()) return;
    if (info.CellCount <= 0 && !info.EmptyInfo) {
        info.EmptyInfo = NewCellRecord();
        info.EmptyInfo->SetTitleIndex(info.Index());
        info.EmptyInfo->SetIndex(0);
    }
    PlaceRecords(info);
    info.SetIsExpand(true);
    AfterToggle(t);
}

void ExpandLoopList::ContractButton(int titleNumber) {
    if (_titleInfos.empty()) return;
    const int t = std::clamp(titleNumber - 1, 0, TitleCount() - 1);
    TitleInfo& info = *_titleInfos[static_cast<size_t>(t)];
    if (!info.IsExpand()) return;
    // Objects are parked here because the pass in AfterToggle skips closed titles and would leave
    // the cells on screen.
    info.SetIsExpand(false);
    ParkEmpty(info);
    for (auto& c : info.CellInfos) ParkCell(*c);
    AfterToggle(t);
}

// The layout must precede the pass, which decides by position what is in view. Titles before
// titleIndex do not move, so the layout starts at the toggled one.
void ExpandLoopList::AfterToggle(int titleIndex) {
    LayoutTitles(static_cast<size_t>(titleIndex));
    RefreshContent();
    OnMove();
}

// Fills again whatever currently holds an object, without changing counts or positions. Records
// without an object need nothing, since OnMove fills them when they take one.
void ExpandLoopList::UpdateList() {
    const uint64_t generation = _generation;
    for (size_t i = 0; i < _titleInfos.size(); ++i) {
        TitleInfo& t = *_titleInfos[i];
        if (t.CellObj()) {
            FuncTitle(t);
            if (generation != _generation) return;
        }
        if (!t.IsExpand()) continue;
        for (size_t k = 0; k < t.CellInfos.size(); ++k) {
            if (!t.CellInfos[k]->CellObj()) continue;
            FuncCell(*t.CellInfos[k]);
            if (generation != _generation) return;
        }
    }
}

void ExpandLoopList::JumpTo(const ListArg& o) { JumpTo(o, ListArg(0)); }

// Both numbers are 1-based and clamped to the existing range; cell 0, or a title without cells,
// means the title itself. A cell of a closed title can be targeted, but the title is not opened.
void ExpandLoopList::JumpTo(const ListArg& titleArg, const ListArg& cellArg) {
    const int n = ListArgToInt(titleArg, "JumpTo");
    const int c = ListArgToInt(cellArg, "JumpTo");
    if (_titleInfos.empty()) return;
    const TitleInfo& t = *_titleInfos[static_cast<size_t>(std::clamp(n - 1, 0, TitleCount() - 1))];
    Vector2 target = t.Pos();
    if (c != 0 && !t.CellInfos.empty())
        target = t.CellInfos[static_cast<size_t>(std::clamp(c - 1, 0, static_cast<int>(t.CellInfos.size()) - 1))]->Pos();
    RectTransform* content = Content.get();
    if (!content) return;
    // Limits the jump so the view does not run past the end: with content 1000 long, a view of 600
    // and a target at y -700, the content goes to min(700, 400) = 400. Content shorter than the
    // view counts as view length, which makes the limit 0.
    const float m = std::max(Main(content->sizeDelta()), ViewLength());
    const Vector2 p = content->anchoredPosition();
    if (Vertical()) content->SetAnchoredPosition({p.x, std::min(-target.y, m - ViewportSize.y)});
    else content->SetAnchoredPosition({-std::min(target.x, m - ViewportSize.x), p.y});
    OnMove();
}

void ExpandLoopList::OnDestroy() {
    BaseLoopList::OnDestroy();
    // The map holds plain pointers to title records, so it is emptied here; a click that still
    // arrives then finds no title and does nothing.
    _titleByObject.clear();
    _recordPool.clear();
}

}  // namespace vaskor::ui
