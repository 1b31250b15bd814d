/*
 * Reads a scene's light-map textures from template data and hands them to the engine together with
 * the shader switch for directional maps. ApplyTemplateData fills mLightingData and Init installs
 * it, so the data must be there before Init has any effect. The last applied quality level is
 * remembered to avoid installing the same maps again.
 */
#include "render/LSettings.h"

#include <nlohmann/json.hpp>

#include "render/Benchmark.h"
#include "render/LDynamicGroup.h"
#include "render/QualityManager.h"

#include "engine/AssetBundle.h"
#include "engine/ComponentFactory.h"
#include "engine/SystemInfo.h"
#include "engine/render/ShaderGlobals.h"

namespace vaskor::render {

namespace {

engine::Ref<engine::Texture2D> TextureOf(const nlohmann::json& record, const char* key) {
    auto it = record.find(key);
    if (it == record.end() || !it->is_object()) return {};
    auto ref = it->find("$asset");
    if (ref == it->end() || !ref->is_string()) return {};
    // An asset that is not a Texture2D becomes null in the cast and so reads like a missing one.
    return engine::Ref<engine::Texture2D>(dynamic_cast<engine::Texture2D*>(
        engine::AssetBundle::LoadFromLoadedBundles(ref->get<std::string>(), engine::Type::Of<engine::Texture2D>())));
}

int QualityLevel() {
    // The manager is not made for this: without one nothing was switched yet.
    if (!QualityManager::HasInstance()) return 0;
    return QualityManager::Instance().GetFeatureQualityLevel(EQualityFeature::RenderQuality);
}
int ShaderLevel() { return engine::SystemInfo::Get().graphicsShaderLevel; }

}  // namespace

void LSettings::ApplyTemplateData(const nlohmann::json& fields) {
    auto it = fields.find("mLightingData");
    if (it == fields.end() || !it->is_array()) return;
    std::vector<LightmapMetadata> data;
    data.reserve(it->size());
    for (const auto& record : *it) {
        if (!record.is_object()) {
            // A bad record still takes a slot, because renderers pick their map by index; dropping
            // record 0 would turn map 1 into map 0.
            data.push_back({});
            continue;
        }
        data.push_back({TextureOf(record, "LightmapColor"), TextureOf(record, "LightmapDir")});
    }
    // An empty array still sets the optional, so Init then installs an empty list instead of
    // leaving the engine's maps alone.
    mLightingData = std::move(data);
}

// Level 1 with shader level 35 gives true; level 1 with 34, or level 0 with any shader level,
// gives false.
bool LSettings::IsDirLightmapEnableByLevel(int level) { return level > 0 && ShaderLevel() > 34; }

void LSettings::Init(bool force) {
    // Returns before the level is recorded, so data that arrives later is still installed by an
    // unforced call.
    if (!mLightingData) return;
    const int level = QualityLevel();
    // The stored level starts at -1, so the first unforced call at level 0 goes through and a
    // second one at level 0 stops here.
    if (!force && level == mCurrentQualityLevel) return;
    mCurrentQualityLevel = level;
    engine::ShaderGlobals::SetGlobalFloat(EnableDirLightmap, IsDirLightmapEnableByLevel(level) ? 1.0f : 0.0f);
    std::vector<engine::LightmapData> maps;
    maps.reserve(mLightingData->size());
    for (const auto& m : *mLightingData) maps.push_back(m.GetLightmapData());
    engine::LightmapSettings::set_lightmaps(std::move(maps));
}

// Whoever installed the maps last, they go (see the header).
void LSettings::OnDestroy() { engine::LightmapSettings::set_lightmaps({}); }

void RegisterLightComponents() {
    engine::ComponentFactory::Register<LSettings>();
    engine::ComponentFactory::Register<Benchmark>();
    engine::ComponentFactory::Register<LDynamicGroup>();
}

}  // namespace vaskor::render
