/*
 * Sizes a tips panel to the grid and folds its length into the recycling window. OnClickCell
 * samples the panel's state into a flag, GetMoveOff reads it and ShowList clears it.
 */
#include "ui/lists/ExpandTipsLoopList.h"

namespace vaskor::ui {

void ExpandTipsLoopList::Init(engine::lua::LuaFunction fill, engine::lua::LuaFunction click, engine::lua::LuaTable self) {
    NormalLoopList::Init(std::move(fill), std::move(click), std::move(self));
    if (engine::GameObject* tips = expandTips.get()) {
        tips->SetActive(false);
        if (auto* rt = engine::ui::GetRectTransform(tips)) {
            Anchor(rt);
            const engine::Vector2 own = rt->sizeDelta();
            const engine::Vector2 content = Content ? Content->sizeDelta() : engine::Vector2{};
            // The panel keeps its own length along the scroll axis and takes the content's across
            // it: in a vertical list, content 600 wide and a panel 80 tall give 600 by 80.
            _expandTipsSize = direction == ScrollDirection::Vertical ? engine::Vector2{content.x, own.y}
                                                                     : engine::Vector2{own.x, content.y};
            rt->SetSizeDelta(_expandTipsSize);
        }
    }
    if (engine::GameObject* a = arrow.get()) a->SetActive(false);
}

void ExpandTipsLoopList::ShowList(const ListArg&) {
    NormalLoopList::ShowList(ListArg(0));
    _isExpand = false;
    if (engine::GameObject* tips = expandTips.get()) tips->SetActive(false);
    if (engine::GameObject* a = arrow.get()) a->SetActive(false);
}

float ExpandTipsLoopList::GetMoveOff() const {
    const float window = NormalLoopList::GetMoveOff();
    if (!_isExpand) return window;
    return window + (direction == ScrollDirection::Vertical ? _expandTipsSize.y : _expandTipsSize.x);
}

void ExpandTipsLoopList::OnClickCell(engine::GameObject*) {
    engine::GameObject* tips = expandTips.get();
    // The flag is a snapshot, so the panel must be shown before this runs. Hiding it later leaves
    // the window long until the next click or ShowList.
    _isExpand = tips && tips->activeSelf();
}

}  // namespace vaskor::ui
