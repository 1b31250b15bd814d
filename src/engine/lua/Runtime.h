#pragma once
// What the conversion templates and the registration need of the class
// runtime: boxes in and out, class building in a state, and the pending
// script error that dispatchers raise once their C++ scope is left.

#include <lua.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/lua/ClassInfo.h"

namespace engine::lua {

// Builds the class (and its base chain) into L if it is not there yet: the
// class table in its module, the instance metatable. Idempotent per state.
void EnsureClass(lua_State* L, const ClassInfo* cls);
// Pushes the class table (building the class first when needed).
void PushClassTable(lua_State* L, const ClassInfo* cls);

// Our box at idx, or nullptr for any other value. Inline: it runs for every
// object argument of every bound call.
inline Box* ToBox(lua_State* L, int idx) {
    // Full userdata of exactly a Box's size whose first word is the 64-bit
    // magic. Scripts cannot write raw userdata bytes (FFI data is cdata, not
    // userdata), and the libraries' userdata (files, sockets) start with
    // their own handles, so a foreign userdata is not taken for a box.
    // lua_touserdata answers only for userdata, full or light; a light one
    // has no length, so the size test turns it away (two calls, not three:
    // this runs for every object argument of every bound call).
    auto* b = static_cast<Box*>(lua_touserdata(L, idx));
    if (!b || lua_objlen(L, idx) != sizeof(Box)) return nullptr;
    if (b->magic != Box::kMagic) return nullptr;
    return b;
}

// True when idx holds a box whose class is `cls` or derives from it (plain
// objects), or whose engine object is of that class (engine objects).
bool IsInstance(lua_State* L, int idx, const ClassInfo* cls);
// The same test for a box already found.
bool IsInstance(const Box& box, const ClassInfo* cls);
// The box's object as `target`'s C++ type; nullptr when it is not one. A
// destroyed engine object answers nullptr, or throws ScriptError when
// `throwIfGone`.
void* BoxAs(const Box& box, const ClassInfo* target, bool throwIfGone);

// Push engine objects (nil for none or destroyed) as the class EngineClassOf
// answers; `staticCls` only serves when no registered class fits.
void PushObject(lua_State* L, engine::Object* obj, const ClassInfo* staticCls);
// The same for an object the script is handed a share of: its box holds
// `keepAlive` until the script lets the object go.
void PushOwnedObject(lua_State* L, engine::Object* obj, const ClassInfo* staticCls, std::shared_ptr<void> keepAlive);

// The class an engine object reaches scripts as: its own class when that is
// registered, else the nearest registered class its C++ type derives from
// (an ElementInfo2 is an ElementInfo). Found once per C++ type and thread,
// then one hash lookup per push.
const ClassInfo* EngineClassOf(engine::Object* obj);
// A plain object of the polymorphic registered class `cls` whose dynamic
// C++ type is `type` (not cls's own): the most derived registered class
// below `cls` that the object is one of, `raw` converted to that class's
// type. Found once per (type, cls) and thread.
const ClassInfo* DerivedClassOf(const ClassInfo* cls, const std::type_info& type, void*& raw);
void PushShared(lua_State* L, const ClassInfo* cls, std::shared_ptr<void> obj, void* raw);
void PushBorrowed(lua_State* L, const ClassInfo* cls, void* raw);

// The C closure of a Method (upvalue 1: the Method as light userdata).
int DispatchMethod(lua_State* L);
// Pushes a C closure dispatching `m`.
void PushMethod(lua_State* L, const Method* m);
// Called inside a catch block: keeps the exception being handled as the
// pending error, with the member's name as DispatchMethod gives it.
void StorePendingError(std::string_view member) noexcept;

// Raises "text" as a script error from a C function: call as
// `return RaiseError(L, text)` only after every C++ local is gone; the text
// is kept in thread storage until it is pushed.
int RaisePendingError(lua_State* L);
void SetPendingError(std::string text);

[[noreturn]] void ThrowArgError(int arg, std::string_view expected);

}  // namespace engine::lua
