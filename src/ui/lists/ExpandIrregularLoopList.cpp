/*
 * Gives expandable lists cells of several kinds: the first class has one cell kind per title, the
 * second mixes kinds under a title and gives the titles kinds of their own. A kind is a 0-based
 * index into the template vectors and also the key of the pool for its objects. Entries are
 * checked for a template per kind, then turned into title and cell records, which are placed and
 * lent objects from the pool of their kind. A record's kind must therefore not change while it
 * holds an object. The downcasts rely on the title and cell records being made here as
 * IrregularTitle and IrregularCell.
 */
#include "ui/lists/ExpandIrregularLoopList.h"

#include <algorithm>
#include <limits>

#include "engine/Assets.h"
#include "ui/layers/LuaHelper.h"
#include "ui/lists/UILoopList.h"

namespace vaskor::ui {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;

namespace {
// The smallest width and height over the templates (zero for none).
Vector2 SmallestSize(const std::vector<Ref<GameObject>>& templates, Vector2 (*size)(GameObject*)) {
    // Width and height are taken separately, so 100x40 and 60x80 give 60x40, the size of neither.
    // Null templates are skipped, and `any` keeps the float maximum from getting out when none is
    // left.
    float w = std::numeric_limits<float>::max(), h = std::numeric_limits<float>::max();
    bool any = false;
    for (auto& t : templates) {
        if (!t) continue;
        const Vector2 s = size(t.get());
        w = std::min(w, s.x);
        h = std::min(h, s.y);
        any = true;
    }
    return any ? Vector2{w, h} : Vector2{};
}
}  // namespace

// --- single kind per title ---

void ExpandIrregularLoopList::TakeSettings(const UILoopList& f) {
    ExpandLoopList::TakeSettings(f);
    cells = f.m_Cells;
    rows = f.m_Rows;
}

void ExpandIrregularLoopList::InitCell() {
    ParkTemplates(cells);
    CellSize = SmallestSize(cells, &TemplateSize) + spacing;
}

// Includes the spacing, so this is the step from one cell to the next. An index outside `cells`
// passes null to TemplateSize instead of reading past the vector.
Vector2 ExpandIrregularLoopList::ComputeCellSize(int cellType) const {
    GameObject* tmpl = cellType >= 0 && static_cast<size_t>(cellType) < cells.size() ? cells[cellType].get() : nullptr;
    return TemplateSize(tmpl) + spacing;
}

// Kinds past the end of `rows` share the list's `row`. The result is at least 1 because the layout
// divides by it: with rows {3, 0}, kind 0 gets 3 and kind 1 gets 1.
int ExpandIrregularLoopList::RowOf(int cellType) const {
    const int r = cellType >= 0 && static_cast<size_t>(cellType) < rows.size() ? rows[cellType] : row;
    return std::max(r, 1);
}

// An empty slot in `cells` is refused just like an index out of range.
void ExpandIrregularLoopList::CheckCellKind(std::string_view member, int kind) const {
    if (kind < 0 || static_cast<size_t>(kind) >= cells.size() || !cells[kind])
        throw ListError(std::string(member) + ": cell kind " + std::to_string(kind) + " has no cell template (the list has " +
                        std::to_string(cells.size()) + ")");
}

void ExpandIrregularLoopList::CheckEntries(std::string_view member, const std::vector<TitleEntry>& entries) const {
    for (const TitleEntry& e : entries) CheckCellKind(member, e.kind);
}

std::unique_ptr<TitleInfo> ExpandIrregularLoopList::GetTitleInfo() {
    auto info = std::make_unique<IrregularTitle>();
    info->IsVertical = Vertical();
    return info;
}

// With an empty pool the record is made here, because the casts in this class need an
// IrregularCell; the base is asked only when the pool has one to hand out.
std::unique_ptr<CellInfo> ExpandIrregularLoopList::NewCellRecord() {
    if (_recordPool.empty()) return std::make_unique<IrregularCell>();
    return ExpandLoopList::NewCellRecord();
}

// Kind, step and cells per row belong together; setting CellType alone would leave the title laid
// out with the old kind's measures.
void ExpandIrregularLoopList::ApplyKind(IrregularTitle& t, int kind) const {
    t.CellType = kind;
    t.CellSize = ComputeCellSize(kind);
    t.Row = RowOf(kind);
}

void ExpandIrregularLoopList::ApplyEntry(TitleInfo& info, const TitleEntry& entry) {
    ApplyKind(static_cast<IrregularTitle&>(info), entry.kind);
}

void ExpandIrregularLoopList::ResetTitleCount(TitleInfo& info, const TitleEntry& entry) {
    auto& t = static_cast<IrregularTitle&>(info);
    // The cells give their objects back to their old kind's pool first.
    for (auto& c : t.CellInfos) ParkCell(*c);
    // Changing the kind before the parking above would file objects under the new kind, and they
    // would later be shown as cells of the wrong template.
    ApplyKind(t, entry.kind);
    for (auto& c : t.CellInfos) static_cast<IrregularCell&>(*c).CellType = entry.kind;
    t.CellCount = entry.count;
}

// With a single kind per title, the index within the kind equals the index within the title. The
// kind has to be set before the record asks for an object, since GetCellObj chooses the pool by
// it.
std::unique_ptr<CellInfo> ExpandIrregularLoopList::AddCellInfo(TitleInfo& info, int index) {
    std::unique_ptr<CellInfo> c = ExpandLoopList::AddCellInfo(info, index);
    auto& cell = static_cast<IrregularCell&>(*c);
    cell.CellType = static_cast<IrregularTitle&>(info).CellType;
    cell.CellIndex = index;
    return c;
}

void ExpandIrregularLoopList::GetCellObj(CellInfo& info) {
    const int kind = static_cast<IrregularCell&>(info).CellType;
    auto& pool = cellPollMap[kind];
    GameObject* obj = nullptr;
    // Takes from the back of the stack and drops references that no longer lead to an object,
    // until one does or the pool is empty.
    while (!obj && !pool.empty()) {
        obj = pool.back().get();
        pool.pop_back();
    }
    if (!obj) {
        GameObject* tmpl = kind >= 0 && static_cast<size_t>(kind) < cells.size() ? cells[kind].get() : nullptr;
        obj = tmpl ? dynamic_cast<GameObject*>(engine::Instantiate(tmpl)) : nullptr;
        CopyAnchoring(tmpl, obj);
    }
    if (obj) {
        LuaHelper::AddChild2(Content ? Content.get() : nullptr, obj);
        // Without `hide` pooled objects stay active, so the call is made only for one found
        // inactive.
        if (hide || !obj->activeSelf()) obj->SetActive(true);
    }
    info.SetCellObj(obj);
}

// Stops the tween first, so that it does not go on moving an object already parked. Clear comes
// last because the object, its kind and its rect are read from the record before that. A record
// without an object is just cleared.
void ExpandIrregularLoopList::SetCellObj(CellInfo& info) {
    info.StopNormalTween();
    if (GameObject* obj = info.CellObj()) {
        cellPollMap[static_cast<IrregularCell&>(info).CellType].emplace_back(obj);
        if (hide) obj->SetActive(false);
        else if (auto* rt = info.CellRtf()) rt->SetAnchoredPosition(HidePos);
    }
    info.Clear();
}

// Title and cell numbers are 1-based for the script, but the kind stays a 0-based index: the third
// cell of the first title with kind 1 is called with 1, 3, 1.
void ExpandIrregularLoopList::FuncCell(CellInfo& info) {
    CallScript(LuaCallback1, info.CellObj(), info.TitleIndex() + 1, info.Index() + 1,
               static_cast<IrregularCell&>(info).CellType);
}

// --- mixed kinds ---

void ExpandIrregularProLoopList::TakeSettings(const UILoopList& f) {
    ExpandIrregularLoopList::TakeSettings(f);
    titles = f.m_Titles;
}

void ExpandIrregularProLoopList::Init(engine::lua::LuaFunction cellFill, engine::lua::LuaFunction titleFill,
                                      engine::lua::LuaFunction click1, engine::lua::LuaFunction click2,
                                      engine::lua::LuaTable self) {
    ExpandLoopList::Init(std::move(cellFill), std::move(titleFill), std::move(self));
    InitClickCallback(std::move(click1), std::move(click2));
}

void ExpandIrregularProLoopList::MeasureTitles() {
    ExpandLoopList::MeasureTitles();
    // The title template is kind 0 of a list given no kinds: the titles'
    // reach is then the template's, never unbounded.
    if (titles.empty()) titles.push_back(title);
    ParkTemplates(titles);
    // This size leaves out the spacing, which ComputeTitleSize adds for each title.
    _titleSize = SmallestSize(titles, &TemplateSize);
}

Vector2 ExpandIrregularProLoopList::ComputeTitleSize(int titleType) const {
    GameObject* tmpl =
        titleType >= 0 && static_cast<size_t>(titleType) < titles.size() ? titles[titleType].get() : nullptr;
    return TemplateSize(tmpl) + spacing;
}

// Groups with a count of 0 are checked as well, so 0_0 still needs a template for cell kind 0.
void ExpandIrregularProLoopList::CheckEntries(std::string_view member, const std::vector<TitleEntry>& entries) const {
    for (const TitleEntry& e : entries) {
        if (e.kind < 0 || static_cast<size_t>(e.kind) >= titles.size() || !titles[e.kind])
            throw ListError(std::string(member) + ": title kind " + std::to_string(e.kind) +
                            " has no title template (the list has " + std::to_string(titles.size()) + ")");
        for (auto [kind, count] : e.groups) CheckCellKind(member, kind);
    }
}

// Both vectors get one element per title in CreateTitle, in step with _titleInfos; clearing only
// some of them would shift the kinds and counts to other titles.
void ExpandIrregularProLoopList::ClearInfoCache() {
    ExpandIrregularLoopList::ClearInfoCache();
    titleCellIndex.clear();
    titleCellCount.clear();
}

void ExpandIrregularProLoopList::CreateTitle(int index, const TitleEntry& entry) {
    std::unique_ptr<TitleInfo> info = GetTitleInfo();
    auto& t = static_cast<IrregularTitle&>(*info);
    t.CellType = entry.kind;
    t.TitleSize = ComputeTitleSize(entry.kind);
    // A title with mixed kinds has no single step, so it gets the list's smallest one; sizes and
    // positions below come from ComputeCellSize for each kind.
    t.CellSize = CellSize;
    t.CellCount = entry.count;
    t.SetIndex(index);
    t.SetIsExpand(isExpand);
    std::vector<int> kinds, counts;
    for (auto [kind, count] : entry.groups) {
        kinds.push_back(kind);
        counts.push_back(count);
    }
    titleCellIndex.push_back(std::move(kinds));
    titleCellCount.push_back(std::move(counts));
    float expand = Main(_emptySize);
    // A title without cells, such as 1_0, gets one record for the empty cell and no cell records.
    if (t.CellCount <= 0) {
        t.Row = RowOf(0);
        t.EmptyInfo = NewCellRecord();
        t.EmptyInfo->SetTitleIndex(index);
        t.EmptyInfo->SetIndex(0);
    } else {
        t.CellInfos.reserve(static_cast<size_t>(t.CellCount));
        int at = 0;
        for (auto [kind, count] : entry.groups) {
            t.Row = RowOf(kind);
            // Rounds up to whole lines: five cells at two per row take (5 + 1) / 2 = 3 lines, and
            // a count of 0 takes none. After the loop t.Row holds the value of the last group.
            expand += static_cast<float>((count + t.Row - 1) / t.Row) * Main(ComputeCellSize(kind));
            // `at` runs on through the title while j restarts with each group: 1_2_2_3 gives Index
            // 0 to 4 but CellIndex 0, 1, 0, 1, 2.
            for (int j = 0; j < count; ++j, ++at) {
                std::unique_ptr<CellInfo> c = NewCellRecord();
                auto& cell = static_cast<IrregularCell&>(*c);
                cell.SetTitleIndex(index);
                cell.SetIndex(at);
                cell.CellType = kind;
                cell.CellIndex = j;
                t.CellInfos.push_back(std::move(c));
            }
        }
    }
    t.SetExpandSize(expand);
    // The move hands over only the pointer, so `t` still refers to the same title afterwards.
    _titleInfos.push_back(std::move(info));
    SetExpandBg(t);
}

// Steps differ by kind, so each position is derived from the previous record's and the records
// must be walked in order. A new line moves on by the step of the kind before it. With the title
// at y 0 and 40 high, two kind 1 cells side by side with step 50 stand at -40, and a kind 2 cell
// after them at -40 - 50 = -90.
void ExpandIrregularProLoopList::PlaceRecords(TitleInfo& info) {
    const Vector2 tp = info.Pos();
    const bool vertical = Vertical();
    Vector2 prev;
    Vector2 prevStep;
    int prevKind = -1;
    for (size_t i = 0; i < info.CellInfos.size(); ++i) {
        auto& c = static_cast<IrregularCell&>(*info.CellInfos[i]);
        const int p = c.CellIndex, r = RowOf(c.CellType);
        const Vector2 s = ComputeCellSize(c.CellType);
        // C++ division truncates toward zero, as the layout wants for p = 0.
        const bool newLine = i == 0 || p / r != (p - 1) / r || c.CellType != prevKind;
        Vector2 pos;
        if (vertical) {
            pos.x = s.x * static_cast<float>(p % r);
            pos.y = i == 0 ? tp.y - info.TitleSize.y : newLine ? prev.y - prevStep.y : prev.y;
        } else {
            // In a horizontal list the cells of a line run downwards, which is negative y, and the
            // lines follow each other to the right.
            pos.y = -s.y * static_cast<float>(p % r);
            pos.x = i == 0 ? tp.x + info.TitleSize.x : newLine ? prev.x + prevStep.x : prev.x;
        }
        c.SetPos(pos);
        prev = pos;
        prevStep = s;
        prevKind = c.CellType;
    }
    if (info.EmptyInfo) info.EmptyInfo->SetPos(GetEmptyPosition(info));
}

// Title pools are kept apart from the cell pools, so title kind 1 and cell kind 1 never share
// objects.
std::vector<Ref<GameObject>>& ExpandIrregularProLoopList::TitlePool(const TitleInfo& info) {
    return titlePollMap[static_cast<const IrregularTitle&>(info).CellType];
}

GameObject* ExpandIrregularProLoopList::TitleTemplate(const TitleInfo& info) const {
    const int kind = static_cast<const IrregularTitle&>(info).CellType;
    return kind >= 0 && static_cast<size_t>(kind) < titles.size() ? titles[kind].get() : nullptr;
}

// The title number is 1-based, while the title kind is passed as the 0-based index into `titles`.
void ExpandIrregularProLoopList::FuncTitle(TitleInfo& info) {
    CallScript(LuaCallback2, info.CellObj(), info.Index() + 1, info.IsExpand(), static_cast<IrregularTitle&>(info).CellType);
}

}  // namespace vaskor::ui
