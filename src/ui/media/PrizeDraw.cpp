/*
 * Fills the scene's references from template data and plays or measures its timelines. A Timeline
 * value is the common index into directors, durations and kNames, so the three must keep the same
 * order. The director is asked for its duration on each request.
 */
#include "ui/media/PrizeDraw.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Transform.h"
#include "engine/timeline/PlayableDirector.h"

namespace vaskor::ui {

double PrizeDraw::GetDuration(Timeline t) {
    engine::PlayableDirector* d = directors[t].get();
    if (!d) return 0;
    durations[t] = d->duration();
    return durations[t];
}

void PrizeDraw::PlayTimeline(Timeline t) {
    if (engine::PlayableDirector* d = directors[t].get()) d->Play();
}

void PrizeDraw::ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) {
    if (!j.is_object()) return;
    std::string error;
    engine::fields::ReadObject(j, "Camera", Camera, scope, error);
    engine::fields::ReadList(j, "ItemList", ItemList, scope, error);
    for (int i = 0; i < kTimelines; ++i) {
        engine::Ref<engine::Object> o;
        if (!engine::fields::ReadObject(j, kNames[i], o, scope, error)) continue;
        auto* d = dynamic_cast<engine::PlayableDirector*>(o.get());
        // The reference may name the director itself or the game object carrying it. If neither
        // yields one, the slot is emptied, while a false answer from ReadObject leaves it as it
        // was.
        if (!d)
            if (auto* go = dynamic_cast<engine::GameObject*>(o.get())) d = go->GetComponent<engine::PlayableDirector>();
        directors[i] = engine::Ref<engine::PlayableDirector>(d);
    }
}

void UIUtils::SetActive(engine::GameObject* panel, bool isActive) {
    if (!panel) return;
    const float s = isActive ? 1.0f : 0.0f;
    panel->transform()->SetLocalScale({s, s, s});
}

}  // namespace vaskor::ui
