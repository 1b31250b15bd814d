#pragma once
// A scene's light settings: the component on a root object of a scene that
// holds the scene's baked light maps and installs them as the engine's light
// maps. Directional light maps are used only at render quality above 0 on a
// device of shader level 35 or more; the global shader float
// "_Directional_Lightmap" tells the shaders which.
//
// Authored fields (template data):
//   {"mLightingData": [{"LightmapColor": {"$asset": "Assets/.../a.png"},
//                       "LightmapDir":   {"$asset": "Assets/.../a_dir.png"}}, ...]}
// Without "mLightingData" the component has no light-map data and leaves the
// engine's light maps as they are. A reference that does not resolve to a
// loaded texture gives an entry without that texture.
//
// The render-quality level is the quality manager's RenderQuality level (0
// while there is no manager); the device's shader level is the one the
// device reports (SystemInfo).
//
// Destroying the component clears the engine's light maps even when another
// scene's light settings installed them since (kept as it was built: the
// scene manager installs the new active scene's maps after an unload).

#include <optional>
#include <vector>

#include "content/ISceneLightSettings.h"
#include "engine/Component.h"
#include "engine/render/Lightmaps.h"

namespace vaskor::render {

struct LightmapMetadata {
    engine::Ref<engine::Texture2D> LightmapColor;
    engine::Ref<engine::Texture2D> LightmapDir;
    engine::LightmapData GetLightmapData() const { return {LightmapColor, LightmapDir}; }
};

class LSettings : public engine::MonoBehaviour, public content::ISceneLightSettings {
    ENGINE_CLASS("Vaskor.LightSystem.Runtime.LSettings")
public:
    static constexpr const char* EnableDirLightmap = "_Directional_Lightmap";

    std::optional<std::vector<LightmapMetadata>> mLightingData;

    void ApplyTemplateData(const nlohmann::json& fields) override;
    // Installs the light maps when forced or when the render-quality level
    // differs from the one last applied.
    void Init(bool force) override;
    static bool IsDirLightmapEnableByLevel(int level);
    int CurrentQualityLevel() const { return mCurrentQualityLevel; }

protected:
    void OnDestroy() override;

private:
    int mCurrentQualityLevel = -1;
};

// Makes the light settings, the light-map groups and the benchmark
// creatable by class name.
void RegisterLightComponents();

}  // namespace vaskor::render
