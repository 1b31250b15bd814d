#pragma once
// The platform area's script interface (lua_platform.cpp).

#include "engine/lua/Lua.h"

namespace vaskor::platform {

// Describes "Vaskor.PlatformHelper" and "Vaskor.SDKHelper", each opened on
// its first `require`.
void RegisterPlatformHubArea(engine::lua::Registry& r);

}  // namespace vaskor::platform
