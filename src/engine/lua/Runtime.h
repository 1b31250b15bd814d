#pragma once
// What the conversion templates and the registration need of the class
// runtime: boxes in and out, class building in a state, and the pending
// script error that dispatchers raise once their C++ scope is left.

#include <lua.hpp>

#include <memory>
#include <string>
#include <string_view>

#include "engine/lua/ClassInfo.h"

namespace engine::lua {

// Builds the class (and its base chain) into L if it is not there yet: the
// class table in its module, the instance metatable. Idempotent per state.
void EnsureClass(lua_State* L, const ClassInfo* cls);
// Pushes the class table (building the class first when needed).
void PushClassTable(lua_State* L, const ClassInfo* cls);

// Our box at idx, or nullptr for any other value.
Box* ToBox(lua_State* L, int idx);
// True when idx holds a box whose class is `cls` or derives from it (plain
// objects), or whose engine object is of that class (engine objects).
bool IsInstance(lua_State* L, int idx, const ClassInfo* cls);
// The same test for a box already found.
bool IsInstance(const Box& box, const ClassInfo* cls);
// The box's object as `target`'s C++ type; nullptr when it is not one. A
// destroyed engine object answers nullptr, or throws ScriptError when
// `throwIfGone`.
void* BoxAs(const Box& box, const ClassInfo* target, bool throwIfGone);

// Push engine objects (nil for none or destroyed); `staticCls` is used when
// the object's own class is not registered.
void PushObject(lua_State* L, engine::Object* obj, const ClassInfo* staticCls);
void PushShared(lua_State* L, const ClassInfo* cls, std::shared_ptr<void> obj, void* raw);
void PushBorrowed(lua_State* L, const ClassInfo* cls, void* raw);

// The C closure of a Method (upvalue 1: the Method as light userdata).
int DispatchMethod(lua_State* L);
// Pushes a C closure dispatching `m`.
void PushMethod(lua_State* L, const Method* m);

// Raises "text" as a script error from a C function: call as
// `return RaiseError(L, text)` only after every C++ local is gone; the text
// is kept in thread storage until it is pushed.
int RaisePendingError(lua_State* L);
void SetPendingError(std::string text);

[[noreturn]] void ThrowArgError(int arg, std::string_view expected);

}  // namespace engine::lua
