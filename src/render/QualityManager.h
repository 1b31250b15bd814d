#pragma once
// The graphics-quality presets: ten quality features, a configuration asset
// saying how many levels each has and which level each preset column gives
// it, and the player's choice in the stored preferences.
//
// Configuration asset "DynLoad/Quality/QualityConfigs.asset", a data asset
// whose fields are
//   {"$class": "Vaskor.Quality.Runtime.QualityConfigs",
//    "Configs": [{"Name": "", "ShowName": "", "Levels": 2, "CanSetting": true,
//                 "Feature": <EQualityFeature value or name>, "Preset": [low, middle, high]}, ...]}
// (missing fields take the defaults shown; at most kMaxConfigs records).
//
// Stored preferences (32-bit integers): "Quality_PresetLevelKey" (Recommend
// when absent), "Quality_RecommendLevelKey" (High when absent),
// "QualityLevel_<feature name>" (a feature's last applied level).
//
// This form applies levels to the features' own state (Level) and the frame
// rate; the other engine settings per feature and the feature units of the
// scene come with the render-quality subsystem. Main thread only.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/Object.h"

namespace vaskor::render {

enum class EQualityFeature : int32_t {
    None = 0, Distortion = 1, Shadow = 2, AntiAnlising = 3, RenderQuality = 4, ResolutionQuality = 5,
    FPS = 6, Terrain = 7, EffectDetail = 8, PostProcessing = 9, TextureQuality = 10,
};
enum class EQualityPresetLevel : int32_t { None = -1, Low = 0, Middle = 1, High = 2, Recommend = 3, Custom = 4 };

std::string QualityFeatureName(EQualityFeature f);
// The level's name, or its number when it has none.
std::string QualityPresetLevelName(EQualityPresetLevel l);

struct QualityConfig {
    std::string Name, ShowName;
    int32_t Levels = 2;
    bool CanSetting = true;
    EQualityFeature Feature = EQualityFeature::None;
    std::vector<int32_t> Preset{0, 0, 1};
    int32_t CurrentLevel = -1;
    bool IsSupported = true;
};

class QualityFeatureBase {
public:
    virtual ~QualityFeatureBase() = default;
    virtual bool IsSupported() const { return true; }
    int32_t Level() const { return mLevel; }
    void Switch(int32_t level) {
        mLevel = level;
        OnSwitch(level);
    }

protected:
    virtual void OnSwitch(int32_t level) {}
    int32_t mLevel = -1;
};

class QualityManager : public core::Singleton<QualityManager> {
public:
    static constexpr std::string_view ConfigFilePath = "DynLoad/Quality/QualityConfigs.asset";
    static constexpr std::string_view PrefsKeyFormat = "QualityLevel_";
    static constexpr std::string_view RecommendLevelKey = "Quality_RecommendLevelKey";
    static constexpr std::string_view PresetKey = "Quality_PresetLevelKey";
    static constexpr size_t kMaxConfigs = 64;

    QualityManager();

    EQualityPresetLevel PresetLevel();
    EQualityPresetLevel RecommendLevel();
    void ReadConfig();
    void SwitchPresetLevel(EQualityPresetLevel level);
    void SwitchFeatureLevel(EQualityFeature feature, int32_t level);
    void Reset();

    static int32_t GetFeatureLevel(EQualityFeature feature, int32_t defaultValue);
    static void SaveFeatureLevel(EQualityFeature feature, int32_t level, bool save);
    static std::string GetPrefsKey(EQualityFeature feature);

    int32_t GetFeatureQualityLevel(EQualityFeature feature) const;
    // The configuration read last; empty until a ReadConfig found the asset.
    const std::map<int32_t, QualityConfig>& ConfigMap() const { return ConfigMap_; }
    bool HasConfigs() const { return static_cast<bool>(Configs); }

private:
    void SetPresetLevel(EQualityPresetLevel v);
    void SetRecommendLevel(EQualityPresetLevel v);
    void switchFeature(QualityConfig& config, int32_t level, bool save);

    std::map<EQualityFeature, std::unique_ptr<QualityFeatureBase>> mQualityFeatures;
    std::map<int32_t, QualityConfig> ConfigMap_;
    std::vector<int32_t> configOrder_;  // ConfigMap_ keys in the asset's order
    engine::Ref<engine::Object> Configs;
    int32_t m_PresetLevel = -1;
    int32_t m_RecommendLevel = -1;
};

}  // namespace vaskor::render
