/*
 * Creates the list component that fits the configured kind and passes calls on to it. Template
 * data is read first and only stores object paths; Awake turns those into references; the first
 * call that needs the list then runs List(), which adds the component and hands it the settings.
 * Because the settings are taken over at that moment, calling a forwarding method before Awake
 * would give the list settings without the objects found by path.
 */
#include "ui/lists/UILoopList.h"

#include <nlohmann/json.hpp>

#include "engine/ComponentFactory.h"
#include "ui/lists/NormalLoopList.h"

namespace vaskor::ui {

// There is no default case: the normal kind and values outside the enum both leave the switch and
// reach the last return.
std::string_view UILoopList::KindClassName(ListType type) {
    switch (type) {
        case ListType::Normal: break;
        case ListType::ExpandTips: return "GameCore.UI.LoopList.ExpandTipsLoopList";
        case ListType::ExpandList: return "GameCore.UI.LoopList.ExpandLoopList";
        case ListType::ExpandIrregular: return "GameCore.UI.LoopList.ExpandIrregularLoopList";
        case ListType::ExpandIrregularPro: return "GameCore.UI.LoopList.ExpandIrregularProLoopList";
        case ListType::ExpandNest: return "GameCore.UI.LoopList.ExpandNestLoopList";
        case ListType::Flip: return "GameCore.UI.LoopList.FlipPageLoopList";
    }
    return NormalLoopList::kClassName;
}

BaseLoopList* UILoopList::List() {
    if (auto* l = _baseLoopList.get()) return l;
    BaseLoopList* list = nullptr;
    const std::string_view name = KindClassName(m_ListType);
    // A kind is added by name only when it is registered, so naming a kind here is not enough to
    // make it available.
    if (name != NormalLoopList::kClassName && engine::ComponentFactory::IsRegistered(name)) {
        engine::Component* c = gameObject()->AddComponent(name);
        list = dynamic_cast<BaseLoopList*>(c);
        // The registered class turned out not to be a list, so the component is removed again
        // before the normal one is added.
        if (!list && c) engine::Object::DestroyImmediate(c);
    }
    // Also the fallback for a kind that could not be created. It then runs without the entry
    // tween, since m_ListType still names the other kind.
    if (!list) list = gameObject()->AddComponent<NormalLoopList>();
    list->TakeSettings(*this);
    _baseLoopList = engine::Ref<BaseLoopList>(list);
    return list;
}

void UILoopList::Init(engine::lua::LuaFunction fill, engine::lua::LuaFunction click,
                      engine::lua::LuaFunction buttonClick, engine::lua::LuaTable self) {
    BaseLoopList* l = List();
    // click is passed as a copy here because the next call still needs it; moving it at this point
    // would leave InitClickCallback with an emptied function.
    l->Init(std::move(fill), click, std::move(self));
    l->InitClickCallback(std::move(click), std::move(buttonClick));
}

void UILoopList::Init(engine::lua::LuaFunction cell, engine::lua::LuaFunction title, engine::lua::LuaFunction subCell,
                      engine::lua::LuaFunction subTitle, engine::lua::LuaFunction titleClick,
                      engine::lua::LuaFunction subTitleClick, engine::lua::LuaTable self) {
    BaseLoopList* l = List();
    l->Init(std::move(cell), std::move(title), std::move(subCell), std::move(subTitle), std::move(self));
    l->InitClickCallback(std::move(titleClick), std::move(subTitleClick));
}

void UILoopList::SetRow(int rows) {
    // Stored first, so a list created by the next line already takes over the new value.
    m_Row = rows;
    List()->SetRow(rows);
}

void UILoopList::ShowList(const ListArg& count) {
    BaseLoopList* l = List();
    l->ShowList(count);
    // Brings the arrows up to date at once, without waiting for a scroll event. Without a scroll
    // rect they are given the zero position.
    if (isCtrlArrow) {
        auto* scroll = l->_scrollRect.get();
        l->OnArrowListener(scroll ? scroll->normalizedPosition() : engine::Vector2{});
    }
}

void UILoopList::SetOriginalPos() {
    BaseLoopList* l = List();
    if (auto* c = l->Content.get()) c->SetAnchoredPosition({0, 0});
}

// Every field is optional: a missing key or a value of the wrong type leaves the current setting
// as it is. Numbers are not range-checked here.
void UILoopList::ApplyTemplateData(const nlohmann::json& j) {
    if (!j.is_object()) return;
    auto text = [&](const char* key, std::string& out) {
        if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
    };
    auto flag = [&](const char* key, bool& out) {
        if (auto it = j.find(key); it != j.end() && it->is_boolean()) out = it->get<bool>();
    };
    if (auto it = j.find("listType"); it != j.end() && it->is_number_integer())
        m_ListType = static_cast<ListType>(it->get<int32_t>());
    if (auto it = j.find("direction"); it != j.end() && it->is_number_integer())
        direction = it->get<int32_t>() == 1 ? ScrollDirection::Horizontal : ScrollDirection::Vertical;
    if (auto it = j.find("row"); it != j.end() && it->is_number_integer()) m_Row = it->get<int>();
    // Taken only as a whole: an array of another length, or with one entry that is no number, is
    // ignored.
    if (auto it = j.find("spacing"); it != j.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
                                     (*it)[1].is_number())
        m_Spacing = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    flag("isTween", isTween);
    flag("centered", m_Centered);
    flag("hideCell", m_HideCell);
    flag("adaptive", m_Adaptive);
    flag("isCtrlArrow", isCtrlArrow);
    text("cell", cellPath_);
    text("emptyGo", emptyPath_);
    text("firstArrow", firstArrowPath_);
    text("endArrow", endArrowPath_);
    flag("isExpand", m_IsExpand);
    flag("isShowExpandBg", isShowExpandBg);
    text("expandButton", expandButtonPath_);
    text("expandBg", expandBgPath_);
    text("subExpandButton", subExpandPath_);
    text("subCell", subCellPath_);
    auto paths = [&](const char* key, std::vector<std::string>& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_array()) return;
        out.clear();
        // An entry that is no string becomes an empty path so that later ones keep their number:
        // "a", 5, "c" is stored as "a", "", "c", and "c" stays at place 2.
        for (auto& p : *it) out.push_back(p.is_string() ? p.get<std::string>() : std::string());
    };
    paths("cells", cellPaths_);
    paths("titles", titlePaths_);
    if (auto it = j.find("rows"); it != j.end() && it->is_array()) {
        m_Rows.clear();
        // Here too a bad entry keeps its place, with the value 1.
        for (auto& r : *it) m_Rows.push_back(r.is_number_integer() ? r.get<int>() : 1);
    }
    if (auto it = j.find("slideSpeed"); it != j.end() && it->is_number()) slideSpeed = it->get<float>();
    flag("isOpenNavIcon", isOpenNavIcon);
    flag("isCtrlPageBtn", isCtrlPageBtn);
    flag("isMaxRange", isMaxRange);
    text("navObj", navPath_);
    text("leftObj", leftPath_);
    text("rightObj", rightPath_);
}

void UILoopList::Awake() {
    auto find = [this](const std::string& path, engine::Ref<engine::GameObject>& out) {
        // A reference that is already set wins over the path, and a path that finds nothing leaves
        // the reference empty.
        if (path.empty() || out) return;
        if (engine::Transform* t = transform()->Find(path)) out = engine::Ref<engine::GameObject>(t->gameObject());
    };
    find(cellPath_, m_CellTemplate);
    find(emptyPath_, m_EmptyGo);
    find(firstArrowPath_, firstArrow);
    find(endArrowPath_, endArrow);
    find(expandButtonPath_, m_ExpandButton);
    find(subExpandPath_, m_SubExpandButton);
    find(subCellPath_, m_SubCellTemplate);
    find(navPath_, navObj);
    find(leftPath_, leftObj);
    find(rightPath_, rightObj);
    if (!expandBgPath_.empty() && !expandBg)
        if (engine::Transform* t = transform()->Find(expandBgPath_))
            expandBg = engine::Ref<engine::ui::RectTransform>(dynamic_cast<engine::ui::RectTransform*>(t));
    // A path that does not resolve keeps its place as none: kinds are numbered by place.
    auto findAll = [&](const std::vector<std::string>& paths, std::vector<engine::Ref<engine::GameObject>>& out) {
        // Filled all or nothing: a list that already has entries is not extended from the paths.
        if (paths.empty() || !out.empty()) return;
        for (const std::string& p : paths) {
            engine::Transform* t = p.empty() ? nullptr : transform()->Find(p);
            out.emplace_back(t ? t->gameObject() : nullptr);
        }
    };
    findAll(cellPaths_, m_Cells);
    findAll(titlePaths_, m_Titles);
}

}  // namespace vaskor::ui
