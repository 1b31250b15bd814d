#pragma once
// Host lists: a std::vector handed to scripts arrives as a list object, a
// copy owned by the script, indexed from 0 as the host's arrays are:
//   list[0], list.Count, list.Length, #list, list:ToTable() (a 1-based table).
// An index outside 0..Count-1 is a script error. Parameters of vector type
// take such a list or a plain 1-based table of convertible values.

#include <memory>
#include <vector>

// Included from Stack.h, after the base conversions.

namespace engine::lua {

// Fills `c` with the members of a list of T.
template <class T>
void DescribeHostList(ClassInfo* c) {
    using V = std::vector<T>;
    auto self = [](lua_State* L) -> V& {
        Box* b = ToBox(L, 1);
        return *static_cast<V*>(b->raw);
    };
    auto count = [self](lua_State* L) {
        lua_pushnumber(L, static_cast<lua_Number>(self(L).size()));
        return 1;
    };
    c->properties["Count"].get = count;
    c->properties["Length"].get = count;
    c->length = count;
    auto at = [self](lua_State* L) -> T& {
        V& v = self(L);
        size_t i = 0;
        if (!ToInteger(lua_tonumber(L, 2), i) || i >= v.size()) throw ScriptError("host list index out of range");
        return v[i];
    };
    c->indexGet = [at](lua_State* L) {
        Stack<T>::Push(L, at(L));
        return 1;
    };
    c->indexSet = [at](lua_State* L) {
        if (!Stack<T>::Is(L, 3)) throw ScriptError("host list value of the wrong type");
        at(L) = Stack<T>::Get(L, 3);
    };
    auto m = std::make_unique<Method>();
    m->fullName = "HostList.ToTable";
    m->overloads.push_back({1, [](lua_State* L) { return ToBox(L, 1) != nullptr; },
                            [self](lua_State* L) {
                                V& v = self(L);
                                lua_createtable(L, static_cast<int>(v.size()), 0);
                                for (size_t i = 0; i < v.size(); ++i) {
                                    Stack<T>::Push(L, v[i]);
                                    lua_rawseti(L, -2, static_cast<int>(i + 1));
                                }
                                return 1;
                            }});
    c->methods["ToTable"] = std::move(m);
}

// The class lists of T arrive as: an anonymous "HostList" unless a registrar
// gave the list a name of its own (Registry::List).
template <class T>
const ClassInfo*& HostListSlot() {
    static const ClassInfo* info = nullptr;
    return info;
}

template <class T>
const ClassInfo* HostListClass() {
    const ClassInfo*& info = HostListSlot<T>();
    if (!info) {
        // Process lifetime, as every description, and held here even once a
        // registrar names the list later: lists pushed before still use it.
        static const ClassInfo* const anonymous = [] {
            auto* c = new ClassInfo();
            c->fullName = "HostList";
            DescribeHostList<T>(c);
            return c;
        }();
        info = anonymous;
    }
    return info;
}

template <class T>
struct Stack<std::vector<T>> {
    using V = std::vector<T>;
    static bool Is(lua_State* L, int i) {
        return lua_type(L, i) == LUA_TTABLE || lua_isnil(L, i) || IsInstance(L, i, HostListClass<T>());
    }
    static V Get(lua_State* L, int i) {
        V out;
        if (lua_type(L, i) == LUA_TTABLE) {
            size_t n = lua_objlen(L, i);
            out.reserve(n);
            for (size_t k = 1; k <= n; ++k) {
                lua_rawgeti(L, i, static_cast<int>(k));
                bool ok = Stack<T>::Is(L, -1);
                if (ok) out.push_back(Stack<T>::Get(L, -1));
                lua_pop(L, 1);
                if (!ok) throw ScriptError("table element of the wrong type");
            }
        } else if (Box* b = ToBox(L, i)) {
            if (auto* p = static_cast<V*>(BoxAs(*b, HostListClass<T>(), true))) out = *p;
        }
        return out;
    }
    static void Push(lua_State* L, const V& v) {
        auto sp = std::make_shared<V>(v);
        V* raw = sp.get();
        PushShared(L, HostListClass<T>(), std::move(sp), raw);
    }
};

}  // namespace engine::lua
