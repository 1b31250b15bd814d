/*
 * Appends one material to a skinned renderer's list and animates it from four curves until the
 * longest has run out. Start attaches the material and opens the run, Update writes the values and
 * then advances the times, and DropMaterial takes the last list entry off again. The attached_
 * flag links these steps: it is set once the list has been changed and cleared on removal, so the
 * material is removed at most once.
 */
#include "render/animators/FX_Light.h"

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "content/ShaderHelper.h"
#include "engine/Time.h"
#include "render/EffectFields.h"

namespace vaskor::render {

engine::Ref<engine::Shader> FX_Light::mShader;

namespace {
float LastKey(const engine::AnimationCurve& c) { return c.keys().empty() ? 0.0f : c.keys().back().time; }

// Property ids are looked up once, on the first PropertyIds call. The order of power must match
// the curves and maxima arrays in Update, which share its index.
struct LightIds {
    int rimColor = engine::Shader::PropertyToID("_RimColor");
    int innerColor = engine::Shader::PropertyToID("_InnerColor");
    int power[4] = {engine::Shader::PropertyToID("_InnerColorPower"), engine::Shader::PropertyToID("_RimPower"),
                    engine::Shader::PropertyToID("_AlphaPower"), engine::Shader::PropertyToID("_AllPower")};
};
const LightIds& PropertyIds() {
    static const LightIds ids;
    return ids;
}
}  // namespace

void FX_Light::Start() {
    if (!lightObj) lightObj = engine::Ref<engine::GameObject>(gameObject());
    // Once for the class while the shader lives.
    if (!mShader) mShader = engine::Ref<engine::Shader>(content::ShaderHelper::Find(kShaderName));
    if (!materialLight && mShader) {
        materialLight = engine::Ref<engine::Material>(static_cast<engine::Material*>(
            engine::KeepAsset(std::make_shared<engine::Material>(mShader->name()))));
        // Marks the material as made here; OnDestroy leaves one that was supplied alone.
        ownsMaterial_ = true;
    }
    engine::Material* m = materialLight.get();
    auto* r = lightObj->GetComponent<engine::SkinnedMeshRenderer>();
    // Leaving here keeps isOpen_ and attached_ false, so Update does nothing and no list is
    // touched.
    if (!m || !r) return;
    renderer_ = engine::Ref<engine::SkinnedMeshRenderer>(r);
    m->SetColor("RimColor", RimColor);
    m->SetColor("InnerColor", InnerColor);
    // The count is read before the append, so it equals the new entry's index: a renderer with two
    // materials gives "material2".
    m->set_name("material" + std::to_string(r->materialCount()));
    std::vector<engine::Object*> materials = r->sharedMaterials();
    // The new material has to go last, because DropMaterial removes the last entry.
    materials.push_back(m);
    r->set_sharedMaterials(materials);
    attached_ = true;
    // A curve without keys counts as 0 here, so it never lengthens the run.
    allMaxTime = std::max({LastKey(InnerColorPower), LastKey(RimPower), LastKey(AlphaPower), LastKey(AllPower)});
    std::fill(std::begin(timeArr), std::end(timeArr), 0.0f);
    isOpen_ = true;
}

void FX_Light::Update() {
    if (isOpen_) {
        if (engine::Material* m = materialLight.get()) {
            const LightIds& ids = PropertyIds();
            m->SetColor(ids.rimColor, RimColor);
            m->SetColor(ids.innerColor, InnerColor);
            const engine::AnimationCurve* curves[4] = {&InnerColorPower, &RimPower, &AlphaPower, &AllPower};
            const float maxima[4] = {maxInnerColorPower, maxRimPower, maxAlphaPower, maxAllPower};
            // Only the upper end is limited: with a maximum of 5, a curve value of 0.5 gives 2.5
            // and a value of 2 gives 5.
            for (int i = 0; i < 4; ++i)
                m->SetFloat(ids.power[i], std::min(curves[i]->Evaluate(timeArr[i]), 1.0f) * maxima[i]);
        }
        const float dt = engine::Time::deltaTime();
        for (float& t : timeArr) t += dt;
        // The four times start, advance and restart together, so the last one stands for all of
        // them.
        if (timeArr[3] >= allMaxTime) {
            if (isLoop) {
                std::fill(std::begin(timeArr), std::end(timeArr), 0.0f);
            } else {
                // Closing first stops further writes, and dropping the material clears attached_,
                // so the OnDestroy that follows does not remove a second entry.
                isOpen_ = false;
                DropMaterial();
                engine::Object::Destroy(this);
            }
        }
    }
    if (isLoop && !isOpen_ && attached_) isOpen_ = true;
}

void FX_Light::DropMaterial() {
    if (!attached_) return;
    attached_ = false;
    engine::SkinnedMeshRenderer* r = renderer_.get();
    if (!r || r->materialCount() == 0) return;
    std::vector<engine::Object*> materials = r->sharedMaterials();
    // Works on a copy of the list, which takes effect only when it is set back on the renderer.
    materials.pop_back();
    r->set_sharedMaterials(materials);
}

void FX_Light::OnDestroy() {
    // Destroyed while the flash runs: the renderer no longer lists it.
    engine::SkinnedMeshRenderer* r = renderer_.get();
    // The last entry is compared first, so a material that someone else appended later is not
    // removed by mistake.
    if (attached_ && r && r->materialCount() > 0 && r->sharedMaterialAt(r->materialCount() - 1) == materialLight.get())
        DropMaterial();
    if (engine::Material* m = materialLight.get(); m && ownsMaterial_) engine::Object::Destroy(m);
}

void FX_Light::ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) {
    fields::Read(j, "InnerColorPower", InnerColorPower);
    fields::Read(j, "RimPower", RimPower);
    fields::Read(j, "AlphaPower", AlphaPower);
    fields::Read(j, "AllPower", AllPower);
    fields::Read(j, "maxInnerColorPower", maxInnerColorPower);
    fields::Read(j, "maxRimPower", maxRimPower);
    fields::Read(j, "maxAlphaPower", maxAlphaPower);
    fields::Read(j, "maxAllPower", maxAllPower);
    fields::Read(j, "RimColor", RimColor);
    fields::Read(j, "InnerColor", InnerColor);
    fields::Read(j, "isLoop", isLoop);
    fields::ReadRef(j, "lightObj", lightObj, scope);
    fields::ReadRef(j, "materialLight", materialLight, scope);
}

}  // namespace vaskor::render
