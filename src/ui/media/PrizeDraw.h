#pragma once
// The prize-draw scene's six timelines. Each duration getter answers 0 when
// its director is missing, else the director's duration in seconds, which
// it also keeps; each play plays its director when present.
//
// Template fields: "Camera" (object reference), "ItemList" (list of object
// references) and the six directors by name ("LowOrder" ... "HighMultiple"),
// each a reference to a director component.
//
// UIUtils.SetActive(panel, isActive): shows or hides a panel by its scale
// (1 or 0); the panel stays active, so its components keep running and
// nothing is laid out again.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/ComponentFactory.h"

namespace engine {
class Camera;
class GameObject;
class TemplateScope;
class PlayableDirector;
}  // namespace engine

namespace vaskor::ui {

class PrizeDraw final : public engine::MonoBehaviour {
    ENGINE_CLASS("Vaskor.PrizeDraw")
public:
    enum Timeline { LowOrder, LowOnce, LowMultiple, HighOrder, HighOnce, HighMultiple, kTimelines };
    static constexpr const char* kNames[kTimelines] = {"LowOrder",  "LowOnce",  "LowMultiple",
                                                       "HighOrder", "HighOnce", "HighMultiple"};

    engine::Ref<engine::Object> Camera;
    std::vector<engine::Ref<engine::Object>> ItemList;
    engine::Ref<engine::PlayableDirector> directors[kTimelines];
    // The last duration read from each director.
    double durations[kTimelines] = {0, 0, 0, 0, 0, 0};

    double GetDuration(Timeline t);
    void PlayTimeline(Timeline t);

    void ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) override;
};

struct UIUtils {
    static void SetActive(engine::GameObject* panel, bool isActive);
};

}  // namespace vaskor::ui
