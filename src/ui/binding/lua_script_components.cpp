// What scripts see of the binding component: Vaskor.LuaBehaviour (eager)
// with RegisterTable, the binding operations, ClearAll and the shared click
// debounce, and Vaskor.LuaBehaviour.LuaObjFeild.

#include "engine/ui/Dropdown.h"
#include "engine/ui/HyperText.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/binding/LuaBehaviour.h"
#include "ui/VkInputField.h"

namespace vaskor::ui {

using namespace engine::lua;

namespace {

// Each binding takes (control, func, self); self, or both, may be left out.
template <class C>
void AddBinding(ClassBuilder<LuaBehaviour>& b, const char* name,
                void (LuaBehaviour::*op)(C*, LuaFunction, LuaTable)) {
    // The three overloads share one script name and differ in their number of arguments. Each
    // captures the member pointer by value, so a single template serves all the bindings.
    b.Method(name, [op](LuaBehaviour& lb, C* control, LuaFunction f, LuaTable self) {
        (lb.*op)(control, std::move(f), std::move(self));
    });
    // The empty braces make an absent table. SameTable treats two absent tables as equal, so
    // repeating this form on one control keeps the first function.
    b.Method(name, [op](LuaBehaviour& lb, C* control, LuaFunction f) { (lb.*op)(control, std::move(f), {}); });
    // With no function, GETLuaDelegate binds nothing and the control keeps its listeners. The
    // input-field operations don't go through it and replace the field's listener even in this
    // form.
    b.Method(name, [op](LuaBehaviour& lb, C* control) { (lb.*op)(control, {}, {}); });
}

}  // namespace

void RegisterLuaHelper(Registry& r);  // lua_lua_helper.cpp

void RegisterScriptComponentsArea(Registry& r) {
    RegisterLuaHelper(r);
    using Feild = LuaBehaviour::LuaObjFeild;
    // The obj property wraps and unwraps the engine::Ref, so scripts handle the plain object and
    // get null for an entry that didn't resolve.
    r.Class<Feild>("Vaskor.LuaBehaviour.LuaObjFeild")
        .Constructor<>()
        .Field("name", &Feild::name)
        .Property(
            "obj", [](const Feild& f) { return f.obj.get(); },
            [](Feild& f, engine::Object* o) { f.obj = engine::Ref<engine::Object>(o); });
    // aObjs arrives as this list; scripts may make their own.
    r.List<Feild>("System.Collections.Generic.List_Vaskor_LuaBehaviour_LuaObjFeild").Constructor<>();

    // Kept in a variable because AddBinding takes the builder by reference; the chain at the end
    // goes on with the same builder.
    auto b = r.Class<LuaBehaviour, engine::Object>("Vaskor.LuaBehaviour");
    // The handle is moved in because RegisterTable takes over and releases it.
    b.Method("RegisterTable", [](LuaBehaviour& lb, LuaTable t) { lb.RegisterTable(std::move(t)); });
    AddBinding<engine::ui::Button>(b, "AddClick", &LuaBehaviour::AddClick);
    AddBinding<engine::ui::Text>(b, "AddTextClick", &LuaBehaviour::AddTextClick);
    AddBinding<engine::ui::HyperText>(b, "AddHyperTextCallback", &LuaBehaviour::AddHyperTextCallback);
    AddBinding<engine::ui::Slider>(b, "AddSliderValueChangeEvent", &LuaBehaviour::AddSliderValueChangeEvent);
    AddBinding<engine::ui::ScrollRect>(b, "AddScrollRectValueChangeEvent", &LuaBehaviour::AddScrollRectValueChangeEvent);
    AddBinding<engine::ui::Scrollbar>(b, "AddScrollBarValueChangeEvent", &LuaBehaviour::AddScrollBarValueChangeEvent);
    AddBinding<engine::ui::Toggle>(b, "AddToggleValueChanged", &LuaBehaviour::AddToggleValueChanged);
    AddBinding<engine::ui::Dropdown>(b, "AddDropdownValueChanged", &LuaBehaviour::AddDropdownValueChanged);
    AddBinding<engine::ui::InputField>(b, "AddInputFieldEndEdit", &LuaBehaviour::AddInputFieldEndEdit);
    AddBinding<ui::VkInputField>(b, "AddVkInputFieldEndEdit", &LuaBehaviour::AddVkInputFieldEndEdit);
    // Uses the same control type as AddInputFieldEndEdit but another event of it, so a script may
    // bind both on one field.
    AddBinding<engine::ui::InputField>(b, "AddInputFieldValueChanged", &LuaBehaviour::AddInputFieldValueChanged);
    // The aObjs getter returns a copy, so changes a script makes to the list don't reach the
    // component. The two click values are statics: writing them through any component changes the
    // debounce for all.
    b.Method("ClearAll", &LuaBehaviour::ClearAll)
        .Property("aObjs", [](const LuaBehaviour& lb) { return lb.aObjs; })
        .Field("isPopup", &LuaBehaviour::isPopup)
        .StaticVariable("clickTime", &LuaBehaviour::clickTime)
        .StaticVariable("clickDeltaTime", &LuaBehaviour::clickDeltaTime);
}

}  // namespace vaskor::ui
