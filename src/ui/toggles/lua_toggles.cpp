// What scripts see of the tabs and toggles (each opened on require):
// Vaskor.UITabUtil, Vaskor.UIToggleButton, Vaskor.UIToggleGroup and
// Vaskor.UIToggleSlider. Script functions are held by the components and
// released by DisposeAll, the next Init or AddListener, or destruction.

#include "engine/lua/Lua.h"
#include "ui/graphics/GraphicsClasses.h"
#include "ui/toggles/UITabUtil.h"
#include "ui/toggles/UIToggleButton.h"
#include "ui/toggles/UIToggleGroup.h"
#include "ui/tween/TweenController.h"

namespace vaskor::ui {

using namespace engine::lua;

namespace {

using Objects = std::vector<engine::Ref<engine::GameObject>>;

// A table's field read as a Lua truth value; `absent` when it is nil.
bool Truth(const LuaTable& t, const char* key, bool absent) {
    // A missing or dead table counts as a nil field. The one-argument Init relies on this: it
    // passes an empty table and so gets addclick as true.
    lua_State* L = t.state();
    if (!L || !t.IsAlive()) return absent;
    t.PushField(key);
    // Lua truth differs from C here: the number 0 and an empty string are true, and only nil and
    // false are false. Nil is tested first so that it can mean `absent`.
    const bool v = lua_isnil(L, -1) ? absent : lua_toboolean(L, -1) != 0;
    // Takes the pushed field off again, so the stack is as high as before the call.
    lua_pop(L, 1);
    return v;
}

// call(luaSelf, index) with a table, else call(index).
void InitTabs(UITabUtil& u, LuaFunction fn, LuaTable self) {
    // Both flags are read before `self` is moved into the closure below; afterwards the table
    // could no longer be asked.
    const bool addClick = Truth(self, "addclick", true);
    const bool withSelf = self.IsAlive();
    u.Init(
        [fn = std::move(fn), self = std::move(self), withSelf](int index) {
            if (withSelf)
                fn.Call(self, index);
            else
                fn.Call(index);
        },
        addClick);
}

void RegisterTabUtil(Registry& r) {
    // Init has two forms under one name: the function alone, which is called with the index only,
    // and the function with a table, which is passed as self and may carry "addclick".
    r.Class<UITabUtil, engine::Object>("Vaskor.UITabUtil", RowKind::Lazy)
        .Method("Init", [](UITabUtil& u, LuaFunction fn) { InitTabs(u, std::move(fn), {}); })
        .Method("Init", &InitTabs)
        .Method("SelectOne", &UITabUtil::SelectOne)
        .Method("SetOneVisible", &UITabUtil::SetOneVisible)
        .Method("SetOneEnabled", &UITabUtil::SetOneEnabled)
        .Method("DisplayAll", &UITabUtil::DisplayAll)
        .Method("HiddenAll", &UITabUtil::HiddenAll)
        .Method("DisposeAll", &UITabUtil::DisposeAll);
}

template <class T>
void ToggleMembers(ClassBuilder<T>& b) {
    // The Lua function moves into the closure that the component keeps as its callBack, so a
    // second AddListener replaces the first. Writing IsOn sets the field alone, without the lists,
    // the tween or the group; ResetToggle shows the state as well. New activate and deactivate
    // lists likewise take effect at the next Changed.
    b.Method("AddListener", [](T& t, LuaFunction fn) { t.AddListener([fn = std::move(fn)](bool on) { fn.Call(on); }); })
        .Method("ResetToggle", [](T& t, bool s) { t.ResetToggle(s); })
        .Method("SetToggle", [](T& t, bool s) { t.SetToggle(s); })
        .Property("IsOn", [](const T& t) { return t.isOn; }, [](T& t, bool v) { t.isOn = v; })
        .Property("Tab", [](const T& t) { return t.tab; }, [](T& t, int v) { t.tab = v; })
        .Property("Tween", [](const T& t) { return t.tween.get(); }, [](T& t, TweenController* c) { t.tween = engine::Ref<TweenController>(c); })
        .Property("Title", [](const T& t) { return t.Title; }, [](T& t, int v) { t.Title = v; })
        .Property("activate", [](const T& t) { return t.activate; }, [](T& t, Objects v) { t.activate = std::move(v); })
        .Property("deactivate", [](const T& t) { return t.deactivate; }, [](T& t, Objects v) { t.deactivate = std::move(v); })
        .Property("Index", [](const T& t) { return t.Index(); });
}

void RegisterToggles(Registry& r) {
    auto button = r.Class<UIToggleButton, engine::Object>("Vaskor.UIToggleButton", RowKind::Lazy);
    ToggleMembers(button);
    r.Class<UIToggleGroup, engine::Object>("Vaskor.UIToggleGroup", RowKind::Lazy)
        .Method("AddListener",
                [](UIToggleGroup& g, LuaFunction fn) {
                    // The script receives the member whose request was carried out, not its state.
                    g.AddListener([fn = std::move(fn)](UIToggleButton* b) { fn.Call(b); });
                })
        .Method("SetTab", &UIToggleGroup::SetTab)
        .Method("SetToggle", &UIToggleGroup::SetToggle)
        .Method("SetAllToggle", &UIToggleGroup::SetAllToggle);
    // UIToggleButton is named as the base here, so only the slider's own members are added.
    auto slider = r.Class<UIToggleSlider, UIToggleButton>("Vaskor.UIToggleSlider", RowKind::Lazy);
    // Value has no setter. SetValue only decides between on and off: on an off toggle with a 0 to
    // 1 slider, SetValue(0.5) changes nothing and does not move the slider to 0.5.
    slider.Method("SetValue", &UIToggleSlider::SetValue)
        .Method("SetState", &UIToggleSlider::SetState)
        .Property("Value", &UIToggleSlider::Value);
}

}  // namespace

void RegisterToggleArea(Registry& r) {
    RegisterTabUtil(r);
    RegisterToggles(r);
}

}  // namespace vaskor::ui
