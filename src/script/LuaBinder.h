#pragma once
// What scripts reach of the client.
//
// Each area describes the script-visible classes it owns in one registrar
// beside them (src/<area>/lua_<area>.cpp), through engine::lua::Registry,
// with the row kind of each class: eager (built at every bind), lazy (built
// on its first `require` or first use) or a callback-type constructor. The
// application hands every area's registrar to the script host, which passes
// them to Bind; each registrar runs once per process.
//
//   // src/net/lua_net.cpp
//   void RegisterNetArea(engine::lua::Registry& r) {
//       r.Class<SocketConnection>("Vaskor.Net.SocketConnection", engine::lua::RowKind::Lazy)
//           .Factory(...).Method("Send", &SocketConnection::Send);
//   }
//
// The project's own callback types are described with constructible = true
// (scripts build them from a function, or pass a function where one is
// expected); the engine's with false, so their constructors fail.
//
// Bind places the described rows in the registry's order (RegistryRows.cpp,
// the order the game's scripts were built against); a registry row that no
// registrar describes is skipped, and described classes that the registry
// does not name (engine and package types) follow the rows of their kind.

#include <lua.hpp>

#include <span>
#include <string>
#include <vector>

#include "engine/lua/Lua.h"

namespace vaskor::script {

class LuaBinder {
public:
    using Registrar = void (*)(engine::lua::Registry&);

    // Describes an area's classes: runs its registrar once per process
    // (repeats are ignored). The script area's own registrar always runs
    // first.
    static void AddRegistrar(Registrar fn);

    // Runs the given registrars (each once per process), then registers
    // every described row into L in the registry's order, and logs "Register
    // lua type cost time: {0}" with the elapsed seconds. A development build
    // also logs, once per process, the registry rows nobody describes yet.
    static engine::lua::BindReport Bind(lua_State* L, std::span<const Registrar> registrars = {});

    // The registry's rows (modules, own eager rows, own callback
    // constructors, own lazy rows), in registration order.
    static const engine::lua::BindPlan& Plan();
    // The plan of a bind: the described rows of the registry, in its order,
    // each under the kind its registrar gave it.
    static engine::lua::BindPlan PlanOfDescribed();
    // Registry rows that no registrar has described.
    static std::vector<std::string> UndescribedRows();
};

// The script area's own registrar (WukDelegateUtil, InvokeComponent, Logman
// and their callback types); LuaBinder always runs it first.
void RegisterScriptArea(engine::lua::Registry& r);

}  // namespace vaskor::script
