#pragma once
// A scroll rect that zooms its content with a two-finger pinch and can
// refuse content moves outside set bounds ("Vaskor.TechScrollRect").
//
// Pinch (each frame with exactly two touches, both moved): the new scale is
// the growth of |dx| + |dy| between the fingers over half the content's
// width, added to the current x scale; it is applied (x, y and z 0, as the
// zoomable boards are flat) only strictly inside (minScale, maxScale), and
// the zoom listener is called. A content of width 0 is not zoomed. While two
// or more fingers are down a drag is the pinch's, not the scroll rect's.
//
// Content moves (every move the scroll rect makes): an axis the rect does not
// scroll keeps its coordinate; a move below 1e-5 does nothing; with
// `dragLimit` a coordinate outside [min, max] on its axis keeps the current
// one (refused, not clamped).

#include "engine/lua/LuaRef.h"
#include "engine/ui/ScrollRect.h"

namespace vaskor::ui {

class TechScrollRect : public engine::ui::ScrollRect {
    ENGINE_CLASS("Vaskor.TechScrollRect")
public:
    bool isMove = false;
    float preX = 0, preY = 0;
    float minScale = 1, maxScale = 1;
    float maxX = 0, minX = 0, maxY = 0, minY = 0;
    bool dragLimit = false;
    engine::lua::LuaFunction scaleChangeCallBack;

    float MinScale() const { return minScale; }
    void SetMinScale(float v) { minScale = v; }
    float MaxScale() const { return maxScale; }
    void SetMaxScale(float v) { maxScale = v; }
    void AddScaleChangeListener(engine::lua::LuaFunction fn) { scaleChangeCallBack = std::move(fn); }
    void SetBounds(float minX_, float maxX_, float minY_, float maxY_);
    void SetDragLimit(bool on) { dragLimit = on; }

    // The wheel zoom of the editor: scale x (1 + wheel), same interval. Not
    // run by the frame.
    void EditorUpdate();
    // One pinch step from the current touches.
    void ZoomStep();

    void OnBeginDrag(engine::ui::PointerEventData& e) override;
    void OnDrag(engine::ui::PointerEventData& e) override;
    void OnEndDrag(engine::ui::PointerEventData& e) override;
    void SetContentAnchoredPosition(engine::Vector2 p) override;

    // Fields: the scroll rect's and "minScale", "maxScale", "dragLimit",
    // "minX", "maxX", "minY", "maxY".
    void ApplySerializedFields(const nlohmann::json& j) override;

protected:
    void Update() override { ZoomStep(); }
    void OnDestroy() override { scaleChangeCallBack.Dispose(); }

private:
    void ApplyScale(float s);
};

}  // namespace vaskor::ui
