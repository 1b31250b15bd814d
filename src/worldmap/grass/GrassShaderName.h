#pragma once
// Property ids of the grass shaders, taken once on first use. The brush
// entries serve the painting tools.

namespace vaskor::worldmap::grass {

struct GrassShaderName {
    int HeightTex, TerrainCamMVP;
    int GlobalWindFrequency_x, WindIntensity_x, WindFrequency_x;
    int GlobalWindFrequency_y, WindIntensity_y, WindFrequency_y;
    int WindVector, FootPos;
    int BrushState, BrushDstBlend, BrushMainTex, BrushIntensity;
    int HeightControl, FootRadius;
    int TerrainGrassColor, TerrainColorBlend;
    int EnergyPermeate, Gloss, EnergyIntensity, DayNight;
    int SureHeightToggle, SureHeight, BrushEdgeWide;
    int CustomLight, CustomLightVector, TintColor;

    static const GrassShaderName& Get();
};

}  // namespace vaskor::worldmap::grass
