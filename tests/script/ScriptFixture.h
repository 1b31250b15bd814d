#pragma once
// A bound Lua state over a booted engine, for the script area's tests.

#include <memory>
#include <string>
#include <vector>

#include "engine/lua/Lua.h"
#include "script/LuaBinder.h"
#include "support/EngineFixture.h"

namespace vaskor::test {

class ScriptTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        state_ = std::make_unique<engine::lua::LuaState>();
        state_->OpenLibs();
        report_ = script::LuaBinder::Bind(state_->L());
    }
    void TearDown() override {
        state_.reset();
        EngineTest::TearDown();
    }
    void Do(const std::string& code) { state_->DoString(code); }
    // The global `name` as text ("nil" when nil).
    std::string Global(const char* name) {
        lua_State* L = state_->L();
        lua_getglobal(L, name);
        std::string out = lua_isnil(L, -1) ? "nil" : luaL_checkstring(L, -1);
        lua_pop(L, 1);
        return out;
    }
    // tostring(expr) of a Lua expression.
    std::string Eval(const std::string& expr) {
        Do("r_ = tostring(" + expr + ")");
        return Global("r_");
    }
    // The error text of a failing chunk ("" when it does not fail).
    std::string Error(const std::string& code) { return Eval("select(2, pcall(function() " + code + " end)) or ''"); }
    // The entries of the array global `name`, each as text.
    std::vector<std::string> Strings(const char* name) {
        std::vector<std::string> out;
        lua_State* L = state_->L();
        lua_getglobal(L, name);
        for (int i = 1; i <= static_cast<int>(lua_objlen(L, -1)); ++i) {
            lua_rawgeti(L, -1, i);
            out.emplace_back(lua_tostring(L, -1));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return out;
    }
    // Sets the global `name` to a bound object.
    template <class T>
    void Push(const char* name, T* v) {
        engine::lua::Stack<T*>::Push(state_->L(), v);
        lua_setglobal(state_->L(), name);
    }
    engine::lua::LuaFunction Fn(const char* name) { return state_->GetFunction(name); }
    engine::lua::LuaTable Table(const char* name) { return state_->GetTable(name); }

    std::unique_ptr<engine::lua::LuaState> state_;
    engine::lua::BindReport report_;
};

}  // namespace vaskor::test
