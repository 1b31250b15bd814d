#pragma once
// The LuaUtil tests' fixture: a bound state with "Vaskor.LuaUtil" required
// as the global LuaUtil; tests build small scenes in C++ and hand their
// objects over as globals.

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/lua/Lua.h"
#include "engine/ui/RectTransform.h"
#include "root/LuaUtil.h"
#include "script/ScriptFixture.h"
#include "ui/UiToolkitClasses.h"

namespace vaskor::test {

class LuaUtilTest : public ScriptTest {
protected:
    void SetUp() override {
        script::LuaBinder::AddRegistrar(&root::RegisterLuaUtil);
        script::LuaBinder::AddRegistrar(&ui::RegisterUiToolkitArea);
        ScriptTest::SetUp();
        Do("LuaUtil = require('Vaskor.LuaUtil')");
    }
    void TearDown() override {
        engine::Input::Reset();
        ScriptTest::TearDown();
    }
    template <class T>
    void Set(const char* name, T* obj) {
        engine::lua::Stack<T*>::Push(state_->L(), obj);
        lua_setglobal(state_->L(), name);
    }
    // The global `name` as a T (nullptr when it is nil or another type).
    template <class T>
    T* Get(const char* name) {
        lua_getglobal(state_->L(), name);
        T* out = engine::lua::Stack<T*>::Is(state_->L(), -1) ? engine::lua::Stack<T*>::Get(state_->L(), -1) : nullptr;
        lua_pop(state_->L(), 1);
        return out;
    }
    static engine::GameObject* Child(const char* name, engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        return go;
    }
    static engine::GameObject* UiChild(const char* name, engine::GameObject* parent, engine::Vector2 size) {
        engine::GameObject* go = engine::ui::CreateUIObject(name, parent ? parent->transform() : nullptr);
        engine::ui::GetRectTransform(go)->SetSizeDelta(size);
        return go;
    }
};

}  // namespace vaskor::test
