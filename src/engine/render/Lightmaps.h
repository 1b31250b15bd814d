#pragma once
// The engine's current light maps: one entry per baked light map, its colour
// texture and, for directional light maps, its direction texture. Renderers
// address them by their lightmapIndex. Forgotten at engine shutdown.

#include <vector>

#include "engine/Assets.h"
#include "engine/Object.h"

namespace engine {

struct LightmapData {
    Ref<Texture2D> lightmapColor;
    Ref<Texture2D> lightmapDir;
};

struct LightmapSettings {
    static const std::vector<LightmapData>& lightmaps();
    // Installs the array (empty: no light maps).
    static void set_lightmaps(std::vector<LightmapData> maps);
};

}  // namespace engine
