#include "engine/lua/LuaRef.h"

#include "engine/lua/LuaState.h"

namespace engine::lua {
namespace detail {

void RefCell::Release() {
    if (ref == LUA_NOREF || ref == LUA_REFNIL) return;
    if (lua_State* L = state()) luaL_unref(L, LUA_REGISTRYINDEX, ref);
    ref = LUA_NOREF;
}

void ThrowCallError(lua_State* L) {
    LuaException e = MakeLuaException(L, -1);
    lua_pop(L, 2);
    throw e;
}

std::weak_ptr<StateCore> CoreOf(lua_State* L) {
    LuaState* s = LuaState::From(L);
    return s ? std::weak_ptr<StateCore>(s->core()) : std::weak_ptr<StateCore>();
}

}  // namespace detail

LuaRef LuaRef::FromStack(lua_State* L, int idx) {
    LuaRef r;
    if (lua_isnoneornil(L, idx)) return r;
    auto core = detail::CoreOf(L);
    if (core.expired()) return r;
    lua_pushvalue(L, idx);
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    auto owner = core.lock();
    r.cell_ = std::make_shared<detail::RefCell>(std::move(core), owner->L, ref, owner->traceback);
    return r;
}

bool LuaRef::IsAlive() const { return cell_ && cell_->ref != LUA_NOREF && cell_->state() != nullptr; }

void LuaRef::Dispose() {
    if (cell_) cell_->Release();
}

lua_State* LuaRef::state() const { return IsAlive() ? cell_->state() : nullptr; }

bool LuaRef::Push(lua_State* L) const {
    if (!cell_ || cell_->ref == LUA_NOREF || cell_->core.expired()) {
        lua_pushnil(L);
        return false;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, cell_->ref);
    return true;
}

int LuaRef::type() const {
    lua_State* L = state();
    if (!L) return LUA_TNONE;
    Push(L);
    int t = lua_type(L, -1);
    lua_pop(L, 1);
    return t;
}

bool LuaRef::operator==(const LuaRef& o) const {
    lua_State* a = state();
    lua_State* b = o.state();
    if (!a || !b) return !a && !b;
    if (a != b) return false;
    if (cell_ == o.cell_) return true;
    Push(a);
    o.Push(a);
    bool eq = lua_rawequal(a, -1, -2) != 0;
    lua_pop(a, 2);
    return eq;
}

bool LuaFunction::BeginPCall() const {
    const detail::RefCell* c = Live();
    if (!c) return false;
    beginTop_ = lua_gettop(c->L);
    lua_rawgeti(c->L, LUA_REGISTRYINDEX, c->traceback);
    lua_rawgeti(c->L, LUA_REGISTRYINDEX, c->ref);
    return true;
}

void LuaFunction::PCall(int nargs, int nresults) const {
    const detail::RefCell* c = Live();
    if (!c || beginTop_ < 0) return;
    detail::CallWithHandler(c->L, nargs, nresults);
}

void LuaFunction::EndPCall() const {
    lua_State* L = state();
    if (L && beginTop_ >= 0) lua_settop(L, beginTop_);
    beginTop_ = -1;
}

void LuaTable::PushField(std::string_view key) const {
    lua_State* L = state();
    if (!L) return;
    Push(L);
    lua_pushlstring(L, key.data(), key.size());
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

int LuaTable::Length() const {
    lua_State* L = state();
    if (!L) return 0;
    Push(L);
    int n = static_cast<int>(lua_objlen(L, -1));
    lua_pop(L, 1);
    return n;
}

}  // namespace engine::lua
