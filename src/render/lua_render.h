#pragma once
// What scripts see of render quality (lua_render.cpp).

#include "engine/lua/Lua.h"

namespace vaskor::render {

// Describes, eagerly, "Vaskor.Quality.Runtime.QualityManager" with its
// singleton base "Vaskor.Core.Runtime.Singleton_Vaskor_Quality_Runtime_QualityManager",
// the enumerations "Vaskor.Quality.Runtime.EQualityFeature" and
// "Vaskor.Quality.Runtime.EQualityPresetLevel", and the records
// "Vaskor.Quality.Runtime.QualityConfigs" and "Vaskor.Quality.Runtime.QualityConfig";
// then the effect helpers' classes (EffectHelpers.h).
void RegisterRenderArea(engine::lua::Registry& r);

}  // namespace vaskor::render
