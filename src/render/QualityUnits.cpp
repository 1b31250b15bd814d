/*
 * Turns quality levels into concrete engine state: a camera's culling mask, a post-processing
 * layer's enabled flag, or light maps applied again. Each unit hands the level to its base class
 * first and then acts on a component it looked up earlier or on first need, doing no more when
 * that component is absent. The water's shadow switch follows renders instead of levels, holding a
 * global setting between two callbacks.
 */
#include "render/QualityUnits.h"

#include "engine/ComponentFactory.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/LayerMask.h"
#include "render/Distortion.h"
#include "render/EffectDetail.h"
#include "render/LSettings.h"
#include "render/Mirror.h"
#include "render/Water.h"

namespace vaskor::render {

// The mask is captured once, and later levels are computed from this copy, so switches do not pile
// up. With an origin of 0b1011 and a shadow bit of 0b0010, level 1 gives 0b1001 and level 0 gives
// 0b1011 again.
void ShadowQualityCamera::OnAwake() {
    m_Camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    if (engine::Camera* c = m_Camera.get()) m_OriginCullingMask = c->cullingMask();
    m_ShadowLayer = engine::LayerMask::GetMask("Shadow");
}

void ShadowQualityCamera::set_QualityLevel(int32_t level) {
    QualityFeatureUnitBase::set_QualityLevel(level);
    if (!engine::Engine::IsRunning()) return;
    engine::Camera* c = m_Camera.get();
    if (!c) return;
    c->set_cullingMask(level > 0 ? (m_OriginCullingMask & ~m_ShadowLayer) : m_OriginCullingMask);
}

void PostProcessingControl::OnAwake() {
    mLayer = engine::Ref<engine::PostProcessLayer>(GetComponent<engine::PostProcessLayer>());
}

void PostProcessingControl::set_QualityLevel(int32_t level) {
    QualityFeatureUnitBase::set_QualityLevel(level);
    if (engine::PostProcessLayer* l = mLayer.get()) l->set_enabled(level > 0);
}

// A failed lookup is remembered too, so an LSettings added after the first call is not noticed.
LSettings* LightmapSwitcher::Setting() {
    if (!looked_) {
        looked_ = true;
        mSetting = engine::Ref<LSettings>(GetComponent<LSettings>());
    }
    return mSetting.get();
}

void LightmapSwitcher::set_QualityLevel(int32_t level) {
    QualityFeatureUnitBase::set_QualityLevel(level);
    if (LSettings* s = Setting()) s->Init(false);
}

void LightmapSwitcher::Refresh() {
    if (LSettings* s = Setting()) s->Init(true);
}

// The setting is global, so the mode found here must survive in mQuality until OnPostRender puts
// it back.
void WaterDisableShadow::OnPreRender(engine::Camera&) {
    mQuality = engine::QualitySettings::shadows();
    engine::QualitySettings::set_shadows(engine::ShadowQuality::Disable);
}

void WaterDisableShadow::OnPostRender(engine::Camera&) { engine::QualitySettings::set_shadows(mQuality); }

void RegisterQualityComponents() {
    using engine::ComponentFactory;
    ComponentFactory::Register<ShadowQualityCamera>();
    ComponentFactory::Register<PostProcessingControl>();
    ComponentFactory::Register<Distortion>();
    ComponentFactory::Register<QualityFeatureEffectDetail>();
    ComponentFactory::Register<EffectDetailHigh>();
    ComponentFactory::Register<EffectDetailMiddle>();
    ComponentFactory::Register<LightmapSwitcher>();
    ComponentFactory::Register<WaterDisableShadow>();
    ComponentFactory::Register<Water>();
    ComponentFactory::Register<RerIZ_Mirror>();
}

}  // namespace vaskor::render
