#pragma once
// The one list of what scripts reach of the client.
//
// LuaBinder holds the skeleton of the script interface: the module tree and
// the client's own rows (eager classes, callback-type constructors, lazily
// opened classes) in their registration order. The classes themselves are
// described by one registrar per area, beside the classes it exposes
// (src/<area>/lua_<area>.cpp), through engine::lua::Registry. An area hands
// its registrar to AddRegistrar before the first Bind (the script host does
// it for every area it links); Bind runs each registrar once per process.
//
//   // src/net/lua_net.cpp
//   void RegisterNetArea(engine::lua::Registry& r) {
//       r.Class<SocketConnection>("Vaskor.Net.SocketConnection", engine::lua::RowKind::Lazy)
//           .Factory(...).Method("Send", &SocketConnection::Send);
//   }
//   // the script host, once for every area it links:
//   LuaBinder::AddRegistrar(&vaskor::net::RegisterNetArea);
//
// The project's own callback types are described with constructible = true
// (scripts build them from a function, or pass a function where one is
// expected); the engine's with false, so their constructors fail.
//
// A skeleton row that no registrar has described yet is skipped; described
// classes that the skeleton does not name (engine and package types) follow
// the skeleton's rows of their kind.

#include <lua.hpp>

#include <string>
#include <vector>

#include "engine/lua/Lua.h"

namespace vaskor::script {

class LuaBinder {
public:
    using Registrar = void (*)(engine::lua::Registry&);

    // Adds an area's registrar (once per function; repeats are ignored).
    static void AddRegistrar(Registrar fn);

    // Registers every row into L and logs "Register lua type cost time: {0}"
    // with the elapsed seconds. Returns what was built.
    static engine::lua::BindReport Bind(lua_State* L);

    // The skeleton (modules, own eager rows, own callback constructors, own
    // lazy rows), in registration order.
    static const engine::lua::BindPlan& Plan();

private:
    static void RunRegistrars();
};

// The script area's own registrar (WukDelegateUtil, InvokeComponent, Logman
// and their callback types); LuaBinder always runs it first.
void RegisterScriptArea(engine::lua::Registry& r);

}  // namespace vaskor::script
