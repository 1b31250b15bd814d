/*
 * Fills a post-processing volume from JSON template data. Plain fields change only when their key
 * is present with the right type, so a partial or mistyped template leaves the current values
 * standing. A profile object is instead built into a new profile that replaces the shared one
 * whole.
 */
#include "engine/render/PostProcessVolume.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

void ReadActive(const nlohmann::json& j, PostProcessEffectSettings& s) {
    if (auto a = j.find("active"); a != j.end() && a->is_boolean()) s.active = a->get<bool>();
}

float NumberOr(const nlohmann::json& j, const char* key, float fallback) {
    auto v = j.find(key);
    return v != j.end() && v->is_number() ? v->get<float>() : fallback;
}

}  // namespace

void PostProcessVolume::ApplyTemplateData(const nlohmann::json& fields) {
    if (!fields.is_object()) return;
    if (auto g = fields.find("isGlobal"); g != fields.end() && g->is_boolean()) isGlobal = g->get<bool>();
    weight = NumberOr(fields, "weight", weight);
    priority = NumberOr(fields, "priority", priority);
    auto p = fields.find("profile");
    // Without a profile object the current sharedProfile stays; the plain fields above are already
    // applied by then.
    if (p == fields.end() || !p->is_object()) return;
    auto profile = std::make_shared<PostProcessProfile>();
    if (auto v = p->find("vignette"); v != p->end() && v->is_object()) {
        Vignette* s = profile->AddSettings<Vignette>();
        ReadActive(*v, *s);
        s->intensity = NumberOr(*v, "intensity", s->intensity);
    }
    if (auto v = p->find("chromaticAberration"); v != p->end() && v->is_object()) {
        ChromaticAberration* s = profile->AddSettings<ChromaticAberration>();
        ReadActive(*v, *s);
        s->intensity = NumberOr(*v, "intensity", s->intensity);
    }
    if (auto v = p->find("colorGrading"); v != p->end() && v->is_object()) {
        ColorGrading* s = profile->AddSettings<ColorGrading>();
        ReadActive(*v, *s);
        s->saturation = NumberOr(*v, "saturation", s->saturation);
    }
    // The pointer is replaced and the old profile left unedited, so a holder of the previous one
    // sees no change.
    sharedProfile = std::move(profile);
}

}  // namespace engine
