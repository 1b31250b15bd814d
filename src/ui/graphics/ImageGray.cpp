/*
 * Shows a grey or brightened look by swapping the material of the graphics below an object. The
 * two setters clamp and store an amount, let Choose pick the material, and call HandOver only if
 * it differs from the current one. Update passes the fields through the setters each frame, so
 * values written straight to the fields take effect too. ImageLoading is separate: it writes a
 * progress value into the material of a FakeImage on the same object.
 */
#include "ui/graphics/ImageGray.h"

#include <algorithm>
#include <memory>

#include "content/ShaderHelper.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "ui/graphics/FakeImage.h"
#include "ui/graphics/ParticleSystemCustomUGUI.h"

namespace vaskor::ui {

namespace {
struct GrayIds {
    int luminosity = engine::Shader::PropertyToID("_LuminosityAmount");
    int light = engine::Shader::PropertyToID("_LightScaleAmout");
    int exactWhite = engine::Shader::PropertyToID("_ExactWhite");
};
const GrayIds& Ids() {
    // Built on first use, so the property lookups do not run during static initialisation.
    static const GrayIds ids;
    return ids;
}
// Looked up on first need and kept once found.
engine::Ref<engine::Shader>& GrayShader() {
    static engine::Ref<engine::Shader> s;
    return s;
}
}  // namespace

void ImageGray::set_grayScaleAmount(float v) {
    // Compares with the last applied amount, so the call made every frame costs nothing while the
    // value stands still.
    if (v == grayScalePre) return;
    v = std::clamp(v, 0.0f, 1.0f);
    m_grayScale = v;
    grayScalePre = v;
    // When the same material comes back, Choose has already written the new amount into it and no
    // graphic needs to be touched.
    if (engine::Material* m = Choose(true); m != mCurrentMaterial.get()) {
        mCurrentMaterial = engine::Ref<engine::Material>(m);
        HandOver(m);
    }
}

void ImageGray::set_lightScaleAmount(float v) {
    if (v == lightScalePre) return;
    v = std::clamp(v, 0.0f, 10.0f);
    m_lightScale = v;
    lightScalePre = v;
    if (engine::Material* m = Choose(false); m != mCurrentMaterial.get()) {
        mCurrentMaterial = engine::Ref<engine::Material>(m);
        HandOver(m);
    }
}

engine::Material* ImageGray::GrayMaterial() {
    if (engine::Material* m = mGrayMaterial.get()) {
        m->SetFloat(Ids().exactWhite, _excatWhite ? 1.0f : 0.0f);
        return m;
    }
    // The shader reference is shared by all instances. A failed lookup leaves it empty, so the
    // next call tries again.
    if (!GrayShader()) GrayShader() = engine::Ref<engine::Shader>(content::ShaderHelper::Find(kShaderName));
    engine::Shader* shader = GrayShader().get();
    if (!shader) return nullptr;
    auto mat = std::make_shared<engine::Material>(shader->name());
    mat->set_name("GrayMaterial");
    mat->set_hideFlags(engine::HideFlags::HideAndDontSave);
    mat->SetFloat(Ids().luminosity, 1);
    mat->SetFloat(Ids().light, 1);
    mGrayMaterial = engine::Ref<engine::Material>(static_cast<engine::Material*>(engine::KeepAsset(mat)));
    return mGrayMaterial.get();
}

void ImageGray::DropSelfMaterial() {
    // Only the copy made in Choose is destroyed here, never the grey or the default material; the
    // reference is cleared so that the next need makes a new copy.
    if (engine::Material* m = mSelfMaterial.get()) engine::Object::DestroyImmediate(m);
    mSelfMaterial.reset();
}

// Picks one of three materials: the default for no effect, the plain grey one for full grey at
// default light, and a private copy for any other mix. Only the copy takes varying amounts, so the
// grey one keeps the values it was made with. If the grey shader is not found, the default is
// returned.
engine::Material* ImageGray::Choose(bool forGray) {
    engine::Material* fallback = engine::ui::Graphic::defaultGraphicMaterial();
    if (m_grayScale == Normal && m_lightScale == DefaultLight) {
        DropSelfMaterial();
        return fallback;
    }
    if (m_grayScale != Gray || m_lightScale != DefaultLight) {
        if (!mSelfMaterial) {
            engine::Material* gray = GrayMaterial();
            if (!gray) return fallback;
            engine::Material* copy = engine::Material::CreateCopy(*gray);
            copy->set_name("TempGrayMaterial");
            copy->set_hideFlags(engine::HideFlags::HideAndDontSave);
            mSelfMaterial = engine::Ref<engine::Material>(copy);
        }
        engine::Material* self = mSelfMaterial.get();
        self->SetFloat(Ids().exactWhite, _excatWhite ? 1.0f : 0.0f);
        // `forGray` names the setter that is calling; just its own amount is written.
        if (forGray)
            self->SetFloat(Ids().luminosity, m_grayScale);
        else
            self->SetFloat(Ids().light, m_lightScale);
        return self;
    }
    DropSelfMaterial();
    engine::Material* gray = GrayMaterial();
    return gray ? gray : fallback;
}

void ImageGray::HandOver(engine::Material* m) {
    // Passing true includes inactive children, so they have the right material when shown later.
    // Earlier materials are not remembered: OnDisable hands out the default one. UI particles are
    // left with their own.
    for (auto* g : gameObject()->GetComponentsInChildren<engine::ui::MaskableGraphic>(true)) {
        if (dynamic_cast<ParticleSystemCustomUGUI*>(g)) continue;
        g->set_material(m);
    }
}

void ImageGray::OnEnable() {
    set_grayScaleAmount(m_grayScale);
    set_lightScaleAmount(m_lightScale);
}

void ImageGray::Update() {
    set_grayScaleAmount(m_grayScale);
    set_lightScaleAmount(m_lightScale);
}

void ImageGray::OnDisable() {
    DropSelfMaterial();
    engine::Material* fallback = engine::ui::Graphic::defaultGraphicMaterial();
    mCurrentMaterial = engine::Ref<engine::Material>(fallback);
    HandOver(fallback);
    // -1 lies outside both clamped ranges, so the setters called by the next OnEnable do not
    // return early and the effect is applied again.
    grayScalePre = -1;
    lightScalePre = -1;
}

void ImageGray::OnDestroy() { DropSelfMaterial(); }

void ImageLoading::Awake() {
    static const int progressId = engine::Shader::PropertyToID("_Progress");
    // Never the shared default UI material, which every plain graphic draws with.
    if (auto* f = GetComponent<FakeImage>(); f && f->material() != engine::ui::Graphic::defaultGraphicMaterial())
        curMaterial_ = engine::Ref<engine::Material>(f->material());
    // Passes on a progress set before Awake, when there was no material to write to.
    if (engine::Material* m = curMaterial_.get()) m->SetFloat(progressId, m_progress);
}

void ImageLoading::set_progress(float v) {
    static const int progressId = engine::Shader::PropertyToID("_Progress");
    // Stored even without a material; 1.2 is kept as 1.
    m_progress = std::clamp(v, 0.0f, 1.0f);
    if (engine::Material* m = curMaterial_.get()) m->SetFloat(progressId, m_progress);
}

}  // namespace vaskor::ui
