#pragma once
// Page-snapping drag of a content rectangle inside its parent (the visible
// panel): the content follows the mouse along one axis and, when the drag
// ends, settles on the page whose value, pulled towards 0 by (1 - dragRange)
// of itself in the drag's direction, lies nearest (ties keep the earlier
// page). Drags are also handed to a scroll rect on the panel's parent.
//
// Pages: n = ceil(content length / panel length); page i lies at i x panel
// height (vertical) or -(i x panel width) (horizontal); with
// isLimitSlideRange the last page ends flush with the content's end and a
// drag stays inside the content.

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIBehaviour.h"

namespace vaskor::ui {

class DragComponent : public engine::ui::UIBehaviour,
                      public engine::ui::IBeginDragHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IEndDragHandler {
    ENGINE_CLASS("Vaskor.DragComponent")
public:
    enum class Direction : int32_t { Horizontal = 0, Vertical = 1 };

    bool isLimitSlideRange = false;
    float dragSpeed = 5;
    float dragRange = 0.5f;  // used clamped to [0.1, 1], stored back clamped
    Direction direciton = Direction::Horizontal;
    int allPageCount = 1;
    engine::Ref<engine::ui::RectTransform> panel;
    engine::Ref<engine::ui::ScrollRect> scroolRect;
    engine::Ref<engine::ui::RectTransform> rectTrans;
    bool isDrag = false;
    float beginPos = 0, targetPos = 0, beginMousePos = 0;
    std::vector<float> listPageValue;

    // Anchors the content at its top-left corner and builds the pages.
    void BuildPages();

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;

    // Fields: "enabled", "isLimitSlideRange", "dragSpeed", "dragRange",
    // "direciton".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void Start() override;
    void Update() override;

private:
    bool Vertical() const { return direciton == Direction::Vertical; }
    float Along() const;
    void SetAlong(float v);
    float MouseAlong() const;
    // Content and panel lengths along the axis.
    float ContentLength() const;
    float PanelLength() const;
};

}  // namespace vaskor::ui
