/*
 * Follows a target and rebuilds a screen-covering mesh with a hole over it. SetArrow stores the
 * target and an oversized starting radius; DoUpdate, run each frame, shrinks that radius,
 * refreshes the size and marks the vertices dirty; OnPopulateMesh then builds the rings from those
 * fields around HoleCentre. The outer corners come from Start, so they are zero until it has run.
 * Touches are tested against the target's rectangle and not against the drawn hole.
 */
#include "ui/graphics/GuideHighlightMask.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SerializedFields.h"
#include "ui/layers/LuaHelper.h"

namespace vaskor::ui {

using engine::Vector2;
using engine::Vector3;
namespace rtu = engine::ui::RectTransformUtility;

void GuideHighlightMask::ApplySerializedFields(const nlohmann::json& j) {
    MaskableGraphic::ApplySerializedFields(j);
    namespace f = engine::ui::fields;
    f::Read(j, "lightType", lightType);
    f::Read(j, "lightSize", lightSize);
    f::Read(j, "minRadiusRatio", minRadiusRatio);
    f::Read(j, "maxRadiusRatio", maxRadiusRatio);
}

void GuideHighlightMask::Start() {
    // The margin is added once, here: a 1920 x 1080 screen gives 6920 x 5080, with corners at 3460
    // and 2540 either side of the graphic's origin.
    screenWidth = static_cast<float>(engine::Screen::width()) + 5000;
    screenHeight = static_cast<float>(engine::Screen::height()) + 4000;
    const float w = screenWidth / 2, h = screenHeight / 2;
    topLeft = {-w, h};
    topRight = {w, h};
    bottomLeft = {-w, -h};
    bottomRight = {w, -h};
    resolution = {screenWidth, screenHeight};
    SetVerticesDirty();
}

namespace {
Vector2 TargetSize(const engine::ui::RectTransform* rt, Vector2 lightSize) {
    // One non-zero component is enough for lightSize to be used whole: (80, 0) gives a height of
    // 0. Otherwise a 100 x 50 target at local scale 2 gives 200 x 100.
    if (lightSize.x != 0 || lightSize.y != 0) return lightSize;
    const engine::Rect r = rt->rect();
    const Vector3 s = rt->localScale();
    return {r.width * s.x, r.height * s.y};
}
}  // namespace

void GuideHighlightMask::SetArrow(engine::GameObject* obj) {
    auto* rt = engine::ui::GetRectTransform(obj);
    arrow = engine::Ref<engine::ui::RectTransform>(rt);
    if (!rt) return;
    size = TargetSize(rt, lightSize);
    // Gets DoUpdate past its early return even if the new target stands where the old one did.
    isDraw = true;
    curRadius = size.x * maxRadiusRatio;
}

void GuideHighlightMask::DoUpdate() {
    engine::ui::RectTransform* rt = arrow.get();
    if (!rt) return;
    const Vector3 world = rt->position();
    const Vector2 anchored = rt->anchoredPosition();
    const Vector2 d{anchored.x - center.x, anchored.y - center.y};
    const bool fixedSize = lightSize.x == 0 && lightSize.y == 0;
    // The anchored position is compared by squared distance, so moves under about 0.00001 units do
    // not cause a rebuild.
    if (world == centerPos && d.x * d.x + d.y * d.y < 1e-10f && rt->localScale() == scale && fixedSize && !isDraw) return;
    centerPos = world;
    center = anchored;
    size = TargetSize(rt, lightSize);
    scale = rt->localScale();
    // The radius shrinks per call, not per second. With width 100 and the default ratios it starts
    // at 1000 and falls below 60 on the 16th call, at about 54, where isDraw turns false. Only
    // SetArrow raises it again.
    if (curRadius >= size.x * minRadiusRatio) {
        curRadius /= 1.2f;
        isDraw = curRadius > size.x * minRadiusRatio;
    }
    SetVerticesDirty();
}

Vector2 GuideHighlightMask::GetPos() const {
    const engine::ui::RectTransform* rt = arrow.get();
    if (!rt) return {};
    engine::GameObject* root = LuaHelper::UIRoot();
    const engine::ui::RectTransform* rootRect = engine::ui::GetRectTransform(root);
    const Vector3 w = rt->position();
    Vector2 local;
    if (rootRect) rtu::ScreenPointToLocalPointInRectangle(rootRect, {w.x, w.y}, LuaHelper::UICamera(), local);
    const engine::Rect r = rt->rect();
    const Vector2 pivot = rt->pivot();
    // Shifts from the pivot to the middle of the rectangle: pivot x 0 on a width of 100 adds 50.
    return {local.x + (0.5f - pivot.x) * r.width, local.y + (0.5f - pivot.y) * r.height};
}

Vector2 GuideHighlightMask::HoleCentre() const {
    const engine::ui::RectTransform* rt = arrow.get();
    const engine::ui::Canvas* cv = canvas();
    if (!rt || !cv) return {};
    const auto* canvasRect = engine::ui::GetRectTransform(cv->gameObject());
    const auto* cam = cv->gameObject()->GetComponent<engine::Camera>();
    const Vector3 w = rt->position();
    Vector2 local;
    if (!canvasRect || !rtu::ScreenPointToLocalPointInRectangle(canvasRect, {w.x, w.y}, cam, local)) return {};
    return local;
}

// Joins the four vertices from s on to the ring of `segements` vertices that follows them. Each
// ring edge gets a triangle to one corner, then each side of the outer four gets a triangle to the
// ring vertex where two corners' shares meet. It reads `segements` and `angleIndex`, so both must
// be set before the call.
void GuideHighlightMask::Stitch(engine::ui::VertexHelper& vh, int s) const {
    const int g = segements, n = number;
    const int ai = angleIndex > 0 ? angleIndex : 1;
    if (3 * g - 3 > 0) {
        vh.AddTriangle(s + 4, s, s + 5);
        // The integer division shares out the ring: with 20 vertices and ai = 5, edges 0 to 4 go
        // to corner 0, 5 to 9 to corner 1, and so on. A ring of 4 has ai = 1, one edge per corner.
        for (int k = 0; s + 3 + 3 * k < s + 3 * g - 3; ++k) vh.AddTriangle(s + k + 5, s + (k + 1) / ai, s + k + 6);
    }
    vh.AddTriangle(s + n - 1 + g, s + n - 1, s + n);
    for (int t = 0; t < 4; ++t) {
        const int a = t < 3 ? ai * (t + 1) : 0;
        vh.AddTriangle(s + t, s + n + a, s + (t + 1) % n);
    }
}

void GuideHighlightMask::OnPopulateMesh(engine::ui::VertexHelper& vh) {
    vh.Clear();
    const Vector2 c = HoleCentre();
    const engine::Color32 col = engine::ui::ToColor32(color());
    const engine::Color32 clear{0, 0, 0, 0};
    auto add = [&](Vector2 p, engine::Color32 k) { vh.AddVert({p.x, p.y, 0}, k, {}); };
    // The order matters: corners go counter-clockwise from the top right, as the ring points do,
    // so each corner is stitched to its own quarter.
    add(topRight, col);
    add(topLeft, col);
    add(bottomLeft, col);
    add(bottomRight, col);
    if (lightType == 1) {
        segements = 20;
        angleIndex = segements / number;
        const float step = 2 * std::numbers::pi_v<float> / 20;
        for (int ring = 0; ring < 2; ++ring) {
            // The inner ring is transparent, so the colour fades out between the two: radius 50
            // gives a fade from 50 to 30 at ratio 0.6.
            const float radius = ring == 0 ? curRadius : curRadius * minRadiusRatio;
            for (int k = 0; k < 20; ++k) {
                const float a = step * static_cast<float>(k);
                add({c.x + radius * std::cos(a), c.y + radius * std::sin(a)}, ring == 0 ? col : clear);
            }
        }
        // Outer ring vertices are 4 to 23 and inner ones 24 to 43, 20 apart; the single triangles
        // after each loop close the seam.
        for (int i = 4; i <= 22; ++i) vh.AddTriangle(i, i + 1, i + 20);
        vh.AddTriangle(23, 4, 43);
        for (int i = 25; i <= 43; ++i) vh.AddTriangle(i - 1, i, i - 20);
        vh.AddTriangle(43, 24, 4);
        Stitch(vh, 0);
        return;
    }
    segements = 4;
    angleIndex = segements / number;
    const Vector2 dirs[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    // The growth is split over both sides: a 100 x 50 hole gets rings of 108 x 58, 100 x 50 and 92
    // x 42.
    const float grow[3] = {8, 0, -8};
    const engine::Color32 ringColour[3] = {col, {255, 255, 255, 255}, clear};
    for (int ring = 0; ring < 3; ++ring)
        for (const Vector2 d : dirs)
            add({c.x + d.x * (size.x + grow[ring]) / 2, c.y + d.y * (size.y + grow[ring]) / 2}, ringColour[ring]);
    // Each ring has four vertices like the corners, so the same routine joins ring to ring (from 4
    // and 8) and the corners to the first ring (from 0).
    Stitch(vh, 4);
    Stitch(vh, 8);
    Stitch(vh, 0);
}

bool GuideHighlightMask::IsRaycastLocationValid(Vector2 screenPoint, engine::Object* eventCamera) {
    const engine::ui::RectTransform* rt = arrow.get();
    // With no target there is no hole to let touches through, so all are taken.
    if (!rt) return true;
    return !rtu::RectangleContainsScreenPoint(rt, screenPoint, dynamic_cast<const engine::Camera*>(eventCamera));
}

}  // namespace vaskor::ui
