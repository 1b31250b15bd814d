#pragma once
// The game-server connection's script interface (lua_net.cpp). The script
// host hands it to script::LuaBinder::AddRegistrar before the first Bind.

#include "engine/lua/Lua.h"

namespace vaskor::net {

// Describes "Vaskor.Net.SocketConnection" and "Vaskor.Base64ReportUtil",
// both opened on their first `require`.
void RegisterNetArea(engine::lua::Registry& r);

}  // namespace vaskor::net
