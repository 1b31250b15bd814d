/*
 * Flashes one renderer by trading its material for a copy, animating the copy and trading back.
 * Start takes the material and makes the copy; Flash and Hold are coroutines that bracket their
 * work with SwitchToBloom and SwitchBack. Colours are written to the copy alone, so going back
 * needs no saved values. Operations called before Start find no renderer and leave the object's
 * look as it is.
 */
#include "render/EGMaterialBloom.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace vaskor::render {

namespace {
int ExpandValueId() {
    static const int id = engine::Shader::PropertyToID("_ExpandValue");
    return id;
}
int ColorId() {
    static const int id = engine::Shader::PropertyToID("_Color");
    return id;
}
// Takes three or four numbers, alpha being 1 when absent. The whole array is checked before `out`
// is written, so a malformed colour leaves the previous one intact.
bool ReadColor(const nlohmann::json& j, engine::Color& out) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    out = engine::Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f);
    return true;
}
engine::Color Blend(engine::Color a, engine::Color b, float t) {
    t = engine::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void EGMaterialBloom::ApplyTemplateData(const nlohmann::json& fields) {
    if (auto it = fields.find("From"); it != fields.end()) ReadColor(*it, From);
    if (auto it = fields.find("To"); it != fields.end()) ReadColor(*it, To);
    if (auto it = fields.find("Duration"); it != fields.end() && it->is_number()) Duration = it->get<float>();
    if (auto it = fields.find("MaxExpen"); it != fields.end() && it->is_number()) MaxExpen = it->get<float>();
    if (auto it = fields.find("Curve"); it != fields.end()) Curve.Read(*it);
}

void EGMaterialBloom::Start() {
    engine::Renderer* r = GetComponent<engine::Renderer>();
    MainRender = r;
    if (!r) return;
    engine::Material* own = r->material();
    OldMaterial = own;
    if (own) BloomMaterial = engine::Material::CreateCopy(*own);  // main texture included
}

bool EGMaterialBloom::SwitchToBloom() {
    engine::Renderer* r = MainRender.get();
    engine::Material* own = OldMaterial.get();
    if (!r || !own) return false;
    if (!BloomMaterial.get()) BloomMaterial = engine::Material::CreateCopy(*own);
    r->set_sharedMaterial(BloomMaterial.get());
    return true;
}

void EGMaterialBloom::SwitchBack() {
    engine::Renderer* r = MainRender.get();
    if (engine::Material* own = OldMaterial.get(); r && own) r->set_sharedMaterial(own);
}

void EGMaterialBloom::BeginBloom() {
    engine::GameObject* go = gameObject();
    // m_IsBlooming is true during a hold, so no flash starts on top of one.
    if (m_IsBlooming || !MainRender.get() || !go || !go->activeInHierarchy()) return;
    StartCoroutine(Flash());
}

engine::Routine EGMaterialBloom::Flash() {
    if (!SwitchToBloom()) {
        SwitchBack();
        co_return;
    }
    const double start = engine::Time::time();
    for (;;) {
        const double elapsed = engine::Time::time() - start;
        // Written as a negation so that a NaN duration ends the loop too. A duration of 0 leaves
        // here, before the division below.
        if (!(elapsed < Duration)) break;
        float t = static_cast<float>(elapsed / Duration);
        // A curve may leave the range 0 to 1. Blend clamps its share, but the expansion takes t as
        // it comes: a curve value of 1.2 with a MaxExpen of 0.2 gives -0.04.
        if (Curve.length() > 1) t = Curve.Evaluate(t);
        if (engine::Material* m = BloomMaterial.get()) {
            // Without a curve, 0.05 s into the default 0.2 s makes t 0.25: the default white to
            // red stands at (1, 0.75, 0.75, 1) and the expansion at 0.15.
            m->SetColor(ColorId(), Blend(From, To, t));
            if (m->HasProperty(ExpandValueId())) m->SetFloat(ExpandValueId(), (1 - t) * MaxExpen);
        }
        co_await engine::NextFrame{};
    }
    SwitchBack();
}

void EGMaterialBloom::EndBloom() { SwitchBack(); }

void EGMaterialBloom::SetBloomColor(engine::Color color, float duration) {
    // A stopped coroutine does not reach its own SwitchBack, so the material is put back here
    // before the new hold begins.
    StopAllCoroutines();
    SwitchBack();
    StartCoroutine(Hold(color, duration));
}

engine::Routine EGMaterialBloom::Hold(engine::Color color, float duration) {
    m_IsBlooming = true;
    if (!SwitchToBloom()) {
        SwitchBack();
        m_IsBlooming = false;
        co_return;
    }
    if (engine::Material* m = BloomMaterial.get()) m->SetColor(ColorId(), color);
    // A duration of 0 or less ends the hold before any frame is awaited.
    const double start = engine::Time::time();
    while (engine::Time::time() - start < duration) co_await engine::NextFrame{};
    SwitchBack();
    m_IsBlooming = false;
}

void EGMaterialBloom::OnDestroy() {
    // The renderer has to let go of the copy before the copy is destroyed.
    SwitchBack();
    if (engine::Material* m = BloomMaterial.get()) engine::Object::Destroy(m);
    if (engine::Material* m = OldMaterial.get()) engine::Object::Destroy(m);
    BloomMaterial.reset();
    OldMaterial.reset();
}

}  // namespace vaskor::render
