#pragma once
// The content area's script classes, for LuaBinder::AddRegistrar.

#include "engine/lua/Lua.h"

namespace vaskor::content {

// The named loaders, progress trackers and batch sync queues.
void RegisterContentArea(engine::lua::Registry& r);
// GameLanguage, SpriteLanguageManager, LanguageText (lua_language.cpp).
void RegisterLanguageArea(engine::lua::Registry& r);

}  // namespace vaskor::content
