#pragma once
// The graphics-quality presets: ten quality features, a configuration asset
// saying how many levels each has and which level each preset column gives
// it, and the player's choice in the stored preferences. A switch changes
// the engine's settings (QualityFeatures.h) and pushes the level to every
// quality unit registered for the feature (QualityFeatureUnitBase.h).
//
// Configuration asset "DynLoad/Quality/QualityConfigs.asset", a data asset
// whose fields are
//   {"$class": "Vaskor.Quality.Runtime.QualityConfigs",
//    "Configs": [{"Name": "", "ShowName": "", "Levels": 2, "CanSetting": true,
//                 "Feature": <EQualityFeature value or name>, "Preset": [low, middle, high]}, ...]}
// (missing fields take the defaults shown; at most kMaxConfigs records; a
// feature listed twice keeps its last record).
//
// Stored preferences (32-bit integers): "Quality_PresetLevelKey" (Recommend
// when absent), "Quality_RecommendLevelKey" (High when absent),
// "QualityLevel_<feature name>" (a feature's last applied level).
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/Object.h"
#include "render/QualityFeatures.h"

namespace vaskor::render {

class QualityFeatureUnitBase;

// One feature's record of the configuration asset; every field is open to
// scripts.
struct QualityConfig {
    std::string Name, ShowName;
    int32_t Levels = 2;
    bool CanSetting = true;
    EQualityFeature Feature = EQualityFeature::None;
    std::vector<int32_t> Preset{0, 0, 1};
    int32_t CurrentLevel = -1;  // level last applied through the manager
    bool IsSupported = true;    // copied from the feature when read
};

// The configuration asset's records, in the asset's order.
struct QualityConfigs {
    std::vector<std::shared_ptr<QualityConfig>> Configs;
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
    // A new recommended column (Low, Middle or High); re-applies the preset
    // when it is Recommend.
    void SwitchRecommendLevel(EQualityPresetLevel recommendLevel);
    // Stores the recommended level (the benchmark's rating) without
    // re-applying anything.
    void SetRecommendLevel(EQualityPresetLevel v);
    void SwitchFeatureLevel(EQualityFeature feature, int32_t level);
    void Reset();

    static std::vector<EQualityPresetLevel> GetPresetLevels();
    static int32_t GetFeatureLevel(EQualityFeature feature, int32_t defaultValue);
    static void SaveFeatureLevel(EQualityFeature feature, int32_t level, bool save);
    static std::string GetPrefsKey(EQualityFeature feature);

    int32_t GetFeatureQualityLevel(EQualityFeature feature) const;
    // The record of a feature; nullptr before a configuration was read, and
    // with an error for a feature it does not list.
    std::shared_ptr<QualityConfig> GetQualityConfigByFeatureType(EQualityFeature feature) const;

    // Units follow their feature from their wake to their destruction.
    void Register(QualityFeatureUnitBase* qualityUnit);
    void Remove(QualityFeatureUnitBase* qualityUnit);

    // The feature object of a feature; nullptr for None.
    QualityFeatureBase* Feature(EQualityFeature feature) const;

    // The records read last, by feature value; empty until a ReadConfig
    // found the asset. Records() gives them in the asset's order.
    bool HasConfigMap() const { return hasConfigMap_; }
    const std::map<int32_t, std::shared_ptr<QualityConfig>>& ConfigMap() const { return ConfigMap_; }
    std::vector<std::shared_ptr<QualityConfig>> Records() const;
    // The loaded configuration (nullptr when loading failed or after Reset).
    const std::shared_ptr<QualityConfigs>& Configs() const { return Configs_; }
    // Scripts may replace both: a new map (records by feature value, taken
    // in ascending feature order for preset switches) and the loaded records.
    void SetConfigMap(const std::vector<std::pair<int32_t, std::shared_ptr<QualityConfig>>>& entries);
    void SetConfigs(std::shared_ptr<QualityConfigs> configs) { Configs_ = std::move(configs); }
    bool HasConfigs() const { return static_cast<bool>(Configs_); }

private:
    void SetPresetLevel(EQualityPresetLevel v);
    void switchFeature(QualityConfig& config, int32_t level, bool save);

    std::map<EQualityFeature, std::unique_ptr<QualityFeatureBase>> mQualityFeatures;
    std::map<int32_t, std::shared_ptr<QualityConfig>> ConfigMap_;
    std::vector<int32_t> configOrder_;  // ConfigMap_ keys in the asset's order
    bool hasConfigMap_ = false;
    std::shared_ptr<QualityConfigs> Configs_;
    engine::Ref<engine::Object> configAsset_;  // the loaded asset, one reference held
    int32_t m_PresetLevel = -1;
    int32_t m_RecommendLevel = -1;
};

}  // namespace vaskor::render
