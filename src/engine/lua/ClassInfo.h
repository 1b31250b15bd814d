#pragma once
// The process-wide description of one script-visible class, and the userdata
// box that carries a C++ object into a state.
//
// A description is built once, by an area's registrar, and built into each
// state that needs it (eagerly by Bind, or lazily on `require` of its full
// name or the first push of one of its objects). Descriptions live for the
// process; their addresses are keys in every state's registry.
//
// Box kinds:
//   Engine    an engine::Object held through engine::Ref: a destroyed object
//             reads as gone and fails its first use with a script error.
//             An object handed over as a shared_ptr is also kept alive by
//             its box while the script holds it.
//   Shared    a plain C++ object the script owns a share of (New, values).
//   Borrowed  a plain C++ object that outlives every state (singletons).
// One box per object per state: pushing the same object again gives the same
// userdata (keyed by engine instance id, or by address for the others).

#include <lua.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Object.h"
#include "engine/lua/LuaRef.h"

namespace engine::lua {

struct ClassInfo;

// One overload: `arity` counts every script argument, the object for
// instance methods and out placeholders included.
//
// Overloads described from a C++ function take the one-pass form: `run`
// checks every argument (each box looked up once), and only when all fit
// converts them, calls `fn` and pushes the results, answering their count;
// -1 says the arguments do not fit (nothing pushed, nothing called).
// Hand-written overloads give `match` and `call` instead.
struct Overload {
    int arity = 0;
    std::function<bool(lua_State*)> match;  // argument types fit
    std::function<int(lua_State*)> call;    // converts, calls, pushes results
    int (*run)(lua_State*, void* fn) = nullptr;
    std::shared_ptr<void> fn;  // the callable `run` is made for
    // The method's C function when this overload comes first: tries it
    // without the general dispatch, which it falls back to when the
    // arguments do not fit (upvalue 1: the Method).
    lua_CFunction direct = nullptr;
};

// A script-visible function: a method, a static function, "New" or a
// metamethod. `fullName` is the dotted member name used in errors.
struct Method {
    std::string fullName;
    std::vector<Overload> overloads;
};

struct Property {
    // Getter: object (or nothing, for statics) at index 1, pushes 1 value.
    // Setter: object at 1, value at 3 (as __newindex sees them).
    std::function<int(lua_State*)> get;
    std::function<void(lua_State*)> set;
};

enum class BoxKind : unsigned char { Engine, Shared, Borrowed };

struct Box {
    // Tells our userdata from any other of the same size without a
    // metatable lookup (see ToBox).
    static constexpr unsigned long long kMagic = 0x5641534b4f52424fULL;
    unsigned long long magic = kMagic;
    const ClassInfo* cls = nullptr;
    // Shared and Borrowed: typed as cls's C++ type. Engine: the object's
    // address, valid while `object` has not expired. (The fields a bound
    // call reads come first, in the box's first cache line.)
    void* raw = nullptr;
    // Engine: the object's own C++ type (fixed for its life), so that an
    // argument of exactly that type is known without reading the object.
    const std::type_info* type = nullptr;
    BoxKind kind = BoxKind::Shared;
    engine::Ref<engine::Object> object;  // Engine
    std::shared_ptr<void> shared;        // Shared; Engine: a share the script was handed, if any
};

enum class RowKind : unsigned char { Eager, Lazy };

struct ClassInfo {
    std::string fullName;   // "Vaskor.LuaHelper"
    std::string modulePath; // "Vaskor" ("" for the global table)
    std::string shortName;  // "LuaHelper"
    RowKind kind = RowKind::Eager;
    const ClassInfo* base = nullptr;
    const ClassInfo* const* baseRef = nullptr;  // resolved into base when first built
    bool valueType = false;                     // pushed as a fresh copy, never cached
    bool isEngineObject = false;
    bool isCallback = false;
    bool constructibleFromFunction = false;  // callback types only
    bool staticOnly = false;                 // plain table, no New/__tostring

    // Plain-object conversion to the base's C++ type (nullptr for none).
    void* (*toBase)(void*) = nullptr;
    // Plain objects of a polymorphic base: an object of the base's C++ type
    // as this class's type, or nullptr when it is not one.
    void* (*fromBase)(void*) = nullptr;
    // Engine objects: the object as this class's C++ type, or nullptr.
    void* (*fromObject)(engine::Object*) = nullptr;
    // Engine objects: whether this class's C++ type is `other`'s or derives
    // from it (a thrown pointer caught as a base pointer: exact for any
    // inheritance, and only asked once per C++ type that reaches scripts).
    void (*throwPointer)() = nullptr;
    bool (*catchesPointer)(void (*thrower)()) = nullptr;
    bool DerivesFrom(const ClassInfo* other) const {
        return throwPointer && other->catchesPointer && other->catchesPointer(throwPointer);
    }

    std::map<std::string, std::unique_ptr<Method>, std::less<>> methods;  // own, by script name
    std::map<std::string, Property, std::less<>> properties;             // own instance members
    std::map<std::string, Property, std::less<>> statics;                // own static members
    std::unique_ptr<Method> constructor;  // "New"
    std::unique_ptr<Method> call;         // __call (callback objects)
    std::function<std::string(lua_State*, const Box&)> toString;
    std::function<bool(const Box&, const Box&)> equals;
    // Integer keys on objects (host lists): object at 1, key at 2, value at 3.
    std::function<int(lua_State*)> indexGet;
    std::function<void(lua_State*)> indexSet;
    // Text keys that name no member go to indexGet and indexSet too (host
    // dictionaries keyed by text).
    bool textKeys = false;
    std::function<int(lua_State*)> length;
    // Value types: read a script table of the value's fields into a new box
    // value; nullptr when the class takes no tables.
    std::function<bool(lua_State*, int idx)> acceptsTable;
    std::function<std::shared_ptr<void>(lua_State*, int idx)> fromTable;
    // Callback types: pushes a callback built from a script function.
    std::function<void(lua_State*, LuaFunction, LuaTable)> pushFromFunction;
    // Engine operations a routine can wait on: answers true once done.
    std::function<bool(const Box&)> isDone;
    // Extra work after the class is built into a state (class table on top).
    std::vector<std::function<void(lua_State*)>> onOpen;

    // Instance members of the whole base chain, merged once the chain is known.
    mutable std::map<std::string, const Property*, std::less<>> allProperties;
    mutable bool merged = false;

    bool IsA(const ClassInfo* other) const {
        for (const ClassInfo* c = this; c; c = c->base)
            if (c == other) return true;
        return false;
    }
};

// The C++ type -> description link, set when a class is described.
template <class T>
struct ClassOf {
    static inline const ClassInfo* info = nullptr;
};

}  // namespace engine::lua
