/*
 * Runs a two-level expandable list as two instances of one class, told apart by whether Parent is
 * set; many overrides branch on that. The first level owns the script functions, parses the count
 * text and passes the flattened sub-counts to the second. RefreshInference then links the two sets
 * of titles by raw pointers and folds the sub-titles' lengths into their parents. A rebuild
 * therefore has a fixed order: titles of both levels, links and layout, content size, then the two
 * passes. Toggling a sub-title goes back up to the first level, which lays out again before the
 * second level runs its pass.
 */
#include "ui/lists/ExpandNestLoopList.h"

#include "script/NotificationCenter.h"
#include "ui/lists/UILoopList.h"

namespace vaskor::ui {

using engine::Ref;
using engine::Vector2;

void ExpandNestLoopList::TakeSettings(const UILoopList& f) {
    ExpandLoopList::TakeSettings(f);
    SubTitle = f.m_SubExpandButton;
    SubCell = f.m_SubCellTemplate;
}

void ExpandNestLoopList::Init(engine::lua::LuaFunction cellFill, engine::lua::LuaFunction titleFill,
                              engine::lua::LuaFunction subCellFill, engine::lua::LuaFunction subTitleFill,
                              engine::lua::LuaTable self) {
    // The template is checked before anything is set up, so a refused list keeps its earlier
    // callbacks and child.
    engine::GameObject* subTemplate = SubTitle.get();
    if (!subTemplate)
        throw ListError("Init: the two-level list on '" + (gameObject() ? gameObject()->name() : std::string()) +
                        "' has no sub-title template");
    // `self` is copied rather than moved here because the second level's Init below needs it too.
    ExpandLoopList::Init(std::move(cellFill), std::move(titleFill), self);
    subCellCallback = std::move(subCellFill);
    subTitleCallback = std::move(subTitleFill);
    // A repeated Init finds the component it added before and sets it up again, so the template
    // never gathers a second one from here.
    auto* child = subTemplate->GetComponent<ExpandNestLoopList>();
    if (!child) child = subTemplate->AddComponent<ExpandNestLoopList>();
    // Parent marks the component as the second level, so it is set before the child's own Init can
    // run any override that tests it.
    child->Parent = Ref<ExpandNestLoopList>(this);
    child->_scrollRect = _scrollRect;
    child->isExpand = false;
    child->direction = direction;
    child->row = row;
    child->spacing = spacing;
    child->hide = hide;
    child->title = SubTitle;
    child->cell = SubCell;
    // This three-argument Init is the base class's. The five-argument one would ask the child for
    // a sub-title template of its own and start a further level.
    child->Init(subCellCallback, subTitleCallback, self);
    Child = Ref<ExpandNestLoopList>(child);
    // The second level's set-up replaced the scroll listeners: this level
    // listens again, after it.
    if (auto* scroll = _scrollRect.get()) {
        // The listeners capture a Ref and test it on every call, so a scroll event that arrives
        // when the list can no longer be resolved does nothing.
        Ref<ExpandNestLoopList> me(this);
        scroll->onValueChanged.AddListener([me](Vector2 v) {
            if (auto* l = me.get()) l->OnValueChanged(v);
        });
        if (isCtrlArrow)
            scroll->onValueChanged.AddListener([me](Vector2 v) {
                if (auto* l = me.get()) l->OnArrowListener(v);
            });
    }
}

void ExpandNestLoopList::DisposeAll() {
    if (Parent) {
        // The second level holds copies of what the first level owns and
        // releases.
        LuaCallback1 = {};
        LuaCallback2 = {};
        LuaClickCallback1 = {};
        LuaClickCallback2 = {};
        LuaSelf = {};
        return;
    }
    ExpandLoopList::DisposeAll();
    subCellCallback.Dispose();
    subTitleCallback.Dispose();
    subCellCallback = {};
    subTitleCallback = {};
}

void ExpandNestLoopList::ResetViewCount() {
    ExpandLoopList::ResetViewCount();
    // The second level sits on the sub-title template: the view is the
    // scroll rect's own rectangle.
    engine::ui::ScrollRect* scroll = _scrollRect.get();
    // Without a scroll rect or its rect transform, the sizes set by the base class stay in place.
    if (auto* rt = scroll ? engine::ui::GetRectTransform(scroll->gameObject()) : nullptr) {
        const engine::Rect r = rt->rect();
        ViewportSize = {r.width, r.height};
        HalfViewportSize = {r.width / 2, r.height / 2};
    }
}

// Both levels create their titles here, which is what makes the static_casts to NestTitleInfo
// throughout this class valid.
std::unique_ptr<TitleInfo> ExpandNestLoopList::GetTitleInfo() {
    auto info = std::make_unique<NestTitleInfo>();
    info->IsVertical = Vertical();
    return info;
}

void ExpandNestLoopList::CreateTitle(int index, const TitleEntry& entry) {
    ExpandLoopList::CreateTitle(index, entry);
    auto& t = static_cast<NestTitleInfo&>(*_titleInfos.back());
    // At this point the expand size covers the title's own cells only. It is kept apart because
    // RefreshInference later overwrites ExpandSize with a total that includes the sub-titles.
    t.CellExpandSize = t.ExpandSize();
    t.ChildCount = static_cast<int>(entry.subCounts.size());
}

void ExpandNestLoopList::ResetTitleCount(TitleInfo& info, const TitleEntry& entry) {
    ExpandLoopList::ResetTitleCount(info, entry);
    auto& t = static_cast<NestTitleInfo&>(info);
    t.ChildCount = static_cast<int>(entry.subCounts.size());
    // The list points into the second level's titles, which the reset that follows may remove.
    // RefreshInference fills it again.
    t.ChildList.clear();
}

void ExpandNestLoopList::ResetTitle(TitleInfo& info) {
    ExpandLoopList::ResetTitle(info);
    static_cast<NestTitleInfo&>(info).CellExpandSize = info.ExpandSize();
}

// Flattens the nesting: entries with sub-counts {2, 3} and {4} become three entries with counts 2,
// 3 and 4. Which parent each belongs to is not recorded; RefreshInference recovers it from the
// order and each ChildCount.
std::vector<TitleEntry> ExpandNestLoopList::SubEntries(const std::vector<TitleEntry>& entries) {
    std::vector<TitleEntry> subs;
    for (const TitleEntry& e : entries)
        for (int count : e.subCounts) {
            TitleEntry s;
            s.count = count;
            subs.push_back(s);
        }
    return subs;
}

void ExpandNestLoopList::ShowList(const ListArg& o) {
    // Parsing comes before any change, so a text that makes it throw leaves the current list as it
    // was.
    const std::vector<TitleEntry> entries = ParseCountString("ShowList", CountText(o), Grammar());
    if (auto* c = Content.get()) {
        c->SetAnchoredPosition({0, 0});
        c->gameObject()->SetActive(true);
    }
    SetEmptyState(false);
    InitTitleList(entries);  // clears the second level too
    // The second level needs its titles before RefreshInference, which would otherwise find
    // nothing to link and size the parents by their cells alone.
    if (auto* child = Child.get()) child->InitTitleList(SubEntries(entries));
    RefreshInference();
    RefreshContent();
    MoveBoth();
}

void ExpandNestLoopList::ResetCount(const ListArg& o) {
    const std::vector<TitleEntry> entries = ParseCountString("ResetCount", CountText(o), Grammar());
    // With no titles there is nothing to adjust, so the list is built from scratch. Only that path
    // puts the content back at the start; the normal path does not set the scroll position here.
    if (_titleInfos.empty()) {
        ShowList(o);
        return;
    }
    ResetTitleList(entries);
    if (auto* child = Child.get()) child->ResetTitleList(SubEntries(entries));
    RefreshInference();
    RefreshContent();
    MoveBoth();
}

// Both levels are cleared together because their titles point at each other through ChildList and
// Parent.
void ExpandNestLoopList::ClearInfoCache() {
    ExpandLoopList::ClearInfoCache();
    if (auto* child = Child.get()) child->ClearInfoCache();
}

// A closed sub-title counts with its title length only. Two sub-titles of length 40, the first
// open with 100 of cells, give 40 + 100 + 40 = 180.
float ExpandNestLoopList::SubTitlesLength(const NestTitleInfo& t) const {
    float length = 0;
    for (const NestTitleInfo* sub : t.ChildList) length += Main(sub->TitleSize) + (sub->IsExpand() ? sub->ExpandSize() : 0);
    return length;
}

void ExpandNestLoopList::RefreshInference() {
    ExpandNestLoopList* child = Child.get();
    // `o` is the number of sub-titles taken by earlier parents. With child counts 2 and 3, the
    // first parent links sub-titles 0 and 1 and the second links 2, 3 and 4.
    size_t o = 0;
    for (auto& info : _titleInfos) {
        auto& t = static_cast<NestTitleInfo&>(*info);
        t.ChildList.clear();
        for (int k = 0; child && k < t.ChildCount && o + k < child->_titleInfos.size(); ++k) {
            auto& sub = static_cast<NestTitleInfo&>(*child->_titleInfos[o + k]);
            sub.Parent = &t;
            sub.SubIndex = k;
            t.ChildList.push_back(&sub);
        }
        o += static_cast<size_t>(t.ChildCount);
        // The sum starts from CellExpandSize, not from the present ExpandSize, so repeated runs do
        // not add the sub-titles twice: 200 of cells and 180 of sub-titles give 380 every time.
        t.SetExpandSize(t.CellExpandSize + SubTitlesLength(t));
    }
    LayoutTitles(0);
}

void ExpandNestLoopList::InitChildListPos(TitleInfo& info) {
    ExpandNestLoopList* child = Child.get();
    auto& t = static_cast<NestTitleInfo&>(info);
    if (!child) return;
    // Sub-titles start after the parent's title and cells. With a title of 50 and cells of 200 the
    // first sits at offset 250; if it is 40 long and open with 100, the next sits at 390.
    float along = Main(t.TitleSize) + t.CellExpandSize;
    for (NestTitleInfo* sub : t.ChildList) {
        sub->SetPos(Along(t.Pos(), along));
        child->PlaceRecords(*sub);
        along += Main(sub->TitleSize) + (sub->IsExpand() ? sub->ExpandSize() : 0);
    }
}

void ExpandNestLoopList::RefreshContent() {
    if (Parent) return;  // the first level sizes the shared content
    ExpandLoopList::RefreshContent();
}

// A sub-title that has not been linked to a parent yet counts as being under a closed one.
bool ExpandNestLoopList::ParentOpen(const TitleInfo& info) const {
    const NestTitleInfo* parent = static_cast<const NestTitleInfo&>(info).Parent;
    return parent && parent->IsExpand();
}

int ExpandNestLoopList::TitleOverlap(const TitleInfo& info, float center, float extents) const {
    if (Parent && !ParentOpen(info)) return 2;  // hidden under a closed title
    return ExpandLoopList::TitleOverlap(info, center, extents);
}

bool ExpandNestLoopList::CellsInReach(const TitleInfo& info) const { return !Parent || ParentOpen(info); }

void ExpandNestLoopList::OnMoveExpandTitleUpdate(TitleInfo* upTitleMax) {
    if (!Parent) return;
    static const std::string notice = kSubTitleMoveNotice;
    const int number = upTitleMax ? upTitleMax->Index() + 1 : 0;
    // A script error is logged here so that it does not break off the movement pass that posted
    // the notice.
    try {
        script::NotificationCenter::Instance().Dispatcher(notice, number);
    } catch (const engine::lua::LuaException& e) {
        LogScriptFailure(e.what());
    }
}

void ExpandNestLoopList::OnClickTitleLuaCallback(TitleInfo& info) {
    // The click functions are read from the first level at each click, so the second level needs
    // no copies of them. LuaSelf is the component's own, as its Init received it.
    ExpandNestLoopList* owner = Parent ? Parent.get() : this;
    if (!owner) return;
    const engine::lua::LuaFunction& fn = Parent ? owner->LuaClickCallback2 : owner->LuaClickCallback1;
    if (!fn.IsAlive()) return;
    try {
        fn.Call(LuaSelf, info.CellObj(), info.Index() + 1, info.IsExpand());
    } catch (const engine::lua::LuaException& e) {
        LogScriptFailure(e.what());
    }
}

void ExpandNestLoopList::AfterToggle(int titleIndex) {
    if (Parent) {
        // The first level must lay out before this level's pass, because the toggle moves the
        // sub-titles that follow and the pass works on their positions.
        if (auto* first = Parent.get())
            first->OnSubTitleToggled(static_cast<NestTitleInfo&>(*_titleInfos[static_cast<size_t>(titleIndex)]));
        OnMove();
        return;
    }
    ExpandLoopList::AfterToggle(titleIndex);
    // Opening or closing a first-level title changes which sub-titles are in reach, so the second
    // level needs a pass as well.
    if (auto* child = Child.get()) child->OnMove();
}

void ExpandNestLoopList::OnSubTitleToggled(NestTitleInfo& sub) {
    NestTitleInfo* parent = sub.Parent;
    if (!parent) return;
    // The parent's size is worked out anew from all its sub-titles, and layout restarts at the
    // parent, since titles before it keep their places.
    parent->SetExpandSize(parent->CellExpandSize + SubTitlesLength(*parent));
    LayoutTitles(static_cast<size_t>(parent->Index()));
    RefreshContent();
    OnMove();
}

void ExpandNestLoopList::MoveBoth() {
    OnMove();
    if (auto* child = Child.get()) child->OnMove();
}

void ExpandNestLoopList::ContractButtonChild(int n) {
    ExpandNestLoopList* child = Child.get();
    // Without a second level the count is 0, so every number is refused with the error below.
    const int count = child ? child->TitleCount() : 0;
    if (n < 1 || n > count)
        throw ListError("ContractButtonChild: sub-title " + std::to_string(n) + " is not one of 1 .. " + std::to_string(count));
    child->ContractButton(n);
    // The count is read again after the close, so a list that shrank in the meantime is not
    // indexed past its end.
    if (n <= child->TitleCount()) child->OnClickTitleLuaCallback(*child->_titleInfos[static_cast<size_t>(n - 1)]);
}

void ExpandNestLoopList::JumpToChild(const ListArg& o) { JumpToChild(o, ListArg(0)); }

void ExpandNestLoopList::JumpToChild(const ListArg& subTitle, const ListArg& cell) {
    ExpandNestLoopList* child = Child.get();
    if (!child) return;
    child->JumpTo(subTitle, cell);  // moves the shared content and runs the second level's pass
    // The jump moved the content that both levels share, so this level has to catch up with the
    // new position.
    OnMove();
}

}  // namespace vaskor::ui
