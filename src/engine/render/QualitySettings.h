#pragma once
// The engine's graphics-quality settings as data: shadows and their map
// resolution, multisample count, the master texture limit (top mip levels
// skipped) and the per-pixel light count. Nothing is rasterised here; the
// values are what the renderer would read. Process-wide, main thread only;
// engine shutdown puts them back to their defaults.

namespace engine {

// Which shadows are drawn.
enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };
// Resolution of the shadow maps.
enum class ShadowResolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };

struct QualitySettings {
    static ShadowQuality shadows();
    static void set_shadows(ShadowQuality q);
    static ShadowResolution shadowResolution();
    static void set_shadowResolution(ShadowResolution r);
    // Samples per pixel: 0 or 1 (off), 2, 4 or 8; any other value is taken
    // as the nearest of those at or below it (negative: 0, above 8: 8).
    static int antiAliasing();
    static void set_antiAliasing(int samples);
    // Top mip levels skipped for every texture, 0 .. kMaxTextureLimit.
    static int masterTextureLimit();
    static void set_masterTextureLimit(int limit);
    static constexpr int kMaxTextureLimit = 14;
    // Lights drawn per pixel; negative values read as 0.
    static int pixelLightCount();
    static void set_pixelLightCount(int count);

    // Defaults: all shadows, medium maps, no multisampling, full-size
    // textures, 4 per-pixel lights.
    static void Reset();
};

}  // namespace engine
