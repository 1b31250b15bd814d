#pragma once
// The game-server connection's script interface (lua_net.cpp). The script
// host hands it to script::LuaBinder::AddRegistrar before the first Bind.

#include "engine/lua/Lua.h"

namespace vaskor::net {

// Makes the area's components (HttpManager) creatable by class name.
void RegisterNetComponents();
// Describes "Vaskor.Net.SocketConnection", "Vaskor.Base64ReportUtil" and
// "Vaskor.HttpManager", each opened on its first `require`.
void RegisterNetArea(engine::lua::Registry& r);

}  // namespace vaskor::net
