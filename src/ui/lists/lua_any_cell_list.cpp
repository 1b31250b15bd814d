// What scripts see of the variable-height list: Vaskor.AnyCellLoopList
// (opened on require). Indices and counts are numbers, truncated.

#include "engine/GameObject.h"
#include "engine/lua/Lua.h"
#include "ui/lists/AnyCellLoopList.h"

namespace vaskor::ui {

using namespace engine::lua;

void RegisterAnyCellListArea(Registry& r) {
    using A = AnyCellLoopList;
    auto b = r.Class<A, engine::Object>("Vaskor.AnyCellLoopList", RowKind::Lazy);
    b.Method("Init", [](A& l, LuaFunction fn, LuaTable self) { l.Init(std::move(fn), std::move(self)); });
    b.Method("ShowList", [](A& l, int32_t n) { l.ShowList(n); });
    b.Method("Refresh", [](A& l, int32_t i) { l.Refresh(i); });
    b.Method("UpdateList", [](A& l) { l.UpdateList(); });
    b.Method("AddToList", [](A& l, int32_t n) { l.AddToList(n); });
    b.Method("GetSubCell", [](A& l, engine::GameObject& parent, int32_t type) { return l.GetSubCell(&parent, type); });
    b.Method("DisposeAll", [](A& l) { l.DisposeAll(); });
}

}  // namespace vaskor::ui
