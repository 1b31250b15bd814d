/*
 * Turns a feature level into concrete settings and hands the same number to the scene units that
 * listen to that feature. Switch is the central path: it stores the level, lets OnSwitch write the
 * engine setting, then pushes to the listed units, so a unit's setter runs after the engine
 * setting is made. A unit that joins between switches takes the stored level, which keeps late
 * arrivals in step. The screen-size feature also depends on a preset list built once in its
 * constructor, which its levels index.
 */
#include "render/QualityFeatures.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "core/Logman.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/SystemInfo.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ShaderGlobals.h"
#include "render/QualityFeatureUnitBase.h"

namespace vaskor::render {

namespace {
// Memory floor in MB for the anti-aliasing and post-processing support checks; a device reporting
// exactly 1024 meets it.
constexpr int kMinMemoryMB = 1024;
}

std::string QualityFeatureName(EQualityFeature f) {
    // Indexed by the enum's value, so the entries must stay in enum order. The names also form
    // preference keys and are matched against config text, so respelling one loses touch with
    // saved levels and configs that use it.
    static const char* names[] = {"None", "Distortion", "Shadow", "AntiAnlising", "RenderQuality", "ResolutionQuality",
                                  "FPS", "Terrain", "EffectDetail", "PostProcessing", "TextureQuality"};
    // A negative value becomes a huge unsigned index, so the single bound check covers both ends:
    // -1 and 11 come back as "-1" and "11".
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

// ---------------------------------------------------------------- base

void QualityFeatureBase::Switch(int32_t level) {
    // Stored before the push, so a unit that registers while the loop below runs gets the new
    // level from AddQualityFeatureUnit although it is not in the copied list.
    mLevel = level;
    OnSwitch(level);
    // A unit may register, leave or be destroyed while it takes its level:
    // push to the list as it stood, skipping units that are gone.
    pushing_.assign(units_.begin(), units_.end());
    for (auto& u : pushing_)
        if (QualityFeatureUnitBase* unit = u.get()) unit->set_QualityLevel(level);
    pushing_.clear();
}

void QualityFeatureBase::AddQualityFeatureUnit(QualityFeatureUnitBase* unit) {
    if (!unit) {
        core::Logman::LogError("Unit is null!!!");
        return;
    }
    // A dead entry reads as null and cannot match the non-null unit, so it needs no cleaning
    // before this search.
    for (const auto& u : units_) {
        if (u.get() == unit) {
            const engine::GameObject* go = unit->gameObject();
            core::Logman::LogError("Already contain unit " + QualityFeatureName(unit->Feature()) + " " +
                                   (go ? go->name() : std::string()) + "!!!");
            return;
        }
    }
    unit->set_QualityLevel(mLevel);
    units_.emplace_back(unit);
}

void QualityFeatureBase::RemoveQualityFeatureUnit(QualityFeatureUnitBase* unit) {
    if (!unit) {
        core::Logman::LogError("Unit is null!!!");
        return;
    }
    // Dead handles go too: the list does not grow with destroyed units.
    std::erase_if(units_, [unit](const engine::Ref<QualityFeatureUnitBase>& u) { return u.get() == unit || !u.get(); });
}

// ---------------------------------------------------------------- features

void QualityFeatureShadowQuality::OnSwitch(int32_t level) {
    using engine::QualitySettings;
    using engine::ShadowQuality;
    using engine::ShadowResolution;
    // Each case writes both settings, so nothing of the previous level lingers; going from 3 to 0
    // also brings the resolution back to Low.
    switch (level) {
        case 1:
            QualitySettings::set_shadows(ShadowQuality::HardOnly);
            QualitySettings::set_shadowResolution(ShadowResolution::Low);
            break;
        case 2:
            QualitySettings::set_shadows(ShadowQuality::HardOnly);
            QualitySettings::set_shadowResolution(ShadowResolution::Medium);
            break;
        case 3:
            QualitySettings::set_shadows(ShadowQuality::All);
            QualitySettings::set_shadowResolution(ShadowResolution::High);
            break;
        default:
            QualitySettings::set_shadows(ShadowQuality::Disable);
            QualitySettings::set_shadowResolution(ShadowResolution::Low);
            break;
    }
}

bool QualityFeatureAntiAnlising::IsSupported() const {
    return engine::SystemInfo::Get().systemMemorySize >= kMinMemoryMB;
}

void QualityFeatureAntiAnlising::OnSwitch(int32_t level) {
    const int samples = level == 1 ? 2 : level == 2 ? 4 : level == 3 ? 8 : 1;
    engine::QualitySettings::set_antiAliasing(samples);
}

int QualityFeatureRenderQuality::PBRQualityID() {
    static const int id = engine::ShaderGlobals::PropertyToID("_PBRQuality");
    return id;
}

void QualityFeatureRenderQuality::OnSwitch(int32_t level) {
    const int lod = level == 0 ? 200 : level == 1 ? 300 : level == 2 ? 500 : 0;
    engine::ShaderGlobals::set_globalMaximumLOD(lod);
    engine::ShaderGlobals::SetGlobalFloat(PBRQualityID(), static_cast<float>(level));
}

QualityFeatureResolutionQuality::QualityFeatureResolutionQuality() {
    const engine::Resolution display = engine::Screen::currentResolution();
    const int W = display.width, H = display.height;
    const float r = static_cast<float>(H) / static_cast<float>(W);
    // An exact comparison works here because 0.5625 has an exact float form: 1080 / 1920 matches
    // it, while 768 / 1366 (about 0.5622) counts as a different aspect.
    const bool diff = r != mPresetRatio;
    auto offer = [&](int w, int h, bool aspect, bool own) {
        // The fit test uses the nominal height, before the aspect correction below changes it.
        if (w > W || h > H) return;
        // Integer arithmetic: floor(w x r) in floats can land one below the
        // display's height (801 x 480 gave 479).
        if (aspect && !own) h = static_cast<int>(static_cast<int64_t>(w) * H / W);
        mPresetResolution.emplace_back(w, h);
    };
    // On a 2400 x 1080 display the list becomes 854 x 384, 1280 x 576, 1920 x 864 and 2400 x 1080.
    // Order matters, since a level is an index into this list. On 1280 x 720 the display's own
    // entry repeats the second preset, so levels 1 and 2 give the same size.
    offer(854, 480, diff, false);
    offer(1280, 720, diff, false);
    offer(1920, 1080, diff, false);
    offer(W, H, true, true);
    if (mPresetResolution.empty()) mPresetResolution.emplace_back(W, H);
}

void QualityFeatureResolutionQuality::OnSwitch(int32_t level) {
    const engine::Resolution display = engine::Screen::currentResolution();
    if (level >= 0 && !mPresetResolution.empty()) {
        // Levels past the end take the last entry, the display's own size at construction: with
        // three presets, level 5 picks index 2. A negative level skips this block and leaves the
        // screen as it is.
        const size_t index = std::min(static_cast<size_t>(level), mPresetResolution.size() - 1);
        const auto [w, h] = mPresetResolution[index];
        engine::Debug::Log("分辨率由 : " + std::to_string(display.width) + " X " + std::to_string(display.height) +
                           " 修改为 " + std::to_string(w) + " X " + std::to_string(h));
        engine::Screen::SetResolution(w, h, true);
    }
    engine::Debug::Log("======Screen======" + std::to_string(engine::Screen::width()) + "==============" +
                       std::to_string(engine::Screen::height()) + "==========\n======resolution======" +
                       std::to_string(display.width) + "==============" + std::to_string(display.height) +
                       "==========\n");
}

void QualityFeatureFPS::OnSwitch(int32_t level) {
    engine::Application::set_targetFrameRate(level <= 0 ? GameFrameRate : GameHighFrameRate);
}

bool QualityFeaturePostProcessing::IsSupported() const {
    const auto& d = engine::SystemInfo::Get();
    return d.supportsImageEffects && d.systemMemorySize >= kMinMemoryMB;
}

void QualityFeatureTextureQuality::OnSwitch(int32_t level) {
    // The scale is inverted because a higher level needs a smaller limit: level 1 gives 2 and
    // level 3 gives 0. A level outside 0 to 3 also gets 0, the same as the top level.
    engine::QualitySettings::set_masterTextureLimit(level >= 0 && level <= 3 ? 3 - level : 0);
}

}  // namespace vaskor::render
