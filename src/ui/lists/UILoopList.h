#pragma once
// The front component of the recycling lists, placed on the scroll area: it
// holds the scene-set settings of every list kind, adds the kind of
// `m_ListType` to its own object on the first call, copies the settings into
// it and forwards every call. Values outside the table get the normal
// kind, without the entry tween.
//
// The settings reach the list only when set before that first call
// (SetRow updates both).

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/lua/LuaRef.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "ui/lists/BaseLoopList.h"
#include "ui/lists/ListTypes.h"

namespace vaskor::ui {

class UILoopList : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.UILoopList")
public:
    engine::Ref<BaseLoopList> _baseLoopList;
    ListType m_ListType = ListType::Normal;
    engine::Ref<engine::GameObject> m_CellTemplate;
    engine::Ref<engine::GameObject> m_EmptyGo;
    ScrollDirection direction = ScrollDirection::Vertical;
    bool isTween = false;
    engine::Vector2 m_Spacing;
    int m_Row = 1;
    bool m_Centered = false;
    bool m_HideCell = false;
    bool m_Adaptive = false;
    std::vector<engine::Ref<engine::GameObject>> m_Cells;
    std::vector<engine::Ref<engine::GameObject>> m_Titles;
    std::vector<int> m_Rows;
    bool isCtrlArrow = false;
    engine::Ref<engine::GameObject> firstArrow, endArrow;
    engine::Ref<engine::GameObject> m_ExpandButton;
    bool m_IsExpand = false;
    bool isShowExpandBg = false;
    engine::Ref<engine::ui::RectTransform> expandBg;
    engine::Ref<engine::GameObject> m_SubExpandButton;
    engine::Ref<engine::GameObject> m_SubCellTemplate;
    float slideSpeed = 5;
    bool isOpenNavIcon = false;
    engine::Ref<engine::GameObject> navObj;
    engine::Ref<engine::GameObject> leftObj, rightObj;
    bool isCtrlPageBtn = false;
    bool isMaxRange = false;

    // The full class name of a kind's component; the normal kind's for
    // values outside the table.
    static std::string_view KindClassName(ListType type);

    // The list, created on first use.
    BaseLoopList* List();

    void Init(BaseLoopList::CallBackDelegate func) { List()->Init(std::move(func)); }
    void Init(engine::lua::LuaFunction fill, engine::lua::LuaTable self) {
        List()->Init(std::move(fill), std::move(self));
    }
    void Init(engine::lua::LuaFunction fill, engine::lua::LuaFunction second, engine::lua::LuaTable self) {
        List()->Init(std::move(fill), std::move(second), std::move(self));
    }
    void Init(engine::lua::LuaFunction fill, engine::lua::LuaFunction click, engine::lua::LuaFunction buttonClick,
              engine::lua::LuaTable self);
    void Init(engine::lua::LuaFunction cell, engine::lua::LuaFunction title, engine::lua::LuaFunction subCell,
              engine::lua::LuaFunction subTitle, engine::lua::LuaTable self) {
        List()->Init(std::move(cell), std::move(title), std::move(subCell), std::move(subTitle), std::move(self));
    }
    void Init(engine::lua::LuaFunction cell, engine::lua::LuaFunction title, engine::lua::LuaFunction subCell,
              engine::lua::LuaFunction subTitle, engine::lua::LuaFunction titleClick,
              engine::lua::LuaFunction subTitleClick, engine::lua::LuaTable self);
    void SetRow(int rows);
    void ResetViewCount() { List()->ResetViewCount(); }
    void ShowList(const ListArg& count);
    void ResetCount(const ListArg& count) { List()->ResetCount(count); }
    void UpdateList() { List()->UpdateList(); }
    void UpdateCellByIndex(int index) { List()->UpdateCellByIndex(index); }
    void ScrollInViewRange(const ListArg& index) { List()->JumpTo(index); }
    void JumpTo(const ListArg& index) { List()->JumpTo(index); }
    void JumpTo(const ListArg& index, const ListArg& count) { List()->JumpTo(index, count); }
    void JumpToChild(const ListArg& o) { List()->JumpToChild(o); }
    void JumpToChild(const ListArg& a, const ListArg& b) { List()->JumpToChild(a, b); }
    void SetOriginalPos();
    void ExpandButton(int title) { List()->ExpandButton(title); }
    void ContractButton(int title) { List()->ContractButton(title); }
    void ContractButtonChild(int index) { List()->ContractButtonChild(index); }
    void NextPage(int index) { List()->NextPage(index); }
    void SetNavCallback(engine::lua::LuaFunction fn) { List()->SetNavCallback(std::move(fn)); }
    void OnBeginDrag(engine::ui::PointerEventData& e) { List()->OnBeginDrag(e); }
    void OnDrag(engine::ui::PointerEventData& e) { List()->OnDrag(e); }
    void OnEndDrag(engine::ui::PointerEventData& e) { List()->OnEndDrag(e); }

    // Fields: "listType", "cell" and "emptyGo" (paths below this object),
    // "direction", "isTween", "spacing" ([x, y]), "row", "centered",
    // "hideCell", "adaptive", "isCtrlArrow", "firstArrow", "endArrow"
    // (paths); the expandable kinds' "expandButton", "isExpand",
    // "isShowExpandBg", "expandBg", "cells" and "titles" (arrays of paths),
    // "rows" (array of integers), "subExpandButton", "subCell"; the paged
    // kind's "slideSpeed", "isOpenNavIcon", "navObj", "leftObj", "rightObj",
    // "isCtrlPageBtn", "isMaxRange". Paths are found when the component wakes.
    void ApplyTemplateData(const nlohmann::json& fields) override;

protected:
    void Awake() override;

private:
    std::string cellPath_, emptyPath_, firstArrowPath_, endArrowPath_;
    std::string expandButtonPath_, expandBgPath_, subExpandPath_, subCellPath_, navPath_, leftPath_, rightPath_;
    std::vector<std::string> cellPaths_, titlePaths_;
};

}  // namespace vaskor::ui
