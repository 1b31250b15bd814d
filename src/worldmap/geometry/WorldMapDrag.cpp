/*
 * Moves a picture with the pointer by keeping the gap between the two that was measured at pointer
 * down. OnPointerDown stores that gap in offset, and OnDrag adds it to the current pointer
 * position before clamping, both through LocalPoint so that they share one coordinate space.
 */
#include "worldmap/geometry/WorldMapDrag.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "ui/layers/LuaHelper.h"

namespace vaskor::worldmap {

using engine::Vector2;

void WorldMapDrag::set_pointerDown(engine::lua::LuaFunction fn) {
    // The held function is released unless the same one is being set again, which would otherwise
    // be disposed just before it is kept.
    if (!(fn == pointerDown_)) pointerDown_.Dispose();
    pointerDown_ = std::move(fn);
}

void WorldMapDrag::Start() { panelSize = ui::LuaHelper::Resolution(); }

void WorldMapDrag::OnDestroy() { pointerDown_.Dispose(); }

bool WorldMapDrag::LocalPoint(const engine::ui::PointerEventData& e, Vector2& local) const {
    engine::ui::RectTransform* panel = canvas.get();
    if (!panel) return false;
    auto* cv = panel->gameObject()->GetComponentInParent<engine::ui::Canvas>();
    const engine::Camera* cam = cv ? engine::ui::EventCamera(cv->rootCanvas()) : nullptr;
    return engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, e.position, cam, local);
}

void WorldMapDrag::OnPointerDown(engine::ui::PointerEventData& eventData) {
    engine::ui::RectTransform* img = imgRect.get();
    Vector2 local;
    // With the picture at (100, 0) and the pointer at (30, 0), offset is (70, 0); a drag to (50,
    // 0) then asks for (120, 0).
    if (img && LocalPoint(eventData, local)) offset = img->anchoredPosition() - local;
    if (pointerDown_) pointerDown_.Call();
}

Vector2 WorldMapDrag::Clamp(Vector2 pos, Vector2 size, Vector2 panel) {
    auto axis = [](float v, float s, float p) {
        // For size 4000 and panel 1920 the bounds are 80 and -80, so 500 becomes 80.
        if (v > s / 2 - p) v = s / 2 - p;
        if (v < p - s / 2) v = p - s / 2;
        return v;
    };
    return {axis(pos.x, size.x, panel.x), axis(pos.y, size.y, panel.y)};
}

void WorldMapDrag::OnDrag(engine::ui::PointerEventData& eventData) {
    engine::ui::RectTransform* img = imgRect.get();
    Vector2 local;
    if (!img || !LocalPoint(eventData, local)) return;
    img->SetAnchoredPosition(Clamp(offset + local, img->sizeDelta(), panelSize));
}

}  // namespace vaskor::worldmap
