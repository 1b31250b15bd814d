#pragma once
// Host collections handed to scripts by reference: the script sees the C++
// list or dictionary itself, not a copy, so it sees later changes (a
// manager's one result list), and what it writes reaches the host.
//
//   DescribeListClass<std::vector<E>>(registry, "Full.Name", kind):
//     list[i] (0-based; outside 0..Count-1 a script error), list[i] = v,
//     list.Count, #list, list:ToTable() (a 1-based copy).
//   DescribeIntDictionaryClass(registry, "Full.Name", kind):
//     dict[key] (a key not present is a script error), dict.Count,
//     dict:ContainsKey(k), dict:TryGetValue(k) -> found, value,
//     dict:ToTable() ({[key] = value}), dict:Keys() (a 1-based table in
//     insertion order).
// Push a std::vector<E>* (borrowed: it must outlive the state) or a
// std::shared_ptr<std::vector<E>> / std::shared_ptr<engine::IntDictionary>
// (the script shares ownership).

#include <string>

#include "engine/IntDictionary.h"
#include "engine/lua/Binder.h"

namespace engine::lua {

template <class V>
ClassBuilder<V> DescribeListClass(Registry& r, const std::string& fullName, RowKind kind) {
    using E = typename V::value_type;
    auto b = r.Class<V>(fullName, kind);
    ClassInfo* c = b.info();
    auto count = [](lua_State* L) {
        lua_pushnumber(L, static_cast<lua_Number>(detail::Self<V>(L).size()));
        return 1;
    };
    c->properties["Count"].get = count;
    c->length = count;
    auto at = [](lua_State* L) -> E& {
        V& v = detail::Self<V>(L);
        size_t i = 0;
        if (lua_type(L, 2) != LUA_TNUMBER || !ToInteger(lua_tonumber(L, 2), i) || i >= v.size())
            throw ScriptError("list index out of range");
        return v[i];
    };
    c->indexGet = [at](lua_State* L) {
        Stack<E>::Push(L, at(L));
        return 1;
    };
    c->indexSet = [at](lua_State* L) {
        if (!Stack<E>::Is(L, 3)) throw ScriptError("list value of the wrong type");
        at(L) = Stack<E>::Get(L, 3);
    };
    auto m = std::make_unique<Method>();
    m->fullName = fullName + ".ToTable";
    m->overloads.push_back({1, [](lua_State* L) { return ToBox(L, 1) != nullptr; }, [](lua_State* L) {
                                V& v = detail::Self<V>(L);
                                lua_createtable(L, static_cast<int>(v.size()), 0);
                                for (size_t i = 0; i < v.size(); ++i) {
                                    Stack<E>::Push(L, v[i]);
                                    lua_rawseti(L, -2, static_cast<int>(i + 1));
                                }
                                return 1;
                            }});
    c->methods["ToTable"] = std::move(m);
    return b;
}

inline ClassBuilder<IntDictionary> DescribeIntDictionaryClass(Registry& r, const std::string& fullName,
                                                              RowKind kind) {
    auto b = r.Class<IntDictionary>(fullName, kind);
    ClassInfo* c = b.info();
    c->properties["Count"].get = [](lua_State* L) {
        lua_pushnumber(L, static_cast<lua_Number>(detail::Self<IntDictionary>(L).Count()));
        return 1;
    };
    c->length = c->properties["Count"].get;
    c->indexGet = [](lua_State* L) {
        int key = 0, value = 0;
        if (lua_type(L, 2) != LUA_TNUMBER || !ToInteger(lua_tonumber(L, 2), key) ||
            !detail::Self<IntDictionary>(L).TryGetValue(key, value))
            throw ScriptError("the given key was not present in the dictionary");
        lua_pushnumber(L, value);
        return 1;
    };
    c->indexSet = [](lua_State* L) {
        int key = 0;
        if (lua_type(L, 2) != LUA_TNUMBER || !ToInteger(lua_tonumber(L, 2), key) || !Stack<int>::Is(L, 3))
            throw ScriptError("dictionary key or value of the wrong type");
        detail::Self<IntDictionary>(L).Set(key, Stack<int>::Get(L, 3));
    };
    b.Method("ContainsKey", [](IntDictionary& d, int key) { return d.ContainsKey(key); })
        .Method("TryGetValue", [](IntDictionary& d, int key, int& value) { return d.TryGetValue(key, value); });
    auto table = [](lua_State* L, bool keys) {
        auto& d = detail::Self<IntDictionary>(L);
        lua_createtable(L, keys ? static_cast<int>(d.Count()) : 0, keys ? 0 : static_cast<int>(d.Count()));
        int i = 0;
        for (auto& [k, v] : d.Entries()) {
            if (keys) {
                lua_pushnumber(L, k);
                lua_rawseti(L, -2, ++i);
            } else {
                lua_pushnumber(L, k);
                lua_pushnumber(L, v);
                lua_rawset(L, -3);
            }
        }
        return 1;
    };
    for (const char* name : {"ToTable", "Keys"}) {
        bool keys = std::string(name) == "Keys";
        auto m = std::make_unique<Method>();
        m->fullName = fullName + "." + name;
        m->overloads.push_back({1, [](lua_State* L) { return ToBox(L, 1) != nullptr; },
                                [table, keys](lua_State* L) { return table(L, keys); }});
        c->methods[name] = std::move(m);
    }
    return b;
}

}  // namespace engine::lua
