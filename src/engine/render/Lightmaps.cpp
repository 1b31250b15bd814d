/*
 * Holds the process-wide light map list, replaced as a whole by the setter.
 */
#include "engine/render/Lightmaps.h"

#include "engine/Engine.h"

namespace engine {
namespace {

std::vector<LightmapData>& Maps() {
    static std::vector<LightmapData> maps;
    // The static's initialiser runs once, so the shutdown hook is added a single time.
    static const bool hooked = [] {
        Engine::AddHook(EngineHook::Shutdown, [] { Maps().clear(); });
        return true;
    }();
    (void)hooked;
    return maps;
}

}  // namespace

const std::vector<LightmapData>& LightmapSettings::lightmaps() { return Maps(); }

void LightmapSettings::set_lightmaps(std::vector<LightmapData> maps) { Maps() = std::move(maps); }

}  // namespace engine
