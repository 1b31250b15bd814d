#pragma once
// Live registry references of a state. luaL_ref stores the value at an
// integer key >= 1 of the registry; luaL_unref overwrites the slot with the
// free-list link (a number, or nil for the list's end). So the slots that
// hold a table, function, userdata or text are exactly the live references
// to such values (a reference to a number would not count; the bindings
// under test hold functions and tables). Tests compare the count with one
// taken before the step under test.

#include <lua.hpp>

#include <cstddef>

namespace vaskor::test {

inline size_t LiveRegistryRefs(lua_State* L) {
    size_t live = 0;
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX)) {
        if (lua_type(L, -2) == LUA_TNUMBER && lua_tonumber(L, -2) >= 1 && lua_type(L, -1) != LUA_TNUMBER) ++live;
        lua_pop(L, 1);
    }
    return live;
}

}  // namespace vaskor::test
