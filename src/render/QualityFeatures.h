#pragma once
// The quality features: one object per feature, owned by the quality
// manager. Switching a feature applies its level to the engine's settings
// (OnSwitch) and then pushes the level to every registered unit that still
// exists, in registration order.
//
//   feature            supported when             level L does
//   Shadow             always                     1: hard, low maps; 2: hard, medium;
//                                                 3: hard and soft, high; else off, low
//   AntiAnlising       >= 1024 MB memory          1, 2, 3: 2, 4, 8 samples; else 1
//   RenderQuality      always                     shader LOD 200/300/500 for 0/1/2, else 0;
//                                                 global "_PBRQuality" = L
//   ResolutionQuality  always                     a preset screen size (below)
//   FPS                always                     30 fps for L <= 0, else 60
//   PostProcessing     image effects and          units only
//                      >= 1024 MB memory
//   TextureQuality     always                     texture limit 3 - L for 0..3, else 0
//   Distortion, Terrain, EffectDetail: always, units only.
//
// Resolution presets, made once from the display's size W x H: 854 x 480,
// 1280 x 720, 1920 x 1080, then the display's own size, each offered only
// when it fits the display (nominal size). When the display is not exactly
// 16:9 the heights follow its aspect, floor(w x H / W) in integers, and the
// display's own entry keeps H; with no entry fitting, the display's size.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"

namespace vaskor::render {

class QualityFeatureUnitBase;

enum class EQualityFeature : int32_t {
    None = 0, Distortion = 1, Shadow = 2, AntiAnlising = 3, RenderQuality = 4, ResolutionQuality = 5,
    FPS = 6, Terrain = 7, EffectDetail = 8, PostProcessing = 9, TextureQuality = 10,
};
enum class EQualityPresetLevel : int32_t { None = -1, Low = 0, Middle = 1, High = 2, Recommend = 3, Custom = 4 };

std::string QualityFeatureName(EQualityFeature f);
// The level's name, or its number when it has none.
std::string QualityPresetLevelName(EQualityPresetLevel l);

class QualityFeatureBase {
public:
    virtual ~QualityFeatureBase() = default;
    virtual bool IsSupported() const { return true; }
    int32_t Level() const { return mLevel; }
    void Switch(int32_t level);
    // Logs and ignores a null or an already listed unit; a new unit takes
    // the feature's level (-1 before the first switch).
    void AddQualityFeatureUnit(QualityFeatureUnitBase* unit);
    void RemoveQualityFeatureUnit(QualityFeatureUnitBase* unit);
    // The registered units (destroyed ones read as none until removed).
    const std::vector<engine::Ref<QualityFeatureUnitBase>>& QualityFeatureUnitBases() const { return units_; }

protected:
    virtual void OnSwitch(int32_t level) {}
    int32_t mLevel = -1;

private:
    std::vector<engine::Ref<QualityFeatureUnitBase>> units_;
    std::vector<engine::Ref<QualityFeatureUnitBase>> pushing_;  // reused while a switch pushes
};

class QualityFeatureShadowQuality : public QualityFeatureBase {
protected:
    void OnSwitch(int32_t level) override;
};

class QualityFeatureAntiAnlising : public QualityFeatureBase {
public:
    bool IsSupported() const override;

protected:
    void OnSwitch(int32_t level) override;
};

class QualityFeatureRenderQuality : public QualityFeatureBase {
public:
    static int PBRQualityID();  // "_PBRQuality"

protected:
    void OnSwitch(int32_t level) override;
};

class QualityFeatureResolutionQuality : public QualityFeatureBase {
public:
    static constexpr float mPresetRatio = 0.5625f;
    QualityFeatureResolutionQuality();
    const std::vector<std::pair<int, int>>& PresetResolution() const { return mPresetResolution; }

protected:
    void OnSwitch(int32_t level) override;

private:
    std::vector<std::pair<int, int>> mPresetResolution;
};

class QualityFeatureFPS : public QualityFeatureBase {
public:
    static constexpr int GameFrameRate = 30;
    static constexpr int GameHighFrameRate = 60;

protected:
    void OnSwitch(int32_t level) override;
};

class QualityFeaturePostProcessing : public QualityFeatureBase {
public:
    bool IsSupported() const override;
};

class QualityFeatureTextureQuality : public QualityFeatureBase {
protected:
    void OnSwitch(int32_t level) override;
};

}  // namespace vaskor::render
