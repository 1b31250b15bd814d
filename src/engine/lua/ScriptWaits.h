#pragma once
// Script waits: script routines (Lua coroutines) that pause on engine time,
// driven by the engine routines of one host component per state.
//
// Script names, in the `coroutine` table:
//   coroutine.start(f, ...)    runs f(...) as a routine up to its first wait;
//                              returns the routine (a Lua thread)
//   coroutine.wait(seconds)    resumes after that many seconds of scaled time
//   coroutine.step()           resumes after the next frame's Update
//   coroutine.waitfixed()      resumes after the next fixed step has run
//                              (in the routine phase of that frame)
//   coroutine.waitendframe()   resumes at the end of the current frame
//   coroutine.waitop(op)       resumes once the engine operation `op` is done
//                              (classes registered with .Operation), polled
//                              after each frame's Update
//   coroutine.stop(co)         stops a waiting routine; it never resumes
// The wait functions must be called from inside a routine. An error inside a
// routine is logged with its traceback; it does not reach the starter. When
// the host component is destroyed or deactivated its waiting routines end.

#include <lua.hpp>

#include "engine/Component.h"

namespace engine::lua {

void RegisterScriptWaits(lua_State* L, engine::MonoBehaviour* host);

}  // namespace engine::lua
