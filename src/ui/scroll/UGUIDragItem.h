#pragma once
// A draggable UI item ("UGUIDragItem", reached by scripts at start-up) with
// two clamping modes, both in the parent's local space:
//   Child  the item follows the pointer and stays inside its parent (the
//          parent's rectangle taken as centred on its origin, sizes
//          unscaled);
//   Rect   the item keeps its grab offset and keeps covering its parent
//          (AdjustPos, scaled sizes); when it is smaller than the parent the
//          right and top edges win.
// `fllowT`, when set, copies the item's local position in Child mode.

#include <nlohmann/json_fwd.hpp>

#include "engine/TemplateFields.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace vaskor::ui {

class UGUIDragItem : public engine::ui::UIBehaviour,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IDragHandler {
    ENGINE_CLASS("UGUIDragItem")
public:
    enum class DragMode : int32_t { Child = 0, Rect = 1 };

    engine::Ref<engine::ui::RectTransform> parentT;
    engine::Ref<engine::ui::RectTransform> rectTrans;
    engine::Vector3 clickPos;
    engine::Ref<engine::ui::RectTransform> fllowT;
    DragMode dragMode = DragMode::Child;

    void OnPointerDown(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    // The local position m moved so that the item covers its parent.
    engine::Vector3 AdjustPos(engine::Vector3 m);
    void AdjustCurPos();

    // Fields: "enabled", "dragMode"; reference "fllowT".
    void ApplyTemplateData(const nlohmann::json& j, const engine::TemplateScope& scope) override;

protected:
    void Start() override { Bind(); }

private:
    // Own and parent rectangles (taken at start, or at the first call made
    // before it).
    bool Bind();
    bool PointerInParent(const engine::ui::PointerEventData& e, engine::Vector2& q);
};

}  // namespace vaskor::ui
