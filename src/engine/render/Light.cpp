/*
 * Finds lights by type and layer, and loads a light's fields from authored JSON.
 */
#include "engine/render/Light.h"

#include <nlohmann/json.hpp>

#include "engine/Engine.h"

namespace engine {

std::vector<Light*> Light::GetLights(LightType type, int layer) {
    std::vector<Light*> out;
    // Keeps the shift below within the 32 bits of the mask.
    if (layer < 0 || layer > 31) return out;
    for (Light* l : Engine::FindObjectsOfType<Light>(false))
        if (l->type == type && l->isActiveAndEnabled() && (l->cullingMask & (1 << layer)) != 0) out.push_back(l);
    return out;
}

// Each field is checked by itself: a missing or unsuitable one keeps its present value while the
// others still apply. The ranges match the enums, so no unnamed enum value is stored.
void Light::ApplyTemplateData(const nlohmann::json& fields) {
    if (!fields.is_object()) return;
    if (auto t = fields.find("type"); t != fields.end() && t->is_number_integer() && t->get<int>() >= 0 &&
                                      t->get<int>() <= 3)
        type = static_cast<LightType>(t->get<int>());
    if (auto s = fields.find("shadows"); s != fields.end() && s->is_number_integer() && s->get<int>() >= 0 &&
                                         s->get<int>() <= 2)
        shadows = static_cast<LightShadows>(s->get<int>());
    if (auto i = fields.find("intensity"); i != fields.end() && i->is_number()) intensity = i->get<float>();
    if (auto c = fields.find("color"); c != fields.end() && c->is_array() && c->size() == 4) {
        float v[4];
        // A component that is not a number becomes 1: [0.5, "x", 0, 1] loads as (0.5, 1, 0, 1).
        for (int k = 0; k < 4; ++k) v[k] = (*c)[k].is_number() ? (*c)[k].get<float>() : 1.0f;
        color = {v[0], v[1], v[2], v[3]};
    }
}

}  // namespace engine
