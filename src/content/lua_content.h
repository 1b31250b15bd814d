#pragma once
// The content area's script classes (the named loaders, progress trackers
// and batch sync queues), for LuaBinder::AddRegistrar.

#include "engine/lua/Lua.h"

namespace vaskor::content {

void RegisterContentArea(engine::lua::Registry& r);

}  // namespace vaskor::content
