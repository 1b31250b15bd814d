#pragma once
// Conversions between script values and C++ values.
//
// Stack<T>::Is(L, i) says whether the value at i can become a T (overload
// choice); Get(L, i) converts it, throwing ScriptError where Is cannot see the
// problem (a number outside the integer range); Push(L, v) pushes a T.
//
// Numbers: integers take any finite number, truncated toward zero; a value
// outside the target type's range, NaN or an infinity fails the call with a
// script error instead of reaching an undefined cast. float takes a double
// clamped to +-infinity outside float's range. bool takes booleans only.
// Texts take strings and nil (the empty text); numbers are not texts here.
// Functions and tables take their type or nil (an empty reference).
// Engine objects take their class's boxes and nil; a destroyed object passed
// as an argument arrives as nullptr. Plain objects take boxes of their class
// or of a derived one; value types also take tables of their fields.
// std::vector takes a table (1-based) or a host list; it is pushed as a host
// list (0-based, see HostList.h).
// Pushed objects go as their nearest registered class: an engine object as
// EngineClassOf answers, a plain object of a polymorphic class as the most
// derived registered class below its static one (DerivedClassOf), so a
// derived object keeps its members whatever type the C++ side returns.

#include <lua.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/lua/ClassInfo.h"
#include "engine/lua/LuaException.h"
#include "engine/lua/LuaRef.h"
#include "engine/lua/LuaState.h"
#include "engine/lua/Runtime.h"

namespace engine::lua {

template <class T, class = void>
struct Stack;

// Types with a conversion of their own, kept out of the by-value class rule.
template <class T>
struct HasOwnStack : std::false_type {};
template <class T>
struct HasOwnStack<std::optional<T>> : std::true_type {};
template <class T>
struct HasOwnStack<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct HasOwnStack<engine::Ref<T>> : std::true_type {};
template <class T>
struct HasOwnStack<std::vector<T>> : std::true_type {};
template <class R, class... A>
struct HasOwnStack<std::function<R(A...)>> : std::true_type {};

// Converts a finite, in-range double to I; false otherwise.
template <class I>
bool ToInteger(double d, I& out) {
    if (!std::isfinite(d)) return false;
    double t = std::trunc(d);
    // Bounds as doubles: the lower bound is exact; the upper one is 2^bits
    // (or 2^(bits-1)), which itself is out of range.
    constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double hiExclusive = std::is_signed_v<I> ? -lo : 2.0 * (static_cast<double>(std::numeric_limits<I>::max() / 2 + 1));
    if (t < lo || t >= hiExclusive) return false;
    out = static_cast<I>(t);
    return true;
}

inline float ToFloat(double d) {
    constexpr double m = static_cast<double>(std::numeric_limits<float>::max());
    if (d >= -m && d <= m) [[likely]]
        return static_cast<float>(d);
    if (d > m) return std::numeric_limits<float>::infinity();
    if (d < -m) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(d);  // NaN
}

template <>
struct Stack<bool> {
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TBOOLEAN; }
    static bool Get(lua_State* L, int i) { return lua_toboolean(L, i) != 0; }
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
    static T Get(lua_State* L, int i) {
        T out{};
        if (!ToInteger(lua_tonumber(L, i), out)) ThrowArgError(i, "integer in range");
        return out;
    }
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
    static T Get(lua_State* L, int i) { return static_cast<T>(Stack<U>::Get(L, i)); }
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(static_cast<U>(v))); }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
    static T Get(lua_State* L, int i) {
        double d = lua_tonumber(L, i);
        if constexpr (std::is_same_v<T, float>) return ToFloat(d);
        else return static_cast<T>(d);
    }
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
};

template <>
struct Stack<std::string> {
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING || lua_isnil(L, i); }
    static std::string Get(lua_State* L, int i) {
        size_t n = 0;
        const char* s = lua_type(L, i) == LUA_TSTRING ? lua_tolstring(L, i, &n) : nullptr;
        return s ? std::string(s, n) : std::string();
    }
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
};
template <>
struct Stack<std::string_view> {
    static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
};
template <>
struct Stack<const char*> {
    static void Push(lua_State* L, const char* v) {
        if (v) lua_pushstring(L, v);
        else lua_pushnil(L);
    }
};

template <>
struct Stack<LuaRef> {
    static bool Is(lua_State*, int) { return true; }
    static LuaRef Get(lua_State* L, int i) { return LuaRef::FromStack(L, i); }
    static void Push(lua_State* L, const LuaRef& v) { v.Push(L); }
};
template <>
struct Stack<LuaFunction> {
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TFUNCTION || lua_isnil(L, i); }
    static LuaFunction Get(lua_State* L, int i) { return LuaFunction::FromStack(L, i); }
    static void Push(lua_State* L, const LuaFunction& v) { v.Push(L); }
};
template <>
struct Stack<LuaTable> {
    static bool Is(lua_State* L, int i) { return lua_type(L, i) == LUA_TTABLE || lua_isnil(L, i); }
    static LuaTable Get(lua_State* L, int i) { return LuaTable::FromStack(L, i); }
    static void Push(lua_State* L, const LuaTable& v) { v.Push(L); }
};

template <class T>
struct Stack<std::optional<T>> {
    static bool Is(lua_State* L, int i) { return lua_isnoneornil(L, i) || Stack<T>::Is(L, i); }
    static std::optional<T> Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return std::nullopt;
        return Stack<T>::Get(L, i);
    }
    static void Push(lua_State* L, const std::optional<T>& v) {
        if (v) Stack<T>::Push(L, *v);
        else lua_pushnil(L);
    }
};

template <class T>
const ClassInfo* RequireClass() {
    const ClassInfo* c = ClassOf<T>::info;
    if (!c) throw ScriptError("type is not registered with the script interface");
    return c;
}

// Pointers to registered classes.
template <class T>
struct Stack<T*, std::enable_if_t<std::is_class_v<T>>> {
    static bool Is(lua_State* L, int i) {
        if (lua_isnil(L, i)) return true;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            Box* b = ToBox(L, i);
            return b && b->kind == BoxKind::Engine && (!ClassOf<T>::info || IsInstance(L, i, ClassOf<T>::info));
        } else {
            return ClassOf<T>::info && IsInstance(L, i, ClassOf<T>::info);
        }
    }
    static T* Get(lua_State* L, int i) {
        Box* b = ToBox(L, i);
        if (!b) return nullptr;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            return dynamic_cast<T*>(b->object.get());
        } else {
            return static_cast<T*>(BoxAs(*b, RequireClass<T>(), false));
        }
    }
    static void Push(lua_State* L, T* v) {
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            PushObject(L, v, ClassOf<T>::info);
        } else {
            if (!v) return lua_pushnil(L);
            void* raw = const_cast<std::remove_const_t<T>*>(v);
            PushBorrowed(L, PlainClassOf(v, raw), raw);
        }
    }
    // A plain object goes as its dynamic class when that is a registered
    // class below T's (one type comparison when it is exactly a T).
    static const ClassInfo* PlainClassOf(T* v, void*& raw) {
        const ClassInfo* c = RequireClass<T>();
        if constexpr (std::is_polymorphic_v<T>)
            if (typeid(*v) != typeid(T)) c = DerivedClassOf(c, typeid(*v), raw);
        return c;
    }
};

template <class T>
struct Stack<engine::Ref<T>> {
    static bool Is(lua_State* L, int i) { return Stack<T*>::Is(L, i); }
    static engine::Ref<T> Get(lua_State* L, int i) { return engine::Ref<T>(Stack<T*>::Get(L, i)); }
    static void Push(lua_State* L, const engine::Ref<T>& v) { Stack<T*>::Push(L, v.get()); }
};

template <class T>
struct Stack<std::shared_ptr<T>> {
    static bool Is(lua_State* L, int i) { return Stack<T*>::Is(L, i); }
    static std::shared_ptr<T> Get(lua_State* L, int i) {
        Box* b = ToBox(L, i);
        T* p = Stack<T*>::Get(L, i);
        if (!p) return nullptr;
        if (b->kind == BoxKind::Shared) return std::shared_ptr<T>(b->shared, p);
        return std::shared_ptr<T>(std::shared_ptr<T>(), p);  // borrowed: no ownership
    }
    static void Push(lua_State* L, const std::shared_ptr<T>& v) {
        if (!v) return lua_pushnil(L);
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            // An engine object handed over with a share: the box keeps it.
            PushOwnedObject(L, v.get(), ClassOf<T>::info, std::const_pointer_cast<std::remove_const_t<T>>(v));
        } else {
            void* raw = const_cast<std::remove_const_t<T>*>(v.get());
            const ClassInfo* c = Stack<T*>::PlainClassOf(v.get(), raw);
            PushShared(L, c, v, raw);
        }
    }
};

// Registered classes by value (value types and copyable plain classes).
template <class T>
struct Stack<T, std::enable_if_t<std::is_class_v<T> && !HasOwnStack<T>::value>> {
    static bool Is(lua_State* L, int i) {
        const ClassInfo* c = ClassOf<T>::info;
        if (!c) return false;
        if (IsInstance(L, i, c)) return true;
        return lua_type(L, i) == LUA_TTABLE && c->acceptsTable && c->acceptsTable(L, i);
    }
    static T Get(lua_State* L, int i) {
        const ClassInfo* c = RequireClass<T>();
        if (Box* b = ToBox(L, i)) {
            if (T* p = static_cast<T*>(BoxAs(*b, c, true))) return *p;
        } else if (lua_type(L, i) == LUA_TTABLE && c->fromTable) {
            auto sp = c->fromTable(L, i);
            if (sp) return *static_cast<T*>(sp.get());
        }
        ThrowArgError(i, c->fullName);
    }
    static void Push(lua_State* L, const T& v) {
        auto sp = std::make_shared<T>(v);
        T* raw = sp.get();
        PushShared(L, RequireClass<T>(), std::move(sp), raw);
    }
};

}  // namespace engine::lua

#include "engine/lua/Callback.h"
#include "engine/lua/HostList.h"
#include "engine/lua/LuaRef_impl.h"
