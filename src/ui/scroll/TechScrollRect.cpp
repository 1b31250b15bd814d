/*
 * Adds zooming and a filter on content moves to the base scroll rect. Update runs ZoomStep each
 * frame, which turns the change in finger spread into a scale for ApplyScale; the wheel zoom ends
 * there too. Drag events reach the base class until a drag begins with two fingers down and sets
 * isMove.
 */
#include "ui/scroll/TechScrollRect.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "core/Logman.h"
#include "engine/Input.h"
#include "engine/lua/Lua.h"

namespace vaskor::ui {

using engine::Vector2;

void TechScrollRect::SetBounds(float minX_, float maxX_, float minY_, float maxY_) {
    minX = minX_;
    maxX = maxX_;
    minY = minY_;
    maxY = maxY_;
}

void TechScrollRect::ApplyScale(float s) {
    engine::ui::RectTransform* c = content.get();
    // Both limits are excluded: with 1 and 2, a step to exactly 2 is dropped, not clamped. The
    // default limits of 1 and 1 let no scale pass, so zooming needs them set first.
    if (!c || !(minScale < s && s < maxScale)) return;
    c->SetLocalScale({s, s, 0});
    if (scaleChangeCallBack.IsAlive()) {
        try {
            // The scale is already set when the script runs, so an error in it is logged and the
            // zoom stays.
            scaleChangeCallBack.Call();
        } catch (const engine::lua::LuaException& e) {
            core::Logman::LogError(std::string("TechScrollRect zoom listener failed: ") + e.what());
        }
    }
}

void TechScrollRect::ZoomStep() {
    // A host that reports a bare touch count gives no touches to read.
    const auto touches = engine::Input::touches();
    if (engine::Input::touchCount() != 2 || touches.size() < 2) return;
    const engine::Touch t0 = touches[0];
    const engine::Touch t1 = touches[1];
    const float b = std::fabs(t0.position.x - t1.position.x);
    const float c = std::fabs(t0.position.y - t1.position.y);
    // When a finger has just landed, preX and preY still describe an earlier pinch. That frame
    // only stores the new spread, which avoids a jump in scale.
    const bool began = t0.phase == engine::TouchPhase::Began || t1.phase == engine::TouchPhase::Began;
    if (!began && t0.phase == engine::TouchPhase::Moved && t1.phase == engine::TouchPhase::Moved) {
        engine::ui::RectTransform* ct = content.get();
        // With a width of 400, a spread growing from 300 to 320 adds 20 / 200 = 0.1, so a scale of
        // 1 becomes 1.1.
        const float width = ct ? ct->rect().width : 0;
        // A content without width has nothing to zoom against.
        if (ct && width > 0) ApplyScale((b + c - preX - preY) / (width * 0.5f) + ct->localScale().x);
    }
    // Stored on each two-finger frame, zoomed or not, so the next step measures growth since this
    // frame alone.
    preX = b;
    preY = c;
}

void TechScrollRect::EditorUpdate() {
    const float w = engine::Input::GetAxis("Mouse ScrollWheel");
    engine::ui::RectTransform* ct = content.get();
    if (w == 0 || !ct) return;
    ApplyScale(ct->localScale().x * (1 + w));
}

void TechScrollRect::OnBeginDrag(engine::ui::PointerEventData& e) {
    if (engine::Input::touchCount() < 2) ScrollRect::OnBeginDrag(e);
    else isMove = true;
}

void TechScrollRect::OnDrag(engine::ui::PointerEventData& e) {
    if (!isMove) ScrollRect::OnDrag(e);
}

void TechScrollRect::OnEndDrag(engine::ui::PointerEventData& e) {
    if (engine::Input::touchCount() == 1) isMove = false;
    ScrollRect::OnEndDrag(e);
}

void TechScrollRect::SetContentAnchoredPosition(Vector2 p) {
    engine::ui::RectTransform* c = content.get();
    if (!c) return;
    const Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    const Vector2 d = p - cur;
    // Compares squares, 1e-10 being 1e-5 squared. It comes after the axis locks, so a move along a
    // locked axis alone counts as no move.
    if (d.x * d.x + d.y * d.y < 1e-10f) return;
    if (dragLimit) {
        // The axes are tested apart: with x limits of -100 and 100, a move from (90, 0) to (120,
        // 5) becomes (90, 5) if y allows 5.
        if (p.x < minX || p.x > maxX) p.x = cur.x;
        if (p.y < minY || p.y > maxY) p.y = cur.y;
    }
    ScrollRect::SetContentAnchoredPosition(p);
    UpdateBounds();
}

void TechScrollRect::ApplySerializedFields(const nlohmann::json& j) {
    namespace f = engine::ui::fields;
    ScrollRect::ApplySerializedFields(j);
    f::Read(j, "minScale", minScale);
    f::Read(j, "maxScale", maxScale);
    f::Read(j, "dragLimit", dragLimit);
    f::Read(j, "minX", minX);
    f::Read(j, "maxX", maxX);
    f::Read(j, "minY", minY);
    f::Read(j, "maxY", maxY);
}

}  // namespace vaskor::ui
