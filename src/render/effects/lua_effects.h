#pragma once
// What scripts see of the effect components (lua_effects.cpp).

#include "engine/lua/Lua.h"

namespace vaskor::render {

// Describes, lazily, "Vaskor.BuildEffect", "Vaskor.BuildUpgradeEffAnim",
// "FxEffect.DeviceShake" and "FxEffect.PositionShake".
void RegisterEffectScripts(engine::lua::Registry& r);

}  // namespace vaskor::render
