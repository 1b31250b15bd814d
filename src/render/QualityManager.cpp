/*
 * Chooses a level for each configured feature, remembers it in the player preferences and passes
 * it to the feature object, which applies it. Construction builds the feature objects, then reads
 * the config asset and applies the saved preset. A preset is a column number into each config's
 * Preset list; Recommend borrows the column of the recommended level, and Custom keeps
 * individually saved levels instead. Both routes end in switchFeature, which keeps the config's
 * CurrentLevel, the stored preference and the feature's own level together. Units register here to
 * receive their starting level and later switches.
 */
#include "render/QualityManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "content/GameLoader.h"
#include "core/Logman.h"
#include "engine/Assets.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "render/QualityFeatureUnitBase.h"

namespace vaskor::render {

namespace {

// Accepts the enum's number or its exact, case-sensitive name. Anything else, such as 11 or an
// unknown word, becomes None, so unrecognised entries share key 0 in the config map.
EQualityFeature FeatureFromJson(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        int i = v.get<int>();
        return i >= 0 && i <= 10 ? static_cast<EQualityFeature>(i) : EQualityFeature::None;
    }
    if (v.is_string())
        for (int i = 0; i <= 10; ++i)
            if (QualityFeatureName(static_cast<EQualityFeature>(i)) == v.get<std::string>()) return static_cast<EQualityFeature>(i);
    return EQualityFeature::None;
}

// A member that is absent or has the wrong JSON type keeps the value QualityConfig starts with, so
// one bad member does not discard the entry.
std::shared_ptr<QualityConfig> ConfigFromJson(const nlohmann::json& e) {
    auto c = std::make_shared<QualityConfig>();
    if (auto n = e.find("Name"); n != e.end() && n->is_string()) c->Name = n->get<std::string>();
    if (auto n = e.find("ShowName"); n != e.end() && n->is_string()) c->ShowName = n->get<std::string>();
    if (auto l = e.find("Levels"); l != e.end() && l->is_number_integer()) c->Levels = l->get<int32_t>();
    if (auto s = e.find("CanSetting"); s != e.end() && s->is_boolean()) c->CanSetting = s->get<bool>();
    if (auto f = e.find("Feature"); f != e.end()) c->Feature = FeatureFromJson(*f);
    if (auto p = e.find("Preset"); p != e.end() && p->is_array()) {
        c->Preset.clear();
        // A non-integer becomes 0 rather than being dropped, because position is meaning here: [1,
        // "x", 2] gives {1, 0, 2}, and High still finds its value in column 2.
        for (const auto& v : *p) c->Preset.push_back(v.is_number_integer() ? v.get<int32_t>() : 0);
    }
    return c;
}

}  // namespace

QualityManager::QualityManager() {
    using F = EQualityFeature;
    mQualityFeatures[F::Distortion] = std::make_unique<QualityFeatureBase>();
    mQualityFeatures[F::Shadow] = std::make_unique<QualityFeatureShadowQuality>();
    mQualityFeatures[F::AntiAnlising] = std::make_unique<QualityFeatureAntiAnlising>();
    mQualityFeatures[F::RenderQuality] = std::make_unique<QualityFeatureRenderQuality>();
    mQualityFeatures[F::ResolutionQuality] = std::make_unique<QualityFeatureResolutionQuality>();
    mQualityFeatures[F::FPS] = std::make_unique<QualityFeatureFPS>();
    mQualityFeatures[F::Terrain] = std::make_unique<QualityFeatureBase>();
    mQualityFeatures[F::EffectDetail] = std::make_unique<QualityFeatureBase>();
    mQualityFeatures[F::PostProcessing] = std::make_unique<QualityFeaturePostProcessing>();
    mQualityFeatures[F::TextureQuality] = std::make_unique<QualityFeatureTextureQuality>();
    // Must come after the table is filled: reading the config asks the feature objects whether
    // they are supported and switches them.
    ReadConfig();
}

EQualityPresetLevel QualityManager::PresetLevel() {
    // -1 in the member means not loaded yet. The first call reads the preference, and if that is
    // absent too, stores Recommend, so this getter can write to the preferences.
    if (m_PresetLevel != -1) return static_cast<EQualityPresetLevel>(m_PresetLevel);
    int32_t v = engine::PlayerPrefs::GetInt(PresetKey, -1);
    if (v == -1) {
        SetPresetLevel(EQualityPresetLevel::Recommend);
        return EQualityPresetLevel::Recommend;
    }
    m_PresetLevel = v;
    return static_cast<EQualityPresetLevel>(v);
}

EQualityPresetLevel QualityManager::RecommendLevel() {
    if (m_RecommendLevel != -1) return static_cast<EQualityPresetLevel>(m_RecommendLevel);
    int32_t v = engine::PlayerPrefs::GetInt(RecommendLevelKey, -1);
    if (v == -1) {
        // The recommended level serves as a preset column, so the fallback High selects column 2.
        SetRecommendLevel(EQualityPresetLevel::High);
        return EQualityPresetLevel::High;
    }
    m_RecommendLevel = v;
    return static_cast<EQualityPresetLevel>(v);
}

void QualityManager::SetPresetLevel(EQualityPresetLevel v) {
    // An unchanged value returns early and spares a write and flush of the preferences.
    if (static_cast<int32_t>(v) == m_PresetLevel) return;
    m_PresetLevel = static_cast<int32_t>(v);
    engine::PlayerPrefs::SetInt(PresetKey, m_PresetLevel);
    engine::PlayerPrefs::Save();
}

void QualityManager::SetRecommendLevel(EQualityPresetLevel v) {
    if (static_cast<int32_t>(v) == m_RecommendLevel) return;
    m_RecommendLevel = static_cast<int32_t>(v);
    engine::PlayerPrefs::SetInt(RecommendLevelKey, m_RecommendLevel);
    engine::PlayerPrefs::Save();
}

std::vector<EQualityPresetLevel> QualityManager::GetPresetLevels() {
    using L = EQualityPresetLevel;
    return {L::Low, L::Middle, L::High, L::Recommend, L::Custom};
}

std::string QualityManager::GetPrefsKey(EQualityFeature feature) { return std::string(PrefsKeyFormat) + QualityFeatureName(feature); }

int32_t QualityManager::GetFeatureLevel(EQualityFeature feature, int32_t defaultValue) {
    // Reads the stored preference, not the level in force; GetFeatureQualityLevel answers the
    // latter.
    return engine::PlayerPrefs::GetInt(GetPrefsKey(feature), defaultValue);
}

void QualityManager::SaveFeatureLevel(EQualityFeature feature, int32_t level, bool save) {
    // Negative levels are stored as 0, which leaves -1 free as the "nothing saved" default that
    // ReadConfig passes to GetFeatureLevel. With save false the value is still set, and just the
    // flush is left out.
    engine::PlayerPrefs::SetInt(GetPrefsKey(feature), std::max(level, 0));
    if (save) engine::PlayerPrefs::Save();
}

QualityFeatureBase* QualityManager::Feature(EQualityFeature feature) const {
    auto it = mQualityFeatures.find(feature);
    return it == mQualityFeatures.end() ? nullptr : it->second.get();
}

std::vector<std::shared_ptr<QualityConfig>> QualityManager::Records() const {
    std::vector<std::shared_ptr<QualityConfig>> out;
    out.reserve(configOrder_.size());
    // The order list and the map are filled together and hold the same keys, so at() finds each
    // one.
    for (int32_t key : configOrder_) out.push_back(ConfigMap_.at(key));
    return out;
}

// Replaces the map without checking support or switching anything. Null configs are skipped, and
// for a repeated key the later one wins.
void QualityManager::SetConfigMap(const std::vector<std::pair<int32_t, std::shared_ptr<QualityConfig>>>& entries) {
    ConfigMap_.clear();
    configOrder_.clear();
    hasConfigMap_ = true;
    for (const auto& [key, c] : entries)
        if (c) ConfigMap_[key] = c;
    // Built from the map rather than from the entries, so a repeated key appears once.
    for (const auto& [key, c] : ConfigMap_) configOrder_.push_back(key);
}

void QualityManager::ReadConfig() {
    const EQualityPresetLevel preset = PresetLevel();
    content::GameLoader* loader = content::GameLoader::Instance();
    engine::Object* obj = loader ? loader->LoadAssetSync(std::string(ConfigFilePath), {}, false, false) : nullptr;
    auto* data = dynamic_cast<engine::DataAsset*>(obj);
    // An asset of another class is handed back to the loader before giving up. This early return
    // leaves the config map as it was and applies no levels.
    if (!data || data->fields->value("$class", "") != "Vaskor.Quality.Runtime.QualityConfigs") {
        if (obj && loader) loader->UnLoadGameObject(obj);
        Configs_.reset();
        engine::Debug::LogError("质量配置文件为空！");
        return;
    }
    // A second read hands the earlier asset back first (one reference held).
    if (engine::Object* old = configAsset_.get(); old && loader) loader->UnLoadGameObject(old);
    configAsset_ = engine::Ref<engine::Object>(obj);
    auto configs = std::make_shared<QualityConfigs>();
    auto list = data->fields->find("Configs");
    if (list != data->fields->end() && list->is_array())
        for (const auto& e : *list)
            if (e.is_object() && configs->Configs.size() < kMaxConfigs) configs->Configs.push_back(ConfigFromJson(e));
    Configs_ = configs;

    ConfigMap_.clear();
    configOrder_.clear();
    hasConfigMap_ = true;
    for (const auto& c : configs->Configs) {
        const int32_t key = static_cast<int32_t>(c->Feature);
        // A repeated feature keeps its first place in the order but takes the later config:
        // Shadow, FPS, Shadow gives the order Shadow, FPS with the second Shadow entry.
        if (!ConfigMap_.count(key)) configOrder_.push_back(key);
        ConfigMap_[key] = c;
    }
    for (int32_t key : configOrder_) {
        QualityConfig& c = *ConfigMap_[key];
        // The device's answer replaces the flag for features that have an object; a config for
        // None keeps the flag it was made with.
        if (QualityFeatureBase* f = Feature(c.Feature)) c.IsSupported = f->IsSupported();
        if (preset != EQualityPresetLevel::Custom) continue;
        int32_t level = GetFeatureLevel(c.Feature, -1);
        if (!c.IsSupported || level < 0) {
            level = 0;
        } else if (level >= c.Levels) {
            // The saved level may exceed what the config now offers: 5 saved with Levels at 3
            // becomes 2, and the corrected value is stored. The max keeps Levels of 0 from giving
            // -1.
            level = std::max(c.Levels - 1, 0);
            SaveFeatureLevel(c.Feature, level, true);
        }
        SwitchFeatureLevel(c.Feature, level);
    }
    // For Custom this stores the preset and returns, as the loop above has dealt with the levels;
    // for other presets it applies the chosen column.
    SwitchPresetLevel(preset);
}

void QualityManager::SwitchPresetLevel(EQualityPresetLevel level) {
    if (static_cast<int32_t>(level) < 0) {
        engine::Debug::LogError("非法参数 : " + QualityPresetLevelName(level) + " 切换预设等级失败！");
        return;
    }
    SetPresetLevel(level);
    // Choosing Custom leaves the features at their present levels, so the player starts adjusting
    // from the last preset.
    if (level == EQualityPresetLevel::Custom) return;
    int32_t column = level == EQualityPresetLevel::Recommend ? static_cast<int32_t>(RecommendLevel()) : static_cast<int32_t>(level);
    if (column < 0) column = 0;
    for (int32_t key : configOrder_) {
        QualityConfig& c = *ConfigMap_[key];
        int32_t v = 0;
        // With Recommend set to High and a Preset of {0, 1, 2}, column 2 gives level 2. An
        // unsupported feature, or a list too short for the column, gets 0.
        if (c.IsSupported && column < static_cast<int32_t>(c.Preset.size())) v = c.Preset[static_cast<size_t>(column)];
        // Calls switchFeature directly, without the comparison SwitchFeatureLevel makes, so units
        // receive their level even when it is unchanged.
        switchFeature(c, v, false);
    }
}

void QualityManager::SwitchRecommendLevel(EQualityPresetLevel recommendLevel) {
    const int32_t v = static_cast<int32_t>(recommendLevel);
    // Limited to Low, Middle and High, because Recommend cannot refer to itself and Custom has no
    // column.
    if (v < 0 || v > 2) {
        engine::Debug::LogError("非法参数 : " + QualityPresetLevelName(recommendLevel) + "，切换推荐等级失败！");
        return;
    }
    SetRecommendLevel(recommendLevel);
    // The column behind Recommend has just changed, so it is applied again if that preset is
    // active; otherwise the new value is simply kept for later.
    if (PresetLevel() == EQualityPresetLevel::Recommend) SwitchPresetLevel(EQualityPresetLevel::Recommend);
}

void QualityManager::SwitchFeatureLevel(EQualityFeature feature, int32_t level) {
    auto it = ConfigMap_.find(static_cast<int32_t>(feature));
    if (it == ConfigMap_.end()) return;
    level = std::max(level, 0);
    // A level equal to the current one causes no save and no push. The upper end is not clamped
    // here; ReadConfig clamps saved levels itself.
    if (level != it->second->CurrentLevel) switchFeature(*it->second, level, true);
}

void QualityManager::switchFeature(QualityConfig& config, int32_t level, bool save) {
    level = std::max(level, 0);
    config.CurrentLevel = level;
    SaveFeatureLevel(config.Feature, level, save);
    if (QualityFeatureBase* f = Feature(config.Feature)) f->Switch(level);
}

int32_t QualityManager::GetFeatureQualityLevel(EQualityFeature feature) const {
    // The feature object's level comes first and is -1 until its first switch. The config's level
    // serves keys without an object, such as None.
    if (QualityFeatureBase* f = Feature(feature)) return f->Level();
    if (auto c = ConfigMap_.find(static_cast<int32_t>(feature)); c != ConfigMap_.end()) return c->second->CurrentLevel;
    if (engine::Engine::IsRunning()) engine::Debug::LogError(QualityFeatureName(feature) + "功能质量设置未找到！");
    return 0;
}

std::shared_ptr<QualityConfig> QualityManager::GetQualityConfigByFeatureType(EQualityFeature feature) const {
    // Before a map has been set the answer is a silent null; afterwards a missing feature is
    // logged. The returned pointer shares the config in the map, so changes through it are seen
    // here.
    if (!hasConfigMap_) return nullptr;
    auto it = ConfigMap_.find(static_cast<int32_t>(feature));
    if (it == ConfigMap_.end()) {
        engine::Debug::LogError(QualityFeatureName(feature) + "功能质量未找到！");
        return nullptr;
    }
    return it->second;
}

void QualityManager::Register(QualityFeatureUnitBase* unit) {
    if (!unit) {
        engine::Debug::LogError("功能单元为空！");
        return;
    }
    const EQualityFeature feature = unit->Feature();
    if (feature == EQualityFeature::None) {
        // A unit without a feature gets level 0 and is not listed, so later switches do not reach
        // it.
        unit->set_QualityLevel(0);
        return;
    }
    auto c = ConfigMap_.find(static_cast<int32_t>(feature));
    // AddQualityFeatureUnit sets the level again from the feature itself, and for a newly listed
    // unit that value stands. If nothing has been switched yet, the unit sees 0 and then -1.
    unit->set_QualityLevel(c != ConfigMap_.end() ? c->second->CurrentLevel : 0);
    if (QualityFeatureBase* f = Feature(feature)) f->AddQualityFeatureUnit(unit);
    else engine::Debug::LogError(QualityFeatureName(feature) + "功能单元未找到！");
}

void QualityManager::Remove(QualityFeatureUnitBase* unit) {
    if (!unit) {
        core::Logman::LogError("Unit is null!!!");
        return;
    }
    // A unit of feature None finds no object and is passed over, matching Register, which did not
    // list it.
    if (QualityFeatureBase* f = Feature(unit->Feature())) f->RemoveQualityFeatureUnit(unit);
}

void QualityManager::Reset() {
    engine::Debug::Log("UnLoad Quality Config");
    if (content::GameLoader* loader = content::GameLoader::Instance())
        if (engine::Object* c = configAsset_.get()) loader->UnLoadGameObject(c);
    configAsset_.reset();
    // The config map and its order stay, and the map shares ownership of the configs, so lookups
    // and switches still work after the asset is returned.
    Configs_.reset();
}

}  // namespace vaskor::render
