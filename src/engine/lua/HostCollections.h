#pragma once
// Host collections handed to scripts by reference: the script sees the C++
// list or dictionary itself, not a copy, so it sees later changes (a
// manager's one result list), and what it writes reaches the host.
//
//   DescribeListClass<std::vector<E>>(registry, "Full.Name", kind):
//     list[i] (0-based; outside 0..Count-1 a script error), list[i] = v,
//     list.Count, #list, list:ToTable() (a 1-based copy).
//   DescribeDictionaryClass<K, V>(registry, "Full.Name", kind), K int or
//   std::string (DescribeIntDictionaryClass for int to int):
//     Name.New(), dict[key] (a key not present is a script error),
//     dict[key] = v (a text key that names a member reaches the member:
//     use get_Item and set_Item for such keys), dict.Count, dict:ContainsKey(k), dict:TryGetValue(k) ->
//     found, value, dict:Add(k, v) (a key present is a script error),
//     dict:Remove(k) -> removed, dict:Clear(), dict:ToTable()
//     ({[key] = value}), dict:Keys() (a 1-based table in insertion order).
// Push a std::vector<E>* (borrowed: it must outlive the state) or a
// std::shared_ptr<std::vector<E>> / std::shared_ptr<engine::OrderedDictionary>
// (the script shares ownership).

#include <string>
#include <type_traits>

#include "engine/IntDictionary.h"
#include "engine/OrderedDictionary.h"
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

namespace detail {
// A dictionary key as scripts pass it: a whole number, or a text (never nil).
template <class K>
bool DictionaryKey(lua_State* L, int i, K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        if (lua_type(L, i) != LUA_TSTRING) return false;
        key = Stack<std::string>::Get(L, i);
        return true;
    } else {
        return lua_type(L, i) == LUA_TNUMBER && ToInteger(lua_tonumber(L, i), key);
    }
}
}  // namespace detail

template <class K, class V>
ClassBuilder<OrderedDictionary<K, V>> DescribeDictionaryClass(Registry& r, const std::string& fullName,
                                                              RowKind kind) {
    using D = OrderedDictionary<K, V>;
    auto b = r.Class<D>(fullName, kind);
    ClassInfo* c = b.info();
    c->properties["Count"].get = [](lua_State* L) {
        lua_pushnumber(L, static_cast<lua_Number>(detail::Self<D>(L).Count()));
        return 1;
    };
    c->length = c->properties["Count"].get;
    c->textKeys = std::is_same_v<K, std::string>;
    c->indexGet = [](lua_State* L) {
        K key{};
        V value{};
        if (!detail::DictionaryKey(L, 2, key) || !detail::Self<D>(L).TryGetValue(key, value))
            throw ScriptError("the given key was not present in the dictionary");
        Stack<V>::Push(L, value);
        return 1;
    };
    c->indexSet = [](lua_State* L) {
        K key{};
        if (!detail::DictionaryKey(L, 2, key) || !Stack<V>::Is(L, 3))
            throw ScriptError("dictionary key or value of the wrong type");
        detail::Self<D>(L).Set(key, Stack<V>::Get(L, 3));
    };
    b.template Constructor<>()
        .Method("ContainsKey", [](D& d, K key) { return d.ContainsKey(key); })
        .Method("TryGetValue", [](D& d, K key, V& value) { return d.TryGetValue(key, value); })
        .Method("Add",
                [](D& d, K key, V value) {
                    if (!d.Add(key, std::move(value)))
                        throw ScriptError("an item with the same key has already been added");
                })
        .Method("Remove", [](D& d, K key) { return d.Remove(key); })
        .Method("get_Item",
                [](D& d, K key) {
                    V value{};
                    if (!d.TryGetValue(key, value)) throw ScriptError("the given key was not present in the dictionary");
                    return value;
                })
        .Method("set_Item", [](D& d, K key, V value) { d.Set(key, std::move(value)); })
        .Method("Clear", [](D& d) { d.Clear(); });
    auto table = [](lua_State* L, bool keys) {
        auto& d = detail::Self<D>(L);
        lua_createtable(L, keys ? static_cast<int>(d.Count()) : 0, keys ? 0 : static_cast<int>(d.Count()));
        int i = 0;
        for (auto& [k, v] : d.Entries()) {
            if (keys) {
                Stack<K>::Push(L, k);
                lua_rawseti(L, -2, ++i);
            } else {
                Stack<K>::Push(L, k);
                Stack<V>::Push(L, v);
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

inline ClassBuilder<IntDictionary> DescribeIntDictionaryClass(Registry& r, const std::string& fullName,
                                                              RowKind kind) {
    return DescribeDictionaryClass<int, int>(r, fullName, kind);
}

}  // namespace engine::lua
