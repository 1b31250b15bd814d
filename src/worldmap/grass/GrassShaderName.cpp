/*
 * Looks up the shader property ids of the grass and its brush by name and holds them in one
 * constant record that callers read by reference. The first call to Get runs the lookups, and
 * later calls return the same record without touching the strings.
 */
#include "worldmap/grass/GrassShaderName.h"

#include "engine/Assets.h"

namespace vaskor::worldmap::grass {

const GrassShaderName& GrassShaderName::Get() {
    // A function-local static is initialised once, and threads that arrive during the first call
    // wait for it to finish. The lambda fills the fields one by one and still leaves the record
    // const.
    static const GrassShaderName ids = [] {
        auto id = [](const char* n) { return engine::Shader::PropertyToID(n); };
        // The braces zero the record first, so a field added to the struct but not assigned below
        // reads 0 instead of garbage.
        GrassShaderName s{};
        s.HeightTex = id("_HeightTex");
        s.TerrainCamMVP = id("_TerrainCamMVP");
        s.GlobalWindFrequency_x = id("_GlobalWindFrequency_x");
        s.WindIntensity_x = id("_WindIntensity_x");
        s.WindFrequency_x = id("_WindFrequency_x");
        s.GlobalWindFrequency_y = id("_GlobalWindFrequency_y");
        s.WindIntensity_y = id("_WindIntensity_y");
        s.WindFrequency_y = id("_WindFrequency_y");
        s.WindVector = id("_WindVector");
        s.FootPos = id("_FootPos");
        // The string is what must match the shader, not the field name: BrushState stands for
        // "_STATE" and BrushDstBlend for "_DstBlend".
        s.BrushState = id("_STATE");
        s.BrushDstBlend = id("_DstBlend");
        s.BrushMainTex = id("_MainTex");
        s.BrushIntensity = id("_Intensity");
        s.HeightControl = id("_HeightControl");
        s.FootRadius = id("_FootRadius");
        s.TerrainGrassColor = id("_TerrainGrassColor");
        s.TerrainColorBlend = id("_TerrainColorBlend");
        s.EnergyPermeate = id("_EnergyPermeate");
        s.Gloss = id("_gloss");
        s.EnergyIntensity = id("_EnergyIntensity");
        s.DayNight = id("_DayNight");
        s.SureHeightToggle = id("_SureHeightToggle");
        s.SureHeight = id("_SureHeight");
        s.BrushEdgeWide = id("_EdgeWide");
        s.CustomLight = id("_CustomLight");
        s.CustomLightVector = id("_CustomLightVector");
        s.TintColor = id("_TintColor");
        return s;
    }();
    return ids;
}

}  // namespace vaskor::worldmap::grass
