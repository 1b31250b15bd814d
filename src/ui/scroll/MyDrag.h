#pragma once
// The photo drag of the picture-upload screen: the picture follows the
// pointer (read in `canvas`'s local space, keeping the grab offset) and keeps
// covering the crop frame `rangeObject`: an edge of the picture that would
// come inside the frame is laid flush with the frame's edge. Both are taken
// as centre-pivoted, in the same parent space. When the picture is smaller
// than the frame on an axis, the right (top) edge wins.

#include <nlohmann/json_fwd.hpp>

#include "engine/TemplateFields.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace vaskor::ui {

class MyDrag : public engine::ui::UIBehaviour, public engine::ui::IPointerDownHandler, public engine::ui::IDragHandler {
    ENGINE_CLASS("Vaskor.MyDrag")
public:
    engine::Ref<engine::ui::RectTransform> canvas;
    engine::Ref<engine::ui::RectTransform> imgRect;
    engine::Ref<engine::ui::RectTransform> rangeObject;
    engine::Vector2 offset;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    // The picture's anchored position p moved so that it covers the frame
    // (p itself without a frame).
    engine::Vector2 Cover(engine::Vector2 p) const;

    // Fields: "enabled"; references "canvas", "imgRect", "rangeObject".
    void ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) override;
};

}  // namespace vaskor::ui
