#include "render/QualityManager.h"

#include <nlohmann/json.hpp>

#include "content/GameLoader.h"
#include "core/Logman.h"
#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Console.h"
#include "engine/PlayerPrefs.h"
#include "engine/SystemInfo.h"

namespace vaskor::render {

namespace {

class FpsFeature : public QualityFeatureBase {
    void OnSwitch(int32_t level) override { engine::Application::set_targetFrameRate(level <= 0 ? 30 : 60); }
};

class MemoryBoundFeature : public QualityFeatureBase {
public:
    explicit MemoryBoundFeature(bool needsImageEffects) : needsImageEffects_(needsImageEffects) {}
    bool IsSupported() const override {
        const auto& d = engine::SystemInfo::Get();
        return d.systemMemorySize >= 1024 && (!needsImageEffects_ || d.supportsImageEffects);
    }

private:
    bool needsImageEffects_;
};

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

}  // namespace

std::string QualityFeatureName(EQualityFeature f) {
    static const char* names[] = {"None", "Distortion", "Shadow", "AntiAnlising", "RenderQuality", "ResolutionQuality",
                                  "FPS", "Terrain", "EffectDetail", "PostProcessing", "TextureQuality"};
    auto i = static_cast<size_t>(f);
    return i < std::size(names) ? names[i] : std::to_string(static_cast<int>(f));
}

std::string QualityPresetLevelName(EQualityPresetLevel l) {
    switch (l) {
        case EQualityPresetLevel::None: return "None";
        case EQualityPresetLevel::Low: return "Low";
        case EQualityPresetLevel::Middle: return "Middle";
        case EQualityPresetLevel::High: return "High";
        case EQualityPresetLevel::Recommend: return "Recommend";
        case EQualityPresetLevel::Custom: return "Custom";
    }
    return std::to_string(static_cast<int>(l));
}

QualityManager::QualityManager() {
    using F = EQualityFeature;
    for (F f : {F::Distortion, F::Shadow, F::RenderQuality, F::ResolutionQuality, F::Terrain, F::EffectDetail, F::TextureQuality})
        mQualityFeatures[f] = std::make_unique<QualityFeatureBase>();
    mQualityFeatures[F::AntiAnlising] = std::make_unique<MemoryBoundFeature>(false);
    mQualityFeatures[F::PostProcessing] = std::make_unique<MemoryBoundFeature>(true);
    mQualityFeatures[F::FPS] = std::make_unique<FpsFeature>();
    ReadConfig();
}

EQualityPresetLevel QualityManager::PresetLevel() {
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
        SetRecommendLevel(EQualityPresetLevel::High);
        return EQualityPresetLevel::High;
    }
    m_RecommendLevel = v;
    return static_cast<EQualityPresetLevel>(v);
}

void QualityManager::SetPresetLevel(EQualityPresetLevel v) {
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

std::string QualityManager::GetPrefsKey(EQualityFeature feature) { return std::string(PrefsKeyFormat) + QualityFeatureName(feature); }

int32_t QualityManager::GetFeatureLevel(EQualityFeature feature, int32_t defaultValue) {
    return engine::PlayerPrefs::GetInt(GetPrefsKey(feature), defaultValue);
}

void QualityManager::SaveFeatureLevel(EQualityFeature feature, int32_t level, bool save) {
    engine::PlayerPrefs::SetInt(GetPrefsKey(feature), std::max(level, 0));
    if (save) engine::PlayerPrefs::Save();
}

void QualityManager::ReadConfig() {
    const EQualityPresetLevel preset = PresetLevel();
    content::GameLoader* loader = content::GameLoader::Instance();
    engine::Object* obj = loader ? loader->LoadAssetSync(std::string(ConfigFilePath), {}, false, false) : nullptr;
    auto* data = dynamic_cast<engine::DataAsset*>(obj);
    if (!data || data->fields->value("$class", "") != "Vaskor.Quality.Runtime.QualityConfigs") {
        if (obj && loader) loader->UnLoadGameObject(obj);
        Configs.reset();
        engine::Debug::LogError("质量配置文件为空！");
        return;
    }
    // A second read hands the earlier asset back first (one reference held).
    if (engine::Object* old = Configs.get(); old && loader) loader->UnLoadGameObject(old);
    Configs = engine::Ref<engine::Object>(obj);
    ConfigMap_.clear();
    configOrder_.clear();
    auto list = data->fields->find("Configs");
    if (list != data->fields->end() && list->is_array()) {
        for (const auto& e : *list) {
            if (ConfigMap_.size() >= kMaxConfigs || !e.is_object()) continue;
            QualityConfig c;
            c.Name = e.value("Name", "");
            c.ShowName = e.value("ShowName", "");
            if (auto l = e.find("Levels"); l != e.end() && l->is_number_integer()) c.Levels = l->get<int32_t>();
            if (auto s = e.find("CanSetting"); s != e.end() && s->is_boolean()) c.CanSetting = s->get<bool>();
            if (auto f = e.find("Feature"); f != e.end()) c.Feature = FeatureFromJson(*f);
            if (auto p = e.find("Preset"); p != e.end() && p->is_array()) {
                c.Preset.clear();
                for (const auto& v : *p) c.Preset.push_back(v.is_number_integer() ? v.get<int32_t>() : 0);
            }
            const int32_t key = static_cast<int32_t>(c.Feature);
            if (!ConfigMap_.count(key)) configOrder_.push_back(key);
            ConfigMap_[key] = std::move(c);
        }
    }
    for (int32_t key : configOrder_) {
        QualityConfig& c = ConfigMap_[key];
        auto f = mQualityFeatures.find(c.Feature);
        if (f != mQualityFeatures.end()) c.IsSupported = f->second->IsSupported();
        if (preset != EQualityPresetLevel::Custom) continue;
        int32_t level = GetFeatureLevel(c.Feature, -1);
        if (!c.IsSupported || level < 0) {
            level = 0;
        } else if (level >= c.Levels) {
            level = std::max(c.Levels - 1, 0);
            SaveFeatureLevel(c.Feature, level, true);
        }
        SwitchFeatureLevel(c.Feature, level);
    }
    SwitchPresetLevel(preset);
}

void QualityManager::SwitchPresetLevel(EQualityPresetLevel level) {
    if (static_cast<int32_t>(level) < 0) {
        engine::Debug::LogError("非法参数 : " + QualityPresetLevelName(level) + " 切换预设等级失败！");
        return;
    }
    SetPresetLevel(level);
    if (level == EQualityPresetLevel::Custom) return;
    int32_t column = level == EQualityPresetLevel::Recommend ? static_cast<int32_t>(RecommendLevel()) : static_cast<int32_t>(level);
    if (column < 0) column = 0;
    for (int32_t key : configOrder_) {
        QualityConfig& c = ConfigMap_[key];
        int32_t v = 0;
        if (c.IsSupported && column < static_cast<int32_t>(c.Preset.size())) v = c.Preset[static_cast<size_t>(column)];
        switchFeature(c, v, false);
    }
}

void QualityManager::SwitchFeatureLevel(EQualityFeature feature, int32_t level) {
    auto it = ConfigMap_.find(static_cast<int32_t>(feature));
    if (it == ConfigMap_.end()) return;
    level = std::max(level, 0);
    if (level != it->second.CurrentLevel) switchFeature(it->second, level, true);
}

void QualityManager::switchFeature(QualityConfig& config, int32_t level, bool save) {
    level = std::max(level, 0);
    config.CurrentLevel = level;
    SaveFeatureLevel(config.Feature, level, save);
    if (auto f = mQualityFeatures.find(config.Feature); f != mQualityFeatures.end()) f->second->Switch(level);
}

int32_t QualityManager::GetFeatureQualityLevel(EQualityFeature feature) const {
    if (auto f = mQualityFeatures.find(feature); f != mQualityFeatures.end()) return f->second->Level();
    if (auto c = ConfigMap_.find(static_cast<int32_t>(feature)); c != ConfigMap_.end()) return c->second.CurrentLevel;
    engine::Debug::LogError(QualityFeatureName(feature) + "功能质量设置未找到！");
    return 0;
}

void QualityManager::Reset() {
    engine::Debug::Log("UnLoad Quality Config");
    if (content::GameLoader* loader = content::GameLoader::Instance())
        if (engine::Object* c = Configs.get()) loader->UnLoadGameObject(c);
    Configs.reset();
}

}  // namespace vaskor::render
