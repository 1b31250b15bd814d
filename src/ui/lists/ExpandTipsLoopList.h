#pragma once
// The grid of NormalLoopList with a tips panel: ShowList always builds an
// empty grid and closes the tips; OnClickCell (for a cell button's event)
// marks the tips open while the panel is active, which lengthens the
// recycling window by the panel's main-axis length. The panel and its
// arrow are set by code (the front component has no fields for them).

#include "ui/lists/NormalLoopList.h"

namespace vaskor::ui {

class ExpandTipsLoopList : public NormalLoopList {
    ENGINE_CLASS("GameCore.UI.LoopList.ExpandTipsLoopList")
public:
    engine::Ref<engine::GameObject> expandTips;
    engine::Ref<engine::GameObject> arrow;

    using NormalLoopList::Init;
    void Init(engine::lua::LuaFunction fill, engine::lua::LuaFunction click, engine::lua::LuaTable self) override;
    void ShowList(const ListArg& o) override;
    float GetMoveOff() const override;
    void OnClickCell(engine::GameObject* cellObj);

    bool IsTipsOpen() const { return _isExpand; }
    engine::Vector2 ExpandTipsSize() const { return _expandTipsSize; }

private:
    bool _isExpand = false;
    engine::Vector2 _expandTipsSize;
};

}  // namespace vaskor::ui
