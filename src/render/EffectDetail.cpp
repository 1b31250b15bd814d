/*
 * Switches marked child effects on or off by quality level. OnAwake collects the markers once, and
 * each level change walks those two lists, so markers added later are not seen until it runs
 * again.
 */
#include "render/EffectDetail.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"

void EffectDetailBase::ApplyTemplateData(const nlohmann::json& fields) {
    if (auto it = fields.find("Delete"); it != fields.end() && it->is_boolean()) Delete = it->get<bool>();
}

namespace vaskor::render {

namespace {

template <class T>
void Apply(std::vector<engine::Ref<T>>& markers, bool active) {
    for (auto& ref : markers) {
        T* marker = ref.get();
        if (!marker) continue;
        engine::GameObject* go = marker->gameObject();
        if (!go || go->IsDestroyed()) continue;
        // Deletion is final: a later rise in level does not bring the effect back, and the cleared
        // reference is passed over from then on.
        if (marker->Delete && !active) {
            engine::Object::Destroy(go);
            ref.reset();
        } else if (go->activeSelf() != active) {
            go->SetActive(active);
        }
    }
}

}  // namespace

void QualityFeatureEffectDetail::OnAwake() {
    m_High.clear();
    m_Middle.clear();
    engine::GameObject* go = gameObject();
    if (!go) return;
    // The `true` includes inactive children, so effects that start switched off can still be
    // turned on.
    for (EffectDetailHigh* h : go->GetComponentsInChildren<EffectDetailHigh>(true)) m_High.emplace_back(h);
    for (EffectDetailMiddle* m : go->GetComponentsInChildren<EffectDetailMiddle>(true)) m_Middle.emplace_back(m);
}

void QualityFeatureEffectDetail::set_QualityLevel(int32_t level) {
    QualityFeatureUnitBase::set_QualityLevel(level);
    // Level 0 turns both groups off, level 1 shows the middle one, and 2 or more shows both.
    Apply(m_High, level > 1);
    Apply(m_Middle, level > 0);
}

}  // namespace vaskor::render
